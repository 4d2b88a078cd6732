// TListItems: the items of a list view, in display order. The list owns
// them: Delete and Clear free them (OnDeletion runs first). Between
// BeginUpdate and EndUpdate the view neither sorts nor repaints; it does
// both once at the end.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/stdctrls/ListItem.h"

#include <vector>

namespace vcl {

class TListView;

class TListItems : public TPersistent {
    VCL_CLASS(TListItems, TPersistent)

public:
    explicit TListItems(TListView* owner);
    ~TListItems() override;

    TListView* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError outside 0..Count()-1.
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    // A new item at the end (at the sorted place once it gets a caption, for
    // a view that sorts).
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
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

    TListView* FOwner;
    std::vector<TListItem*> FItems;
    int FUpdateCount = 0;
};

} // namespace vcl
