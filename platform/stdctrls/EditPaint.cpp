// Painting of the edits: the sunken field, the text scrolled so that the
// caret shows, the selection, the caret; memos line by line with their
// scroll bars; spin edits with their two buttons.
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/SpinEdit.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextLines.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

namespace {

struct TEditLine {
    std::u32string Shown;
    int Caret = 0;
    int SelStart = 0;
    int SelLength = 0;
    bool Focused = false;
    bool ShowSelection = false;
    bool Enabled = true;
    TColor TextColor = clWindowText;
    int Left = 0;   // where the text's start would stand unscrolled
    int Scroll = 0; // the pixels scrolled out at the left
};

int PrefixWidth(const TCanvas& c, const std::u32string& chars, int count) {
    count = std::clamp(count, 0, static_cast<int>(chars.size()));
    return count == 0 ? 0 : c.TextWidth(CharsToUtf8(chars.substr(0, static_cast<std::size_t>(count))));
}

// One line of text in area (its clip), scrolled as the edit says.
void DrawEditLine(TCanvas& c, const TEditLine& line, const TRect& area, int textHeight) {
    std::string text = CharsToUtf8(line.Shown);
    int caretX = PrefixWidth(c, line.Shown, line.Caret);
    int x = line.Left - line.Scroll;
    int y = area.Top + (area.Height() - textHeight) / 2;
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(line.Enabled ? line.TextColor : clGrayText);
    c.TextRect(area, x, y, text);
    if (line.ShowSelection && line.SelLength > 0) {
        int x0 = x + PrefixWidth(c, line.Shown, line.SelStart);
        int x1 = x + PrefixWidth(c, line.Shown, line.SelStart + line.SelLength);
        TRect sel = TRect{x0, y, x1, y + textHeight}.Intersect(area);
        if (!sel.IsEmpty()) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(line.Focused ? clHighlight : clBtnFace);
            c.FillRect(sel);
            c.Brush()->SetStyle(bsClear);
            c.Font()->SetColor(line.Focused ? clHighlightText : line.TextColor);
            c.TextRect(sel, x, y, text);
        }
    }
    if (line.Focused) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clWindowText);
        TRect caret = TRect{x + caretX, y + 1, x + caretX + 1, y + textHeight - 1}.Intersect(area);
        if (!caret.IsEmpty()) c.FillRect(caret);
    }
}

// The field: the sunken edge when bordered and the background; returns the
// area inside.
TRect DrawField(TCanvas& c, const TControl& control, bool bordered) {
    TRect r = control.ClientRect();
    if (bordered) DrawSunkenEdge(c, r);
    c.Brush()->SetStyle(bsSolid);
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
        TEditLine line;
        line.Shown = FPasswordChar == 0
                         ? FBuffer.Chars()
                         : std::u32string(FBuffer.Chars().size(), static_cast<char32_t>(FPasswordChar));
        line.Caret = FBuffer.Caret();
        line.SelStart = FBuffer.SelStart();
        line.SelLength = FBuffer.SelLength();
        line.Focused = Focused();
        line.ShowSelection = line.Focused || !FHideSelection;
        line.Enabled = Enabled();
        line.TextColor = Font()->Color();
        TRect text = LineArea();
        line.Left = text.Left;
        line.Scroll = ScrollX();
        area.Right = std::min(area.Right, text.Right);
        DrawEditLine(c, line, area, vcl::TextHeight(*Font()));
    }
    TWinControl::WMPaint(message);
}

void TSpinEdit::WMPaint(TMessage& message) {
    TCustomEdit::WMPaint(message);
    TCanvas* canvas = PaintCanvas(*this);
    if (canvas == nullptr) return;
    TCanvas& c = *canvas;
    TRect r = ClientRect();
    if (BorderStyle() == bsSingle) r = r.Inflate(-2, -2);
    TRect buttons{r.Right - 15, r.Top, r.Right, r.Bottom};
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
    FollowCaret();
    TRect area = DrawField(c, *this, BorderStyle() == bsSingle);
    bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    if (vertical) {
        TRect bar = ScrollBarRect();
        DrawScrollBar(c, bar, VerticalRange(), Enabled());
        area.Right -= ScrollBarWidth;
    }
    if (horizontal) {
        // The memo does not scroll sideways: the bar shows with nothing to
        // scroll, as the platform's does when every line fits.
        TRect bar{area.Left, area.Bottom - ScrollBarWidth, area.Right, area.Bottom};
        DrawScrollBar(c, bar, TScrollRange{}, Enabled(), sbHorizontal);
        if (vertical) DrawScrollCorner(c, TRect{area.Right, bar.Top, area.Right + ScrollBarWidth, bar.Bottom});
        area.Bottom -= ScrollBarWidth;
    }
    TRect text = area.Inflate(-1, -1);
    int lineHeight = vcl::TextHeight(*Font());
    unsigned align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    TPoint caret = CaretPos();
    bool focused = Focused();
    c.Brush()->SetStyle(bsClear);
    std::vector<TRow> rows = Rows();
    int y = text.Top;
    // Only the rows from the first one shown.
    for (std::size_t i = static_cast<std::size_t>(TopRow()); i < rows.size() && y < text.Bottom; ++i) {
        const TRow& r = rows[i];
        TRect row{text.Left, y, text.Right, y + lineHeight};
        DrawControlText(c, r.Text, row, align | DT_SINGLELINE | DT_NOPREFIX, Enabled(), Font()->Color());
        std::u32string chars = Utf8ToChars(r.Text);
        int length = static_cast<int>(chars.size());
        bool last = i + 1 == rows.size() || rows[i + 1].Line != r.Line;
        if (focused && r.Line == caret.Y && caret.X >= r.Column && (caret.X < r.Column + length || last)) {
            int x = text.Left + PrefixWidth(c, chars, std::min(length, caret.X - r.Column));
            if (align != DT_LEFT) {
                int w = c.TextWidth(r.Text);
                x += align == DT_CENTER ? (text.Width() - w) / 2 : text.Width() - w;
            }
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(clWindowText);
            c.FillRect(TRect{x, y + 1, x + 1, y + lineHeight - 1}.Intersect(text));
            c.Brush()->SetStyle(bsClear);
            focused = false; // drawn once
        }
        y += lineHeight;
    }
    TWinControl::WMPaint(message);
}

} // namespace vcl
