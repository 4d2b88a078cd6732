/*
 * Computes a label's text, lines and size, and passes its accelerator on to another control.
 * DisplayText strips the caption, TextLines breaks it into lines, and AdjustBounds turns lines and
 * font into a new size. Setters that affect the measurements call AdjustBounds, while those that
 * only move the text within the bounds just invalidate. Resizing waits until loading is over, when
 * Loaded does it once.
 */
#include "platform/stdctrls/Label.h"

#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/TextLines.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TLabel::StaticClassInfo() {
    using C = TLabel;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TLabel");
        PublishGroups(b, pgControl | pgCaption);
        b.Property<&C::Alignment, &C::SetAlignment>("Alignment")
            .Property<&C::AutoSize, &C::SetAutoSize>("AutoSize")
            .Property<&C::FocusControl, &C::SetFocusControl>("FocusControl")
            .Property<&C::Layout, &C::SetLayout>("Layout")
            .Property<&C::ShowAccelChar, &C::SetShowAccelChar>("ShowAccelChar")
            .Property<&C::Transparent, &C::SetTransparent>("Transparent")
            .Property<&C::WordWrap, &C::SetWordWrap>("WordWrap");
        return b.Build();
    }();
    return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
    SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() = default;

void TLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Switching it off changes nothing here, as AdjustBounds returns at once and the label keeps
    // its last size.
    AdjustBounds();
}

void TLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl* control) {
    if (control == FFocusControl) return;
    // The notification follows the pointer: the old control is released first, then the new one is
    // registered, so that Notification can clear FFocusControl when that control goes.
    if (FFocusControl != nullptr) RemoveFreeNotification(FFocusControl);
    FFocusControl = control;
    if (FFocusControl != nullptr) FreeNotification(FFocusControl);
}

void TLabel::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    // csOpaque is kept as the opposite of FTransparent, since a transparent label does not fill
    // its own rectangle.
    TControlStyle style = ControlStyle();
    if (value) style.Exclude(csOpaque);
    else style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

std::string TLabel::DisplayText() const {
    std::string text = Caption();
    return FShowAccelChar ? StripHotkey(text) : text;
}

std::vector<std::string> TLabel::TextLines() const {
    std::vector<std::string> lines = SplitLines(DisplayText());
    if (!FWordWrap) return lines;
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        // Wraps to the present width, which AdjustBounds leaves alone when WordWrap is on; the
        // height therefore follows the width and not the other way round.
        std::vector<std::string> parts = WrapLine(*Font(), line, Width());
        wrapped.insert(wrapped.end(), parts.begin(), parts.end());
    }
    return wrapped;
}

void TLabel::AdjustBounds() {
    // While properties are still being read, caption, font and width may be incomplete, and a
    // resize would overwrite bounds just loaded.
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    std::string text = DisplayText();
    // An empty label keeps the size of one blank, so it can still be seen
    // and clicked.
    if (text.empty()) text = " ";
    // TextLines starts again from DisplayText, so the blank put into text above only serves the
    // unwrapped case; the next line covers an empty result.
    std::vector<std::string> lines = FWordWrap ? TextLines() : SplitLines(text);
    if (lines.empty()) lines.push_back(" ");
    int width = Width();
    if (!FWordWrap) {
        width = 0;
        // The widest line decides: lines of 30, 52 and 41 pixels give a width of 52.
        for (const std::string& line : lines) width = std::max(width, vcl::TextWidth(*Font(), line));
    }
    int height = static_cast<int>(lines.size()) * vcl::TextHeight(*Font());
    int left = Left();
    // Moves the left edge by the difference in width. At Left 100 and Width 65, a new width of 40
    // gives Left 125, and the right edge stays at 165. With WordWrap the width is the same and
    // nothing moves.
    if (FAlignment == taRightJustify) left = Left() + Width() - width;
    SetBounds(left, Top(), width, height);
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // Makes up for the resizes skipped during loading.
    AdjustBounds();
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Without this the label would keep a pointer to a destroyed control and use it at the next
    // accelerator.
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TLabel::CMTextChanged(TMessage& message) {
    TGraphicControl::CMTextChanged(message);
    AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& message) {
    TGraphicControl::CMFontChanged(message);
    AdjustBounds();
}

void TLabel::CMDialogChar(TMessage& message) {
    // The label reacts only if it shows accelerators, is enabled and has a control that can take
    // the focus. Otherwise the character goes to the inherited handler.
    if (FShowAccelChar && Enabled() && FFocusControl != nullptr &&
        IsAccel(static_cast<Word>(message.WParam), Caption()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        message.Result = 1;
        return;
    }
    TGraphicControl::CMDialogChar(message);
}

} // namespace vcl
