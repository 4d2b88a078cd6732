// Fixtures of the completion-notice tests: a shell host whose system
// information answers the two portal settings and whose lookup service
// answers the user lookup as scripted, a started TfrmBaseOpt form, and a
// responder that hands each modal form to the test's handler for its
// class (message dialogs are recorded and confirmed).
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "controls/LookupRequest.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "scheduling/BaseOpt.h"
#include "scheduling/PortalUser.h"
#include "scheduling/SchedulingClasses.h"
#include "scheduling/VkNotify.h"
#include "scheduling/VkNotifyGrid.h"
#include "scheduling/VkNotifyPortal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace notify_test {

using vcl::Variant;

inline const std::string kRelayPath = std::string(KQXR_BUILD_DIR) + "/bin/NetRelay.so";
inline const std::string kEchoRelayPath = std::string(KQXR_TEST_LIB_DIR) + "/NotifyEchoRelay.so";

// These statements are keys of TShellScript::Settings and are compared as whole strings, so they
// must match the dialog's SQL to the last character, including the space at the end.
inline const char* const kStartupSql = "SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ";
inline const char* const kAddressSql = "SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ";

// What the fake shell answers and what it was asked.
struct TShellScript {
    std::map<std::string, std::string> Settings; // SQL text -> MA003; absent: no row
    // The query is recorded before the exception is raised, so a test can still see what was
    // asked.
    bool CounterRaises = false;
    std::vector<std::string> CounterQueries;     // "NAME|SQL|column"
    Variant LookupAnswer;                        // answer of "F2GetData"
    std::vector<std::string> Lookups;            // "table|kind"
};

class TNotifyCounter : public vcl::TDispatchObject {
public:
    // The script is held by reference here and in the other fakes. A test can change the answers
    // after Start, and the script must outlive the host.
    explicit TNotifyCounter(TShellScript& script) : TDispatchObject("Test.NotifyCounter") {
        AddMethod("GetSysInfo", 1, [](Args&) {
            // A two by two array with the setting in the second index: (0, k) is its name and (1,
            // k) its value.
            Variant r = vcl::VarArrayCreate({0, 1, 0, 1});
            r(0, 0) = "Sys001";
            r(1, 0) = "1";
            r(0, 1) = "Sys002";
            r(1, 1) = "/";
            return r;
        });
        // The second argument is itself an array, with the SQL text first and the column name
        // second. The third argument is ignored.
        AddMethod("GetCounter", 3, [&script](Args& a) {
            const std::string sql = vcl::VarToStr(a[1][0]);
            script.CounterQueries.push_back(vcl::VarToStr(a[0]) + "|" + sql + "|" +
                                            vcl::VarToStr(a[1][1]));
            if (script.CounterRaises) throw vcl::Exception("VKRINTMA unreadable");
            auto it = script.Settings.find(sql);
            // Bounds 0 to -1 make an empty array, the answer for "no row". A setting that exists
            // comes back as one row with one column, so a stored empty string differs from an
            // absent one.
            if (it == script.Settings.end()) return vcl::VarArrayCreate({0, -1});
            return vcl::VarArrayOf({vcl::VarArrayOf({it->second})});
        });
    }
};

class TNotifyLookup : public vcl::TDispatchObject {
public:
    explicit TNotifyLookup(TShellScript& script) : TDispatchObject("Test.NotifyLookup") {
        AddMethod("F2GetData", 1, [&script](Args& a) {
            script.Lookups.push_back(vcl::VarToStr(a[0][0]) + "|" + vcl::VarToStr(a[0][1]));
            return script.LookupAnswer;
        });
    }
};

class TNotifyHost : public vcl::TDispatchObject {
public:
    TNotifyHost(TShellScript& script, framework_test::TCalls& calls) : TDispatchObject("Test.NotifyHost") {
        AddProperty("VersionType", [] { return Variant(5); });
        AddProperty("ProductID", [] { return Variant(7); });
        // The three services are made once and captured by value, so each read of a property
        // returns the same object.
        Variant counter(std::make_shared<TNotifyCounter>(script));
        Variant validator(std::make_shared<framework_test::TValidator>(calls));
        Variant lookup(std::make_shared<TNotifyLookup>(script));
        AddProperty("Com_Counter", [counter] { return counter; });
        AddProperty("Com_Validator", [validator] { return validator; });
        AddProperty("Com_F2Window", [lookup] { return lookup; });
        AddMethod("GetMessage", 2, [](Args& a) {
            // The answer repeats both arguments, so a test can tell which message was asked for:
            // "A" and "1" give "A1%s".
            return Variant(vcl::VarToStr(a[0]) + vcl::VarToStr(a[1]) + "%s");
        });
    }
};

