// Painting of the buttons: check boxes and radio buttons with their marks,
// bit buttons and speed buttons with their glyphs.
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/SpeedButton.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

namespace {

// The mark (box or circle) and the caption beside it, as check boxes and
// radio buttons draw them; the focus rectangle goes round the caption.
template <class DrawMark>
void PaintMarkedButton(TButtonControl& button, TCanvas& c, int markSize, DrawMark drawMark) {
    // Fills the background, has drawMark draw the mark at the place worked out here, then measures
    // the caption and centres it vertically in the remaining width.
    PrepareCanvas(c, button);
    TRect client = button.ClientRect();
    c.FillRect(client);
    bool right = button.Alignment() == taRightJustify;
    // With the caption on the left the mark ends at the right edge: a markSize of 14 in a width of
    // 97 starts at 83.
    int markX = right ? 0 : client.Width() - markSize;
    drawMark(markX, (client.Height() - markSize) / 2);
    int gap = 4;
    // The caption gets what the mark and the gap leave over. For the same sizes that is 18 to 97
    // beside a left mark, or 0 to 79 beside a right one.
    TRect room = right ? TRect{markSize + gap, 0, client.Width(), client.Height()}
                       : TRect{0, 0, client.Width() - markSize - gap, client.Height()};
    std::string caption = button.Caption();
    // Without a caption there is nothing for the focus rectangle to surround, so none is drawn
    // either.
    if (caption.empty()) return;
    unsigned format = button.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
    TRect measure{room.Left, 0, room.Right, 0};
    // DT_CALCRECT draws nothing and only adjusts the rectangle. It starts with the width of the
    // room because wrapped text needs that width to find its height.
    c.DrawText(caption, measure, format | DT_CALCRECT);
    int height = measure.Height();
    // A text 13 high in a client height of 17 runs from 2 to 15. The minimum stops a single line
    // wider than the room from reaching past it.
    TRect text{room.Left, (client.Height() - height) / 2, std::min(room.Right, measure.Right),
               (client.Height() - height) / 2 + height};
    DrawControlText(c, caption, text, format, button.Enabled(), button.Font()->Color());
    if (button.Focused()) c.DrawFocusRect(text.Inflate(1, 1).Intersect(client));
}

} // namespace

void TCheckBox::WMPaint(TMessage& message) {
    if (TCanvas* c = PaintCanvas(*this))
        PaintMarkedButton(*this, *c, CheckBoxSize + 1,
                          [&](int x, int y) { DrawCheckMark(*c, x, y, FState, Enabled()); });
    // Runs even when there is no canvas, and comes last so that children are painted over the
    // control.
    TButtonControl::WMPaint(message);
}

void TRadioButton::WMPaint(TMessage& message) {
    if (TCanvas* c = PaintCanvas(*this))
        PaintMarkedButton(*this, *c, CheckBoxSize + 1,
                          [&](int x, int y) { DrawRadioMark(*c, x, y + 1, FChecked, Enabled()); });
    TButtonControl::WMPaint(message);
}

void TBitBtn::WMPaint(TMessage& message) {
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        bool focused = Focused();
        bool pressed = ControlState().Contains(csClicked);
        TRect face = DrawButtonFace(c, ClientRect(), focused || IsActiveForEnter(), pressed);
        int gw = GlyphWidth(FGlyph, FNumGlyphs), gh = FGlyph.Height();
        std::string caption = Caption();
        // Measured without the hotkey marker, which takes no room when drawn: "&Help" is as wide
        // as "Help".
        TSize text = c.TextExtent(StripHotkey(caption));
        // An empty caption must count as zero in height too, so that the layout places the glyph
        // alone.
        if (caption.empty()) text = {};
        TButtonContent at = LayoutButton(face, gw, gh, text, FLayout, FMargin, FSpacing);
        // Glyph and caption move one pixel right and down together while the button is pressed.
        int push = pressed ? 1 : 0;
        DrawGlyph(c, FGlyph, FNumGlyphs, at.GlyphPos.X + push, at.GlyphPos.Y + push, Enabled());
        // With a glyph the layout has already placed the text beside it, so it is drawn from the
        // left; without one it is centred in its rectangle.
        unsigned format = DT_SINGLELINE | DT_VCENTER | (gw == 0 ? DT_CENTER : DT_LEFT);
        DrawControlText(c, caption, at.TextRect.Offset(push, push), format, Enabled(), Font()->Color());
        if (focused) c.DrawFocusRect(ClientRect().Inflate(-4, -4));
    }
    TButton::WMPaint(message);
}

void TSpeedButton::Paint() {
    TCanvas& c = *Canvas();
    // Its parent paints every windowless child; most lie outside the region.
    if (c.ClipRect().IsEmpty()) return;
    PrepareCanvas(c, *this);
    TRect r = ClientRect();
    // A button that stays down looks pressed in the same way as one held by the mouse.
    bool pressed = FDown || ControlState().Contains(csClicked);
    if (FFlat) {
        if (!FTransparent) c.FillRect(r);
        if (pressed) DrawThinSunken(c, r);
    } else if (pressed) {
        c.Frame3D(r, cl3DDkShadow, clBtnHighlight);
        c.Frame3D(r, clBtnShadow, cl3DLight);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(r);
    } else {
        DrawRaisedEdge(c, r);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(r);
    }
    // Drawn after the face fill, which would otherwise cover it, and only for a button that stays
    // down, not for a passing press.
    if (FDown) DrawDitheredFace(c, r);
    int gw = GlyphWidth(FGlyph, FNumGlyphs), gh = FGlyph.Height();
    std::string caption = Caption();
    TSize text = caption.empty() ? TSize{} : c.TextExtent(StripHotkey(caption));
    TButtonContent at = LayoutButton(r, gw, gh, text, FLayout, FMargin, FSpacing);
    int push = pressed ? 1 : 0;
    DrawGlyph(c, FGlyph, FNumGlyphs, at.GlyphPos.X + push, at.GlyphPos.Y + push, Enabled());
    unsigned format = DT_SINGLELINE | DT_VCENTER | (gw == 0 ? DT_CENTER : DT_LEFT);
    DrawControlText(c, caption, at.TextRect.Offset(push, push), format, Enabled(), Font()->Color());
}

} // namespace vcl
