// TCodeConverter: the non-visual component every form carries to adapt its
// texts and fonts to the code pages of the configuration, to convert single
// values between user interface, design and database, and to show the base
// form's message dialog.
//
// The code pages and convert modes come from the configuration (client or
// server side by DesignType). The text conversion is the language library's
// (TTranslator), loaded when a mode converts: construction raises the
// translator's errors ("Load Library Vklanguage.so Error!") when it is
// needed and cannot be loaded, so the form cannot be created.
//
// Convert(Mode, V): mode 1 is Big5 to GB, mode 2 GB to Big5, other modes
// leave texts alone. Empty, Null and everything without a translator come
// back unchanged. A text (narrow or wide, kept so) or any other scalar is
// converted as its text in modes 1 and 2. A one-dimensional array converts
// nested arrays recursively and stores every other element back as a text
// (the number 5 becomes "5"; Empty and Null elements stay); a
// two-dimensional array converts each element as a value; arrays of more
// dimensions stay.
//
// Texts shown to the user are UTF-8 and hold any character: Convert,
// DBToUI, DesignToUI, UIToDesign and ConvertForm keep a character the
// target code page lacks ("¥", "©", "é" under Big5) as it is and convert
// the rest (TLacking::Keep, logged once per character). Only UIToDB, whose
// texts become bytes of the database's code page, refuses: the value then
// goes through unconverted. What still raises vcl::EConvertError is a
// library that fails otherwise (its tables missing).
#pragma once

#include "localization/Translator.h"
#include "platform/classes/Component.h"
#include "platform/ui/MessageDialog.h"
#include "platform/variant/Variant.h"
#include "services/ConfigTypes.h"

#include <memory>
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
    // Reads the settings of the other side again when it changes, and
    // loads or frees the translator to match.
    void SetDesignType(TDesignType value);

    // Copies code pages and convert modes from a fresh configuration reader.
    void LoadSettings();

    const std::string& SystemCodePage() const { return FSystemCodePage; }
    const std::string& UICodePage() const { return FUICodePage; }
    const std::string& DBCodePage() const { return FDBCodePage; }
    TConvertMode UIConvertMode() const { return FUIConvertMode; }
    TConvertMode DBConvertMode() const { return FDBConvertMode; }
    // Null when no mode converts.
    TTranslator* Translator() const { return FTranslator.get(); }

    vcl::Variant Convert(TConvertMode Mode, const vcl::Variant& V) const;
    // Convert by DBConvertMode / UIConvertMode; these raise what Convert raises.
    vcl::Variant DBToUI(const vcl::Variant& V) const;
    vcl::Variant DesignToUI(const vcl::Variant& V) const;
    // Convert by the inverse of DBConvertMode / UIConvertMode. UIToDB
    // refuses a text the database's code page cannot hold and gives the
    // value back unconverted; UIToDesign keeps such characters. Either gives
    // V back when the conversion fails otherwise.
    vcl::Variant UIToDB(const vcl::Variant& V) const;
    vcl::Variant UIToDesign(const vcl::Variant& V) const;
    // An empty text, or no translator, returns S.
    std::string GBToBig5(const std::string& S, TLacking lacking = TLacking::Keep) const;
    std::string Big5ToGB(const std::string& S, TLacking lacking = TLacking::Keep) const;

    // Modes 0, 1, 4: "SimSun" with charset 134; 2, 3: "SimSun" with 136.
    static void ApplyCodePageFont(TConvertMode Mode, vcl::TFont* Font);
    // Rewrites the design-time texts and fonts of Form for the user
    // interface (CodeConverterForm.cpp); nothing without a translator or
    // with UIConvertMode 0. The caller keeps track of "once". A text the
    // library refuses stays as designed and is written to the alert log;
    // characters the code page lacks stay inside the converted text.
    void ConvertForm(vcl::TComponent* Form);

    // An empty message shows nothing (0). Under a "936" user interface or
    // system six blanks follow the text; the caption is the owning form's.
    int ShowMessageDialog(const std::string& Msg, vcl::TMsgDlgType DlgType,
                          vcl::TMsgDlgButtons Buttons);

private:
    friend class TFormConversion;

    // Loads the translator when a mode converts, frees it otherwise.
    void UpdateTranslator();
    vcl::Variant ConvertValue(TConvertMode Mode, const vcl::Variant& V, TLacking lacking,
                              int depth) const;
    std::string ConvertText(TConvertMode Mode, const std::string& S,
                            TLacking lacking = TLacking::Keep) const;

    std::unique_ptr<TTranslator> FTranslator;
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
