// Painting of page controls (the raised page frame and the row of tabs,
// the active one larger and joined to the frame) and of tab sets.
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/TabSet.h"
#include "platform/stdctrls/TabSheet.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

namespace {

// A tab standing on the line at r.Bottom: light top and left edges with a
// cut corner, dark right edge.
void DrawTabShape(TCanvas& c, const TRect& r) {
    // Rectangles are filled without their right column and bottom row, so an edge is a fill one
    // pixel thick. The three pixels at each top corner stay unpainted, which leaves the background
    // showing and gives the cut corners.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(TRect{r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom});
    // Changes the brush colour and leaves it changed, so callers set their own colour before the
    // next fill.
    auto line = [&](TRect part, TColor color) {
        c.Brush()->SetColor(color);
        c.FillRect(part);
    };
    line(TRect{r.Left, r.Top + 2, r.Left + 1, r.Bottom}, clBtnHighlight);
    line(TRect{r.Left + 1, r.Top + 1, r.Left + 2, r.Top + 2}, clBtnHighlight);
    line(TRect{r.Left + 2, r.Top, r.Right - 2, r.Top + 1}, clBtnHighlight);
    line(TRect{r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom}, clBtnShadow);
    line(TRect{r.Right - 1, r.Top + 2, r.Right, r.Bottom}, cl3DDkShadow);
    // Has to follow the shadow edge, whose topmost pixel it overwrites with the dark colour to
    // turn the corner.
    line(TRect{r.Right - 2, r.Top + 1, r.Right - 1, r.Top + 2}, cl3DDkShadow);
}

} // namespace

// Paints the frame first, then the tabs over it, then lets the base class draw the windowless
// children on top. Without a canvas only the base class step runs.
void TPageControl::WMPaint(TMessage& message) {
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        TRect client = ClientRect();
        std::vector<TTabSheet*> tabs = TabPages();
        int tabHeight = FTabHeight > 0 ? FTabHeight : vcl::TextHeight(*Font()) + 6;
        TRect frame = client;
        // With a TabHeight of 20 the frame starts 22 pixels down; with no visible tab it takes the
        // whole client area.
        if (!tabs.empty()) frame.Top += tabHeight + 2;
        // A copy, because frame.Top is still needed below as the line the tabs stand on.
        TRect inside = frame;
        DrawRaisedEdge(c, inside);
        c.Brush()->SetColor(Color());
        c.FillRect(inside);

        int active = TabIndex();
        auto drawTab = [&](int i) {
            TRect r = TabRect(i);
            bool isActive = i == active;
            // The active tab stands two pixels taller and wider and covers
            // the frame's edge below it.
            TRect shape = isActive ? TRect{r.Left - 2, r.Top - 2, r.Right + 2, frame.Top + 1}
                                   : TRect{r.Left, r.Top, r.Right, frame.Top};
            DrawTabShape(c, shape);
            if (isActive) {
                c.Brush()->SetColor(clBtnFace);
                // Wipes the frame's top two rows under the active tab, stopping short of the tab's
                // own side edges so that these run on into the frame.
                c.FillRect(TRect{shape.Left + 1, frame.Top, shape.Right - 2, frame.Top + 2});
            }
            TTabSheet* page = tabs[static_cast<std::size_t>(i)];
            TRect text = r;
            // OwnerDraw without a handler falls back to the ordinary drawing. The handler draws
            // over the finished tab shape and gets the plain tab rectangle, not the enlarged one.
            if (FOwnerDraw && OnDrawTab) {
                OnDrawTab(this, i, r, isActive);
            } else {
                if (FImages != nullptr && page->ImageIndex() >= 0 && page->ImageIndex() < FImages->Count()) {
                    const render::TPixmap& image = FImages->Image(page->ImageIndex());
                    // Image, 4-pixel gap and caption are centred as one block: in a tab 100 wide
                    // from 0, a 16-pixel image and a 40-pixel caption make w 60, so the image
                    // starts at 20 and the caption at 40.
                    int w = c.TextWidth(page->Caption()) + image.Width() + 4;
                    int x = r.Left + (r.Width() - w) / 2;
                    DrawListImage(c, image, x, r.Top + (r.Height() - image.Height()) / 2, Enabled());
                    text.Left = x + image.Width() + 4;
                    text.Right = text.Left + c.TextWidth(page->Caption());
                }
                DrawControlText(c, page->Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                                Enabled() && page->Enabled(), Font()->Color());
                if (isActive && Focused()) {
                    // DT_CALCRECT writes the measured size into its rectangle, so it works on a
                    // copy. For a caption 40 wide in a text area from 0 to 100 the focus rectangle
                    // runs from 28 to 72.
                    TRect measure = text;
                    c.DrawText(page->Caption(), measure, DT_CALCRECT | DT_SINGLELINE);
                    int w = measure.Width();
                    TRect focus{text.Left + (text.Width() - w) / 2 - 2, r.Top + 2,
                                text.Left + (text.Width() - w) / 2 + w + 2, r.Bottom - 1};
                    c.DrawFocusRect(focus);
                }
            }
        };
        // The active tab is two pixels wider on both sides and must come last to overlap its
        // neighbours. An active index outside the tabs means that all of them are drawn plain.
        for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
            if (i != active) drawTab(i);
        if (active >= 0 && active < static_cast<int>(tabs.size())) drawTab(active);
    }
    TWinControl::WMPaint(message);
}

void TTabSet::Paint() {
    TCanvas& c = *Canvas();
    PrepareCanvas(c, *this);
    TRect client = ClientRect();
    // Uses the brush as PrepareCanvas left it, so it must come before the first colour change.
    c.FillRect(client);
    // The tabs hang from the line along the top.
    c.Brush()->SetColor(cl3DDkShadow);
    c.FillRect(TRect{client.Left, client.Top, client.Right, client.Top + 1});
    for (int i = 0; i < FTabs->Count(); ++i) {
        TRect r = TabRect(i);
        bool active = i == FTabIndex;
        // The shape ends two pixels above the tab's rectangle: a tab from 0 to 20 is painted down
        // to row 17, which holds its bottom edge.
        TRect shape{r.Left, r.Top, r.Right, r.Bottom - 2};
        c.Brush()->SetColor(active ? clBtnFace : clBtnShadow);
        c.FillRect(shape);
        c.Brush()->SetColor(cl3DDkShadow);
        c.FillRect(TRect{shape.Left, shape.Top, shape.Left + 1, shape.Bottom});
        c.FillRect(TRect{shape.Right - 1, shape.Top, shape.Right, shape.Bottom});
        c.FillRect(TRect{shape.Left, shape.Bottom - 1, shape.Right, shape.Bottom});
        if (active) {
            c.Brush()->SetColor(clBtnFace);
            c.FillRect(TRect{shape.Left + 1, shape.Top, shape.Right - 1, shape.Top + 1});
        }
        // Inactive tabs are filled with the shadow colour, so their captions take the highlight
        // colour instead of the font's.
        DrawControlText(c, FTabs->Strings(i), shape, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled(),
                        active ? Font()->Color() : clBtnHighlight);
    }
}

} // namespace vcl
