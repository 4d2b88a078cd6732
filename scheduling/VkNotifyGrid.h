// TStringAlignGrid: the string grid of the recipient dialogs, with an
// in-place editor chosen per column:
// - text (the default): the grid's own cell editor;
// - edit button: the text editor plus a button at the cell's right edge;
//   pressing it (a click there, or EditButtonClick) fires OnEditButtonClick;
// - pick list: the text editor plus a list of texts; F4 or Alt+Down puts
//   the next text of the list into the cell (wrapping round);
// - check box: no text editor; the cell holds the checked or the unchecked
//   text, so it always reads one of the two. Space or a click toggles it.
//   Rows added later start unchecked.
// OnShowHintCell supplies a cell's hint (CellHint asks it).
#pragma once

#include "platform/classes/Events.h"
#include "platform/stdctrls/StringGrid.h"

#include <map>
#include <string>
#include <vector>

namespace kqxr {

// ACol, ARow, the hint (empty: none).
using TShowHintCellEvent = vcl::TEvent<"TShowHintCellEvent", vcl::TObject*, int, int, std::string&>;

enum class TColumnEditor { Text, EditButton, PickList, CheckBox };

class TStringAlignGrid : public vcl::TStringGrid {
    VCL_CLASS(TStringAlignGrid, vcl::TStringGrid)

public:
    explicit TStringAlignGrid(vcl::TComponent* owner);
    ~TStringAlignGrid() override;

    // Width of the edit button inside its cell.
    static constexpr int EditButtonWidth = 16;

    TColumnEditor ColumnEditor(int col) const;
    void SetColumnEditButton(int col);
    void SetColumnPickList(int col, const std::vector<std::string>& items);
    // The column's cells of the data rows that hold neither text are set
    // to Unchecked.
    void SetColumnCheckBox(int col, const std::string& Checked, const std::string& Unchecked);
    const std::vector<std::string>& PickList(int col) const;

    bool CellChecked(int col, int row) const;
    // Toggles a check-box cell; false when the column has no check box.
    bool ToggleCheck(int col, int row);
    // Fires OnEditButtonClick when editing is allowed and the current cell
    // is in a column with an edit button; false otherwise.
    bool EditButtonClick();
    // The hint OnShowHintCell gives for the cell ("" without a handler).
    std::string CellHint(int col, int row);

    // Adds an empty row at the end (check boxes unchecked).
    void AppendRow();
    // Removes the data row, moving the rows below it up; the last data row
    // is emptied instead of removed (the grid keeps one).
    void DeleteRow(int row);

    TShowHintCellEvent OnShowHintCell;
    vcl::TNotifyEvent OnEditButtonClick;

protected:
    bool CanEditShow() const override;
    // VkNotifyGridPaint.cpp.
    void DrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state) override;
    void Paint() override;
    void SizeChanged(int oldColCount, int oldRowCount) override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void DefaultHandler(vcl::TMessage& message) override;

private:
    struct TColumn {
        TColumnEditor Editor = TColumnEditor::Text;
        std::vector<std::string> Items;
        std::string Checked;
        std::string Unchecked;
    };
    const TColumn* FindColumn(int col) const;
    void FillUnchecked(int col, int fromRow);
    void NextPickItem();

    std::map<int, TColumn> FColumns;
};

} // namespace kqxr
