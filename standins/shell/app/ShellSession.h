// The shell's side of one run: the company database and the host object
// with its three services, the in-process application server and its web
// report site, the loaded
// module, and the controller it drives. Every call into the host and its
// services, every notification and the result read at 304 go to the
// transcript.
#pragma once

#include "entry/DLLBaseCtrller.h"

#include "platform/classes/Object.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <string>

namespace vcl {
class TCustomForm;
}

namespace kqxr {
class TCompanyDatabase;
class TShellHost;
}

namespace reportweb {
class TReportWebSite;
}

namespace kqxr::shell {

class TModuleLibrary;
class TShellJobRunner;
class TTranscript;

class TShellSession : public vcl::TObject {
    VCL_CLASS(TShellSession, vcl::TObject)

public:
    // installDir ends in "/". EScriptError when the company database or the
    // module cannot be used.
    TShellSession(const std::string& installDir, const std::string& modulePath,
                  TTranscript& transcript);
    ~TShellSession() override;

    kqxr::TShellHost& Host() { return *FHost; }

    // GetController (once per controller), the host object, the notification
    // handler, then CreateForm with params; returns CreateForm's answer.
    int CreateForm(const vcl::Variant& params);
    bool HasController() const { return FController != nullptr; }
    // EScriptError when there is none.
    kqxr::TDLLBaseController& Controller();
    // Frees the controller (and so its form).
    void DestroyController();
    // The controller's form; nullptr when there is no controller or form.
    vcl::TCustomForm* Form();

    // The notification handler the controller calls.
    void ControllerNotify(int Code, kqxr::TDLLBaseController* Controller);

private:
    TTranscript& FTranscript;
    std::shared_ptr<kqxr::TCompanyDatabase> FDb;
    std::shared_ptr<kqxr::TShellHost> FHost;
    std::unique_ptr<TShellJobRunner> FJobRunner;
    std::unique_ptr<TModuleLibrary> FModule;
    std::unique_ptr<kqxr::TDLLBaseController> FController;
    std::unique_ptr<reportweb::TReportWebSite> FWebSite;
};

} // namespace kqxr::shell
