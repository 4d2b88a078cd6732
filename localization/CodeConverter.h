// TCodeConverter: the non-visual component every form carries to adapt its
// texts and fonts to the code pages of the configuration, to convert single
// values between user interface, design and database, and to show the base
// form's message dialog.
//
// This is the first version: it reads the code pages and convert modes of
// the configuration (client or server side by DesignType) and shows the
// dialog; the text conversion itself (the outside language library) is not
// bound yet, so Convert, ConvertForm, GBToBig5 and Big5ToGB return their
// input unchanged whatever the mode.
#pragma once

#include "platform/classes/Component.h"
#include "platform/ui/MessageDialog.h"
#include "platform/variant/Variant.h"
#include "services/ConfigTypes.h"

#include <string>

namespace vcl {
class TFont;
}

namespace kqxr {

class TCodeConverter : public vcl::TComponent {
    VCL_CLASS(TCodeConverter, vcl::TComponent)

public:
    explicit TCodeConverter(vcl::TComponent* owner);
    ~TCodeConverter() override;

    TDesignType DesignType() const { return FDesignType; }
    // Reads the settings of the other side again when it changes.
    void SetDesignType(TDesignType value);

    // Copies code pages and convert modes from a fresh configuration reader.
    void LoadSettings();

    const std::string& SystemCodePage() const { return FSystemCodePage; }
    const std::string& UICodePage() const { return FUICodePage; }
    const std::string& DBCodePage() const { return FDBCodePage; }
    TConvertMode UIConvertMode() const { return FUIConvertMode; }
    TConvertMode DBConvertMode() const { return FDBConvertMode; }

    vcl::Variant Convert(TConvertMode Mode, const vcl::Variant& V) const;
    vcl::Variant DBToUI(const vcl::Variant& V) const;
    vcl::Variant UIToDB(const vcl::Variant& V) const;
    vcl::Variant DesignToUI(const vcl::Variant& V) const;
    vcl::Variant UIToDesign(const vcl::Variant& V) const;
    std::string GBToBig5(const std::string& S) const;
    std::string Big5ToGB(const std::string& S) const;

    // Modes 0, 1, 4: "SimSun" with charset 134; 2, 3: "SimSun" with 136.
    static void ApplyCodePageFont(TConvertMode Mode, vcl::TFont* Font);
    // Rewrites the design-time texts and fonts of Form once (the caller
    // keeps track of "once").
    void ConvertForm(vcl::TComponent* Form);

    // An empty message shows nothing (0). Under a "936" user interface or
    // system six blanks follow the text; the caption is the owning form's.
    int ShowMessageDialog(const std::string& Msg, vcl::TMsgDlgType DlgType,
                          vcl::TMsgDlgButtons Buttons);

private:
    std::string FSystemCodePage = "936";
    std::string FUICodePage = "936";
    std::string FDBCodePage = "936";
    TConvertMode FUIConvertMode = cmNone;
    TConvertMode FDBConvertMode = cmNone;
    TDesignType FDesignType = dtClient;
};

// The inverse direction used by UIToDB and UIToDesign: 1 <-> 2, others none.
TConvertMode InverseConvertMode(TConvertMode Mode);

} // namespace kqxr
