/*
 * Keeps an ordered list of owned items and each item's pointer back to its collection in step.
 * InsertItem and RemoveItem make and undo that link, whether the call starts at the collection or
 * at an item's constructor, destructor or SetCollection. Changes end in Changed, which calls
 * Update at once or, inside a BeginUpdate/EndUpdate pair, only notes that one is due.
 */
#include "platform/stdctrls/Collection.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TCollectionItem::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCollectionItem>("TCollectionItem").Build();
    return info;
}

const TClassInfo& TCollection::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCollection>("TCollection").Build();
    return info;
}

// ---------------------------------------------------------------- item

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() {
    if (FCollection != nullptr) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == FCollection) return;
    // Leaves the old collection before joining the new one, so an item is never in two lists; both
    // collections are told.
    if (FCollection != nullptr) FCollection->RemoveItem(this);
    if (collection != nullptr) collection->InsertItem(this, collection->Count());
}

int TCollectionItem::Index() const {
    if (FCollection == nullptr) return -1;
    const auto& items = FCollection->FItems;
    // Searched for on each call rather than stored, so inserting and moving items needs no
    // renumbering.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    int current = Index();
    if (current < 0) return;
    auto& items = FCollection->FItems;
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    if (index == current) return;
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 gives
    // B C A D. The clamp to the last position makes the insert an append at most.
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

std::string TCollectionItem::GetNamePath() const {
    if (FCollection == nullptr) return ClassName();
    return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
    if (FCollection != nullptr) FCollection->Changed(allItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

// ---------------------------------------------------------------- collection

TCollection::TCollection(TPersistent* owner) : FOwner(owner) {}

TCollection::~TCollection() {
    FUpdateCount = 1; // no updates to an owner that is going away
    while (!FItems.empty()) {
        TCollectionItem* item = FItems.back();
        FItems.pop_back();
        // Taken off the list and unlinked before the delete, so the item's destructor does not
        // call RemoveItem on a collection that is being destroyed.
        item->FCollection = nullptr;
        delete item;
    }
}

TCollectionItem* TCollection::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index) {
    // An index equal to Count() is allowed and appends. The check comes before CreateItem, so a
    // bad index leaves no stray item behind.
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    TCollectionItem* item = CreateItem();
    InsertItem(item, index);
    return item;
}

// The item's destructor takes it out of the list; a bad index throws in Item before anything is
// deleted.
void TCollection::Delete(int index) { delete Item(index); }

void TCollection::Clear() {
    if (FItems.empty()) return;
    // Each deleted item reports a change of its own; the pair joins them into one Update.
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

void TCollection::InsertItem(TCollectionItem* item, int index) {
    FItems.insert(FItems.begin() + index, item);
    item->FCollection = this;
    // Told once list and back pointer are both set, so an override can already ask the item for
    // its Index.
    Notify(item, true);
    Changed(nullptr);
}

void TCollection::RemoveItem(TCollectionItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    // Comes before the erase, while the item still has its position and its collection.
    Notify(item, false);
    FItems.erase(it);
    item->FCollection = nullptr;
    Changed(nullptr);
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
    if (FUpdateCount == 0) return;
    // With two nested BeginUpdate calls the first EndUpdate only goes from 2 to 1; the second
    // reaches 0 and sends one Update(nullptr), even if just one item changed.
    if (--FUpdateCount == 0 && FPending) {
        FPending = false;
        Update(nullptr);
    }
}

void TCollection::Changed(TCollectionItem* item) {
    if (FUpdateCount > 0) {
        FPending = true;
        return;
    }
    Update(item);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, bool) {}

void TCollection::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TCollection*>(source);
    if (other == nullptr) return TPersistent::Assign(source);
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : other->FItems) Add()->Assign(item);
    } catch (...) {
        // Restores the count before passing the exception on, since otherwise later changes would
        // stay pending. Items copied so far remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TCollection::GetNamePath() const {
    if (FOwner == nullptr) return ClassName();
    return FOwner->GetNamePath() + "." + ClassName();
}

} // namespace vcl
