#include "standins/shell/app/ShellSession.h"

#include "standins/shell/app/ModuleLibrary.h"
#include "standins/shell/app/PickMatcher.h"
#include "standins/shell/app/ScriptError.h"
#include "standins/shell/app/ShellJobRunner.h"
#include "standins/shell/app/Transcript.h"

#include "standins/ReportWeb/ReportWebAddress.h"
#include "standins/appserver/AppServerClass.h"
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/HostCall.h"
#include "standins/shell/LookupService.h"
#include "standins/shell/ShellHost.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/os/Files.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Handles.h"

namespace kqxr::shell {

const vcl::TClassInfo& TShellSession::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TShellSession>("TShellSession").Build();
    return info;
}

TShellSession::TShellSession(const std::string& installDir, const std::string& modulePath,
                             TTranscript& transcript)
    : FTranscript(transcript) {
    const std::string dbFile = installDir + "data/company.sqlite";
    // The company data where the server configuration puts it: a site on
    // several machines keeps it on PostgreSQL; else the installation's file.
    const std::string serverIni = installDir + "server/RelvaneS.ini";
    kqxr::TCompanySettings company = kqxr::SqliteCompanySettings(dbFile);
    if (vcl::FileExists(serverIni)) {
        const kqxr::TCompanySettings configured = kqxr::ReadCompanySettings(serverIni);
        if (configured.Engine == kqxr::TCompanyEngine::Postgres) company = configured;
    }
    if (company.Engine == kqxr::TCompanyEngine::Sqlite && !vcl::FileExists(dbFile))
        throw EScriptError("no company database " + dbFile + " (kqxr install lays one out)");
    try {
        FDb = std::make_shared<kqxr::TCompanyDatabase>(company);
    } catch (const vcl::Exception& e) {
        throw EScriptError("the company database " + company.Describe() +
                           " cannot be used: " + e.Message());
    }
    FHost = std::make_shared<kqxr::TShellHost>(FDb);
    FHost->ObserveCalls([this](const kqxr::THostCall& call) { FTranscript.HostCall(call); });
    // Type-ahead matches as the pick window does.
    FHost->Lookup().SetRecordMatcher(&MatchRecords);
    // The form creates the server itself when its configured address is this
    // machine's; over the socket it reaches kqxr-appserver instead.
    kqxr::RegisterAppServerClass(dbFile);
    FJobRunner = std::make_unique<TShellJobRunner>(installDir, dbFile);
    // With the server in process, the web report site is served from here too.
    FWebSite = reportweb::StartInProcessReportWebSite(dbFile);
    FModule = std::make_unique<TModuleLibrary>(modulePath);
}

TShellSession::~TShellSession() {
    DestroyController();
    FJobRunner.reset(); // before the module goes: a job may use the same libraries
}

// A second call reuses the controller, so the host object and the handler are set once per
// controller. Notifications raised inside the controller's CreateForm reach the transcript before
// the create line.
int TShellSession::CreateForm(const vcl::Variant& params) {
    if (FController == nullptr) {
        FController.reset(FModule->GetController());
        if (FController == nullptr) throw EScriptError("GetController gave no controller");
        FController->HostObject = vcl::Variant(FHost);
        FController->OnNotify = vcl::MakeEvent<&TShellSession::ControllerNotify>(this);
    }
    const int result = FController->CreateForm(params);
    FTranscript.Create(result);
    return result;
}

kqxr::TDLLBaseController& TShellSession::Controller() {
    if (FController == nullptr) throw EScriptError("there is no controller (run a create step first)");
    return *FController;
}

// release() empties FController before the delete runs. With no controller it deletes null, so a
// repeated call has no effect.
void TShellSession::DestroyController() {
    // The controller frees its form on the way; the handler hears 304 from
    // the controller being destroyed, which the session no longer offers.
    delete FController.release();
}

vcl::TCustomForm* TShellSession::Form() {
    if (FController == nullptr || FController->IsFormFreed()) return nullptr;
    return dynamic_cast<vcl::TCustomForm*>(vcl::FindControl(FController->GetHandle()));
}

void TShellSession::ControllerNotify(int Code, kqxr::TDLLBaseController* Controller) {
    FTranscript.Notify(Code);
    // The result is read from the argument, since FController is already empty when
    // DestroyController set off the notification.
    if (Code == kqxr::ncFormDestroyed && Controller != nullptr)
        FTranscript.Result(Controller->ResultCode, Controller->ResultData);
}

} // namespace kqxr::shell
