// TListColumn: a column of a report-style list view. Width takes two
// special values: ColumnTextWidth (-1) fits the widest text of the column's
// items, ColumnHeaderWidth (-2) also the caption, and in the last column
// fills the rest of the view. They are resolved when set (a loading list
// view resolves them when loading ends), as the platform does; Width then
// reads the pixels. AutoSize columns share the width the others leave.
#pragma once

#include "platform/stdctrls/Collection.h"
#include "platform/stdctrls/StdEnums.h"

#include <string>

namespace vcl {

class TListView;

constexpr int ColumnTextWidth = -1;
constexpr int ColumnHeaderWidth = -2;

class TListColumn : public TCollectionItem {
    VCL_CLASS(TListColumn, TCollectionItem)

public:
    explicit TListColumn(TCollection* collection);
    ~TListColumn() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    int Width() const { return FWidth; }
    void SetWidth(int width);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    // The list view of the column's collection; nullptr when loose.
    TListView* ListView() const;
    std::string DisplayName() const override;
    void Assign(const TPersistent* source) override;

private:
    friend class TListView;
    // Resolves a special width; false when it must wait (no view, loading).
    bool ResolveWidth(int width);
    void StoreWidth(int width);

    std::string FCaption;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = false;
    int FMinWidth = 0;
    int FMaxWidth = 0;
    int FImageIndex = -1;
    int FTag = 0;
};

} // namespace vcl
