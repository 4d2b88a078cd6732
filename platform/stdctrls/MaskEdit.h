// TMaskEdit: an edit whose text follows a picture (EditMask.h).
//
// With a mask the field always shows one character per place (EditText):
// literals in place, the blank character where nothing is typed. Typing
// overwrites the place at the caret; the caret skips the literals, so
// "20240131" typed into "9999/99/99;1; " gives "2024/01/31". A character
// that does not fit its place is refused, except that typing the next
// literal jumps past it. Backspace and Delete empty places; they never
// shift the others. Text reads the value (with or without the literals, by
// the mask's second field) and writing it places a value; a cleared mask
// edit shows the mask with blanks ("    /  /  "). Changing the mask keeps
// the typed characters in order.
#pragma once

#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/EditMask.h"

namespace vcl {

class TMaskEdit : public TCustomEdit {
    VCL_CLASS(TMaskEdit, TCustomEdit)

public:
    explicit TMaskEdit(TComponent* owner);
    ~TMaskEdit() override;

    const std::string& EditMask() const { return FMask.MaskText(); }
    void SetEditMask(const std::string& mask);
    bool IsMasked() const { return !FMask.IsEmpty(); }
    const TEditMask& Mask() const { return FMask; }

    // The text as shown (with the blank character in empty places).
    std::string EditText() const { return Buffer().Text(); }
    // Places a text given as shown, place by place.
    void SetEditText(const std::string& text);
    // Every required place is filled (or nothing is typed).
    bool EditComplete() const;

    // In a masked edit the characters are typed one by one into the places
    // from the selection's start.
    void SetSelText(const std::string& text) override;

protected:
    std::string GetTextValue() const override;
    void SetTextValue(const std::string& text) override;
    void TypeChar(char32_t ch) override;
    void EditKey(Word key, TShiftState shift) override;

private:
    // Types ch into edited at its caret as a user would: false when refused.
    bool TypeInto(TTextBuffer& edited, char32_t ch) const;
    void BlankSelection(TTextBuffer& edited) const;

    TEditMask FMask;
};

} // namespace vcl
