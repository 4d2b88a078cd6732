// Fixtures of the run-button tests: an application server that also takes
// jobs ("Request1", "ErrorDescript", "UpdateStatus1"), a report form whose
// server module is played by the test, and stand-ins for the queue
// manager, the HTTP request object and the browser, all registered by
// ProgID for the test's life.
#pragma once

#include "BaseRptTestSupport.h"

#include "platform/stdctrls/Animate.h"
#include "platform/variant/ComObj.h"
#include "report/RunningWinCF.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dispatch_test {

using report_test::TShellData;
using vcl::Variant;

// The outside world of one test: what each party answers and what it was
// asked.
struct TWorld {
    // Application server.
    std::string JobAnswer = "2026122200012";
    bool RequestRaises = false;
    std::string ErrorDescript = "队列已满";
    std::vector<std::vector<Variant>> Requests;  // Request1 arguments
    std::vector<std::vector<Variant>> Updates;   // UpdateStatus1 arguments
    // Queue manager.
    int OpenAnswer = 0;
    std::vector<Variant> Opened;                 // OpenReport's array
    // HTTP request object.
    bool SendRaises = false;
    std::vector<std::string> HttpCalls;          // "open|method|url|async", "send"
    // Browser.
    bool BrowserRaises = false;
    std::vector<std::string> BrowserCalls;       // "name=value", "Navigate|url"
    // Whatever a party should look at while it is called (the waiting window).
    std::function<void(const std::string& party)> WhileCalled;
    void Called(const std::string& party) const {
        if (WhileCalled) WhileCalled(party);
    }
};

class TJobServer : public report_test::TReportAppServer {
public:
    explicit TJobServer(TWorld& world) : FWorld(world) {
        AddMethod("Request1", 2, [this](Args& a) {
            FWorld.Requests.push_back(a);
            if (FWorld.RequestRaises) throw std::runtime_error("server gone");
            return Variant(FWorld.JobAnswer);
        });
        AddProperty("ErrorDescript", [this] { return Variant(FWorld.ErrorDescript); });
        AddMethod("UpdateStatus1", 3, [this](Args& a) {
            FWorld.Updates.push_back(a);
            return Variant();
        });
    }

private:
    TWorld& FWorld;
};

class TQueueManager : public vcl::TDispatchObject {
public:
    explicit TQueueManager(TWorld& world) : TDispatchObject("Test.QueueManager"), FWorld(world) {
        AddMethod("OpenReport", 1, [this](Args& a) {
            FWorld.Opened.push_back(a[0]);
            FWorld.Called("queue");
            return Variant(FWorld.OpenAnswer);
        });
    }

private:
    TWorld& FWorld;
};

class THttpRequest : public vcl::TDispatchObject {
public:
    explicit THttpRequest(TWorld& world) : TDispatchObject("Test.XMLHTTP"), FWorld(world) {
        AddMethod("open", 3, [this](Args& a) {
            FWorld.HttpCalls.push_back("open|" + vcl::VarToStr(a[0]) + "|" + vcl::VarToStr(a[1]) + "|" +
                                       (a[2].AsBoolean() ? "true" : "false"));
            return Variant();
        });
        AddMethod("send", 0, [this](Args&) {
            FWorld.HttpCalls.push_back("send");
            FWorld.Called("http");
            if (FWorld.SendRaises) throw std::runtime_error("connection refused");
            return Variant();
        });
    }

private:
    TWorld& FWorld;
};

class TBrowser : public vcl::TDispatchObject {
public:
    explicit TBrowser(TWorld& world) : TDispatchObject("Test.Browser"), FWorld(world) {
        for (const char* name : {"Visible", "left", "top", "height", "width", "menubar", "addressbar",
                                 "toolbar"}) {
            std::string property = name;
            AddProperty(property, [] { return Variant(); }, [this, property](const Variant& v) {
                FWorld.BrowserCalls.push_back(property + "=" + vcl::VarToStr(v));
            });
        }
        AddMethod("Navigate", 1, [this](Args& a) {
            FWorld.Called("browser");
            if (FWorld.BrowserRaises) throw std::runtime_error("no browser");
            FWorld.BrowserCalls.push_back("Navigate|" + vcl::VarToStr(a[0]));
            return Variant();
        });
    }

private:
    TWorld& FWorld;
};

