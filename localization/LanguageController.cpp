/*
 * Describes the controller class to the property system and turns a package name into a language
 * file name. DesignType is consulted only at the moment LangPackageName changes, so it has to be
 * set first; changing it later leaves the file name as it was.
 */
#include "localization/LanguageController.h"

#include "localization/LanguageText.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Strings.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkLangController::StaticClassInfo() {
    using C = TVkLangController;
    static const TClassInfo info = TClassBuilder<C>("TVkLangController")
        .Property<&C::Active, &C::SetActive>("Active")
        .Field<&C::AfterClose>("AfterClose")
        .Field<&C::AfterOpen>("AfterOpen")
        .Field<&C::BeforeClose>("BeforeClose")
        .Field<&C::BeforeOpen>("BeforeOpen")
        .Field<&C::AfterLoadComponent>("AfterLoadComponent")
        .Field<&C::BeforeLoadComponent>("BeforeLoadComponent")
        .Property<&C::ExcludeControls, &C::SetExcludeControls>("ExcludeControls")
        .Property<&C::LangPackageName, &C::SetLangPackageName>("LangPackageName")
        .Property<&C::DesignType, &C::SetDesignType>("DesignType")
        .Build();
    return info;
}

TVkLangController::TVkLangController(TComponent* owner) : TLanguageController(owner) {}

TVkLangController::~TVkLangController() = default;

void TVkLangController::SetLangPackageName(const std::string& value) {
    // Setting the same name again returns before SetFileName, so the controller is not closed and
    // the folder is not looked up again.
    if (value == FLangPackageName) return;
    FLangPackageName = value;
    SetFileName(GetLanguageFolder(FDesignType == dtServer) + value + ".Lng");
}

} // namespace kqxr
