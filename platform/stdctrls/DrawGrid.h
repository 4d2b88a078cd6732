// TDrawGrid: a grid of cells in columns and rows, the first FixedCols
// columns and FixedRows rows fixed (headers), one current cell (Col, Row)
// among the others. TStringGrid adds the texts.
//
// The current cell moves by code (Col, Row) or by the user (a click, the
// arrows, PageUp/PageDown, Tab with goTabs); every move asks OnSelectCell,
// which can refuse it. A cell outside the grid or in the fixed part is
// refused with EInvalidGridOperation "Grid index out of range".
//
// Editing (goEditing, not with goRowSelect): EditorMode opens the editor on
// the current cell with the cell's edit text (GetEditText); F2 opens it
// too, and a typed character opens it replacing the text. Each change in
// the editor is passed to SetEditText (OnSetEditText) at once; Escape
// puts the text back as it was and closes; Enter opens and closes; moving
// to another cell closes.
//
// Geometry: columns DefaultColWidth (or ColWidths) wide, rows
// DefaultRowHeight high, GridLineWidth between them, scrolled by LeftCol
// and TopRow (the fixed ones stay put). ScrollBars says which bars the grid
// may show; each shows when the cells do not fit that way, at the right
// and the bottom inside the border, counting rows and columns; the wheel
// scrolls rows (with Shift, and the horizontal wheel, columns). Moving the
// current cell keeps it in view, with or without bars.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Events.h"
#include "platform/classes/Set.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/StdEnums.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/TextBuffer.h"
#include "platform/ui/CustomControl.h"

#include <string>
#include <vector>

namespace vcl {

VCL_DECLARE_EXCEPTION(EInvalidGridOperation, Exception);

VCL_DECLARE_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                 goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing,
                 goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking)
VCL_DECLARE_SET(TGridOptions, TGridOption)

VCL_DECLARE_ENUM(TGridDrawStateItem, gdSelected, gdFocused, gdFixed)
VCL_DECLARE_SET(TGridDrawState, TGridDrawStateItem)

// ACol, ARow; CanSelect may be cleared to refuse the move.
using TSelectCellEvent = TEvent<"TSelectCellEvent", TObject*, int, int, bool&>;
using TSetEditEvent = TEvent<"TSetEditEvent", TObject*, int, int, const std::string&>;
using TGetEditEvent = TEvent<"TGetEditEvent", TObject*, int, int, std::string&>;
// The painting layer's owner-drawn cell.
using TDrawCellEvent = TEvent<"TDrawCellEvent", TObject*, int, int, const TRect&, TGridDrawState>;

class TDrawGrid : public TCustomControl {
    VCL_CLASS(TDrawGrid, TCustomControl)

public:
    explicit TDrawGrid(TComponent* owner);
    ~TDrawGrid() override;

    int ColCount() const { return FColCount; }
    // At least 1; fewer columns than fixed ones lower FixedCols.
    void SetColCount(int value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int value);
    int FixedCols() const { return FFixedCols; }
    // Must stay below ColCount (EInvalidGridOperation).
    void SetFixedCols(int value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }

    // --- the current cell
    int Col() const { return FCol; }
    void SetCol(int col) { FocusCell(col, FRow); }
    int Row() const { return FRow; }
    void SetRow(int row) { FocusCell(FCol, row); }
    // Moves the current cell (asking OnSelectCell); false when refused.
    bool FocusCell(int col, int row);
    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    // The last row shown whole from TopRow on (the keys keep the current
    // row between TopRow and it; the wheel scrolls three rows a notch).
    int LastVisibleRow() const;
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int col);
    // The last column shown whole from LeftCol on.
    int LastVisibleCol() const;

    // --- scroll bars: positions count the rows (columns) after the fixed
    // ones; the bars' rectangles lie inside the border and are empty when
    // ScrollBars or the cells do not call for them.
    TScrollRange VerticalRange() const;
    TScrollRange HorizontalRange() const;
    TRect VerticalScrollBarRect() const;
    TRect HorizontalScrollBarRect() const;

    // --- editing
    bool EditorMode() const { return FEditing; }
    void SetEditorMode(bool value);
    // The editor's text while it is open.
    std::string EditorText() const { return FEditor.Text(); }
    void SetEditorText(const std::string& text);
    // The pixels of the editor's text scrolled out at its left, as a
    // one-line edit scrolls: the text moves when the caret leaves the cell.
    int EditorScrollX() const;
    // Where the editor's text stands in its cell.
    static TRect EditorLineArea(const TRect& cell);

    // --- geometry
    TRect CellRect(int col, int row) const;
    // The cell at a point of the client area; false when none.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;
    TGetEditEvent OnGetEditText;
    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnTopLeftChanged;

protected:
    virtual bool SelectCell(int col, int row);
    virtual std::string GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const std::string& value);
    // The grid's size changed (descendants keep their cell data in step).
    virtual void SizeChanged(int oldColCount, int oldRowCount) {}
    virtual bool CanEditShow() const;
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    void Paint() override;
    void CheckCell(int col, int row) const;
    // A cell's text was written: an editor open on it shows the new text
    // (and Escape goes back to it), so that typing on does not write the
    // old text back.
    void UpdateEditor(int col, int row);

    bool TakesFocusOnClick() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DefaultHandler(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void CMExit(TMessage& message) override;

private:
    void ShowEditor(bool replaceWith, char32_t ch);
    void HideEditor();
    void EditorChanged(const TTextBuffer& edited);
    void MoveBy(int dcol, int drow);
    void TabMove(bool goForward);
    void Resized(int oldColCount, int oldRowCount);
    struct TBars {
        bool Vertical = false;
        bool Horizontal = false;
    };
    TBars NeededBars() const;
    int Border() const { return FBorderStyle == bsSingle ? 2 : 0; }
    // The room for the scrolled rows (columns): inside the border, less the
    // fixed ones and the other way's bar.
    int RowRoom() const;
    int ColRoom() const;
    // The last TopRow (LeftCol) that still shows the last row (column) whole.
    int MaxTopRow() const;
    int MaxLeftCol() const;
    // Scrolls so that the current cell is shown.
    void ScrollToCurrent();
    // Presses and drags on the bars; false when the point is on neither.
    bool ScrollBarPress(int x, int y);
    // On a bar or the corner where they meet (inside the border).
    bool OnScrollBars(int x, int y) const;

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    std::vector<int> FColWidths; // -1: the default
    std::vector<int> FRowHeights;
    int FGridLineWidth = 1;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TColor FFixedColor = clBtnFace;
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    bool FDefaultDrawing = true;
    int FCol = 1;
    int FRow = 1;
    int FTopRow = 1;
    int FLeftCol = 1;
    bool FEditing = false;
    TScrollBarMouse FVertMouse;
    TScrollBarMouse FHorzMouse{sbHorizontal};
    TTextBuffer FEditor;
    mutable TLineScroll FEditorScroll;
    std::string FEditOriginal;
};

} // namespace vcl
