/*
 * Gives each grid column its own kind of in-place editor and keeps check-box cells reading one of
 * their two texts. The kind and its texts live in FColumns, keyed by column; a column without an
 * entry is plain text. Mouse presses and key messages arrive in MouseDown and DefaultHandler,
 * which look up the column's kind, deal with check boxes, edit buttons and pick lists themselves
 * and leave the rest to TStringGrid. Code that adds rows or empties check-box cells has to let
 * FillUnchecked run afterwards, as SizeChanged and DeleteRow do.
 */
#include "scheduling/VkNotifyGrid.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

const TClassInfo& TStringAlignGrid::StaticClassInfo() {
    using C = TStringAlignGrid;
    static const TClassInfo info = TClassBuilder<C>("TStringAlignGrid")
        .Field<&C::OnEditButtonClick>("OnEditButtonClick")
        .Field<&C::OnShowHintCell>("OnShowHintCell")
        .Build();
    return info;
}

TStringAlignGrid::TStringAlignGrid(TComponent* owner) : TStringGrid(owner) {}

TStringAlignGrid::~TStringAlignGrid() = default;

// The pointer leads into FColumns: it survives entries added for other columns, but setting up the
// same column again overwrites what it points to.
const TStringAlignGrid::TColumn* TStringAlignGrid::FindColumn(int col) const {
    auto it = FColumns.find(col);
    return it == FColumns.end() ? nullptr : &it->second;
}

TColumnEditor TStringAlignGrid::ColumnEditor(int col) const {
    const TColumn* column = FindColumn(col);
    return column == nullptr ? TColumnEditor::Text : column->Editor;
}

void TStringAlignGrid::SetColumnEditButton(int col) {
    FColumns[col] = TColumn{TColumnEditor::EditButton, {}, {}, {}};
    Invalidate();
}

void TStringAlignGrid::SetColumnPickList(int col, const std::vector<std::string>& items) {
    FColumns[col] = TColumn{TColumnEditor::PickList, items, {}, {}};
    Invalidate();
}

void TStringAlignGrid::SetColumnCheckBox(int col, const std::string& Checked,
                                         const std::string& Unchecked) {
    FColumns[col] = TColumn{TColumnEditor::CheckBox, {}, Checked, Unchecked};
    // CanEditShow only decides whether an editor may appear, so one already open in this column is
    // closed here. The entry must be stored first, because FillUnchecked looks it up.
    if (EditorMode() && Col() == col) SetEditorMode(false);
    FillUnchecked(col, FixedRows());
    Invalidate();
}

const std::vector<std::string>& TStringAlignGrid::PickList(int col) const {
    // A shared empty list, so that a reference can be returned for a column without an entry.
    static const std::vector<std::string> none;
    const TColumn* column = FindColumn(col);
    return column == nullptr ? none : column->Items;
}

void TStringAlignGrid::FillUnchecked(int col, int fromRow) {
    const TColumn* column = FindColumn(col);
    // A column may be set up before the grid has that many columns; there are no cells to fill
    // then.
    if (column == nullptr || column->Editor != TColumnEditor::CheckBox || col >= ColCount()) return;
    // Growing from 2 rows to 5 passes fromRow 2 and fills rows 2, 3 and 4. After a shrink fromRow
    // is past the last row and the loop does nothing.
    for (int row = std::max(fromRow, FixedRows()); row < RowCount(); ++row) {
        const std::string& text = Cells(col, row);
        if (text != column->Checked && text != column->Unchecked) SetCells(col, row, column->Unchecked);
    }
}

bool TStringAlignGrid::CellChecked(int col, int row) const {
    const TColumn* column = FindColumn(col);
    return column != nullptr && column->Editor == TColumnEditor::CheckBox &&
           Cells(col, row) == column->Checked;
}

bool TStringAlignGrid::ToggleCheck(int col, int row) {
    const TColumn* column = FindColumn(col);
    if (column == nullptr || column->Editor != TColumnEditor::CheckBox) return false;
    const std::string value = CellChecked(col, row) ? column->Unchecked : column->Checked;
    SetCells(col, row, value);
    // SetCells has stored the text already, so the call goes straight to TDrawGrid's version, past
    // TStringGrid's, to report the change as an edit.
    TDrawGrid::SetEditText(col, row, value);
    return true;
}

bool TStringAlignGrid::EditButtonClick() {
    if (!Options().Contains(goEditing) || Row() < FixedRows()) return false;
    if (ColumnEditor(Col()) != TColumnEditor::EditButton) return false;
    // A press counts as handled even when no handler is assigned.
    if (OnEditButtonClick) OnEditButtonClick(this);
    return true;
}

