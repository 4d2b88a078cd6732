/*
 * Registers the framework's classes, then TfrmBaseOpt and the form files; the static local makes
 * every call after the first do nothing.
 */
#include "scheduling/SchedulingClasses.h"

#include "framework/FrameworkClasses.h"
#include "platform/ui/FormCreation.h"
#include "scheduling/BaseOpt.h"

void RegisterFormFiles_kqxr_scheduling();

namespace kqxr {

void RegisterSchedulingClasses() {
    static const bool done = [] {
        RegisterFrameworkClasses();
        vcl::RegisterFormClass<TfrmBaseOpt>();
        RegisterFormFiles_kqxr_scheduling();
        return true;
    }();
    (void)done;
}

} // namespace kqxr
