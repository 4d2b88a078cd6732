// The edit part of the edit styles: where its text stands, its sideways
// scroll following the caret, and the caret placed by a click.
#include "platform/stdctrls/ComboBox.h"

#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

TRect TComboBox::LineArea() const {
    TRect client = ClientRect();
    int editHeight =
        FStyle == csSimple ? std::min(client.Height(), vcl::TextHeight(*Font()) + 8) : client.Height();
    TRect text{client.Left, client.Top, client.Right, client.Top + editHeight};
    if (FStyle != csSimple) text.Right -= kComboButtonWidth;
    TRect inner = text.Inflate(-1, -1);
    return TRect{inner.Left + 1, inner.Top, inner.Right, inner.Bottom};
}

int TComboBox::ScrollX() const {
    if (!HasEdit() || !Focused()) FScroll.Reset();
    else FScroll.Follow(*Font(), FBuffer.Chars(), FBuffer.Caret(), LineArea().Width());
    return FScroll.Pos();
}

void TComboBox::WMLButtonDown(TMessage& message) {
    // A click that brings the focus points into the text as it stood.
    FPressScroll = Focused() ? ScrollX() : 0;
    TWinControl::WMLButtonDown(message);
}

bool TComboBox::PlaceCaret(TShiftState shift, int x, int y) {
    TRect area = LineArea();
    if (!HasEdit() || x >= area.Right || y >= area.Bottom) return false;
    if (shift.Contains(ssDouble)) {
        // A double click selects the word under the pointer.
        int start = 0, end = 0;
        WordAt(FBuffer.Chars(), CharUnder(*Font(), FBuffer.Chars(), x - area.Left + ScrollX()), start, end);
        FBuffer.SetCaret(start);
        FBuffer.SetCaret(end, true);
    } else {
        FScroll.SetPos(FPressScroll);
        FBuffer.SetCaret(CaretNearest(*Font(), FBuffer.Chars(), x - area.Left + FPressScroll),
                         shift.Contains(ssShift));
    }
    Invalidate();
    return true;
}

} // namespace vcl
