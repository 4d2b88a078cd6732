// Painting of the edits: the sunken field, the text scrolled so that the
// caret shows, the selection, the caret; memos line by line with their
// scroll bars; spin edits with their two buttons.
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/SpinEdit.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextLines.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

namespace {

// The field: the sunken edge when bordered and the background; returns the
// area inside.
TRect DrawField(TCanvas& c, const TControl& control, bool bordered) {
    TRect r = control.ClientRect();
    if (bordered) DrawSunkenEdge(c, r);
    c.Brush()->SetStyle(bsSolid);
    // A disabled edit takes the button face colour, whatever its own Color is.
    c.Brush()->SetColor(control.Enabled() ? control.Color() : clBtnFace);
    c.FillRect(r);
    return r;
}

} // namespace

void TCustomEdit::WMPaint(TMessage& message) {
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        TRect area = DrawField(c, *this, FBorderStyle == bsSingle).Inflate(-1, 0);
        TEditLine line = EditLineOf(FBuffer, Focused());
        // The caret and selection still count in the buffer's characters, so ShownChars has to
        // give one character for each of them.
        line.Shown = ShownChars();
        // With FHideSelection off the selection stays visible without focus, and DrawEditLine then
        // gives it the button face colour.
        line.ShowSelection = line.Focused || !FHideSelection;
        line.Enabled = Enabled();
        line.TextColor = Font()->Color();
        TRect text = LineArea();
        line.Left = text.Left;
        line.Scroll = ScrollX();
        // Ends the clip where the line's own area ends, so long text does not run on to the
        // field's edge.
        area.Right = std::min(area.Right, text.Right);
        DrawEditLine(c, line, area, vcl::TextHeight(*Font()));
    }
    TWinControl::WMPaint(message);
}

void TSpinEdit::WMPaint(TMessage& message) {
    // The edit paints its whole field first; the buttons go on top and would be covered in the
    // other order.
    TCustomEdit::WMPaint(message);
    TCanvas* canvas = PaintCanvas(*this);
    if (canvas == nullptr) return;
    TCanvas& c = *canvas;
    TRect r = ClientRect();
    if (BorderStyle() == bsSingle) r = r.Inflate(-2, -2);
    TRect buttons{r.Right - 15, r.Top, r.Right, r.Bottom};
    // Down starts where Up ends and takes the odd pixel: a height of 21 splits into 10 and 11.
    int half = buttons.Height() / 2;
    DrawArrowButton(c, TRect{buttons.Left, buttons.Top, buttons.Right, buttons.Top + half},
                    TArrowDirection::Up, Enabled(), false, 5);
    DrawArrowButton(c, TRect{buttons.Left, buttons.Top + half, buttons.Right, buttons.Bottom},
                    TArrowDirection::Down, Enabled(), false, 5);
}

void TMemo::WMPaint(TMessage& message) {
    TCanvas* canvas = PaintCanvas(*this);
    if (canvas == nullptr) {
        TWinControl::WMPaint(message);
        return;
    }
    TCanvas& c = *canvas;
    PrepareCanvas(c, *this);
    // Comes before the bars' ranges, LeftPos and TopRow are read, so that they all show the same
    // scroll position.
    FollowCaret();
    DrawField(c, *this, BorderStyle() == bsSingle);
    TRect vbar = ScrollBarRect(), hbar = HorizontalScrollBarRect();
    if (!vbar.IsEmpty()) DrawScrollBar(c, vbar, VerticalRange(), Enabled());
    // A horizontal bar shows even when every line fits, drawn inactive.
    if (!hbar.IsEmpty()) DrawScrollBar(c, hbar, HorizontalRange(), Enabled(), sbHorizontal);
    if (!vbar.IsEmpty() && !hbar.IsEmpty()) DrawScrollCorner(c, TRect{vbar.Left, hbar.Top, vbar.Right, hbar.Bottom});
    TRect text = TextArea();
    // Set only after the bars and the corner are drawn, as it would clip them too.
    c.IntersectClipRect(text);
    int lineHeight = vcl::TextHeight(*Font());
    unsigned align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    // Lines scrolled sideways stand in a span as wide as the longest one.
    const int left = LeftPos();
    // The extra pixel leaves room for the caret after the longest line. With a text area of 200
    // and a widest line of 350, each row spans 351 pixels and starts left pixels before the area.
    const int span = std::max(text.Width(), WidestLine() + 1);
    TPoint caret = CaretPos();
    bool focused = Focused();
    c.Brush()->SetStyle(bsClear);
    std::vector<TRow> rows = Rows();
    int y = text.Top;
    // Only the rows from the first one shown.
    for (std::size_t i = static_cast<std::size_t>(TopRow()); i < rows.size() && y < text.Bottom; ++i) {
        const TRow& r = rows[i];
        TRect row{text.Left - left, y, text.Left - left + span, y + lineHeight};
        DrawControlText(c, r.Text, row, align | DT_SINGLELINE | DT_NOPREFIX, Enabled(), Font()->Color());
        // The caret's column counts characters, not UTF-8 bytes, so the row is converted before it
        // is compared and measured.
        std::u32string chars = Utf8ToChars(r.Text);
        int length = static_cast<int>(chars.size());
        bool last = i + 1 == rows.size() || rows[i + 1].Line != r.Line;
        // A caret at a wrap belongs to the row that starts there. If a line of 10 wraps after 6,
        // column 6 fails on the first row and is drawn at the start of the second; column 10 is
        // drawn at the end of the second only because that row is the line's last.
        if (focused && r.Line == caret.Y && caret.X >= r.Column && (caret.X < r.Column + length || last)) {
            int x = row.Left + PrefixWidth(*Font(), chars, std::min(length, caret.X - r.Column));
            // Repeats the shift that the alignment gave the text: in a span of 200, a text 60 wide
            // moves by 70 when centred and by 140 at the right.
            if (align != DT_LEFT) {
                int w = c.TextWidth(r.Text);
                x += align == DT_CENTER ? (row.Width() - w) / 2 : row.Width() - w;
            }
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(clWindowText);
            c.FillRect(TRect{x, y + 1, x + 1, y + lineHeight - 1}.Intersect(text));
            // The text of the rows still to come is drawn with a clear brush.
            c.Brush()->SetStyle(bsClear);
            focused = false; // drawn once
        }
        y += lineHeight;
    }
    TWinControl::WMPaint(message);
}

} // namespace vcl
