// The sideways scroll of one-line edits and the caret placed by the mouse.
#include "platform/stdctrls/CustomEdit.h"

#include "platform/stdctrls/EditLine.h"

#include <algorithm>

namespace vcl {

std::u32string TCustomEdit::ShownChars() const {
    if (FPasswordChar == 0) return FBuffer.Chars();
    return std::u32string(FBuffer.Chars().size(), static_cast<char32_t>(FPasswordChar));
}

TRect TCustomEdit::LineArea() const {
    TRect r = ClientRect();
    if (FBorderStyle == bsSingle) r = r.Inflate(-2, -2);
    // One pixel of margin each side, one more at the left for the caret.
    return TRect{r.Left + 2, r.Top, r.Right - 1, r.Bottom};
}

void TCustomEdit::FollowCaret() const {
    if (!SingleLine() || !Focused()) {
        FScroll.Reset();
        return;
    }
    FScroll.Follow(*Font(), ShownChars(), FBuffer.Caret(), LineArea().Width());
}

int TCustomEdit::ScrollX() const {
    FollowCaret();
    return FScroll.Pos();
}

int TCustomEdit::CharAt(int x, int scroll) const {
    return CaretNearest(*Font(), ShownChars(), x - LineArea().Left + scroll);
}

void TCustomEdit::WMLButtonDown(TMessage& message) {
    FPressScroll = Focused() ? ScrollX() : 0;
    TWinControl::WMLButtonDown(message);
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (SingleLine() && button == mbLeft && shift.Contains(ssDouble)) {
        // A double click selects the word under the pointer.
        int start = 0, end = 0;
        WordAt(ShownChars(), CharUnder(*Font(), ShownChars(), x - LineArea().Left + ScrollX()), start, end);
        FBuffer.SetCaret(start);
        FBuffer.SetCaret(end, true);
        FSelecting = false;
        Invalidate();
    } else if (SingleLine() && button == mbLeft) {
        // The caret goes where the user pointed in the text as it stood.
        FScroll.SetPos(FPressScroll);
        FBuffer.SetCaret(CharAt(x, FPressScroll), shift.Contains(ssShift));
        FSelecting = true;
        FollowCaret();
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    if (FSelecting) {
        DragCaretTo(x);
        // Held past an edge, the text goes on scrolling on the clock.
        TRect area = LineArea();
        if (x < area.Left || x >= area.Right) FDragScroll.Hold([this, x] { DragCaretTo(x); });
        else FDragScroll.Stop();
    }
    TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::DragCaretTo(int x) {
    // Past an edge the caret goes one character beyond the part shown,
    // which scrolls the text a step.
    TRect area = LineArea();
    int caret = CharAtX(std::clamp(x, area.Left, area.Right - 1));
    if (x < area.Left) caret = CharAtX(area.Left) - 1;
    else if (x >= area.Right) caret = CharAtX(area.Right - 1) + 1;
    caret = std::clamp(caret, 0, FBuffer.Length());
    if (caret == FBuffer.Caret()) return;
    FBuffer.SetCaret(caret, true);
    FollowCaret();
    Invalidate();
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FSelecting = false;
    FDragScroll.Stop();
    TWinControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::CMExit(TMessage& message) {
    FSelecting = false;
    FDragScroll.Stop();
    FScroll.Reset();
    Invalidate();
    TWinControl::CMExit(message);
}

} // namespace vcl
