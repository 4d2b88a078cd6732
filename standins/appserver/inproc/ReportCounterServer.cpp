// The application server as an in-process server library: registered in the
// registry stand-in under its ProgID with the values
//     Library=<this file>  Factory=CreateReportCounter  Database=<company.sqlite>
// so that CreateOleObject finds it without the process registering it first.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/dmReportCounter.h"

#include "platform/os/Registry.h"
#include "platform/variant/ComObj.h"

#include "standins/ReportWeb/ReportWebAddress.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

VCL_OLE_FACTORY(CreateReportCounter) {
    // The factory must not throw: a failure is a null answer, which the
    // caller reports as a class that cannot be created.
    try {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CLASSES_ROOT);
        const std::string key = progID != nullptr ? progID : kqxr::kAppServerProgID;
        if (!reg.OpenKeyReadOnly("\\" + key)) return nullptr;
        const std::string database = reg.ReadString("Database");
        if (database.empty()) return nullptr;
        // The web report site of this database, for the life of the process.
        static std::once_flag siteStarted;
        static std::unique_ptr<reportweb::TReportWebSite> site;
        std::call_once(siteStarted, [&] { site = reportweb::StartInProcessReportWebSite(database); });
        return new kqxr::TdmReportCounter(database);
    } catch (const std::exception&) {
        return nullptr;
    }
}
