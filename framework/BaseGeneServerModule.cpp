// TfrmBaseGene: running the report's server library in this process.
#include "framework/BaseGene.h"

#include "framework/ServerModuleUpdate.h"
#include "interfaces/ServerModuleController.h"
#include "platform/classes/StringList.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Application.h"
#include "services/AlertLog.h"
#include "services/RelvaneIniS.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

const char* const kUnknownFailure = "The server library raised an exception of an unknown kind";

const char* const ServerModuleLogName = "BaseGeneServerModule";

// The library's file name: the program code, "S" and the platform's suffix.
std::string ServerModuleFileName(const std::string& ProgramCode) {
    // For the program code INVR01 the name handed on is INVR01S.DLL.
    return LibraryFileName(ProgramCode + "S.DLL");
}

// Unloads the library when the runner is done with it, however it ends.
struct TLibraryHandle {
    explicit TLibraryHandle(HMODULE h) : Handle(h) {}
    // Copying is ruled out because two holders of one handle would free the library twice.
    TLibraryHandle(const TLibraryHandle&) = delete;
    TLibraryHandle& operator=(const TLibraryHandle&) = delete;
    ~TLibraryHandle() {
        // The handle is null when the file was missing or could not be loaded; there is nothing to
        // free then.
        if (Handle) FreeLibrary(Handle);
    }
    HMODULE Handle;
};

// Failures the user is not told of still leave a trace for the support.
void LogServerModule(const std::string& Text) {
    WriteAlertLog(ServerModuleLogName, Text, "D");
}

} // namespace

bool TfrmBaseGene::FindServerModule(const std::string& ProgramCode, TStringList* Folders,
                                    std::string& Path) {
    if (!Folders || Folders->Count() == 0) return false;
    IServerModuleUpdate* update = FServerModuleUpdate;
    std::shared_ptr<IServerModuleUpdate> fallback;
    if (!update) {
        fallback = DefaultServerModuleUpdate();
        update = fallback.get();
    }
    const std::string fileName = ServerModuleFileName(ProgramCode);
    // The host's description of the file on the application server; a host
    // that cannot tell gives an empty one (nothing known to be newer).
    auto describe = [this](const std::string& file) -> std::string {
        if (FHostObject.IsEmpty() || FHostObject.IsNull()) return std::string();
        try {
            return VarToStr(FHostObject.Call(
                "GetFileList", VarArrayOf({Variant(LowerCase(ExtractFileName(file)))})));
        } catch (const vcl::Exception&) {
            return std::string();
        }
    };

    std::string packageFolder;
    std::vector<std::string> refused;
    for (int i = 0; i < Folders->Count(); ++i) {
        const std::string folder = IncludeTrailingPathDelimiter((*Folders)[i]);
        const std::string candidate = folder + fileName;
        if (FileExists(candidate)) {
            std::string error;
            if (update->UpdateFileIfNewer(describe(candidate), candidate, error, true)) {
                Path = candidate;
                return true;
            }
            ReportError(error); // the reason the user is shown after "原因:"
            refused.push_back(candidate);
        }
        if (packageFolder.empty() && UpperCase(folder).find("S_PKG") != std::string::npos)
            packageFolder = folder;
    }
    if (packageFolder.empty()) packageFolder = IncludeTrailingPathDelimiter((*Folders)[0]);
    Path = packageFolder + fileName;
    // A file refused above is not fetched a second time.
    if (std::find(refused.begin(), refused.end(), Path) != refused.end()) return false;
    std::string error;
    if (update->UpdateFileIfNewer(describe(Path), Path, error, true)) return true;
    ReportError(error);
    return false;
}

