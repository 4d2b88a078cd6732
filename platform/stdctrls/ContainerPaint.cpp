// Painting of the containers and bars: group boxes (etched frame with the
// caption on it), panels (bevels and caption), splitters, status bars
// (sunken panels and the size grip), animations (their face).
#include "platform/stdctrls/Animate.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/StatusPanel.h"
#include "platform/stdctrls/StatusPanels.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

void TGroupBox::Paint() {
    TCanvas& c = *Canvas();
    PrepareCanvas(c, *this);
    TRect client = ClientRect();
    int th = vcl::TextHeight(*Font());
    // The caption's band is the font's character height (plus two), as the
    // platform's fonts have it: fonts with taller lines (the CJK fallback)
    // would otherwise push the caption down under the first children, which
    // the form tables place just below the band.
    int em = Font()->Height() < 0 ? -Font()->Height() : Font()->Height();
    int band = std::min(th, em + 2);
    DrawEtchedFrame(c, TRect{client.Left, client.Top + band / 2, client.Right, client.Bottom});
    std::string caption = Caption();
    if (caption.empty()) return;
    // The caption breaks the line over a gap on the box's own colour,
    // centred on the band.
    int tw = c.TextWidth(StripHotkey(caption));
    int top = (band - th) / 2;
    TRect text{8, top, std::min(client.Right - 2, 8 + tw), top + th};
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(TRect{text.Left - 2, 0, text.Right + 2, band});
    DrawControlText(c, caption, text, DT_SINGLELINE | DT_VCENTER, Enabled(), Font()->Color());
}

// Works from the outside in: fill, single border, outer bevel, an inset of FBorderWidth, inner
// bevel, caption. The fill has to come first, or it would wipe out the edges.
void TPanel::Paint() {
    TCanvas& c = *Canvas();
    PrepareCanvas(c, *this);
    TRect r = ClientRect();
    c.FillRect(r);
    if (FBorderStyle == bsSingle) DrawSunkenEdge(c, r);
    DrawBevel(c, r, FBevelOuter, FBevelWidth);
    r = r.Inflate(-FBorderWidth, -FBorderWidth);
    DrawBevel(c, r, FBevelInner, FBevelWidth);
    unsigned align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawControlText(c, Caption(), r.Inflate(-1, 0), align | DT_VCENTER | DT_SINGLELINE, Enabled(),
                    Font()->Color());
}

void TSplitter::Paint() {
    TCanvas& c = *Canvas();
    // Its parent paints every windowless child; most lie outside the region.
    if (c.ClipRect().IsEmpty()) return;
    PrepareCanvas(c, *this);
    TRect r = ClientRect();
    c.FillRect(r);
    if (FBeveled) DrawThinRaised(c, r);
}

// The inherited WMPaint runs last, so what it draws lands on top of the bar; it runs even when
// PaintCanvas gives no canvas.
void TStatusBar::WMPaint(TMessage& message) {
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        TRect client = ClientRect();
        c.FillRect(client);
        int right = client.Right - (FSizeGrip ? 16 : 0);
        auto panel = [&](TRect r, const std::string& text, TAlignment alignment, TStatusPanelBevel bevel) {
            if (bevel == pbLowered) DrawThinSunken(c, r);
            else if (bevel == pbRaised) DrawThinRaised(c, r);
            unsigned align = alignment == taCenter ? DT_CENTER : alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
            // DT_NOPREFIX shows an ampersand as it stands instead of underlining the next letter,
            // and text too long for its panel ends in an ellipsis.
            DrawControlText(c, text, r.Inflate(-2, 0), align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                            Enabled(), Font()->Color());
        };
        if (FSimplePanel || FPanels->Count() == 0) {
            panel(TRect{client.Left, client.Top + 2, right, client.Bottom}, FSimpleText, taLeftJustify, pbLowered);
        } else {
            int x = client.Left;
            for (int i = 0; i < FPanels->Count() && x < right; ++i) {
                TStatusPanel* p = FPanels->Items(i);
                bool last = i + 1 == FPanels->Count();
                // The last panel ignores its Width and takes the rest: with right at 284 and
                // widths 100 and 50, the panels span 0..100 and 102..284.
                int end = last ? right : std::min(right, x + p->Width());
                panel(TRect{x, client.Top + 2, end, client.Bottom}, p->Text(), p->Alignment(), p->Bevel());
                x = end + 2;
            }
        }
        if (FSizeGrip) {
            // The grip: three diagonal strokes in the corner, each a
            // highlight line over two shadow lines.
            for (int y = client.Bottom - 12; y < client.Bottom; ++y)
                for (int x = client.Right - 12; x < client.Right; ++x) {
                    // d numbers the diagonals from the bottom right pixel, which is 0. Highlights
                    // fall on 3, 7 and 11, shadows on 1, 2, 5, 6, 9 and 10; 0, 4 and 8 keep the
                    // bar's colour as gaps.
                    int d = (client.Right - 1 - x) + (client.Bottom - 1 - y);
                    if (d > 11) continue;
                    if (d == 11 || d == 7 || d == 3) c.SetPixels(x, y, clBtnHighlight);
                    else if (d % 4 == 1 || d % 4 == 2) c.SetPixels(x, y, clBtnShadow);
                }
        }
    }
    TWinControl::WMPaint(message);
}

void TAnimate::WMPaint(TMessage& message) {
    if (TCanvas* c = PaintCanvas(*this)) {
        PrepareCanvas(*c, *this);
        c->FillRect(ClientRect());
    }
    TWinControl::WMPaint(message);
}

} // namespace vcl
