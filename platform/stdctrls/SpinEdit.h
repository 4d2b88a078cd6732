// TSpinEdit: an edit for a whole number with up and down buttons (here the
// Up and Down keys and SpinUp/SpinDown). Value reads the text (MinValue
// when it is no number) kept inside MinValue..MaxValue; both 0 means no
// limits. Only digits, "+" and "-" can be typed. Leaving the field puts an
// out-of-range number back inside the range. OnChange follows the text.
#pragma once

#include "platform/stdctrls/CustomEdit.h"

namespace vcl {

class TSpinEdit : public TCustomEdit {
    VCL_CLASS(TSpinEdit, TCustomEdit)

public:
    explicit TSpinEdit(TComponent* owner);
    ~TSpinEdit() override;

    int Value() const;
    void SetValue(int value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value) { FEditorEnabled = value; }

    // The up and down buttons (nothing when ReadOnly).
    void SpinUp();
    void SpinDown();

    // value kept inside the range.
    int CheckValue(int value) const;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    // The text stops before the buttons.
    TRect LineArea() const override;
    bool AcceptsChar(char32_t ch) const override;
    void TypeChar(char32_t ch) override;
    void EditKey(Word key, TShiftState shift) override;
    void CMExit(TMessage& message) override;

private:
    // The text as a number; false when it is none.
    bool ParseText(int& value) const;

    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
    bool FEditorEnabled = true;
};

} // namespace vcl
