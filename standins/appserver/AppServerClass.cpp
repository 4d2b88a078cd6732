/*
 * Registers a factory that holds its own copy of the file name and builds a new TdmReportCounter
 * per call.
 */
#include "standins/appserver/AppServerClass.h"

#include "standins/appserver/dmReportCounter.h"

#include "platform/variant/ComObj.h"

namespace kqxr {

void RegisterAppServerClass(const std::string& databaseFile) {
    vcl::RegisterOleClass(kAppServerProgID, [databaseFile]() -> std::shared_ptr<vcl::IDispatch> {
        return std::make_shared<TdmReportCounter>(databaseFile);
    });
}

} // namespace kqxr