std::string TStringAlignGrid::CellHint(int col, int row) {
    std::string hint;
    if (OnShowHintCell) OnShowHintCell(this, col, row, hint);
    return hint;
}

void TStringAlignGrid::AppendRow() { SetRowCount(RowCount() + 1); }

void TStringAlignGrid::DeleteRow(int row) {
    CheckCell(0, row);
    if (row < FixedRows()) throw EInvalidGridOperation("Grid index out of range");
    if (EditorMode()) SetEditorMode(false);
    if (RowCount() - FixedRows() <= 1) {
        for (int col = 0; col < ColCount(); ++col) SetCells(col, row, "");
        // The emptied check-box cells now match neither text and are put back to Unchecked; other
        // columns stay empty.
        for (const auto& [col, column] : FColumns) FillUnchecked(col, row);
        return;
    }
    // Going downwards reads each row before it is overwritten. With RowCount 5 and row 2 deleted,
    // row 3 goes to 2 and row 4 to 3, then the leftover last row is cut off.
    for (int r = row; r + 1 < RowCount(); ++r)
        for (int col = 0; col < ColCount(); ++col) SetCells(col, r, Cells(col, r + 1));
    const int current = Row();
    SetRowCount(RowCount() - 1);
    // If row 4 was current and RowCount is now 4, the focus moves to row 3.
    if (current >= RowCount()) FocusCell(Col(), RowCount() - 1);
}

bool TStringAlignGrid::CanEditShow() const {
    return TStringGrid::CanEditShow() && ColumnEditor(Col()) != TColumnEditor::CheckBox;
}

void TStringAlignGrid::SizeChanged(int oldColCount, int oldRowCount) {
    TStringGrid::SizeChanged(oldColCount, oldRowCount);
    for (const auto& [col, column] : FColumns) FillUnchecked(col, oldRowCount);
}

void TStringAlignGrid::NextPickItem() {
    const std::vector<std::string>& items = PickList(Col());
    if (items.empty() || Row() < FixedRows()) return;
    std::size_t next = 0;
    // With items A, B, C a cell reading C gives (2 + 1) % 3 = 0, so A follows. A text not in the
    // list leaves next at 0 and also starts with A.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == Cells(Col(), Row())) next = (i + 1) % items.size();
    if (EditorMode()) SetEditorText(items[next]);
    else TStringGrid::SetEditText(Col(), Row(), items[next]);
}

void TStringAlignGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The cells lie inside the border.
    const int border = BorderStyle() == bsSingle ? 2 : 0;
    const int cx = x - border, cy = y - border;
    int col = 0, row = 0;
    // The second press of a double click carries ssDouble and goes to the grid, so it does not
    // toggle a box or press the button again.
    if (button == mbLeft && !shift.Contains(ssDouble) && MouseToCell(cx, cy, col, row) &&
        col >= FixedCols() && row >= FixedRows()) {
        const TColumnEditor editor = ColumnEditor(col);
        if (editor == TColumnEditor::CheckBox) {
            // The box toggles only if the cell accepts the focus. TCustomControl's MouseDown is
            // then called instead of the grid's, which would handle the same press as a cell
            // click.
            if (FocusCell(col, row) && Options().Contains(goEditing)) ToggleCheck(col, row);
            TCustomControl::MouseDown(button, shift, x, y);
            return;
        }
        // The button is there only in the current cell, so the first click on another cell just
        // selects it. With a right edge of 100, cx from 84 on hits the button.
        if (editor == TColumnEditor::EditButton && col == Col() && row == Row() &&
            cx >= CellRect(col, row).Right - EditButtonWidth) {
            EditButtonClick();
            TCustomControl::MouseDown(button, shift, x, y);
            return;
        }
    }
    TStringGrid::MouseDown(button, shift, x, y);
}

void TStringAlignGrid::DefaultHandler(TMessage& message) {
    if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN) {
        auto key = static_cast<Word>(message.WParam);
        TShiftState shift = KeyDataToShiftState(message.LParam);
        if (ColumnEditor(Col()) == TColumnEditor::PickList && Options().Contains(goEditing) &&
            (key == VK_F4 || (key == VK_DOWN && shift.Contains(ssAlt)))) {
            NextPickItem();
            return;
        }
    } else if (message.Msg == WM_CHAR && static_cast<char32_t>(message.WParam) == U' ' &&
               ColumnEditor(Col()) == TColumnEditor::CheckBox) {
        // The space is consumed even when editing is off, so it never reaches the grid as typed
        // text.
        if (Options().Contains(goEditing) && Row() >= FixedRows()) ToggleCheck(Col(), Row());
        return;
    }
    TStringGrid::DefaultHandler(message);
}

} // namespace kqxr
