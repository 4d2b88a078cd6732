/*
 * Holds a memo's text as one run of characters and works out its lines from that whenever they are
 * needed. TextLines and SetTextLines split and join the text for the Lines view, while LineStarts
 * gives the positions that CaretPos and SetCaretPos use to turn a caret place into column and line
 * and back. Typing and the arrow keys go through the same buffer, and what is not special to
 * several lines is left to TCustomEdit.
 */
#include "platform/stdctrls/Memo.h"

#include "platform/stdctrls/EditProperties.h"
#include "platform/stdctrls/MemoLines.h"
#include "platform/stdctrls/TextLines.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TMemo::StaticClassInfo() {
    using C = TMemo;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TMemo");
        PublishEditProperties(b, false);
        b.Property<&C::Alignment, &C::SetAlignment>("Alignment")
            .Property<&C::Lines, &C::SetLines>("Lines")
            .Property<&C::ScrollBars, &C::SetScrollBars>("ScrollBars")
            .Property<&C::WantReturns, &C::SetWantReturns>("WantReturns")
            .Property<&C::WantTabs, &C::SetWantTabs>("WantTabs")
            .Property<&C::WordWrap, &C::SetWordWrap>("WordWrap");
        return b.Build();
    }();
    return info;
}

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoLines>(*this)) {
    SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight});
    SetBounds(Left(), Top(), 185, 89);
    SetAutoSelect(false);
}

TMemo::~TMemo() = default;

TStrings* TMemo::Lines() const { return FLines.get(); }

void TMemo::SetLines(TStrings* lines) { FLines->Assign(lines); }

void TMemo::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    Invalidate();
}

void TMemo::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    Invalidate();
}

void TMemo::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

std::vector<std::string> TMemo::TextLines() const {
    std::string text = Text();
    // Empty text has no lines here, although LineStarts still gives it one start so that the caret
    // has a line to be on.
    if (text.empty()) return {};
    return SplitLines(text);
}

void TMemo::SetTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    std::u32string chars = Utf8ToChars(text);
    // Lines set from code follow the edit's character case, as the conversion is made here on the
    // joined text.
    for (char32_t& ch : chars) ch = ApplyCharCase(ch);
    SetChars(std::move(chars), true);
}

// CR LF, a lone CR and a lone LF each end a line. "ab\r\ncd" gives 0 and 4. The first start is 0
// even for empty text, so callers can index the result without a check.
std::vector<int> TMemo::LineStarts() const {
    const std::u32string& chars = Buffer().Chars();
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
        if (chars[i] == U'\r' || chars[i] == U'\n') starts.push_back(static_cast<int>(i + 1));
    }
    return starts;
}

TPoint TMemo::CaretPos() const {
    std::vector<int> starts = LineStarts();
    int caret = Buffer().Caret();
    int y = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), caret) - starts.begin()) - 1;
    return TPoint{caret - starts[static_cast<std::size_t>(y)], y};
}

void TMemo::SetCaretPos(TPoint pos) {
    std::vector<int> starts = LineStarts();
    int y = std::clamp(pos.Y, 0, static_cast<int>(starts.size()) - 1);
    int start = starts[static_cast<std::size_t>(y)];
    int end = y + 1 < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(y) + 1] : Buffer().Length();
    // The line's own characters, without its break.
    const std::u32string& chars = Buffer().Chars();
    while (end > start && (chars[static_cast<std::size_t>(end) - 1] == U'\n' ||
                           chars[static_cast<std::size_t>(end) - 1] == U'\r'))
        --end;
    Buffer().SetCaret(start + std::clamp(pos.X, 0, end - start));
    Invalidate();
}

bool TMemo::AcceptsChar(char32_t ch) const {
    return TCustomEdit::AcceptsChar(ch) || (ch == 13 && FWantReturns) || (ch == 9 && FWantTabs);
}

void TMemo::TypeChar(char32_t ch) {
    if (ch != 13) return TCustomEdit::TypeChar(ch);
    if (ReadOnly()) return;
    TTextBuffer edited = Buffer();
    // The break counts as two characters and the selection it replaces is taken off. With a
    // maximum of 10 and 9 characters, Enter is refused unless something is selected.
    if (MaxLength() > 0 && edited.Length() - edited.SelLength() + 2 > MaxLength()) return;
    edited.ReplaceSelection(U"\r\n");
    Commit(edited);
}

void TMemo::EditKey(Word key, TShiftState shift) {
    if (key != VK_UP && key != VK_DOWN) return TCustomEdit::EditKey(key, shift);
    TPoint pos = CaretPos();
    pos.Y += key == VK_DOWN ? 1 : -1;
    // On the first or last line the key does nothing. The column is read afresh at each key, so
    // passing through a short line shortens it for the next one.
    if (pos.Y < 0 || pos.Y >= static_cast<int>(LineStarts().size())) return;
    SetCaretPos(pos);
}

void TMemo::WMGetDlgCode(TMessage& message) {
    TCustomEdit::WMGetDlgCode(message);
    if (FWantTabs) message.Result |= DLGC_WANTTAB;
    if (FWantReturns) message.Result |= DLGC_WANTALLKEYS;
}

} // namespace vcl
