// TBitBtn: a push button with a picture. Kind gives a standard button its
// caption, modal result and default/cancel role at once (bkOK: "OK",
// mrOk, Default; bkCancel: "Cancel", mrCancel, Cancel; bkYes: "&Yes",
// mrYes, Default; bkNo: "&No", mrNo, Cancel; bkAbort, bkRetry, bkIgnore,
// bkAll likewise; bkHelp: "&Help", asks the application's help for
// HelpContext; bkClose: "&Close", closes the form). Properties changed
// afterwards stay as set; bkCustom changes nothing. While a form file is
// read, Kind fills in only what the file has not set before it.
//
// Glyph holds the picture (NumGlyphs frames), filled by the painting layer.
#pragma once

#include "platform/render/Pixmap.h"
#include "platform/stdctrls/ButtonLayout.h"
#include "platform/ui/Button.h"

namespace vcl {

VCL_DECLARE_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                 bkIgnore, bkAll)

class TBitBtn : public TButton {
    VCL_CLASS(TBitBtn, TButton)

public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    const render::TPixmap& Glyph() const { return FGlyph; }
    void SetGlyph(const render::TPixmap& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    // 1..4.
    void SetNumGlyphs(int value);

    void Click() override;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;

private:
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    int FHelpContext = 0;
    render::TPixmap FGlyph;
    int FNumGlyphs = 1;
};

} // namespace vcl
