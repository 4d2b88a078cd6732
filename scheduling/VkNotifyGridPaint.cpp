// Painting of TStringAlignGrid's own editors: check-box cells as a box
// (with a tick when checked) instead of their text, and the edit button at
// the right edge of the current cell of an edit-button column, drawn over
// the cell editor.
#include "scheduling/VkNotifyGrid.h"

#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Pen.h"
#include "platform/stdctrls/StdPaint.h"

namespace kqxr {

using namespace vcl;

namespace {

constexpr int kBoxSize = 13;

void DrawCheckBox(TCanvas& c, const TRect& cell, bool checked, bool enabled) {
    const int x = cell.Left + (cell.Width() - kBoxSize) / 2;
    const int y = cell.Top + (cell.Height() - kBoxSize) / 2;
    TRect box{x, y, x + kBoxSize, y + kBoxSize};
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(enabled ? clWindow : clBtnFace);
    c.FillRect(box);
    DrawSunkenEdge(c, box);
    if (!checked) return;
    // A tick of three strokes, as the standard check box draws it.
    c.Pen()->SetColor(enabled ? clWindowText : clGrayText);
    for (int d = 0; d < 3; ++d) {
        c.MoveTo(x + 3, y + 5 + d);
        c.LineTo(x + 5, y + 7 + d);
        c.LineTo(x + 10, y + 2 + d);
    }
}

} // namespace

void TStringAlignGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing() && row >= FixedRows() && ColumnEditor(col) == TColumnEditor::CheckBox) {
        DrawCheckBox(*Canvas(), rect, CellChecked(col, row), Enabled() && Options().Contains(goEditing));
        TDrawGrid::DrawCell(col, row, rect, state);
        return;
    }
    TStringGrid::DrawCell(col, row, rect, state);
}

void TStringAlignGrid::Paint() {
    TStringGrid::Paint();
    if (!DefaultDrawing() || !Options().Contains(goEditing) || Row() < FixedRows() ||
        ColumnEditor(Col()) != TColumnEditor::EditButton)
        return;
    TRect cell = CellRect(Col(), Row());
    if (cell.IsEmpty()) return;
    const int border = BorderStyle() == bsSingle ? 2 : 0;
    cell = cell.Offset(border, border);
    TCanvas& c = *Canvas();
    TRect button{cell.Right - EditButtonWidth, cell.Top, cell.Right, cell.Bottom};
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(button);
    TRect edge = button;
    DrawRaisedEdge(c, edge);
    // "..." in the middle.
    const int cy = button.Top + button.Height() / 2;
    const int cx = button.Left + button.Width() / 2;
    for (int dx : {-4, 0, 4}) {
        c.SetPixels(cx + dx, cy, clBtnText);
        c.SetPixels(cx + dx + 1, cy, clBtnText);
    }
}

} // namespace kqxr
