/*
 * Keeps a grid of columns and rows whose first few are fixed, with a current cell, a scroll
 * position counted in whole cells and a one-line editor over the current cell. Cell text is not
 * stored here: GetEditText fetches it when the editor opens, and EditorChanged hands every change
 * of it back through SetEditText. Keys, wheel and clicks arrive in DefaultHandler and MouseDown,
 * which move the current cell through FocusCell or work on a copy of the editor's buffer. The
 * count setters keep each fixed count below its total, and the clamping of the current cell and
 * scroll position relies on that.
 */
#include "platform/stdctrls/DrawGrid.h"

#include "platform/stdctrls/ScrollBar.h"

#include "platform/stdctrls/Publish.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

namespace {
constexpr const char* kOutOfRange = "Grid index out of range";
}

const TClassInfo& TDrawGrid::StaticClassInfo() {
    using C = TDrawGrid;
    // Built once, on the first call; later calls return the same object.
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TDrawGrid");
        PublishGroups(b, pgWinControl);
        b.Property<&C::BorderStyle, &C::SetBorderStyle>("BorderStyle")
            .Property<&C::ColCount, &C::SetColCount>("ColCount")
            .Property<&C::DefaultColWidth, &C::SetDefaultColWidth>("DefaultColWidth")
            .Property<&C::DefaultDrawing, &C::SetDefaultDrawing>("DefaultDrawing")
            .Property<&C::DefaultRowHeight, &C::SetDefaultRowHeight>("DefaultRowHeight")
            .Property<&C::FixedColor, &C::SetFixedColor>("FixedColor", &TypeInfoColor)
            .Property<&C::FixedCols, &C::SetFixedCols>("FixedCols")
            .Property<&C::FixedRows, &C::SetFixedRows>("FixedRows")
            .Property<&C::GridLineWidth, &C::SetGridLineWidth>("GridLineWidth")
            .Property<&C::Options, &C::SetOptions>("Options")
            .Property<&C::RowCount, &C::SetRowCount>("RowCount")
            .Property<&C::ScrollBars, &C::SetScrollBars>("ScrollBars")
            .Field<&C::OnDrawCell>("OnDrawCell")
            .Field<&C::OnGetEditText>("OnGetEditText")
            .Field<&C::OnSelectCell>("OnSelectCell")
            .Field<&C::OnSetEditText>("OnSetEditText")
            .Field<&C::OnTopLeftChanged>("OnTopLeftChanged");
        return b.Build();
    }();
    return info;
}

// An entry of -1 in the size vectors means "use the default size"; ColWidths and RowHeights
// resolve it when read.
TDrawGrid::TDrawGrid(TComponent* owner)
    : TCustomControl(owner), FColWidths(5, -1), FRowHeights(5, -1) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    // The control's own colour (the new colour equals the default, so
    // SetColor alone would keep taking the parent's).
    SetParentColor(false);
    SetTabStop(true);
}

TDrawGrid::~TDrawGrid() = default;

// ---------------------------------------------------------------- size

void TDrawGrid::Resized(int oldColCount, int oldRowCount) {
    // Columns that remain keep their own widths and new ones get -1. Shrinking from 5 to 3 and
    // growing back to 5 therefore leaves the last two at the default width.
    FColWidths.resize(static_cast<std::size_t>(FColCount), -1);
    FRowHeights.resize(static_cast<std::size_t>(FRowCount), -1);
    // Runs with the new counts and size vectors in place, but before the clamping below, so the
    // current cell and scroll position may still lie beyond the new last column or row here.
    SizeChanged(oldColCount, oldRowCount);
    // The current cell and the scroll position stay inside the grid.
    FCol = std::clamp(FCol, FFixedCols, FColCount - 1);
    // std::clamp needs its lower bound not above the upper one, which holds because the setters
    // keep the fixed count below the total. Going from 10 rows to 4 moves a current row of 7 to 3,
    // without asking SelectCell.
    FRow = std::clamp(FRow, FFixedRows, FRowCount - 1);
    FLeftCol = std::clamp(FLeftCol, FFixedCols, FColCount - 1);
    FTopRow = std::clamp(FTopRow, FFixedRows, FRowCount - 1);
    Invalidate();
}

