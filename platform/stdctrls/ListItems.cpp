/*
 * Owns the items of a list view and keeps the view informed as they come and go. An item leaves
 * through Detach, reached from Clear or from the item's own destructor by way of Unlink; only the
 * list's destructor bypasses it. The index cached in each item is a hint that IndexOf verifies, so
 * inserting and erasing need not renumber the rest.
 */
#include "platform/stdctrls/ListItems.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

const TClassInfo& TListItems::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TListItems>("TListItems").Build();
    return info;
}

TListItems::TListItems(TListView* owner) : FOwner(owner) {}

TListItems::~TListItems() {
    // The view is going away: its items go without telling it.
    FOwner = nullptr;
    while (!FItems.Empty()) {
        TListItem* item = FItems.Erase(FItems.Size() - 1);
        // Without an owner the item's destructor does not call back into this list.
        item->FOwner = nullptr;
        delete item;
    }
}

TPersistent* TListItems::GetOwner() const { return FOwner; }

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems.At(index);
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    auto* item = new TListItem(this);
    FItems.Insert(index, item);
    item->FIndex = index;
    if (FOwner != nullptr) FOwner->ItemInserted(item, index);
    return item;
}

void TListItems::Delete(int index) {
    TListItem* item = Item(index);
    item->FIndex = index; // its destructor finds it here without a scan
    delete item;
}

void TListItems::Clear() {
    if (FItems.Empty()) return;
    BeginUpdate();
    try {
        // From the last: each OnDeletion still sees the items before it.
        while (!FItems.Empty()) delete Detach(Count() - 1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TListItems::Renumber() const {
    for (int i = 0; i < FItems.Size(); ++i) FItems.At(i)->FIndex = i;
}

int TListItems::IndexOf(const TListItem* item) const {
    if (item == nullptr) return -1;
    const auto at = [&] {
        const int i = item->FIndex;
        return i >= 0 && i < Count() && FItems.At(i) == item ? i : -1;
    };
    // An insertion at 0 leaves the item that stood there with the hint 0 although it is now at 1;
    // the check then fails, and one Renumber corrects all hints.
    if (int i = at(); i >= 0) return i;
    // An item of another list (or of none) never stands here.
    if (item->FOwner != this) return -1;
    Renumber();
    return at();
}

// The view hears of the deletion while the item is still in the list. The item comes back loose,
// and the caller has to free it unless its destructor is already running.
TListItem* TListItems::Detach(int index) {
    TListItem* item = FItems.At(index);
    if (FOwner != nullptr) {
        FOwner->ItemDeleting(item, index);
        // The handler may have changed the list.
        index = IndexOf(item);
    }
    if (index >= 0) FItems.Erase(index);
    item->FOwner = nullptr;
    item->FIndex = -1;
    return item;
}

void TListItems::Unlink(TListItem* item) {
    int index = IndexOf(item);
    if (index >= 0) Detach(index);
}

void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate() {
    if (FUpdateCount == 0) return;
    // Only the outermost call tells the view: Clear inside Assign takes the count from 1 to 2 and
    // back, so UpdateEnded runs once, at the end.
    if (--FUpdateCount == 0 && FOwner != nullptr) FOwner->UpdateEnded();
}

void TListItems::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TListItems*>(source);
    if (other == nullptr) return TPersistent::Assign(source);
    // Clearing this list would empty the source as well.
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < other->Count(); ++i) Add()->Assign(other->FItems.At(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

} // namespace vcl
