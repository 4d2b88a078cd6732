// Painting of tool bars and their buttons: flat or raised buttons, pressed
// and checked states, the image of the bar's image list (engraved when
// disabled), captions, drop-down arrows, separators and dividers.
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

void TToolBar::WMPaint(TMessage& message) {
    // The background is filled before the inherited call paints the buttons, or it would cover
    // them. Without a canvas only the fill is skipped.
    if (TCanvas* c = PaintCanvas(*this)) {
        PrepareCanvas(*c, *this);
        if (!FTransparent) c->FillRect(ClientRect());
    }
    TWinControl::WMPaint(message);
}

void TToolButton::Paint() {
    TCanvas& c = *Canvas();
    // Its parent paints every windowless child; most lie outside the region.
    if (c.ClipRect().IsEmpty()) return;
    PrepareCanvas(c, *this);
    TRect client = ClientRect();
    if (FStyle == tbsSeparator) return;
    if (FStyle == tbsDivider) {
        // Two one-pixel columns around the middle: at width 8 the shadow is column 3 and the
        // highlight column 4, each leaving a pixel free above and below.
        int x = client.Width() / 2 - 1;
        c.Brush()->SetColor(clBtnShadow);
        c.FillRect(TRect{x, client.Top + 1, x + 1, client.Bottom - 1});
        c.Brush()->SetColor(clBtnHighlight);
        c.FillRect(TRect{x + 1, client.Top + 1, x + 2, client.Bottom - 1});
        return;
    }
    bool flat = FToolBar != nullptr && FToolBar->Flat();
    TRect button = client;
    TRect arrow;
    // The client area is split in two: at 37 wide the button part is 0..23 and the arrow part
    // 23..37. Image and caption are placed in the button part alone.
    if (FStyle == tbsDropDown) {
        arrow = TRect{client.Right - DropDownWidth, client.Top, client.Right, client.Bottom};
        button.Right = arrow.Left;
    }
    bool pressed = ControlState().Contains(csClicked);
    bool down = FDown || pressed;
    // Takes the rectangle by value, so button and arrow keep their full size for the placement
    // below. A flat button that is up gets no edge at all.
    auto edge = [&](TRect r, bool sunken) {
        if (sunken) {
            DrawThinSunken(c, r);
        } else if (!flat) {
            DrawRaisedEdge(c, r);
        }
        return r;
    };
    TRect face = edge(button, down);
    // Only a lasting state is dithered; a button merely held by the mouse gets the sunken edge
    // without it.
    if (FDown || FIndeterminate) DrawDitheredFace(c, face.Inflate(-1, -1).Intersect(face));
    if (FStyle == tbsDropDown) {
        // The arrow part stays raised even when the button part is down.
        edge(arrow, false);
        DrawArrow(c, arrow, TArrowDirection::Down, Enabled(), 5);
    }

    // Image and caption move one pixel right and down together while the button is down.
    int push = down ? 1 : 0;
    TImageList* images = FToolBar != nullptr ? FToolBar->Images() : nullptr;
    // An index outside the list means no image; its size then counts as 0 in the formulas below.
    bool hasImage = images != nullptr && FImageIndex >= 0 && FImageIndex < images->Count();
    bool captions = FToolBar != nullptr && FToolBar->ShowCaptions();
    int iw = hasImage ? images->Width() : 0, ih = hasImage ? images->Height() : 0;
    int th = captions ? vcl::TextHeight(*Font()) : 0;
    bool list = FToolBar != nullptr && FToolBar->List();
    if (hasImage) {
        int x = list && captions ? button.Left + 4 : button.Left + (button.Width() - iw) / 2;
        // Beside a caption or alone, the image is centred vertically; above a caption the two are
        // centred as a pair. With height 40, image height 16 and text height 13, the image takes
        // 5..21 and the text 21..34.
        int y = list || !captions ? button.Top + (button.Height() - ih) / 2 : button.Top + (button.Height() - ih - th - 1) / 2;
        DrawListImage(c, images->Image(FImageIndex), x + push, y + push, Enabled(), images->Masked());
    }
    if (captions && !Caption().empty()) {
        // In list mode the image starts at 4 and the text 4 pixels after it, hence iw + 8; without
        // an image the text itself starts at 4.
        TRect text = list ? TRect{button.Left + (hasImage ? iw + 8 : 4), button.Top, button.Right - 2, button.Bottom}
                          : TRect{button.Left + 1, button.Top + (button.Height() + ih - th) / 2, button.Right - 1,
                                  button.Top + (button.Height() + ih - th) / 2 + th};
        DrawControlText(c, Caption(), text.Offset(push, push),
                        (list ? DT_LEFT : DT_CENTER) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, Enabled(),
                        Font()->Color());
    }
}

} // namespace vcl
