// TVkLangController: the language controller of a form. It names the
// language file of one class (LangPackageName, in the language folder of the
// configured user-interface code page) and, once active, translates a
// component tree from it through its Reader.
//
// First version: activation checks that the file exists and keeps it open
// by name; the reader's Translate does not change anything yet (the XML
// reading of language files comes with the language issue).
#pragma once

#include "localization/LangReader.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Exception.h"
#include "services/ConfigTypes.h"

#include <memory>
#include <string>

namespace kqxr {

class LanguageControllerError : public vcl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "LanguageControllerError"; }
};

class TVkLangController : public vcl::TComponent {
    VCL_CLASS(TVkLangController, vcl::TComponent)

public:
    explicit TVkLangController(vcl::TComponent* owner);
    ~TVkLangController() override;

    bool Active() const;
    // True: opens FileName (LanguageControllerError "Cannot Find File %s!"
    // when it is empty or missing). While loading the value is remembered
    // and applied in Loaded.
    void SetActive(bool value);
    const std::string& FileName() const { return FFileName; }
    // A different name closes the controller.
    void SetFileName(const std::string& value);
    const std::string& LangPackageName() const { return FLangPackageName; }
    // Sets FileName to the language folder + value + ".Lng" (the bare
    // value + ".Lng" without a language folder).
    void SetLangPackageName(const std::string& value);
    TDesignType DesignType() const { return FDesignType; }
    void SetDesignType(TDesignType value) { FDesignType = value; }

    // LanguageControllerError "No active LanguageController!" when closed.
    TLangReader* Reader() const;

    void Loaded() override;

private:
    void Open();
    void Close();

    std::string FFileName;
    std::string FLangPackageName;
    TDesignType FDesignType = dtClient;
    bool FStreamedActive = false;
    std::unique_ptr<TLangReader> FReader;
};

} // namespace kqxr
