#include "platform/stdctrls/ListItems.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/ListView.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TListItems::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TListItems>("TListItems").Build();
    return info;
}

TListItems::TListItems(TListView* owner) : FOwner(owner) {}

TListItems::~TListItems() {
    // The view is going away: its items go without telling it.
    FOwner = nullptr;
    while (!FItems.empty()) delete FItems.back();
}

TPersistent* TListItems::GetOwner() const { return FOwner; }

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    auto* item = new TListItem(this);
    FItems.insert(FItems.begin() + index, item);
    if (FOwner != nullptr) FOwner->ItemInserted(item);
    return item;
}

void TListItems::Delete(int index) { delete Item(index); }

void TListItems::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

int TListItems::IndexOf(const TListItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TListItems::Unlink(TListItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    if (FOwner != nullptr) FOwner->ItemDeleting(item);
    // The handler may have changed the list.
    it = std::find(FItems.begin(), FItems.end(), item);
    if (it != FItems.end()) FItems.erase(it);
    item->FOwner = nullptr;
}

void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate() {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FOwner != nullptr) FOwner->UpdateEnded();
}

void TListItems::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TListItems*>(source);
    if (other == nullptr) return TPersistent::Assign(source);
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TListItem* item : other->FItems) Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

} // namespace vcl
