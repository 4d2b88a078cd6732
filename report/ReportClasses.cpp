/*
 * Registers the scheduling classes, the two report form classes and the form files, in that order,
 * on the first call; later calls do nothing.
 */
#include "report/ReportClasses.h"

#include "platform/ui/FormCreation.h"
#include "report/BaseRpt.h"
#include "report/KQXR52CF.h"
#include "scheduling/SchedulingClasses.h"

void RegisterFormFiles_kqxr_report();

namespace kqxr {

void RegisterReportClasses() {
    // If a registration throws, the static stays uninitialised and the next call runs the whole
    // sequence again.
    static const bool done = [] {
        RegisterSchedulingClasses();
        vcl::RegisterFormClass<TfrmBaseRpt>();
        vcl::RegisterFormClass<TfrmKQXR52>();
        RegisterFormFiles_kqxr_report();
        return true;
    }();
    (void)done;
}

} // namespace kqxr
