#include "localization/CodeConverter.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Form.h"
#include "services/RelvaneIniC.h"
#include "services/RelvaneIniS.h"

#include <memory>

namespace kqxr {

using namespace vcl;

const TClassInfo& TCodeConverter::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCodeConverter>("TCodeConverter")
        .Property<&TCodeConverter::DesignType, &TCodeConverter::SetDesignType>("DesignType")
        .Build();
    return info;
}

TCodeConverter::TCodeConverter(TComponent* owner) : TComponent(owner) { LoadSettings(); }

TCodeConverter::~TCodeConverter() = default;

void TCodeConverter::SetDesignType(TDesignType value) {
    if (value == FDesignType) return;
    FDesignType = value;
    LoadSettings();
}

void TCodeConverter::LoadSettings() {
    if (FDesignType == dtServer) {
        TRelvaneIniS ini;
        FSystemCodePage = ini.SystemCodePage;
        FUICodePage = ini.UICodePage;
        FDBCodePage = ini.DBCodePage;
        FUIConvertMode = ini.UIConvertMode;
        FDBConvertMode = ini.DBConvertMode;
    } else {
        TRelvaneIniC ini;
        FSystemCodePage = ini.SystemCodePage;
        FUICodePage = ini.UICodePage;
        FDBCodePage = ini.DBCodePage;
        FUIConvertMode = ini.UIConvertMode;
        FDBConvertMode = ini.DBConvertMode;
    }
}

TConvertMode InverseConvertMode(TConvertMode Mode) {
    if (Mode == cmBig5ToGB) return cmGBToBig5;
    if (Mode == cmGBToBig5) return cmBig5ToGB;
    return cmNone;
}

// No language library is bound yet: every mode leaves the value as it is.
Variant TCodeConverter::Convert(TConvertMode Mode, const Variant& V) const { return V; }

Variant TCodeConverter::DBToUI(const Variant& V) const { return Convert(FDBConvertMode, V); }
Variant TCodeConverter::DesignToUI(const Variant& V) const { return Convert(FUIConvertMode, V); }

Variant TCodeConverter::UIToDB(const Variant& V) const {
    try {
        return Convert(InverseConvertMode(FDBConvertMode), V);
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

std::string TCodeConverter::GBToBig5(const std::string& S) const { return S; }
std::string TCodeConverter::Big5ToGB(const std::string& S) const { return S; }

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

// Without a translator there is nothing to rewrite.
void TCodeConverter::ConvertForm(TComponent* Form) {}

int TCodeConverter::ShowMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                      TMsgDlgButtons Buttons) {
    if (Msg.empty()) return 0;
    std::string text = Msg;
    if (FUICodePage == "936" || FSystemCodePage == "936") text += "      ";
    std::unique_ptr<TForm> dialog(CreateMessageDialog(text, DlgType, Buttons));
    if (auto* form = dynamic_cast<TCustomForm*>(Owner())) {
        if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
        dialog->SetCaption(form->Caption());
    }
    ApplyCodePageFont(FUIConvertMode, dialog->Font());
    return static_cast<int>(dialog->ShowModal());
}

} // namespace kqxr
