/*
 * Converts texts, alone or inside Variant arrays, between Big5 and GB by the modes set in the
 * client's or the server's INI file. The design type picks the file; its code pages and modes are
 * copied into the object, and they decide whether a translator is kept. The Variant conversions
 * meet in one recursive routine, which hands each text to that translator and returns the value
 * unchanged when there is none. Whatever changes the modes must therefore update the translator
 * afterwards. The UI mode also picks the font of the message dialog.
 */
#include "localization/CodeConverter.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Form.h"
#include "services/RelvaneIniC.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

using namespace vcl;

namespace {

// Deeper nesting than any caller builds: a guard against runaway recursion.
constexpr int MaxNesting = 64;

// The font-only modes are left out: they change how text is shown, not its characters.
bool ConvertsTexts(TConvertMode mode) { return mode == cmBig5ToGB || mode == cmGBToBig5; }

// Works by member name, so both INI readers must keep these five members under the same names.
template <class TReader> void CopySettings(const TReader& ini, std::string& system, std::string& ui,
                                           std::string& db, TConvertMode& uiMode,
                                           TConvertMode& dbMode) {
    system = ini.SystemCodePage;
    ui = ini.UICodePage;
    db = ini.DBCodePage;
    uiMode = ini.UIConvertMode;
    dbMode = ini.DBConvertMode;
}

} // namespace

// DesignType is published with its setter, so setting it as a property also reloads the settings.
const TClassInfo& TCodeConverter::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCodeConverter>("TCodeConverter")
        .Property<&TCodeConverter::DesignType, &TCodeConverter::SetDesignType>("DesignType")
        .Build();
    return info;
}

// The order matters: UpdateTranslator decides from the modes that LoadSettings has just read.
TCodeConverter::TCodeConverter(TComponent* owner) : TComponent(owner) {
    LoadSettings();
    UpdateTranslator();
}

TCodeConverter::~TCodeConverter() = default;

void TCodeConverter::SetDesignType(TDesignType value) {
    // Setting the same value again does not reread the INI file.
    if (value == FDesignType) return;
    FDesignType = value;
    LoadSettings();
    UpdateTranslator();
}

// Each call builds a new reader; any design type other than dtServer takes the client's settings.
void TCodeConverter::LoadSettings() {
    if (FDesignType == dtServer) {
        TRelvaneIniS ini;
        CopySettings(ini, FSystemCodePage, FUICodePage, FDBCodePage, FUIConvertMode, FDBConvertMode);
    } else {
        TRelvaneIniC ini;
        CopySettings(ini, FSystemCodePage, FUICodePage, FDBCodePage, FUIConvertMode, FDBConvertMode);
    }
}

// The user interface needs the library for every mode but 0 (mode 4 still
// converts the caption on a Big5 system); the database values need it
// whenever their mode converts, also under an unconverted user interface.
void TCodeConverter::UpdateTranslator() {
    // For example, cmNone for the UI with cmGBToBig5 for the database needs the translator; cmNone
    // with cmGBFontOnly does not.
    const bool needed = FUIConvertMode != cmNone || ConvertsTexts(FDBConvertMode);
    if (!needed)
        FTranslator.reset();
    else if (!FTranslator)
        FTranslator = std::make_unique<TTranslator>();
}

// Modes that convert no text have no inverse and give cmNone, for which ConvertValue returns its
// input as it is.
TConvertMode InverseConvertMode(TConvertMode Mode) {
    if (Mode == cmBig5ToGB) return cmGBToBig5;
    if (Mode == cmGBToBig5) return cmBig5ToGB;
    return cmNone;
}

std::string TCodeConverter::ConvertText(TConvertMode Mode, const std::string& S,
                                       TLacking lacking) const {
    if (Mode == cmBig5ToGB) return Big5ToGB(S, lacking);
    if (Mode == cmGBToBig5) return GBToBig5(S, lacking);
    return S;
}

Variant TCodeConverter::Convert(TConvertMode Mode, const Variant& V) const {
    return ConvertValue(Mode, V, TLacking::Keep, 0);
}

