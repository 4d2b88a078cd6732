/*
 * Creates the columns of a list view and passes the collection's updates on to the view's
 * ColumnsChanged.
 */
#include "platform/stdctrls/ListColumns.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

const TClassInfo& TListColumns::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TListColumns>("TListColumns").Build();
    return info;
}

TListColumns::TListColumns(TListView* owner) : TCollection(owner), FOwner(owner) {}

TListColumns::~TListColumns() = default;

TCollectionItem* TListColumns::CreateItem() { return new TListColumn(nullptr); }

// The item is ignored, because ColumnsChanged takes no column.
void TListColumns::Update(TCollectionItem*) {
    if (FOwner != nullptr) FOwner->ColumnsChanged();
}

} // namespace vcl
