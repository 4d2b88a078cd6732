// TLabel: a text on the form, without a window. An "&" in the caption makes
// the next character the accelerator of FocusControl (Alt+character, or the
// character alone when the focused control takes no characters, focuses
// it). With AutoSize the label takes the size of its text (several lines
// at line breaks; with WordWrap only the height follows and the width
// stays); a right-justified label keeps its right edge.
#pragma once

#include "platform/stdctrls/StdEnums.h"
#include "platform/ui/GraphicControl.h"

#include <string>
#include <vector>

namespace vcl {

class TLabel : public TGraphicControl {
    VCL_CLASS(TLabel, TGraphicControl)

public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);

    // The text as drawn: the caption without its "&" prefixes when
    // ShowAccelChar is on.
    std::string DisplayText() const;
    // The lines the text is drawn in (line breaks; with WordWrap also
    // broken to the width).
    std::vector<std::string> TextLines() const;

    void Loaded() override;

protected:
    void Paint() override;
    // Resizes to the text when AutoSize is on (not while loading).
    virtual void AdjustBounds();
    void Notification(TComponent* component, TOperation operation) override;
    void CMTextChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    TWinControl* FFocusControl = nullptr;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};

} // namespace vcl
