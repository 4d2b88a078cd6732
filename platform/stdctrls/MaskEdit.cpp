/*
 * Edits text through a mask: the buffer holds one character for each place of the mask, so a place
 * number indexes both. Typing, Delete and SetSelText work on a copy of the buffer and hand it to
 * Commit, which means a refused key changes nothing. Text goes in and out as a value, while
 * SetEditText takes it as shown; FMask converts between these forms and the buffer. Without a mask
 * the calls go to TCustomEdit.
 */
#include "platform/stdctrls/MaskEdit.h"

#include "platform/stdctrls/EditProperties.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

const TClassInfo& TMaskEdit::StaticClassInfo() {
    using C = TMaskEdit;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TMaskEdit");
        // The mask first: a written form file's Text is then placed by it.
        b.Property<&C::EditMask, &C::SetEditMask>("EditMask");
        PublishEditProperties(b);
        return b.Build();
    }();
    return info;
}

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

TMaskEdit::~TMaskEdit() = default;

// The old mask and value are read before FMask is replaced, because GetTextValue reads the buffer
// through FMask. An equal mask text returns early and leaves the text and caret alone.
void TMaskEdit::SetEditMask(const std::string& mask) {
    if (mask == FMask.MaskText()) return;
    TEditMask old = FMask;
    std::u32string oldValue = Utf8ToChars(GetTextValue());
    FMask = TEditMask(mask);
    std::u32string chars;
    if (FMask.IsEmpty()) {
        chars = oldValue;
    } else if (old.IsEmpty()) {
        chars = FMask.EditTextFromValue(oldValue);
    } else {
        // The typed characters keep their order under the new picture.
        std::u32string typed = old.TypedChars(Buffer().Chars());
        chars = FMask.EmptyEditText();
        std::size_t j = 0;
        // Walks the new places and the typed characters together: "20240131" moving from
        // "9999/99/99" to "99-99-9999" becomes "20-24-0131". A character that does not fit is used
        // up and its place left blank; places beyond the last typed character are blank too.
        for (int i = 0; i < FMask.Length(); ++i) {
            if (FMask.IsLiteral(i)) continue;
            char32_t ch = j < typed.size() ? typed[j++] : old.BlankChar();
            char32_t stored = ch == old.BlankChar() ? 0 : FMask.Fit(i, ch);
            chars[static_cast<std::size_t>(i)] = stored != 0 ? stored : FMask.BlankChar();
        }
    }
    SetChars(std::move(chars));
    if (IsMasked()) Buffer().SetCaret(0);
    Invalidate();
}

std::string TMaskEdit::GetTextValue() const {
    if (!IsMasked()) return TCustomEdit::GetTextValue();
    return CharsToUtf8(FMask.ValueFromEditText(Buffer().Chars()));
}

void TMaskEdit::SetTextValue(const std::string& text) {
    if (!IsMasked()) return TCustomEdit::SetTextValue(text);
    SetChars(FMask.EditTextFromValue(Utf8ToChars(text)));
    Buffer().SetCaret(0);
}

void TMaskEdit::SetEditText(const std::string& text) {
    if (!IsMasked()) return TCustomEdit::SetTextValue(text);
    SetChars(FMask.EditTextFromShown(Utf8ToChars(text)));
    Buffer().SetCaret(0);
}

bool TMaskEdit::EditComplete() const { return !IsMasked() || FMask.IsComplete(Buffer().Chars()); }

// Empties the selected places but keeps the literals and the length, then puts the caret at the
// selection's start. With _ as the blank, selecting "4/01" in "2024/01/31" leaves "202_/__/31".
void TMaskEdit::BlankSelection(TTextBuffer& edited) const {
    std::u32string chars = edited.Chars();
    int start = edited.SelStart(), end = start + edited.SelLength();
    for (int i = start; i < end; ++i)
        if (!FMask.IsLiteral(i)) chars[static_cast<std::size_t>(i)] = FMask.BlankChar();
    edited.SetChars(std::move(chars));
    edited.SetCaret(start);
}

