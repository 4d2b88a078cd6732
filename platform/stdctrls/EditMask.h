// The picture of a mask edit: "picture;save;blank", e.g. "9999/99/99;1; "
// or "!99/99/9999;1;_".
//
// Picture characters: 0 digit (required), 9 digit (optional), # digit, +
// or - (optional), L letter (required), l letter (optional), A letter or
// digit (required), a (optional), C any character (required), c
// (optional); > shifts the following letters to upper case, < to lower
// case, <> ends the shift; \ makes the next character a literal; ! keeps
// blanks at the front instead of the end of a text stored without
// literals. Every other character is a literal shown in place ("/" and ":"
// too: the date and time separators are written into the picture by its
// maker). Letters are the ASCII letters and every character beyond ASCII.
//
// The second field: "0" stores the text without the literals, anything
// else (or no field) with them. The third: the character shown in empty
// places (default "_"; may be a blank).
//
// Edit text: what the field shows, one character per place, literals in
// place and the blank character where nothing is typed. Text (the value):
// with literals, the edit text with blanks as spaces; without, the typed
// places only, blanks as spaces, trailing spaces removed (leading ones
// with !).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum class TMaskCharKind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
enum class TMaskCase { None, Upper, Lower };

struct TMaskSlot {
    TMaskCharKind Kind = TMaskCharKind::Literal;
    bool Required = false;
    char32_t Literal = 0;
    TMaskCase Case = TMaskCase::None;
};

class TEditMask {
public:
    TEditMask() = default;
    explicit TEditMask(std::string_view mask);

    const std::string& MaskText() const { return FMask; }
    // No picture: the edit is a plain one.
    bool IsEmpty() const { return FSlots.empty(); }
    bool SaveLiterals() const { return FSaveLiterals; }
    char32_t BlankChar() const { return FBlank; }
    bool LeadingBlanks() const { return FLeadingBlanks; }

    int Length() const { return static_cast<int>(FSlots.size()); }
    const TMaskSlot& Slot(int pos) const { return FSlots[static_cast<std::size_t>(pos)]; }
    bool IsLiteral(int pos) const { return Slot(pos).Kind == TMaskCharKind::Literal; }
    // The first editable place at or after pos (Length() when none), the
    // last one before pos (-1 when none).
    int NextEditable(int pos) const;
    int PrevEditable(int pos) const;

    // The character stored when ch is typed at the editable place pos (the
    // case shift applied); 0 when it does not fit.
    char32_t Fit(int pos, char32_t ch) const;

    std::u32string EmptyEditText() const;
    // The edit text for a value: with saved literals the value is read place
    // by place (literal places are skipped over), otherwise its characters
    // fill the editable places in order. Characters that do not fit, and
    // blanks, leave the place empty.
    std::u32string EditTextFromValue(std::u32string_view value) const;
    // The same for a text given as shown (place by place, whatever the flag).
    std::u32string EditTextFromShown(std::u32string_view shown) const;
    std::u32string ValueFromEditText(std::u32string_view editText) const;
    // The characters of the editable places, blanks as the blank character.
    std::u32string TypedChars(std::u32string_view editText) const;
    // Every required place filled, or nothing typed at all.
    bool IsComplete(std::u32string_view editText) const;

private:
    char32_t PlaceValue(int pos, char32_t ch) const;

    std::string FMask;
    std::vector<TMaskSlot> FSlots;
    bool FSaveLiterals = true;
    char32_t FBlank = U'_';
    bool FLeadingBlanks = false;
};

} // namespace vcl
