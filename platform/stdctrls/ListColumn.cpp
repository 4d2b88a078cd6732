/*
 * Holds one column's settings and tells the collection through Changed when they take new values;
 * Tag alone is stored silently. A width enters at SetWidth, where ResolveWidth lets the view turn
 * a special negative value into pixels, and ends in StoreWidth, which applies the limits. A
 * negative FWidth is thus one still waiting for a view or for the end of loading.
 */
#include "platform/stdctrls/ListColumn.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListView.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TListColumn::StaticClassInfo() {
    using C = TListColumn;
    static const TClassInfo info = TClassBuilder<C>("TListColumn")
                                       .Property<&C::Alignment, &C::SetAlignment>("Alignment")
                                       .Property<&C::AutoSize, &C::SetAutoSize>("AutoSize")
                                       .Property<&C::Caption, &C::SetCaption>("Caption")
                                       .Property<&C::ImageIndex, &C::SetImageIndex>("ImageIndex")
                                       .Property<&C::MaxWidth, &C::SetMaxWidth>("MaxWidth")
                                       .Property<&C::MinWidth, &C::SetMinWidth>("MinWidth")
                                       .Property<&C::Tag, &C::SetTag>("Tag")
                                       .Property<&C::Width, &C::SetWidth>("Width")
                                       .Build();
    return info;
}

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) {}

TListColumn::~TListColumn() = default;

TListView* TListColumn::ListView() const {
    auto* columns = dynamic_cast<TListColumns*>(Collection());
    return columns != nullptr ? columns->Owner() : nullptr;
}

std::string TListColumn::DisplayName() const { return FCaption.empty() ? ClassName() : FCaption; }

void TListColumn::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Changed();
}

void TListColumn::StoreWidth(int width) {
    if (width >= 0) {
        // The maximum is applied last and wins over a larger minimum: with limits 80 and 60, a
        // width of 50 becomes 80 and then 60. A limit of 0 means none.
        if (FMinWidth > 0) width = std::max(width, FMinWidth);
        if (FMaxWidth > 0) width = std::min(width, FMaxWidth);
    }
    if (width == FWidth) return;
    FWidth = width;
    Changed();
}

bool TListColumn::ResolveWidth(int width) {
    TListView* view = ListView();
    if (view == nullptr || view->ComponentState().Contains(csLoading)) return false;
    StoreWidth(view->AutoColumnWidth(Index(), width));
    return true;
}

void TListColumn::SetWidth(int width) {
    // Values below -2 count as 0: -5 becomes 0, which StoreWidth may still raise to the minimum.
    if (width < ColumnHeaderWidth) width = 0;
    if (width < 0 && ResolveWidth(width)) return;
    StoreWidth(width);
}

void TListColumn::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Changed();
}

void TListColumn::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    Changed();
}

void TListColumn::SetMinWidth(int value) {
    if (value < 0) value = 0;
    if (value == FMinWidth) return;
    FMinWidth = value;
    // A width in pixels is fitted to the new limit at once; a negative one has to stay as it is
    // until it is resolved.
    if (FWidth >= 0) StoreWidth(FWidth);
    Changed();
}

void TListColumn::SetMaxWidth(int value) {
    if (value < 0) value = 0;
    if (value == FMaxWidth) return;
    FMaxWidth = value;
    if (FWidth >= 0) StoreWidth(FWidth);
    Changed();
}

void TListColumn::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Changed();
}

void TListColumn::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TListColumn*>(source)) {
        SetCaption(other->FCaption);
        SetAlignment(other->FAlignment);
        SetAutoSize(other->FAutoSize);
        SetMinWidth(other->FMinWidth);
        SetMaxWidth(other->FMaxWidth);
        SetImageIndex(other->FImageIndex);
        SetTag(other->FTag);
        // The width comes after the limits: a width of 100 set while an old maximum of 60 still
        // held would be cut to 60 and stay so.
        SetWidth(other->FWidth);
        return;
    }
    TCollectionItem::Assign(source);
}

} // namespace vcl
