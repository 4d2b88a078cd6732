// TVkLangController: the language controller of the module's forms. It
// names the language file of one class: LangPackageName V gives the file
// name <language folder of DesignType's side> + V + ".Lng" (the bare
// V + ".Lng" without a language folder), which closes the controller.
#pragma once

#include "localization/LangBaseController.h"
#include "services/ConfigTypes.h"

#include <string>

namespace kqxr {

class TVkLangController : public TLanguageController {
    VCL_CLASS(TVkLangController, TLanguageController)

public:
    explicit TVkLangController(vcl::TComponent* owner);
    ~TVkLangController() override;

    const std::string& LangPackageName() const { return FLangPackageName; }
    void SetLangPackageName(const std::string& value);
    TDesignType DesignType() const { return FDesignType; }
    void SetDesignType(TDesignType value) { FDesignType = value; }

private:
    std::string FLangPackageName;
    TDesignType FDesignType = dtClient;
};

} // namespace kqxr
