// TListColumns: the columns of a list view (a collection; a form file
// writes them as a list of { } blocks).
#pragma once

#include "platform/stdctrls/Collection.h"
#include "platform/stdctrls/ListColumn.h"

namespace vcl {

class TListView;

class TListColumns : public TCollection {
    VCL_CLASS(TListColumns, TCollection)

public:
    explicit TListColumns(TListView* owner);
    ~TListColumns() override;

    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int index) const { return static_cast<TListColumn*>(Item(index)); }
    TListView* Owner() const { return FOwner; }

protected:
    TCollectionItem* CreateItem() override;
    void Update(TCollectionItem* item) override;

private:
    TListView* FOwner;
};

} // namespace vcl