// Packs one request for the controller. Each value is placed by its sri index, so the order of the
// assignments is free, but the indexes must agree with what the library reads. The product ID, the
// direct-run mark and the UI code page come from the form and the session, the rest from the
// arguments.
Variant TfrmBaseGene::BuildServerRequest(const std::string& JobNo, const std::string& ReportKey,
                                         bool Flag, const Variant& Values,
                                         const std::string& DBName, const std::string& ProgramKind,
                                         const std::string& UserID, const std::string& CompanyID,
                                         const std::string& ReportFormat) {
    // The upper bound is inclusive: the array has sriLast + 1 elements.
    Variant request = VarArrayCreate({0, sriLast});
    request[sriJobNo] = JobNo;
    request[sriReportFormat] = ReportFormat;
    request[sriCompanyID] = CompanyID;
    request[sriUserID] = UserID;
    request[sriDBName] = DBName;
    request[sriValues] = Values;
    // Both flags travel as the numbers 1 and 0, not as Booleans.
    request[sriFlag] = Flag ? 1 : 0;
    request[sriProgramKind] = UpperCase(ProgramKind);
    request[sriReportKey] = ReportKey;
    request[sriProductID] = FProductID;
    request[sriDirectRun] = FDirectRun ? 1 : 0;
    request[sriUICodePage] = GetUICodePage();
    return request;
}

// Finds and loads the library, obtains its controller, runs one request and fetches the message it
// left. The result is true only if ExecuteRequest returned without an exception. A file that is
// missing, can't be loaded or lacks the export is logged, not shown to the user, and gives false.
bool TfrmBaseGene::RunServerModule(const std::string& JobNo, const std::string& ProgramCode,
                                   const std::string& ReportKey, bool Flag, const Variant& Values,
                                   const std::string& DBName, const std::string& ProgramKind,
                                   const std::string& ServerClass, const std::string& UserID,
                                   const std::string& CompanyID, const std::string& ReportFormat) {
    bool result = false;
    Application->ProcessMessages();
    auto folders = std::make_unique<TStringList>();
    {
        // The configuration object lives only long enough to fill the folder list.
        TRelvaneIniS configuration;
        configuration.GetWorkDLLPaths(*folders);
    }
    std::string path;
    if (FindServerModule(ProgramCode, folders.get(), path)) {
        // The update may allow a file it did not manage to fetch.
        const bool present = FileExists(path);
        // Declared before the controller, so that on any way out the controller, whose code lies
        // in the library, is destroyed first.
        TLibraryHandle library(present ? LoadLibrary(path) : nullptr);
        // Stays null unless the file exists, loads and has the export; the last test of the chain
        // below assigns it. The later steps need to check only this pointer.
        TGetSvrControllerProc getController = nullptr;
        if (!present)
            LogServerModule("The server library " + path + " does not exist");
        else if (!library.Handle)
            LogServerModule("Cannot load " + path + ": " + GetLastLibraryError());
        else if (!(getController = reinterpret_cast<TGetSvrControllerProc>(
                       GetProcAddress(library.Handle, GetSvrControllerExport))))
            LogServerModule(path + " has no export " + GetSvrControllerExport);
        std::unique_ptr<TSvrController> controller;
        if (getController) {
            // Everything is caught here, because code of a loaded library may throw types this
            // program doesn't know.
            try {
                controller.reset(getController());
                if (!controller) LogServerModule(path + " handed out no server controller");
            } catch (...) {
                ReportError(vcl::ExceptionText(std::current_exception(), kUnknownFailure));
            }
        }
        if (controller) {
            // Remembers that the failure's text is already recorded, which decides below whether
            // an empty message may replace it.
            bool raised = false;
            try {
                controller->ExecuteRequest(BuildServerRequest(JobNo, ReportKey, Flag, Values,
                                                              DBName, ProgramKind, UserID,
                                                              CompanyID, ReportFormat));
                result = true;
            } catch (...) {
                raised = true;
                ReportError(vcl::ExceptionText(std::current_exception(), kUnknownFailure));
            }
            // The message is fetched after a failure too. Its own try block lets the controller
            // still be released if this call throws, and such an error doesn't change the result.
            try {
                WideString msg;
                controller->GetLastMessage(msg);
                // An empty message clears the record after a success; after
                // a failure it would wipe the failure's text, so it is kept.
                if (!raised || !msg.empty()) ReportError(WideToUtf8(msg));
            } catch (...) {
                ReportError(vcl::ExceptionText(std::current_exception(), kUnknownFailure));
            }
            // Released explicitly while the library is still loaded; its destructor could not run
            // after the unloading.
            controller.reset();
        }
        // The library is unloaded here, after its controller is gone.
    }
    folders.reset();
    // Pending messages are handled before and after the run, so handlers of the form may be called
    // from within this method.
    Application->ProcessMessages();
    return result;
}

} // namespace kqxr