bool TMaskEdit::TypeInto(TTextBuffer& edited, char32_t ch) const {
    int caret = edited.Caret();
    // The literal the caret has just skipped may be typed as well ("2024/"
    // after "2024" leaves the caret where it is).
    for (int i = caret - 1; i >= 0 && FMask.IsLiteral(i); --i)
        if (FMask.Slot(i).Literal == ch) return true;
    // Typing a literal at the caret moves past it.
    for (int i = caret; i < FMask.Length() && FMask.IsLiteral(i); ++i)
        if (FMask.Slot(i).Literal == ch) {
            edited.SetCaret(FMask.NextEditable(i + 1));
            return true;
        }
    int pos = FMask.NextEditable(caret);
    if (pos >= FMask.Length()) return false;
    // A space empties an optional place; in a required one it must pass Fit like other characters.
    // Fit gives 0 for a character the place refuses.
    char32_t stored = ch == U' ' && !FMask.Slot(pos).Required ? FMask.BlankChar() : FMask.Fit(pos, ch);
    if (stored == 0) {
        // Not for this place: typing the literal that ends the section
        // leaves the rest of the section empty and jumps past it.
        int lit = pos;
        while (lit < FMask.Length() && !FMask.IsLiteral(lit)) ++lit;
        if (lit < FMask.Length() && FMask.Slot(lit).Literal == ch) {
            // With "2024/1" typed into "9999/99/99" the caret is at 6; a "/" does not fit there,
            // matches the literal at 7 and moves the caret to 8.
            edited.SetCaret(FMask.NextEditable(lit + 1));
            return true;
        }
        return false;
    }
    std::u32string chars = edited.Chars();
    chars[static_cast<std::size_t>(pos)] = stored;
    edited.SetChars(std::move(chars));
    edited.SetCaret(FMask.NextEditable(pos + 1));
    return true;
}

void TMaskEdit::TypeChar(char32_t ch) {
    if (!IsMasked()) return TCustomEdit::TypeChar(ch);
    if (ReadOnly()) return;
    TTextBuffer edited = Buffer();
    if (ch == 8) {
        if (edited.SelLength() > 0) {
            BlankSelection(edited);
        } else {
            // From caret 5 in "2024/01/31" this steps back over the literal to place 3.
            int pos = FMask.PrevEditable(edited.Caret());
            if (pos < 0) return;
            std::u32string chars = edited.Chars();
            chars[static_cast<std::size_t>(pos)] = FMask.BlankChar();
            edited.SetChars(std::move(chars));
            edited.SetCaret(pos);
        }
        Commit(edited);
        return;
    }
    if (edited.SelLength() > 0) BlankSelection(edited);
    // A refusal drops the copy, and with it the blanked selection.
    if (!TypeInto(edited, ApplyCharCase(ch))) return;
    Commit(edited);
}

void TMaskEdit::EditKey(Word key, TShiftState shift) {
    if (!IsMasked() || key != VK_DELETE) return TCustomEdit::EditKey(key, shift);
    if (ReadOnly()) return;
    TTextBuffer edited = Buffer();
    if (edited.SelLength() > 0) {
        BlankSelection(edited);
    } else {
        int pos = FMask.NextEditable(edited.Caret());
        if (pos >= FMask.Length()) return;
        int caret = edited.Caret();
        std::u32string chars = edited.Chars();
        chars[static_cast<std::size_t>(pos)] = FMask.BlankChar();
        edited.SetChars(std::move(chars));
        // Delete leaves the caret where it was, even when the emptied place lies beyond a literal.
        edited.SetCaret(caret);
    }
    Commit(edited);
}

void TMaskEdit::SetSelText(const std::string& text) {
    if (!IsMasked()) return TCustomEdit::SetSelText(text);
    TTextBuffer edited = Buffer();
    if (edited.SelLength() > 0) BlankSelection(edited);
    // Refused characters are skipped and the rest still go in: "2024-01-31" put into an empty
    // "9999/99/99" gives "2024/01/31", since "-" fits nowhere.
    for (char32_t ch : Utf8ToChars(text)) TypeInto(edited, ApplyCharCase(ch));
    Commit(edited);
}

} // namespace vcl
