/*
 * Parses a mask into one slot per shown place, then converts between stored values and edit text
 * by walking those slots. Slot and edit text share the same index, so IsLiteral(i) also tells
 * whether character i of the edit text belongs to the mask or to the user. Values come in through
 * PlaceValue, which lets Fit judge the character and turns a refusal into the blank character.
 * ValueFromEditText goes the other way and writes blanks as spaces, which PlaceValue reads as
 * empty places again.
 */
#include "platform/stdctrls/EditMask.h"

#include "platform/rtl/Unicode.h"
#include "platform/stdctrls/TextBuffer.h"

namespace vcl {

namespace {
bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }
bool IsLetter(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || ch >= 0x80;
}

// Positions of the ";" that separate the fields (not those after "\").
std::vector<std::size_t> FieldSeparators(std::u32string_view mask) {
    // The character after a backslash is skipped, so in "00\;00;0;_" the separators are 6 and 8,
    // not 3.
    std::vector<std::size_t> seps;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == U'\\') ++i;
        else if (mask[i] == U';') seps.push_back(i);
    }
    return seps;
}
} // namespace

TEditMask::TEditMask(std::string_view mask) : FMask(mask) {
    std::u32string text = Utf8ToChars(mask);
    std::vector<std::size_t> seps = FieldSeparators(text);
    std::u32string_view all(text);
    std::u32string_view picture = all;
    // The last two fields are the flag and the blank character; a picture
    // may hold more ";" of its own.
    if (seps.size() >= 2) {
        // Counting from the end leaves earlier separators in the picture: "00;00;0;_" has them at
        // 2, 5 and 7, giving the picture "00;00", the flag "0" and the blank "_".
        std::size_t flag = seps[seps.size() - 2], blank = seps.back();
        picture = all.substr(0, flag);
        std::u32string_view save = all.substr(flag + 1, blank - flag - 1);
        FSaveLiterals = save.empty() || save[0] != U'0';
        // A mask that ends right after the last separator keeps the default blank character.
        if (blank + 1 < all.size()) FBlank = all[blank + 1];
    } else if (seps.size() == 1) {
        picture = all.substr(0, seps[0]);
        std::u32string_view save = all.substr(seps[0] + 1);
        FSaveLiterals = save.empty() || save[0] != U'0';
    }
    TMaskCase shift = TMaskCase::None;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        char32_t c = picture[i];
        TMaskSlot slot;
        slot.Case = shift;
        switch (c) {
        // Here continue goes on with the loop, not the switch, so a directive adds no slot and
        // takes up no place in the edit text.
        case U'!': FLeadingBlanks = true; continue;
        case U'>':
            if (i + 1 < picture.size() && picture[i + 1] == U'<') {
                shift = TMaskCase::None;
                ++i;
            } else {
                shift = TMaskCase::Upper;
            }
            continue;
        case U'<': shift = TMaskCase::Lower; continue;
        case U'\\':
            // A backslash at the very end has nothing to quote and adds no slot.
            if (++i >= picture.size()) continue;
            slot.Literal = picture[i];
            break;
        case U'0': slot.Kind = TMaskCharKind::Digit; slot.Required = true; break;
        case U'9': slot.Kind = TMaskCharKind::Digit; break;
        case U'#': slot.Kind = TMaskCharKind::DigitOrSign; break;
        case U'L': slot.Kind = TMaskCharKind::Letter; slot.Required = true; break;
        case U'l': slot.Kind = TMaskCharKind::Letter; break;
        case U'A': slot.Kind = TMaskCharKind::AlphaNum; slot.Required = true; break;
        case U'a': slot.Kind = TMaskCharKind::AlphaNum; break;
        case U'C': slot.Kind = TMaskCharKind::Any; slot.Required = true; break;
        case U'c': slot.Kind = TMaskCharKind::Any; break;
        default: slot.Literal = c; break;
        }
        FSlots.push_back(slot);
    }
}

int TEditMask::NextEditable(int pos) const {
    if (pos < 0) pos = 0;
    while (pos < Length() && IsLiteral(pos)) ++pos;
    return pos < Length() ? pos : Length();
}

int TEditMask::PrevEditable(int pos) const {
    if (pos > Length()) pos = Length();
    for (int i = pos - 1; i >= 0; --i)
        if (!IsLiteral(i)) return i;
    return -1;
}

