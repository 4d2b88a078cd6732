// TCollection and TCollectionItem: an owned, ordered list of persistent
// items with published properties (list-view columns, status-bar panels).
//
// The collection owns its items: Delete, Clear and the destructor free
// them; deleting an item yourself takes it out first. Every change reaches
// the collection's Update(item) (nullptr: more than one item changed), once
// per outermost BeginUpdate/EndUpdate. A collection takes a list of { }
// blocks in a form file (IFormCollection).
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/formfile/FormCollection.h"

#include <string>
#include <vector>

namespace vcl {

class TCollection;

class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)

public:
    // Appends itself to collection (nullptr: no collection yet).
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item into another collection (nullptr takes it out).
    void SetCollection(TCollection* collection);
    // The position in the collection; -1 without one. Setting moves it there
    // (clamped).
    int Index() const;
    void SetIndex(int index);
    // What a designer or a message calls the item: the class name by default.
    virtual std::string DisplayName() const;
    std::string GetNamePath() const override;

protected:
    // Tells the collection: this item changed (allItems: the change affects
    // the others too, e.g. a reorder).
    void Changed(bool allItems = false);
    TPersistent* GetOwner() const override;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent, public IFormCollection {
    VCL_CLASS(TCollection, TPersistent)

public:
    explicit TCollection(TPersistent* owner = nullptr);
    ~TCollection() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (N)" outside 0..Count()-1.
    TCollectionItem* Item(int index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Copies the items of another collection (same item class): as many
    // items, each assigned.
    void Assign(const TPersistent* source) override;
    std::string GetNamePath() const override;

    // IFormCollection.
    void FormClearItems() override { Clear(); }
    TPersistent* FormAddItem() override { return Add(); }
    int FormItemCount() const override { return Count(); }
    TPersistent* FormItem(int index) const override { return Item(index); }

protected:
    // Makes a new item of the collection's class (not yet in the list).
    virtual TCollectionItem* CreateItem() = 0;
    // Told after a change: item, or nullptr when several changed.
    virtual void Update(TCollectionItem* item);
    // Told after an item was added or before it is removed.
    virtual void Notify(TCollectionItem* item, bool added);
    TPersistent* GetOwner() const override { return FOwner; }
    // Called by items.
    void Changed(TCollectionItem* item);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item, int index);
    void RemoveItem(TCollectionItem* item);

    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    bool FPending = false;
};

} // namespace vcl
