/*
 * Edits a whole number whose only storage is the edit's text: Value parses that text on each call
 * and SetValue writes it back. Both pass through CheckValue, so the limits hold for reading and
 * for setting from code, while text being typed may lie outside them until CMExit. The arrow keys
 * go through SpinUp and SpinDown, which step from the parsed value.
 */
#include "platform/stdctrls/SpinEdit.h"

#include "platform/rtl/Text.h"
#include "platform/stdctrls/EditProperties.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>
#include <charconv>

namespace vcl {

const TClassInfo& TSpinEdit::StaticClassInfo() {
    using C = TSpinEdit;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TSpinEdit");
        PublishEditProperties(b);
        b.Property<&C::EditorEnabled, &C::SetEditorEnabled>("EditorEnabled")
            .Property<&C::Increment, &C::SetIncrement>("Increment")
            .Property<&C::MaxValue, &C::SetMaxValue>("MaxValue")
            .Property<&C::MinValue, &C::SetMinValue>("MinValue")
            .Property<&C::Value, &C::SetValue>("Value");
        return b.Build();
    }();
    return info;
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    SetBounds(0, 0, 121, 22);
    SetText("0");
}

TSpinEdit::~TSpinEdit() = default;

int TSpinEdit::CheckValue(int value) const {
    // Equal limits of any value, not just 0 and 0, switch the check off.
    if (FMaxValue == FMinValue) return value;
    // std::clamp needs its lower bound first, so limits set the wrong way round are put in order.
    return std::clamp(value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

bool TSpinEdit::ParseText(int& value) const {
    std::string text = Trim(Text());
    // std::from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12-3" stops after 12 and counts as no number.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

int TSpinEdit::Value() const {
    int value = 0;
    // A failed parse can leave the leading digits in value, so it is overwritten.
    if (!ParseText(value)) value = FMinValue;
    return CheckValue(value);
}

void TSpinEdit::SetValue(int value) { SetText(std::to_string(CheckValue(value))); }

void TSpinEdit::SpinUp() {
    if (ReadOnly()) return;
    SetValue(Value() + FIncrement);
    SetModified(true);
}

void TSpinEdit::SpinDown() {
    if (ReadOnly()) return;
    SetValue(Value() - FIncrement);
    SetModified(true);
}

bool TSpinEdit::AcceptsChar(char32_t ch) const {
    // 8 is the backspace character.
    return ch == 8 || (ch >= U'0' && ch <= U'9') || ch == U'+' || ch == U'-';
}

void TSpinEdit::TypeChar(char32_t ch) {
    if (!FEditorEnabled) return;
    TCustomEdit::TypeChar(ch);
}

void TSpinEdit::EditKey(Word key, TShiftState shift) {
    if (key == VK_UP) return SpinUp();
    if (key == VK_DOWN) return SpinDown();
    if (key == VK_DELETE && !FEditorEnabled) return;
    TCustomEdit::EditKey(key, shift);
}

TRect TSpinEdit::LineArea() const {
    TRect r = TCustomEdit::LineArea();
    r.Right -= 15;
    return r;
}

void TSpinEdit::CMExit(TMessage& message) {
    TCustomEdit::CMExit(message);
    int value = 0;
    // With limits 1 and 10, "25" becomes "10"; text that is no number stays as typed.
    if (ParseText(value) && CheckValue(value) != value) SetValue(value);
}

} // namespace vcl
