#include "standins/ReportWeb/ReportOnDemand.h"

#include "interfaces/ServerModuleController.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Text.h"
#include "standins/appserver/JobRunner.h"
#include "standins/appserver/JobRunnerSite.h"

#include <memory>
#include <stdexcept>

namespace reportweb {

void RunReportPage(const std::string& JobNo, const vcl::Variant& Record) {
    const int low = vcl::VarArrayLowBound(Record, 1);
    const std::string code = vcl::Trim(vcl::VarToStr(Record[low][vcl::VarArrayLowBound(Record[low], 1)]));
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            throw std::runtime_error("The job's program code \"" + code + "\" names no library");
    const kqxr::TJobRunnerSite site = kqxr::ConfiguredJobRunnerSite();
    const std::string fileName = vcl::LibraryFileName(code + "S.DLL");
    std::string path;
    for (const std::string& folder : site.WorkLibraryFolders) {
        const std::string candidate = vcl::IncludeTrailingPathDelimiter(folder) + fileName;
        if (vcl::FileExists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (code.empty() || path.empty())
        throw std::runtime_error("The report library " + fileName + " is in no work-library folder");
    std::unique_ptr<void, void (*)(void*)> library(vcl::LoadLibrary(path), [](void* h) {
        if (h) vcl::FreeLibrary(static_cast<vcl::HMODULE>(h));
    });
    if (!library) throw std::runtime_error("Cannot load " + path + ": " + vcl::GetLastLibraryError());
    const auto get = reinterpret_cast<kqxr::TGetSvrControllerProc>(
        vcl::GetProcAddress(static_cast<vcl::HMODULE>(library.get()), kqxr::GetSvrControllerExport));
    std::unique_ptr<kqxr::TSvrController> controller(get ? get() : nullptr);
    if (!controller) throw std::runtime_error(path + " hands out no server controller");
    vcl::Variant request = kqxr::TJobRunner::BuildRequest(JobNo, Record, Record[2], site.UICodePage);
    request[kqxr::sriProgramKind] = "CR";
    controller->ExecuteRequest(request);
}

} // namespace reportweb
