// TListItems: the items of a list view, in display order. The list owns
// them: Delete and Clear free them (OnDeletion runs first). Between
// BeginUpdate and EndUpdate the view neither sorts nor repaints; it does
// both once at the end.
//
// Each item remembers where it stood (a hint that an insert, delete or sort
// before it makes stale); IndexOf checks the hint and renumbers the list
// only when it is wrong, so an item's index costs a scan only once after
// each change, and deleting or inserting at a known place none.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItemSequence.h"

namespace vcl {

class TListView;

class TListItems : public TPersistent {
    VCL_CLASS(TListItems, TPersistent)

public:
    explicit TListItems(TListView* owner);
    ~TListItems() override;

    TListView* Owner() const { return FOwner; }
    int Count() const { return FItems.Size(); }
    // EListError outside 0..Count()-1.
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    // A new item at the end (at the sorted place once it gets a caption, for
    // a view that sorts).
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    // -1 for an item not in the list.
    int IndexOf(const TListItem* item) const;

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    // Copies the items of another list (captions, sub-items, images, data).
    void Assign(const TPersistent* source) override;

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TListItem;
    friend class TListView;
    void Unlink(TListItem* item);
    // Takes the item at index out of the list (OnDeletion first) and leaves
    // it without an owner; the caller frees it.
    TListItem* Detach(int index);
    // Every item's FIndex from its place now.
    void Renumber() const;

    TListView* FOwner;
    TListItemSequence FItems;
    int FUpdateCount = 0;
};

} // namespace vcl
