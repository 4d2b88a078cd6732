#include "report/ReportClasses.h"

#include "framework/FrameworkClasses.h"
#include "platform/ui/FormCreation.h"
#include "report/KQXR52CF.h"

void RegisterFormFiles_kqxr_report();

namespace kqxr {

void RegisterReportClasses() {
    static const bool done = [] {
        RegisterFrameworkClasses();
        vcl::RegisterFormClass<TfrmKQXR52>();
        RegisterFormFiles_kqxr_report();
        return true;
    }();
    (void)done;
}

} // namespace kqxr