void TDrawGrid::SetColCount(int value) {
    if (value < 1) value = 1;
    if (value == FColCount) return;
    // The editor belongs to the current cell, which Resized may move, so it closes while FCol and
    // FRow still name that cell.
    if (FEditing) HideEditor();
    int old = FColCount;
    FColCount = value;
    // Leaves at least one column that is not fixed: with 2 fixed columns, a ColCount of 2 lowers
    // the fixed count to 1, and a ColCount of 1 lowers it to 0.
    if (FFixedCols >= FColCount) FFixedCols = FColCount - 1;
    Resized(old, FRowCount);
}

void TDrawGrid::SetRowCount(int value) {
    if (value < 1) value = 1;
    if (value == FRowCount) return;
    if (FEditing) HideEditor();
    int old = FRowCount;
    FRowCount = value;
    if (FFixedRows >= FRowCount) FFixedRows = FRowCount - 1;
    Resized(FColCount, old);
}

// A new fixed count starts the current cell and the scroll position at the
// first non-fixed column (row) again: with FixedCols 0 from a form file the
// grid opens at column 0, not at the column 1 it started with.
void TDrawGrid::SetFixedCols(int value) {
    if (value < 0) value = 0;
    if (value == FFixedCols) return;
    // Thrown before anything is changed, so a refused value leaves the grid and an open editor as
    // they were.
    if (value >= FColCount) throw EInvalidGridOperation("Fixed column count must be less than column count");
    if (FEditing) HideEditor();
    FFixedCols = value;
    FCol = value;
    FLeftCol = value;
    // The counts have not changed, so the widths stay; the call is for the clamping, the
    // SizeChanged notice and the repaint.
    Resized(FColCount, FRowCount);
}

void TDrawGrid::SetFixedRows(int value) {
    if (value < 0) value = 0;
    if (value == FFixedRows) return;
    if (value >= FRowCount) throw EInvalidGridOperation("Fixed row count must be less than row count");
    if (FEditing) HideEditor();
    FFixedRows = value;
    FRow = value;
    FTopRow = value;
    Resized(FColCount, FRowCount);
}

void TDrawGrid::SetDefaultColWidth(int value) {
    if (value < 0) value = 0;
    if (value == FDefaultColWidth) return;
    FDefaultColWidth = value;
    // A new default discards the widths set for single columns: a column set to 90 reads 40 after
    // the default becomes 40. Setting the default it already has returns earlier and keeps them.
    std::fill(FColWidths.begin(), FColWidths.end(), -1);
    Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int value) {
    if (value < 0) value = 0;
    if (value == FDefaultRowHeight) return;
    FDefaultRowHeight = value;
    std::fill(FRowHeights.begin(), FRowHeights.end(), -1);
    Invalidate();
}

int TDrawGrid::ColWidths(int col) const {
    if (col < 0 || col >= FColCount) throw EInvalidGridOperation(kOutOfRange);
    int w = FColWidths[static_cast<std::size_t>(col)];
    // Only a negative entry stands for the default; 0 is a real width and leaves the column
    // without any.
    return w < 0 ? FDefaultColWidth : w;
}

void TDrawGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= FColCount) throw EInvalidGridOperation(kOutOfRange);
    // Negative widths become 0, so that a caller's value can't be taken for the -1 mark.
    FColWidths[static_cast<std::size_t>(col)] = std::max(width, 0);
    Invalidate();
}

int TDrawGrid::RowHeights(int row) const {
    if (row < 0 || row >= FRowCount) throw EInvalidGridOperation(kOutOfRange);
    int h = FRowHeights[static_cast<std::size_t>(row)];
    return h < 0 ? FDefaultRowHeight : h;
}

void TDrawGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= FRowCount) throw EInvalidGridOperation(kOutOfRange);
    FRowHeights[static_cast<std::size_t>(row)] = std::max(height, 0);
    Invalidate();
}

void TDrawGrid::SetGridLineWidth(int value) {
    if (value < 0) value = 0;
    if (value == FGridLineWidth) return;
    FGridLineWidth = value;
    Invalidate();
}

void TDrawGrid::SetOptions(TGridOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    // An open editor can't outlive the options that CanEditShow requires.
    if (FEditing && (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect))) HideEditor();
    Invalidate();
}

void TDrawGrid::SetFixedColor(TColor value) {
    if (value == FFixedColor) return;
    FFixedColor = value;
    Invalidate();
}

void TDrawGrid::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    Invalidate();
}

void TDrawGrid::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    Invalidate();
}

void TDrawGrid::SetTopRow(int row) {
    // Callers may pass a row outside the grid, as the wheel does: with 1 fixed row, -2 becomes 1.
    // The event below runs only when the clamped row differs from the present one.
    row = std::clamp(row, FFixedRows, FRowCount - 1);
    if (row == FTopRow) return;
    FTopRow = row;
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TDrawGrid::SetLeftCol(int col) {
    col = std::clamp(col, FFixedCols, FColCount - 1);
    if (col == FLeftCol) return;
    FLeftCol = col;
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// ---------------------------------------------------------------- the current cell

void TDrawGrid::CheckCell(int col, int row) const {
    // Fixed cells pass this check, unlike the one in FocusCell, because they too have a rectangle.
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) throw EInvalidGridOperation(kOutOfRange);
}

// Without a handler each cell may be selected; a handler refuses by clearing allow.
bool TDrawGrid::SelectCell(int col, int row) {
    bool allow = true;
    if (OnSelectCell) OnSelectCell(this, col, row, allow);
    return allow;
}

bool TDrawGrid::FocusCell(int col, int row) {
    if (col < FFixedCols || col >= FColCount || row < FFixedRows || row >= FRowCount)
        throw EInvalidGridOperation(kOutOfRange);
    // The current cell is accepted without asking SelectCell again, and an open editor stays open.
    if (col == FCol && row == FRow) return true;
    // Asked before anything changes, so after a refusal the old cell is still current and its
    // editor still open.
    if (!SelectCell(col, row)) return false;
    // Must come before FCol and FRow change, since EditorChanged reports text for the cell they
    // name.
    if (FEditing) HideEditor();
    FCol = col;
    FRow = row;
    ScrollToCurrent();
    Invalidate();
    // HideEditor has cleared FEditing by now, so this opens a fresh editor with the new cell's
    // text, provided CanEditShow agrees.
    if (FOptions.Contains(goAlwaysShowEditor)) SetEditorMode(true);
    return true;
}

// ---------------------------------------------------------------- editing

bool TDrawGrid::CanEditShow() const {
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FCol >= FFixedCols &&
           FRow >= FFixedRows;
}

std::string TDrawGrid::GetEditText(int col, int row) {
    std::string text;
    if (OnGetEditText) OnGetEditText(this, col, row, text);
    return text;
}

void TDrawGrid::SetEditText(int col, int row, const std::string& value) {
    if (OnSetEditText) OnSetEditText(this, col, row, value);
}

void TDrawGrid::ShowEditor(bool replace, char32_t ch) {
    if (!CanEditShow()) return;
    if (!FEditing) {
        // Kept so that Escape can put the text back.
        FEditOriginal = GetEditText(FCol, FRow);
        FEditor.SetText(FEditOriginal);
        FEditorScroll.Reset();
        FEditing = true;
    }
    // The first character typed on a cell replaces its whole text: typing x on a cell holding
    // "abc" leaves "x" in the editor and reports "x" through SetEditText.
    if (replace) {
        FEditor.SelectAll();
        TTextBuffer edited = FEditor;
        edited.ReplaceSelection(std::u32string(1, ch));
        EditorChanged(edited);
    }
    Invalidate();
}

// Brings new text into the open editor when the current cell's text was changed from elsewhere;
// other cells are ignored. The new text also becomes the one Escape returns to.
void TDrawGrid::UpdateEditor(int col, int row) {
    if (!FEditing || col != FCol || row != FRow) return;
    std::string text = GetEditText(col, row);
    if (text == FEditor.Text()) return; // the editor's own change
    FEditOriginal = text;
    FEditor.SetText(text);
    Invalidate();
}

// Nothing needs saving here, because EditorChanged has already reported each change as it was
// made.
void TDrawGrid::HideEditor() {
    if (!FEditing) return;
    FEditing = false;
    Invalidate();
}

void TDrawGrid::SetEditorMode(bool value) {
    if (value == FEditing) return;
    // A request only: ShowEditor does nothing when CanEditShow says no, and FEditing then stays
    // false.
    if (value) ShowEditor(false, 0);
    else HideEditor();
}

void TDrawGrid::EditorChanged(const TTextBuffer& edited) {
    bool changed = edited.Chars() != FEditor.Chars();
    // Stored before SetEditText runs, so a handler that comes back through UpdateEditor with the
    // same text finds it equal and stops. A move of the caret alone is stored and repainted but
    // not reported.
    FEditor = edited;
    Invalidate();
    if (changed) SetEditText(FCol, FRow, FEditor.Text());
}

void TDrawGrid::SetEditorText(const std::string& text) {
    if (!FEditing) return;
    TTextBuffer edited = FEditor;
    edited.SetText(text);
    EditorChanged(edited);
}

void TDrawGrid::CMExit(TMessage& message) {
    HideEditor();
    TCustomControl::CMExit(message);
}

// ---------------------------------------------------------------- geometry

TRect TDrawGrid::CellRect(int col, int row) const {
    CheckCell(col, row);
    // Scrolled-away cells have no rectangle.
    if ((col >= FFixedCols && col < FLeftCol) || (row >= FFixedRows && row < FTopRow)) return TRect{};
    // Adds up the fixed cells before index, then the scrolled ones from first on. With widths of
    // 64, lines of 1, 1 fixed column and FLeftCol 3, column 4 starts at 65 + 65 = 130.
    auto offset = [&](int index, int fixed, int first, auto size) {
        int pos = 0;
        for (int i = 0; i < fixed && i < index; ++i) pos += size(i) + FGridLineWidth;
        if (index >= fixed)
            for (int i = first; i < index; ++i) pos += size(i) + FGridLineWidth;
        return pos;
    };
    int x = offset(col, FFixedCols, FLeftCol, [&](int i) { return ColWidths(i); });
    int y = offset(row, FFixedRows, FTopRow, [&](int i) { return RowHeights(i); });
    return TRect::FromBounds(x, y, ColWidths(col), RowHeights(row));
}

bool TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    auto find = [&](int pos, int count, int fixed, int first, auto size) {
        int p = 0;
        for (int i = 0; i < count; ++i) {
            // Skips the cells scrolled away behind the fixed ones, so that positions agree with
            // CellRect.
            if (i >= fixed && i < first) continue;
            int s = size(i);
            // The line after a cell belongs to no cell: with a width of 64 and a line of 1, pixels
            // 0 to 63 are the first column, 64 is none and 65 starts the next. A cell of size 0 is
            // never found.
            if (pos >= p && pos < p + s) return i;
            p += s + FGridLineWidth;
        }
        return -1;
    };
    col = find(x, FColCount, FFixedCols, FLeftCol, [&](int i) { return ColWidths(i); });
    row = find(y, FRowCount, FFixedRows, FTopRow, [&](int i) { return RowHeights(i); });
    return col >= 0 && row >= 0;
}

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