// Recursive worker behind all Variant conversions. The caller's value is never changed: arrays are
// converted in a copy.
Variant TCodeConverter::ConvertValue(TConvertMode Mode, const Variant& V, TLacking lacking,
                                     int depth) const {
    if (Mode == cmNone || !FTranslator || V.IsEmpty() || V.IsNull()) return V;
    // The outermost value has depth 0, so an array at depth 64 is still converted and one at 65
    // raises. UIToDB and UIToDesign catch this; DBToUI and DesignToUI let it out.
    if (depth > MaxNesting) throw EConvertError("Variant arrays nested too deeply to convert");
    if (!V.IsArray()) {
        if (!ConvertsTexts(Mode)) return V;
        // A wide string stays wide: it is converted as UTF-8 and widened again.
        if (VarType(V) == varOleStr)
            return Variant(Utf8ToWide(ConvertText(Mode, V.AsString(), lacking)));
        // Any other type comes back as text, so under a converting mode the Integer 12 becomes
        // "12".
        return Variant(ConvertText(Mode, V.AsString(), lacking));
    }
    // The copy supplies the bounds and keeps the elements the loop skips, so Empty and Null
    // survive in place.
    Variant result = V;
    const int dims = VarArrayDimCount(V);
    if (dims == 1) {
        for (int i = VarArrayLowBound(V, 1); i <= VarArrayHighBound(V, 1); ++i) {
            const Variant& element = V[i];
            if (element.IsArray())
                result[i] = ConvertValue(Mode, element, lacking, depth + 1);
            else if (element.IsEmpty() || element.IsNull())
                continue; // no text to read: a Null would raise and lose the whole array
            else if (VarType(element) == varOleStr)
                result[i] = Variant(Utf8ToWide(ConvertText(Mode, element.AsString(), lacking)));
            else
                result[i] = Variant(ConvertText(Mode, element.AsString(), lacking));
        }
    } else if (dims == 2) {
        // Cells go through the full routine, so a cell may itself be an array, and Empty or Null
        // cells return at its top.
        for (int i = VarArrayLowBound(V, 1); i <= VarArrayHighBound(V, 1); ++i)
            for (int j = VarArrayLowBound(V, 2); j <= VarArrayHighBound(V, 2); ++j)
                result(i, j) = ConvertValue(Mode, V(i, j), lacking, depth + 1);
    }
    // Arrays of three or more dimensions arrive here as plain copies, unconverted.
    return result;
}

Variant TCodeConverter::DBToUI(const Variant& V) const { return Convert(FDBConvertMode, V); }
Variant TCodeConverter::DesignToUI(const Variant& V) const { return Convert(FUIConvertMode, V); }

// All or nothing: if one text in an array raises, the whole original value is returned, not a
// half-converted one. Unlike the other directions it passes TLacking::Refuse.
Variant TCodeConverter::UIToDB(const Variant& V) const {
    try {
        return ConvertValue(InverseConvertMode(FDBConvertMode), V, TLacking::Refuse, 0);
    } catch (const std::exception&) {
        return V;
    }
}

Variant TCodeConverter::UIToDesign(const Variant& V) const {
    try {
        return Convert(InverseConvertMode(FUIConvertMode), V);
    } catch (const std::exception&) {
        return V;
    }
}

// Without a translator the text passes through unchanged, so callers need not check the modes
// first.
std::string TCodeConverter::GBToBig5(const std::string& S, TLacking lacking) const {
    if (S.empty() || !FTranslator) return S;
    return FTranslator->GBToBig5(S, lacking);
}

std::string TCodeConverter::Big5ToGB(const std::string& S, TLacking lacking) const {
    if (S.empty() || !FTranslator) return S;
    return FTranslator->Big5ToGB(S, lacking);
}

// The font name is the same in both branches; only the character set differs. An unconverted UI
// gets the GB2312 one.
void TCodeConverter::ApplyCodePageFont(TConvertMode Mode, TFont* Font) {
    if (Font == nullptr) return;
    switch (Mode) {
    case cmNone:
    case cmBig5ToGB:
    case cmGBFontOnly:
        Font->SetName("SimSun");
        Font->SetCharset(GB2312_CHARSET);
        break;
    case cmGBToBig5:
    case cmBig5FontOnly:
        Font->SetName("SimSun");
        Font->SetCharset(CHINESEBIG5_CHARSET);
        break;
    }
}

int TCodeConverter::ShowMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                      TMsgDlgButtons Buttons) {
    // An empty message shows no dialog and returns 0.
    if (Msg.empty()) return 0;
    std::string text = Msg;
    if (FUICodePage == "936" || FSystemCodePage == "936") text += "      ";
    std::unique_ptr<TForm> dialog(CreateMessageDialog(text, DlgType, Buttons));
    // An owner that is missing or not a form leaves the dialog its own caption. A minimized owner
    // form is restored before the dialog shows.
    if (auto* form = dynamic_cast<TCustomForm*>(Owner())) {
        if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
        dialog->SetCaption(form->Caption());
    }
    ApplyCodePageFont(FUIConvertMode, dialog->Font());
    return static_cast<int>(dialog->ShowModal());
}

} // namespace kqxr
