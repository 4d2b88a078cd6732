/*
 * Makes the localization classes, the form class and the standard controls known by name, and
 * installs the loader for built-in form files unless a loader has already been set.
 */
#include "localization/LocalizationClasses.h"

#include "localization/CodeConverter.h"
#include "localization/LanguageController.h"
#include "localization/VKForm.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/formfile/FormResources.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/ui/FormCreation.h"

void RegisterFormFiles_kqxr_localization();

namespace kqxr {

namespace {

bool LoadRegisteredFormFiles(vcl::TComponent* root) {
    return vcl::LoadFormFromResources(root) > 0;
}

} // namespace

void RegisterLocalizationClasses() {
    // The initializer of a local static runs once even if several threads arrive together; should
    // it throw, the next call runs it again from the start.
    static const bool done = [] {
        vcl::RegisterStandardControls();
        vcl::RegisterClasses({&TCodeConverter::StaticClassInfo(),
                              &TVkLangController::StaticClassInfo()});
        vcl::RegisterFormClass<TVKForm>();
        RegisterFormFiles_kqxr_localization();
        // The forms of the module are loaded from their built-in files.
        if (vcl::FormFileLoader() == nullptr) vcl::SetFormFileLoader(&LoadRegisteredFormFiles);
        return true;
    }();
    (void)done;
}

} // namespace kqxr
