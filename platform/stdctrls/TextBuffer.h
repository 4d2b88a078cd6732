// The text of an edit field with its caret and selection, as characters
// (code points): what edits, combo boxes, grid cells and list-view captions
// edit in place. Positions run 0..Length(); the selection lies between the
// anchor and the caret. Plain class, no events: the owner decides what a
// change means.
#pragma once

#include "platform/ui/CharText.h"

#include <string>
#include <string_view>

namespace vcl {

class TTextBuffer {
public:
    TTextBuffer() = default;

    const std::u32string& Chars() const { return FChars; }
    std::string Text() const { return CharsToUtf8(FChars); }
    int Length() const { return static_cast<int>(FChars.size()); }
    // Replaces everything; the caret goes to the end, nothing selected.
    void SetChars(std::u32string chars);
    void SetText(std::string_view text) { SetChars(Utf8ToChars(text)); }

    int Caret() const { return FCaret; }
    int SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    int SelLength() const { return FCaret < FAnchor ? FAnchor - FCaret : FCaret - FAnchor; }
    // Clamped to the text; the caret ends at the selection's end.
    void SetSelection(int start, int length);
    void SetCaret(int pos, bool extend = false);
    void SelectAll() { SetSelection(0, Length()); }
    std::u32string SelChars() const { return FChars.substr(SelStart(), SelLength()); }

    // Replaces the selection by chars; the caret follows them.
    void ReplaceSelection(std::u32string_view chars);
    // Backspace and Delete: the selection, else the character before or
    // after the caret. False when nothing was removed.
    bool DeleteBackward();
    bool DeleteForward();

private:
    std::u32string FChars;
    int FCaret = 0;
    int FAnchor = 0;
};

} // namespace vcl