// ---------------------------------------------------------------- the user

void TDrawGrid::MoveBy(int dcol, int drow) {
    // Steps past an edge stop at it: from row 7 of 10, a page of 5 goes to row 9. When nothing
    // moves, FocusCell is not called.
    int col = std::clamp(FCol + dcol, FFixedCols, FColCount - 1);
    int row = std::clamp(FRow + drow, FFixedRows, FRowCount - 1);
    if (col != FCol || row != FRow) FocusCell(col, row);
}

void TDrawGrid::TabMove(bool goForward) {
    int col = FCol, row = FRow;
    if (goForward) {
        // Past the last column the move goes on in the next row: with 5 columns, 1 of them fixed,
        // Tab from column 4 of row 2 lands on column 1 of row 3. Going back reverses this.
        if (++col >= FColCount) {
            col = FFixedCols;
            ++row;
        }
    } else if (--col < FFixedCols) {
        col = FColCount - 1;
        --row;
    }
    // Tab stops at the grid's first and last cells.
    if (row < FFixedRows || row >= FRowCount) return;
    FocusCell(col, row);
}

void TDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The cells lie inside the border, where the platform's client area begins.
    if (FBorderStyle == bsSingle) {
        // CellRect and MouseToCell count from inside the border, so the point is shifted to match;
        // the inherited MouseDown gets the shifted point too.
        x -= 2;
        y -= 2;
    }
    // Tested before the cells, so a press on the scroll bars neither moves the current cell nor
    // opens the editor.
    if (button == mbLeft && (ScrollBarPress(x, y) || OnScrollBars(x, y))) {
        TCustomControl::MouseDown(button, shift, x, y);
        return;
    }
    // The second press of a double click is left out; otherwise double-clicking another cell would
    // select it and then open its editor at once.
    if (button == mbLeft && !shift.Contains(ssDouble)) {
        int col = 0, row = 0;
        if (MouseToCell(x, y, col, row) && col >= FFixedCols && row >= FFixedRows) {
            // A click on the current cell opens the editor.
            if (col == FCol && row == FRow) SetEditorMode(true);
            else FocusCell(col, row);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TDrawGrid::DefaultHandler(TMessage& message) {
    if (message.Msg == WM_MOUSEWHEEL || message.Msg == WM_MOUSEHWHEEL) {
        // Three rows (columns) a notch, never past the last page.
        int lines = WheelLines(static_cast<short>((message.WParam >> 16) & 0xFFFF));
        // The sideways wheel counts positive to the right, the upright one positive away from the
        // user, hence the opposite sign.
        if (message.Msg == WM_MOUSEHWHEEL) lines = -lines;
        bool sideways = message.Msg == WM_MOUSEHWHEEL || (message.WParam & MK_SHIFT) != 0;
        // Going forward stops at the last page, but a grid already scrolled beyond it stays put
        // instead of jumping back: from column 8 with MaxLeftCol 6, 3 lines give min(11, 8) = 8.
        // Going back is limited by SetLeftCol.
        if (sideways) SetLeftCol(lines > 0 ? std::min(FLeftCol + lines, std::max(FLeftCol, MaxLeftCol()))
                                           : FLeftCol + lines);
        else SetTopRow(lines > 0 ? std::min(FTopRow + lines, std::max(FTopRow, MaxTopRow())) : FTopRow + lines);
        message.Result = 1;
        return;
    }
    if (message.Msg == WM_KEYDOWN) {
        auto key = static_cast<Word>(message.WParam);
        TShiftState shift = KeyDataToShiftState(message.LParam);
        // Counts rows of the default height, whatever heights single rows have: 120 pixels with
        // rows of 24 and lines of 1 give 120 / 25 = 4, less 1 fixed row, so 3. The inner max
        // prevents a division by zero, the outer one makes each page key move at least a row.
        int page = std::max(1, ClientHeight() / std::max(1, FDefaultRowHeight + FGridLineWidth) - FFixedRows);
        switch (key) {
        case VK_UP: MoveBy(0, -1); return;
        case VK_DOWN: MoveBy(0, 1); return;
        case VK_PRIOR: MoveBy(0, -page); return;
        case VK_NEXT: MoveBy(0, page); return;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            // While editing, these keys move the caret, with Shift extending the selection;
            // holding Ctrl makes them move between cells again.
            if (FEditing && !shift.Contains(ssCtrl)) {
                TTextBuffer edited = FEditor;
                int caret = edited.Caret();
                bool extend = shift.Contains(ssShift);
                if (key == VK_LEFT) edited.SetCaret(caret - 1, extend);
                else if (key == VK_RIGHT) edited.SetCaret(caret + 1, extend);
                else edited.SetCaret(key == VK_HOME ? 0 : edited.Length(), extend);
                EditorChanged(edited);
                return;
            }
            // Left and Right stop at the edges through MoveBy. Home and End stay in the row, or
            // with Ctrl go to the first or last cell that is not fixed.
            if (key == VK_LEFT) MoveBy(-1, 0);
            else if (key == VK_RIGHT) MoveBy(1, 0);
            else if (key == VK_HOME) FocusCell(FFixedCols, shift.Contains(ssCtrl) ? FFixedRows : FRow);
            else FocusCell(FColCount - 1, shift.Contains(ssCtrl) ? FRowCount - 1 : FRow);
            return;
        case VK_TAB:
            if (FOptions.Contains(goTabs)) TabMove(!shift.Contains(ssShift));
            return;
        case VK_F2: SetEditorMode(true); return;
        case VK_ESCAPE:
            if (FEditing) {
                TTextBuffer edited = FEditor;
                edited.SetText(FEditOriginal);
                // The changes were reported while typing, so the old text has to be reported as
                // well: a cell changed from "10" to "12" gets "10" again through SetEditText.
                EditorChanged(edited);
                HideEditor();
            }
            return;
        case VK_DELETE:
            if (FEditing) {
                TTextBuffer edited = FEditor;
                if (edited.DeleteForward()) EditorChanged(edited);
            }
            return;
        default: break;
        }
    } else if (message.Msg == WM_CHAR) {
        auto ch = static_cast<char32_t>(message.WParam);
        if (ch == 13) {
            // Enter opens the editor and closes it again, keeping the text as typed.
            if (CanEditShow()) SetEditorMode(!FEditing);
            return;
        }
        // Without an open editor, Backspace goes on to the inherited handler and leaves the cell's
        // text alone.
        if (ch == 8 && FEditing) {
            TTextBuffer edited = FEditor;
            if (edited.DeleteBackward()) EditorChanged(edited);
            return;
        }
        // Characters below a blank are not typed into a cell. The first one accepted opens the
        // editor and replaces the text; later ones replace just the selection in it.
        if (ch >= 32 && CanEditShow()) {
            if (!FEditing) {
                ShowEditor(true, ch);
            } else {
                TTextBuffer edited = FEditor;
                edited.ReplaceSelection(std::u32string(1, ch));
                EditorChanged(edited);
            }
            return;
        }
    }
    TCustomControl::DefaultHandler(message);
}

void TDrawGrid::WMGetDlgCode(TMessage& message) {
    LRESULT code = DLGC_WANTARROWS;
    if (FOptions.Contains(goTabs)) code |= DLGC_WANTTAB;
    if (FOptions.Contains(goEditing)) code |= DLGC_WANTCHARS;
    // While editing, Enter and Escape must reach the grid too, instead of serving the form's
    // default and cancel buttons.
    if (FEditing) code |= DLGC_WANTALLKEYS;
    message.Result = code;
}

} // namespace vcl
