// Painting of list boxes and combo boxes: rows with the selection and the
// focus rectangle inside a sunken field; the combo box's text part and its
// drop-down button.
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListBox.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

namespace {

// Rows from first on, in area; selected(i) says which are chosen.
template <class Selected>
void DrawRows(TCanvas& c, const TControl& control, const TStrings& items, int first, int rowHeight,
              const TRect& area, Selected selected, int focusIndex, bool focused) {
    // Stops at the first row that starts below the area, so a long list costs no more than the
    // rows in sight. With first 3 and rows 16 high, item 5 starts 32 pixels below the top.
    for (int i = std::max(0, first); i < items.Count(); ++i) {
        int y = area.Top + (i - first) * rowHeight;
        if (y >= area.Bottom) break;
        // Cuts the last row to the area: in 100 pixels with rows 16 high, the seventh starts at 96
        // and keeps 4.
        TRect row = TRect{area.Left, y, area.Right, y + rowHeight}.Intersect(area);
        bool chosen = selected(i);
        if (chosen) {
            c.Brush()->SetStyle(bsSolid);
            // Without the focus a chosen row gets the face colour and keeps the normal text
            // colour, so the choice stays visible but muted.
            c.Brush()->SetColor(focused ? clHighlight : clBtnFace);
            c.FillRect(row);
        }
        TColor text = chosen && focused ? clHighlightText : control.Font()->Color();
        DrawControlText(c, items.Strings(i), TRect{row.Left + 2, row.Top, row.Right, row.Bottom},
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, control.Enabled(), text);
        // Tested apart from chosen, since with multiple selection the focused row may be
        // unselected.
        if (focused && i == focusIndex) c.DrawFocusRect(row);
    }
}

} // namespace

void TListBox::WMPaint(TMessage& message) {
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        TRect area = ClientRect();
        DrawSunkenEdge(c, area);
        c.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
        c.FillRect(area);
        // The bar's rectangle counts from the field's corner, so it is moved there before it is
        // drawn or used as the rows' right edge.
        TRect bar = ScrollBarRect().Offset(area.Left, area.Top);
        TRect rows = area;
        if (!bar.IsEmpty()) rows.Right = bar.Left;
        // With nothing chosen the focus rectangle falls back to row 0, so a focused list still
        // shows where the keyboard is.
        DrawRows(
            c, *this, *Items(), FTopIndex, ItemHeight(), rows,
            [&](int i) { return FMultiSelect ? Selected(i) : i == FItemIndex; },
            FItemIndex >= 0 ? FItemIndex : 0, Focused());
        if (!bar.IsEmpty()) DrawScrollBar(c, bar, VerticalRange(), Enabled());
    }
    TWinControl::WMPaint(message);
}

void TComboBox::WMPaint(TMessage& message) {
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        TRect client = ClientRect();
        // The simple style keeps its list in view below, so its field takes only the text height
        // plus 8 (13 gives 21), at most the client height. The other styles use the whole client
        // area.
        int editHeight = FStyle == csSimple ? std::min(client.Height(), vcl::TextHeight(*Font()) + 8)
                                            : client.Height();
        TRect field{client.Left, client.Top, client.Right, client.Top + editHeight};
        DrawSunkenEdge(c, field);
        TRect text = field;
        if (FStyle != csSimple) {
            TRect button{field.Right - kComboButtonWidth, field.Top, field.Right, field.Bottom};
            DrawArrowButton(c, button, TArrowDirection::Down, Enabled(), FDroppedDown);
            // Narrowed before the fill below, which would otherwise paint over the button.
            text.Right = button.Left;
        }
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
        c.FillRect(text);
        bool focused = Focused();
        TRect inner = text.Inflate(-1, -1);
        if (!HasEdit() && focused && !FDroppedDown) {
            // A list style shows its choice selected while it has the focus.
            c.Brush()->SetColor(clHighlight);
            c.FillRect(inner);
            DrawControlText(c, Text(), TRect{inner.Left + 2, inner.Top, inner.Right, inner.Bottom},
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true, clHighlightText);
            c.DrawFocusRect(inner);
        } else if (HasEdit()) {
            // The line starts at LineArea's left and is shifted by the scroll position, while the
            // rectangle passed to DrawEditLine bounds it to the edit's right end.
            TEditLine line = EditLineOf(FBuffer, focused);
            line.Enabled = Enabled();
            line.TextColor = Font()->Color();
            TRect edit = LineArea();
            line.Left = edit.Left;
            line.Scroll = ScrollX();
            DrawEditLine(c, line, TRect{inner.Left, inner.Top, edit.Right, inner.Bottom}, vcl::TextHeight(*Font()));
        } else {
            // A list style without the focus, or with its list dropped down, shows its choice as
            // plain text.
            DrawControlText(c, Text(), TRect{inner.Left + 1, inner.Top, inner.Right, inner.Bottom},
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, Enabled(), Font()->Color());
        }
        if (FStyle == csSimple && client.Height() > editHeight) {
            TRect list{client.Left, field.Bottom + 2, client.Right, client.Bottom};
            DrawSunkenEdge(c, list);
            c.Brush()->SetColor(Color());
            c.FillRect(list);
            // Rows start at item 0 and are at least the text height plus 2: an item height of 10
            // with 13-pixel text gives 15. Passing false for focused gives the chosen row the
            // muted colour and leaves out the focus rectangle.
            DrawRows(c, *this, *Items(), 0, std::max(FItemHeight, vcl::TextHeight(*Font()) + 2), list,
                     [&](int i) { return i == FItemIndex; },
                     FItemIndex, false);
        }
    }
    TWinControl::WMPaint(message);
}

} // namespace vcl