// The application server as far as the start-up needs it.
class TRightsServer : public vcl::TDispatchObject {
public:
    TRightsServer() : TDispatchObject("Test.RightsServer") {
        AddMethod("LoadTable", 1, [](Args&) { return Variant(""); });
        // Answers the column names followed by an empty array: a table that has its columns but no
        // records.
        AddMethod("AS_GetRecords", 1, [](Args&) {
            return vcl::VarArrayOf({vcl::VarArrayOf({"NCONDITION", "CREATOR", "PROGRAMME",
                                                     "SCONDITION", "VCONDITION", "CREATE_DATE"}),
                                    vcl::VarArrayCreate({0, -1})});
        });
        // Returns the caller's own three values around a fixed rights text, in the order second,
        // rights, third, first.
        AddMethod("GetPower", 1, [](Args& a) {
            return vcl::VarArrayOf({vcl::VarToStr(a[0][1]), "N,N,N,NNNNNNYN", vcl::VarToStr(a[0][2]),
                                    vcl::VarToStr(a[0][0]), "", vcl::VarArrayOf({0})});
        });
    }
};

// Hands each modal form to the handler of its class; message dialogs are
// recorded and confirmed; a form without a handler is cancelled.
class TModalScript {
public:
    using THandler = std::function<void(vcl::TCustomForm&)>;
    // FScope is declared last, so the lists its callback uses are built before it and destroyed
    // after it. The callback keeps this, so the object must not be moved.
    TModalScript()
        : FScope([this](vcl::TCustomForm& form) {
              const std::string cls = form.ClassName();
              Shown.push_back(cls);
              // Message dialogs are dealt with before the handlers are searched, so a handler
              // registered for TMessageForm would never run. A dialog without a "Message" control
              // is confirmed but not recorded.
              if (cls == "TMessageForm") {
                  if (auto* message = dynamic_cast<vcl::TControl*>(form.FindComponent("Message")))
                      Messages.push_back(message->Caption());
                  vcl::PressButton(form, "OK");
                  return;
              }
              auto it = Handlers.find(cls);
              if (it != Handlers.end()) it->second(form);
              else form.SetModalResult(vcl::mrCancel);
          }) {}
    std::map<std::string, THandler> Handlers;
    // Holds the class of each form in the order shown, message dialogs included.
    std::vector<std::string> Shown;
    std::vector<std::string> Messages;

private:
    vcl::TModalResponderScope FScope;
};

// A row of the recipient grid.
inline std::vector<std::string> RowOf(kqxr::TStringAlignGrid* grid, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < grid->ColCount(); ++col) cells.push_back(grid->Cells(col, row));
    return cells;
}

inline void SetRow(kqxr::TStringAlignGrid* grid, int row, const std::vector<std::string>& cells) {
    // A list shorter than the row leaves the remaining columns as they were.
    for (std::size_t col = 0; col < cells.size(); ++col)
        grid->SetCells(static_cast<int>(col), row, cells[col]);
}

class NotifyFixture : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterNotifyClasses();
        // Drops messages queued by an earlier test, which could otherwise reach this test's forms.
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [] { return std::make_shared<TRightsServer>(); });
        kqxr::SetNetRelayLibrary(kRelayPath);
    }
    void TearDown() override {
        // The dialog goes before the form. If it is owned by Form, deleting the form first would
        // destroy it too and leave the unique_ptr with a dead pointer.
        Notify.reset();
        if (Form != nullptr) delete Form;
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        vcl::ClearMessageQueue();
        kqxr::SetNetRelayLibrary("");
    }
    // A started generation-option form against the fake shell.
    kqxr::TfrmBaseOpt* Start() {
        // Call it once per test, since TearDown deletes only the form that Form points to. The
        // module path and the host are set before InitForm, which starts the form against them. A
        // failed start is reported, but the form is still returned.
        Form = vcl::CreateForm<kqxr::TfrmBaseOpt>(nullptr);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<TNotifyHost>(Shell, Calls));
        EXPECT_TRUE(Form->InitForm(framework_test::StandardParams()));
        return Form;
    }
    // A recipient dialog made as EditRecipients makes it (not shown).
    kqxr::TfrmNotify* MakeNotify(const std::string& startup, const std::string& address,
                                 vcl::TComponent* owner = nullptr) {
        // The new dialog is built first and then the previous one is deleted, so a pointer from an
        // earlier call is dead afterwards.
        Notify.reset(vcl::CreateForm<kqxr::TfrmNotify>(owner, startup, address));
        return Notify.get();
    }

    framework_test::TInstallation Install;
    framework_test::TCalls Calls;
    TShellScript Shell;
    TModalScript Modal;
    kqxr::TfrmBaseOpt* Form = nullptr;
    std::unique_ptr<kqxr::TfrmNotify> Notify;
};

} // namespace notify_test
