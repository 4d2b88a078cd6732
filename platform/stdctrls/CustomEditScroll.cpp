// The sideways scroll of one-line edits and the caret placed by the mouse.
#include "platform/stdctrls/CustomEdit.h"

#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

std::u32string TCustomEdit::ShownChars() const {
    if (FPasswordChar == 0) return FBuffer.Chars();
    return std::u32string(FBuffer.Chars().size(), static_cast<char32_t>(FPasswordChar));
}

int TCustomEdit::ShownWidth(int count) const {
    std::u32string shown = ShownChars();
    count = std::clamp(count, 0, static_cast<int>(shown.size()));
    return count == 0 ? 0 : vcl::TextWidth(*Font(), CharsToUtf8(shown.substr(0, static_cast<std::size_t>(count))));
}

TRect TCustomEdit::LineArea() const {
    TRect r = ClientRect();
    if (FBorderStyle == bsSingle) r = r.Inflate(-2, -2);
    // One pixel of margin each side, one more at the left for the caret.
    return TRect{r.Left + 2, r.Top, r.Right - 1, r.Bottom};
}

void TCustomEdit::FollowCaret() const {
    if (!SingleLine() || !Focused()) {
        FScrollX = 0;
        return;
    }
    const int room = std::max(1, LineArea().Width());
    const int caret = ShownWidth(FBuffer.Caret());
    // The caret's pixel column needs to lie in [scroll, scroll + room).
    if (caret < FScrollX) FScrollX = caret - room / 4;
    else if (caret >= FScrollX + room) FScrollX = caret - room + 1 + room / 4;
    // No blank beyond the text's end while text is hidden at the left, and
    // nothing left of its start.
    int widest = std::max(0, ShownWidth(FBuffer.Length()) + 1 - room);
    FScrollX = std::clamp(FScrollX, 0, std::max(widest, caret - room + 1));
}

int TCustomEdit::ScrollX() const {
    FollowCaret();
    return FScrollX;
}

int TCustomEdit::CharAt(int x, int scroll) const {
    const int at = x - LineArea().Left + scroll;
    const int count = static_cast<int>(FBuffer.Chars().size());
    int previous = 0;
    for (int i = 1; i <= count; ++i) {
        int right = ShownWidth(i);
        // Past the middle of character i - 1: the caret goes after it.
        if (at < (previous + right + 1) / 2) return i - 1;
        previous = right;
    }
    return count;
}

void TCustomEdit::WMLButtonDown(TMessage& message) {
    FPressScroll = Focused() ? ScrollX() : 0;
    TWinControl::WMLButtonDown(message);
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (SingleLine() && button == mbLeft && !shift.Contains(ssDouble)) {
        // The caret goes where the user pointed in the text as it stood.
        FScrollX = FPressScroll;
        FBuffer.SetCaret(CharAt(x, FPressScroll), shift.Contains(ssShift));
        FSelecting = true;
        FollowCaret();
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    if (FSelecting) {
        // Past an edge the caret goes one character beyond the part shown,
        // which scrolls the text a step each move.
        TRect area = LineArea();
        int caret = CharAtX(std::clamp(x, area.Left, area.Right - 1));
        if (x < area.Left) caret = CharAtX(area.Left) - 1;
        else if (x >= area.Right) caret = CharAtX(area.Right - 1) + 1;
        caret = std::clamp(caret, 0, FBuffer.Length());
        if (caret != FBuffer.Caret()) {
            FBuffer.SetCaret(caret, true);
            FollowCaret();
            Invalidate();
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FSelecting = false;
    TWinControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::CMExit(TMessage& message) {
    FSelecting = false;
    FScrollX = 0;
    Invalidate();
    TWinControl::CMExit(message);
}

} // namespace vcl
