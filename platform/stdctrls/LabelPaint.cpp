// TLabel's painting: its lines in its alignment and layout, the
// accelerator underlined, engraved when disabled, on its colour unless
// transparent.
#include "platform/stdctrls/Label.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

void TLabel::Paint() {
    TCanvas& c = *Canvas();
    // Its parent paints every windowless child; most lie outside the region.
    if (c.ClipRect().IsEmpty()) return;
    PrepareCanvas(c, *this);
    TRect client = ClientRect();
    if (!FTransparent) c.FillRect(client);
    unsigned align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    std::vector<std::string> lines = TextLines();
    if (lines.empty()) return;
    int lineHeight = vcl::TextHeight(*Font());
    int total = lineHeight * static_cast<int>(lines.size());
    int top = FLayout == tlCenter ? (client.Height() - total) / 2
              : FLayout == tlBottom ? client.Height() - total
                                    : 0;
    if (lines.size() == 1) {
        // One line: the caption itself, so that its accelerator is underlined.
        unsigned prefix = FShowAccelChar ? 0 : DT_NOPREFIX;
        TRect r{0, top, client.Width(), top + lineHeight};
        DrawControlText(c, FShowAccelChar ? Caption() : lines[0], r, align | DT_SINGLELINE | prefix,
                        Enabled(), Font()->Color());
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TRect r{0, top + static_cast<int>(i) * lineHeight, client.Width(),
                top + static_cast<int>(i + 1) * lineHeight};
        DrawControlText(c, lines[i], r, align | DT_SINGLELINE | DT_NOPREFIX, Enabled(), Font()->Color());
    }
}

} // namespace vcl
