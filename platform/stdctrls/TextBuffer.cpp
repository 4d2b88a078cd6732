#include "platform/stdctrls/TextBuffer.h"

#include "platform/rtl/Unicode.h"

#include <algorithm>

namespace vcl {

void TTextBuffer::SetChars(std::u32string chars) {
    FChars = std::move(chars);
    FCaret = FAnchor = Length();
}

// The caret lands at the end: in 10 characters, start 8 with length 5 selects 8..10. A negative
// length selects nothing.
void TTextBuffer::SetSelection(int start, int length) {
    start = std::clamp(start, 0, Length());
    int end = std::clamp(start + std::max(length, 0), start, Length());
    FAnchor = start;
    FCaret = end;
}

void TTextBuffer::SetCaret(int pos, bool extend) {
    FCaret = std::clamp(pos, 0, Length());
    if (!extend) FAnchor = FCaret;
}

void TTextBuffer::ReplaceSelection(std::u32string_view chars) {
    int start = SelStart();
    FChars.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(SelLength()), chars);
    FCaret = FAnchor = start + static_cast<int>(chars.size());
}

// Without a selection it first selects the character before the caret: at 3 the anchor goes to 2,
// and the caret ends there. False means nothing was removed.
bool TTextBuffer::DeleteBackward() {
    if (SelLength() == 0) {
        if (FCaret == 0) return false;
        FAnchor = FCaret - 1;
    }
    ReplaceSelection({});
    return true;
}

bool TTextBuffer::DeleteForward() {
    if (SelLength() == 0) {
        if (FCaret == Length()) return false;
        // Selects the character after the caret, which then stays where it was.
        FAnchor = FCaret + 1;
    }
    ReplaceSelection({});
    return true;
}

} // namespace vcl
