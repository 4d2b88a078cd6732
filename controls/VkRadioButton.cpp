/*
 * Runs the standard painting first, then covers its caption with a filled rectangle and draws the
 * caption again in the control's own font. CaptionOffset turns the font size into the left edge
 * that both the fill and the new text depend on.
 */
#include "controls/VkRadioButton.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"

#include <cstdlib>

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkRadioButton::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TVkRadioButton>("TVkRadioButton").Build();
    return info;
}

TVkRadioButton::TVkRadioButton(TComponent* owner) : TRadioButton(owner) {}

TVkRadioButton::~TVkRadioButton() = default;

void TVkRadioButton::SetName(const std::string& name) {
    // Compared before the base call, because afterwards Name() may already be the new name and the
    // match would be lost.
    bool follow = Caption() == Name();
    TRadioButton::SetName(name);
    if (follow) SetCaption(name);
}

int TVkRadioButton::CaptionOffset(int points) {
    struct Step {
        int Last, Offset;
    };
    static constexpr Step steps[] = {{8, 17},  {15, 19}, {17, 20}, {23, 21}, {29, 23}, {35, 25},
                                     {41, 27}, {43, 29}, {60, 31}, {80, 39}};
    // Sizes below 1 and above 80 both give 44. In between, the first step whose Last is not
    // exceeded wins, so size 16 passes 8 and 15 and gives 20.
    if (points < 1) return 44;
    for (const Step& step : steps)
        if (points <= step.Last) return step.Offset;
    return 44;
}

void TVkRadioButton::PaintCaption(TCanvas& canvas) {
    TRect client = ClientRect();
    int start = client.Left + CaptionOffset(Font()->Size());
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetColor(Color());
    // With size 9 the text starts at 19 and the fill at 15, so what was painted further left
    // stays.
    canvas.FillRect(TRect{start - 4, client.Top - 4, client.Right + 4, client.Bottom + 4});
    TRect text{start, client.Top, client.Right, client.Bottom};
    DrawControlText(canvas, Caption(), text, DT_SINGLELINE | DT_VCENTER, Enabled(), Font()->Color());
}

void TVkRadioButton::WMPaint(TMessage& message) {
    TRadioButton::WMPaint(message);
    if (TCanvas* canvas = PaintCanvas(*this)) PaintCaption(*canvas);
}

void TVkRadioButton::CMEnabledChanged(TMessage& message) {
    TRadioButton::CMEnabledChanged(message);
    Invalidate();
}

} // namespace kqxr