// Returns 0 for a position out of range, a control character or a literal place, so a caller may
// pass any position. The class is tested before the case shift, and a space fits only an Any
// place.
char32_t TEditMask::Fit(int pos, char32_t ch) const {
    if (pos < 0 || pos >= Length() || ch < 32) return 0;
    const TMaskSlot& slot = Slot(pos);
    bool ok = false;
    switch (slot.Kind) {
    case TMaskCharKind::Literal: return 0;
    case TMaskCharKind::Digit: ok = IsDigit(ch); break;
    case TMaskCharKind::DigitOrSign: ok = IsDigit(ch) || ch == U'+' || ch == U'-'; break;
    case TMaskCharKind::Letter: ok = IsLetter(ch); break;
    case TMaskCharKind::AlphaNum: ok = IsLetter(ch) || IsDigit(ch); break;
    case TMaskCharKind::Any: ok = true; break;
    }
    if (!ok) return 0;
    if (slot.Case == TMaskCase::Upper) return UnicodeUpper(ch);
    if (slot.Case == TMaskCase::Lower) return UnicodeLower(ch);
    return ch;
}

std::u32string TEditMask::EmptyEditText() const {
    std::u32string out;
    out.reserve(FSlots.size());
    for (const TMaskSlot& slot : FSlots)
        out.push_back(slot.Kind == TMaskCharKind::Literal ? slot.Literal : FBlank);
    return out;
}

// The blank test comes before Fit, so a space leaves even an Any place empty instead of being
// stored there.
char32_t TEditMask::PlaceValue(int pos, char32_t ch) const {
    if (ch == U' ' || ch == FBlank) return FBlank;
    char32_t stored = Fit(pos, ch);
    return stored != 0 ? stored : FBlank;
}

std::u32string TEditMask::EditTextFromShown(std::u32string_view shown) const {
    // Starting from the empty text puts the literals in place; what the input holds at those
    // positions is ignored. A short input leaves the remaining places blank, a long one is cut
    // off.
    std::u32string out = EmptyEditText();
    for (int i = 0; i < Length(); ++i)
        if (!IsLiteral(i)) out[i] = PlaceValue(i, i < static_cast<int>(shown.size()) ? shown[i] : FBlank);
    return out;
}

std::u32string TEditMask::EditTextFromValue(std::u32string_view value) const {
    if (FSaveLiterals) return EditTextFromShown(value);
    std::u32string chars(value);
    // For "!99/99/9999;0;_" there are 8 editable places, so the value "1234567" gets one space in
    // front and becomes "_1/23/4567". Without the padding each digit would land one place too
    // early.
    int editable = 0;
    for (int i = 0; i < Length(); ++i)
        if (!IsLiteral(i)) ++editable;
    // With "!" a short value stands at the end of the places.
    if (FLeadingBlanks && static_cast<int>(chars.size()) < editable)
        chars.insert(chars.begin(), static_cast<std::size_t>(editable) - chars.size(), U' ');
    std::u32string out = EmptyEditText();
    // j moves only at editable places, but it moves even when the character is refused: "1a2" in
    // "000;0" gives "1_2", so the later characters keep their places.
    std::size_t j = 0;
    for (int i = 0; i < Length(); ++i)
        if (!IsLiteral(i)) out[i] = PlaceValue(i, j < chars.size() ? chars[j++] : FBlank);
    return out;
}

std::u32string TEditMask::TypedChars(std::u32string_view editText) const {
    std::u32string out;
    for (int i = 0; i < Length() && i < static_cast<int>(editText.size()); ++i)
        if (!IsLiteral(i)) out.push_back(editText[i]);
    return out;
}

std::u32string TEditMask::ValueFromEditText(std::u32string_view editText) const {
    std::u32string out;
    if (FSaveLiterals) {
        out = editText;
        for (char32_t& ch : out)
            if (ch == FBlank) ch = U' ';
        // A literal equal to the blank character stays what it is.
        for (int i = 0; i < Length() && i < static_cast<int>(out.size()); ++i)
            if (IsLiteral(i)) out[i] = Slot(i).Literal;
        return out;
    }
    out = TypedChars(editText);
    for (char32_t& ch : out)
        if (ch == FBlank) ch = U' ';
    // Only one end is trimmed; inner blanks stay as spaces to hold the positions of the characters
    // after them. "_1/23/4567" gives "1234567", which EditTextFromValue pads back to the same edit
    // text. If nothing was typed the result is empty.
    if (FLeadingBlanks) {
        std::size_t first = out.find_first_not_of(U' ');
        out.erase(0, first == std::u32string::npos ? out.size() : first);
    } else {
        std::size_t last = out.find_last_not_of(U' ');
        out.erase(last == std::u32string::npos ? 0 : last + 1);
    }
    return out;
}

// A text shorter than the mask counts as blank in the places it lacks. For "00/99", "12/__" and
// the untouched "__/__" are complete, while "1_/__" is not.
bool TEditMask::IsComplete(std::u32string_view editText) const {
    bool anyTyped = false, missing = false;
    for (int i = 0; i < Length(); ++i) {
        if (IsLiteral(i)) continue;
        bool blank = i >= static_cast<int>(editText.size()) || editText[i] == FBlank;
        if (!blank) anyTyped = true;
        else if (Slot(i).Required) missing = true;
    }
    return !anyTyped || !missing;
}

} // namespace vcl
