// Painting of the grids: cells inside the border (where the platform's
// client area begins), fixed cells raised on the fixed colour, the
// selection, grid lines, the focus rectangle and the in-place editor;
// the scroll bars; a string grid's text in its cells. OnDrawCell runs after the default
// drawing of each cell, with the cell's rectangle as drawn.
#include "platform/stdctrls/DrawGrid.h"
#include "platform/stdctrls/StringGrid.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

void TDrawGrid::Paint() {
    TCanvas& c = *Canvas();
    PrepareCanvas(c, *this);
    TRect client = ClientRect();
    int border = FBorderStyle == bsSingle ? 2 : 0;
    TRect area = client.Inflate(-border, -border);
    c.Brush()->SetColor(Color());
    c.FillRect(area);
    bool focused = Focused();
    int line = FGridLineWidth;
    for (int row = 0; row < FRowCount; ++row)
        for (int col = 0; col < FColCount; ++col) {
            TRect cell = CellRect(col, row);
            if (cell.IsEmpty()) continue;
            TRect r = cell.Offset(area.Left, area.Top);
            if (r.Left >= area.Right || r.Top >= area.Bottom) continue;
            TGridDrawState state;
            bool fixed = col < FFixedCols || row < FFixedRows;
            if (fixed) state.Include(gdFixed);
            if (col == FCol && row == FRow) state.Include(gdFocused);
            if (!fixed && row == FRow && (col == FCol || FOptions.Contains(goRowSelect))) state.Include(gdSelected);
            if (FDefaultDrawing) {
                // As on the platform the selection shows whether or not the
                // grid has the focus (a date picker's chosen day, a chosen row).
                bool highlight = state.Contains(gdSelected) &&
                                 (!state.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                                  FOptions.Contains(goRowSelect));
                c.Brush()->SetStyle(bsSolid);
                c.Brush()->SetColor(fixed ? FFixedColor : highlight ? clHighlight : Color());
                c.FillRect(r);
                if (fixed) {
                    TRect edge = r;
                    DrawThinRaised(c, edge);
                }
                // The lines right of and below the cell.
                if (line > 0) {
                    bool vertical = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
                    bool horizontal = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
                    c.Brush()->SetColor(fixed ? cl3DDkShadow : clBtnFace);
                    if (vertical) c.FillRect(TRect{r.Right, r.Top, r.Right + line, r.Bottom + line});
                    if (horizontal) c.FillRect(TRect{r.Left, r.Bottom, r.Right + line, r.Bottom + line});
                }
            }
            DrawCell(col, row, r, state);
            if (FDefaultDrawing && state.Contains(gdFocused) && focused && !FEditing &&
                !FOptions.Contains(goRowSelect))
                c.DrawFocusRect(r);
        }
    if (FEditing) {
        TRect cell = CellRect(FCol, FRow);
        if (!cell.IsEmpty()) {
            TRect r = cell.Offset(area.Left, area.Top);
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(clWindow);
            c.FillRect(r);
            TEditLine line = EditLineOf(FEditor, focused);
            line.TextColor = Font()->Color();
            TRect text = EditorLineArea(r);
            line.Left = text.Left;
            line.Scroll = EditorScrollX();
            DrawEditLine(c, line, text, vcl::TextHeight(*Font()));
        }
    }
    // The bars over the cells that run under them.
    TRect vertical = VerticalScrollBarRect(), horizontal = HorizontalScrollBarRect();
    auto at = [&](const TRect& r) { return r.Offset(area.Left, area.Top); };
    if (!vertical.IsEmpty()) DrawScrollBar(c, at(vertical), VerticalRange(), Enabled());
    if (!horizontal.IsEmpty()) DrawScrollBar(c, at(horizontal), HorizontalRange(), Enabled(), sbHorizontal);
    if (!vertical.IsEmpty() && !horizontal.IsEmpty())
        DrawScrollCorner(c, at(TRect{vertical.Left, horizontal.Top, vertical.Right, horizontal.Bottom}));
    if (border > 0) {
        TRect edge = client;
        DrawSunkenEdge(c, edge);
    }
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing()) {
        TCanvas& c = *Canvas();
        bool highlight = state.Contains(gdSelected) && !state.Contains(gdFixed) &&
                         (!state.Contains(gdFocused) || Options().Contains(goDrawFocusSelected) ||
                          Options().Contains(goRowSelect));
        DrawControlText(c, Cells(col, row), rect.Inflate(-2, 0), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, Enabled(),
                        highlight ? clHighlightText : Font()->Color());
    }
    TDrawGrid::DrawCell(col, row, rect, state);
}

} // namespace vcl
