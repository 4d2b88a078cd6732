// TVKForm: the common ancestor of every form of the module. It owns the two
// localization components, applies the language files of its class chain
// on every showing, converts its design-time texts to the user-interface
// code page once (ConvertOnce) and offers its descendants the code pages,
// a message dialog and language texts.
//
// Its form file (TVKForm.form) creates VkConverter and LangController and
// binds OnCreate / OnShow to FormCreate / FormShow; create descendants with
// vcl::CreateForm so that the files are loaded.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/MessageDialog.h"
#include "services/ConfigTypes.h"

#include <string>
#include <vector>

namespace kqxr {

// The alert log (Log/Alert_Language_<date>.log) of the language files that
// could not be applied when a form showed.
inline constexpr const char* kLanguageLogName = "Language";

class TCodeConverter;
class TVkLangController;

class TVKForm : public vcl::TForm {
    VCL_CLASS(TVKForm, vcl::TForm)

public:
    explicit TVKForm(vcl::TComponent* owner);
    ~TVKForm() override;

    // --- the two components (found by name once the form file is loaded)
    TCodeConverter* VkConverter = nullptr;
    TVkLangController* LangController = nullptr;
    // ConvertOnce has run.
    bool Converted = false;
    // FormShow applies the language files (set by FormCreate).
    bool LoadLanguageOnShow = false;

    // --- virtual operations, in slot order
    // Class chain of Target up to but not including TForm. A file that cannot
    // be opened or applied is written to the kLanguageLogName alert log and
    // skipped; the others still apply.
    virtual void ApplyLanguageFiles(vcl::TComponent* Target, bool WithAncestors);
    // Class chain of Target below TVKForm.
    virtual void ApplyDerivedLanguageFiles(vcl::TComponent* Target, bool WithAncestors);

    void ConvertOnce();
    int ShowMessageDialog(const std::string& Msg, vcl::TMsgDlgType DlgType,
                          vcl::TMsgDlgButtons Buttons);
    std::string GetSystemCodePage() const;
    std::string GetUICodePage() const;
    TConvertMode GetUIConvertMode() const;
    TConvertMode GetDBConvertMode() const;
    void LoadLanguage(bool WithAncestors);
    void GetLangText(const std::string& FileName, const std::string& Id, std::string& Text,
                     bool ConvertDefault, const std::string& Default);

    // The class names a language pass applies, most basic first (exposed
    // for the tests and the descendants' diagnostics).
    std::vector<std::string> LanguageClassChain(vcl::TComponent* Target, bool WithAncestors,
                                                bool StopAtVKForm) const;

    // --- published methods named by the form file
    virtual void FormCreate(vcl::TObject* Sender);
    virtual void FormShow(vcl::TObject* Sender);

    void Loaded() override;

private:
    void ApplyChain(vcl::TComponent* Target, bool WithAncestors, bool StopAtVKForm);
    void PrepareComponent(vcl::TComponent* Component);
};

} // namespace kqxr