// Tells whether a form was freed; puts the form's own OnDestroy back when
// it was not.
class TFreeWatch : public vcl::TObject {
public:
    explicit TFreeWatch(vcl::TCustomForm* form) : FForm(form), FSaved(form->OnDestroy) {
        form->OnDestroy = vcl::MakeEvent<&TFreeWatch::Destroyed>(this);
    }
    ~TFreeWatch() override {
        if (!Freed) FForm->OnDestroy = FSaved;
    }
    void Destroyed(vcl::TObject* sender) {
        if (FSaved) FSaved(sender);
        Freed = true;
    }
    bool Freed = false;

private:
    vcl::TCustomForm* FForm;
    vcl::TNotifyEvent FSaved;
};

// One call of the server module as the form made it.
struct TModuleCall {
    std::string JobNo, ProgramCode, ReportKey;
    bool Flag;
    Variant Values;
    std::string DBName, ProgramKind, ServerClass, UserID, CompanyID, ReportFormat;
    bool DirectRun;
    bool ButtonEnabled; // the pressed button while the module ran
};

// What the server module does when it is run.
enum class TModuleOutcome { Runs, Declines, Raises };

class TDispatchForm : public report_test::TTestReportForm {
public:
    using TTestReportForm::TTestReportForm;
    using TfrmBaseRpt::PrepareRunButtons;

    TModuleOutcome Outcome = TModuleOutcome::Runs;
    std::string ModuleMessage;       // reported by the module while it runs
    vcl::TControl* Pressed = nullptr; // the button whose state the module notes
    std::vector<TModuleCall> ModuleCalls;
    bool RefuseCollect = false;

    bool CollectResult() override {
        if (RefuseCollect) return false;
        return TTestReportForm::CollectResult();
    }
    bool RunServerModule(const std::string& JobNo, const std::string& ProgramCode,
                         const std::string& ReportKey, bool Flag, const Variant& Values,
                         const std::string& DBName, const std::string& ProgramKind,
                         const std::string& ServerClass, const std::string& UserID,
                         const std::string& CompanyID, const std::string& ReportFormat) override {
        ModuleCalls.push_back({JobNo, ProgramCode, ReportKey, Flag, Values, DBName, ProgramKind,
                               ServerClass, UserID, CompanyID, ReportFormat, FDirectRun,
                               Pressed != nullptr && Pressed->Enabled()});
        if (!ModuleMessage.empty()) ReportError(ModuleMessage);
        if (Outcome == TModuleOutcome::Raises) throw std::runtime_error("module crashed");
        return Outcome == TModuleOutcome::Runs;
    }
};

// A started report form (program BASXR1, user U01, company C01, database
// DB1) with every outside party of the run buttons registered.
class DispatchTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterReportClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [this] { return std::make_shared<TJobServer>(World); });
        vcl::RegisterOleClass(kqxr::TfrmBaseRpt::QueueManagerProgID,
                              [this] { return std::make_shared<TQueueManager>(World); });
        vcl::RegisterOleClass(kqxr::TfrmBaseRpt::HttpRequestProgID,
                              [this] { return std::make_shared<THttpRequest>(World); });
        vcl::RegisterOleClass(kqxr::TfrmBaseRpt::BrowserProgID,
                              [this] { return std::make_shared<TBrowser>(World); });
    }
    void TearDown() override {
        delete Form;
        Form = nullptr;
        for (const char* id : {framework_test::AppServerProgID, kqxr::TfrmBaseRpt::QueueManagerProgID,
                               kqxr::TfrmBaseRpt::HttpRequestProgID, kqxr::TfrmBaseRpt::BrowserProgID})
            vcl::UnregisterOleClass(id);
        vcl::ClearMessageQueue();
    }
    TDispatchForm* Start() {
        Form = vcl::CreateForm<TDispatchForm>(nullptr);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<report_test::TReportHost>(Shell));
        Started = Form->InitForm(framework_test::StandardParams());
        return Form;
    }
    // Runs the queued messages; True (and the form forgotten) when that
    // freed the form.
    bool ClosedAndFreed() {
        TFreeWatch watch(Form);
        vcl::Application->ProcessMessages();
        if (watch.Freed) Form = nullptr;
        return watch.Freed;
    }
    // The waiting window as the outside party saw it.
    void WatchWaitingWindow() {
        World.WhileCalled = [this](const std::string& party) {
            kqxr::TfrmRunningWin* w = Form->RunningWindow();
            Waiting.push_back(party + ":" +
                              (w != nullptr && w->Visible() && w->Animating() ? "shown" : "none"));
        };
    }

    std::unique_ptr<framework_test::TInstallation> Install =
        std::make_unique<framework_test::TInstallation>();
    framework_test::TDialogRecorder Dialogs;
    TShellData Shell;
    TWorld World;
    TDispatchForm* Form = nullptr;
    bool Started = false;
    std::vector<std::string> Waiting;
};

} // namespace dispatch_test
