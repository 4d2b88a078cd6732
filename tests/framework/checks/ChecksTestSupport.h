// A started condition form with date fields, required fields, a selection
// panel and run buttons, for the field-check tests. The form's own handlers
// (a date field's OnEnter/OnExit, the buttons' OnClick) count their calls.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "controls/ExtPage.h"
#include "controls/GSpdBtn.h"
#include "controls/SelectPnl.h"
#include "framework/SocketConnection.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/TabSheet.h"

#include <map>
#include <string>

namespace checks_test {

using namespace framework_test;

// Supplies a started form whose controls had handlers of their own before the form hooked its
// checks in. Those handlers do nothing but count, under keys such as edDate.OnExit, so a test can
// see whether a chained handler ran or was held back by a failed check. SetUp depends on its
// order: handlers are assigned first, then InitForm runs, then the date fields are added and the
// form is shown. The form's Calls map is separate from the fixture's Calls, which the host and
// server receive.
class TCheckForm : public kqxr::TfrmBaseGene {
public:
    using TfrmBaseGene::TfrmBaseGene;
    // Calls of the handlers below, by the sender's name and event.
    std::map<std::string, int> Calls;
    void OwnEnter(vcl::TObject* Sender) { Count(Sender, "OnEnter"); }
    void OwnExit(vcl::TObject* Sender) { Count(Sender, "OnExit"); }
    void OwnClick(vcl::TObject* Sender) { Count(Sender, "OnClick"); }
    int CallsOf(const std::string& key) const {
        // Looks the key up without inserting it; a handler that has not run counts as 0.
        auto it = Calls.find(key);
        return it == Calls.end() ? 0 : it->second;
    }
    using TfrmBaseGene::CheckActiveControl;

private:
    void Count(vcl::TObject* Sender, const char* event) {
        auto* c = dynamic_cast<vcl::TComponent*>(Sender);
        // A sender that is not a component is counted under a question mark, for example
        // ?.OnClick.
        ++Calls[(c != nullptr ? c->Name() : std::string("?")) + "." + event];
    }
};

// The controls' colour before any marking.
inline constexpr int PlainColour = 0x00F0E0D0;

class ChecksFixture : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(AppServerProgID, [this] {
            return std::make_shared<TAppServer>(Calls, std::vector<std::vector<std::string>>{});
        });
        Form = vcl::CreateForm<TCheckForm>(nullptr);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        THostOptions host;
        // Fixes style 1 and the slash, so date masks read 9999/99/99. The start-up tests run with
        // style 2 and a hyphen.
        host.SysOptions["Sys001"] = "1";
        host.SysOptions["Sys002"] = "/";
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, host));
        Form->MainMidas->SetServerName(AppServerProgID);

        // First page: a date edit with its own handlers, a second date edit
        // without, a required code, a date range panel, a required panel.
        edDate = Add<vcl::TMaskEdit>("edDate", Form->tsOption1, 0);
        // Has to be set before AddDateFields, which saves the handlers it finds and puts the
        // form's own in their place.
        edDate->OnEnter = vcl::MakeEvent<&TCheckForm::OwnEnter>(Form);
        edDate->OnExit = vcl::MakeEvent<&TCheckForm::OwnExit>(Form);
        edDate2 = Add<vcl::TMaskEdit>("edDate2", Form->tsOption1, 1);
        edCode = Add<vcl::TEdit>("edCode", Form->tsOption1, 2);
        spDate = Add<kqxr::TSelectPanel>("spDate", Form->tsOption1, 3);
        spDate->OnExit = vcl::MakeEvent<&TCheckForm::OwnExit>(Form);
        spReq = Add<kqxr::TSelectPanel>("spReq", Form->tsOption1, 4);
        edName = Add<vcl::TEdit>("edName", Form->tsOption1, 5);
        // The parts of spReq are coloured one by one, so a marking on any of them shows against a
        // known colour.
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 edDate, edDate2, edCode, edName, spReq->BeginEdit(), spReq->EndEdit(),
                 spReq->ListView()})
            c->SetColor(PlainColour);
        Form->btnOk->OnClick = vcl::MakeEvent<&TCheckForm::OwnClick>(Form);
        // Taken before InitForm, so that a test can compare it with what the button holds later.
        OwnOkHandler = Form->btnOk->OnClick.Method();

        // A failure here skips the test body but not TearDown, which therefore has to cope with a
        // form that was not started.
        ASSERT_TRUE(Form->InitForm(StandardParams()));
        // The print date is already listed by start-up, and the new names go in front of it.
        Form->AddDateFields("edDate,edDate2,spDate");
        Form->Show();
        Form->pgOption->SetActivePage(Form->tsOption1);
    }
    void TearDown() override {
        // The form owns the controls made by Add, so they go with it and the fixture's pointers to
        // them must not be used afterwards.
        delete Form;
        vcl::UnregisterOleClass(AppServerProgID);
        vcl::ClearMessageQueue();
    }
    template <class T> T* Add(const char* name, vcl::TWinControl* parent, int tabOrder) {
        auto* control = new T(Form);
        control->SetName(name);
        control->SetParent(parent);
        // Comes after the parent is set, since the order is a position among that parent's
        // controls.
        control->SetTabOrder(tabOrder);
        return control;
    }
    // The periodic toggle and its page, the last one.
    kqxr::TGSpeedButton* AddPeriodic() {
        tsPeriod = new vcl::TTabSheet(Form);
        tsPeriod->SetName("tsPeriod");
        tsPeriod->SetPageControl(Form->pgOption);
        auto* period = new kqxr::TGSpeedButton(Form);
        period->SetName("btnPeriod");
        period->SetParent(Form->Panel1);
        period->SetGroupIndex(1);
        // With a group index, a lone button would stay down once pressed; this lets a second click
        // release it.
        period->SetAllowAllUp(true);
        period->OnClick = vcl::MakeEvent<&TCheckForm::OwnClick>(Form);
        return period;
    }
    std::vector<std::string> Texts() const { return Dialogs.Texts(); }

    TInstallation Install;
    TDialogRecorder Dialogs;
    TCalls Calls;
    TCheckForm* Form = nullptr;
    vcl::TMaskEdit* edDate = nullptr;
    vcl::TMaskEdit* edDate2 = nullptr;
    vcl::TEdit* edCode = nullptr;
    vcl::TEdit* edName = nullptr;
    kqxr::TSelectPanel* spDate = nullptr;
    kqxr::TSelectPanel* spReq = nullptr;
    vcl::TTabSheet* tsPeriod = nullptr;
    vcl::TMethod OwnOkHandler;
};

} // namespace checks_test
