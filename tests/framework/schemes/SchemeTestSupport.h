// Fixtures of the scheme tests: a condition form with one control of each
// kind a scheme stores, started against the real application server
// library (found through the registry stand-in, over a scratch company
// database), and a dialog responder whose answer the test chooses.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "controls/SelectPnl.h"
#include "framework/SocketConnection.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/TabSheet.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scheme_test {

using vcl::Variant;

inline const std::string ServerLibrary = std::string(KQXR_BUILD_DIR) + "/bin/KqxrAppServer.so";

// The form with its hooks recorded as "Before:name=value" / "After:..." /
// "Loaded".
class TSchemeForm : public kqxr::TfrmBaseGene {
public:
    using TfrmBaseGene::TfrmBaseGene;

    std::vector<std::string> Hooks;
    bool LoadedAnswer = true;

    void BeforeApplyValue(vcl::TComponent* Component, const std::string& Value) override {
        TfrmBaseGene::BeforeApplyValue(Component, Value);
        Hooks.push_back("Before:" + Component->Name() + "=" + Value);
    }
    void AfterApplyValue(vcl::TComponent* Component, const std::string& Value) override {
        TfrmBaseGene::AfterApplyValue(Component, Value);
        Hooks.push_back("After:" + Component->Name() + "=" + Value);
    }
    bool AfterConditionLoaded() override {
        Hooks.push_back("Loaded");
        return TfrmBaseGene::AfterConditionLoaded() && LoadedAnswer;
    }

    // The controls, made on the first page.
    vcl::TEdit* edA = nullptr;
    vcl::TComboBox* cbB = nullptr;
    vcl::TCheckBox* chkC = nullptr;
    vcl::TRadioGroup* rgD = nullptr;
    vcl::TMemo* meE = nullptr;
    vcl::TMaskEdit* edDay = nullptr;
    kqxr::TSelectPanel* spX = nullptr;    // range
    kqxr::TSelectPanel* spL = nullptr;    // list
    kqxr::TSelectPanel* spU = nullptr;    // user choice
    kqxr::TSelectPanel* spDate = nullptr; // a date range

    template <class T> T* Add(const std::string& name) {
        auto* control = new T(this);
        control->SetName(name);
        control->SetParent(tsOption1);
        return control;
    }
    void AddControls() {
        edA = Add<vcl::TEdit>("edA");
        cbB = Add<vcl::TComboBox>("cbB");
        for (const char* item : {"一", "二", "三"}) cbB->Items()->Add(item);
        chkC = Add<vcl::TCheckBox>("chkC");
        rgD = Add<vcl::TRadioGroup>("rgD");
        for (const char* item : {"甲", "乙"}) rgD->Items()->Add(item);
        meE = Add<vcl::TMemo>("meE");
        edDay = Add<vcl::TMaskEdit>("edDay");
        spX = Add<kqxr::TSelectPanel>("spX");
        spL = Add<kqxr::TSelectPanel>("spL");
        spL->SetStyle(kqxr::sp_Discrete);
        spU = Add<kqxr::TSelectPanel>("spU");
        spU->SetStyle(kqxr::sp_UserChoice);
        spDate = Add<kqxr::TSelectPanel>("spDate");
    }
};

// The captions of the panel's rows, each with its sub-items after "|".
inline std::vector<std::string> Rows(kqxr::TSelectPanel* panel) {
    std::vector<std::string> rows;
    vcl::TListItems* items = panel->ListView()->Items();
    for (int i = 0; i < items->Count(); ++i) {
        std::string row = items->Item(i)->Caption();
        vcl::TStrings* subs = items->Item(i)->SubItems();
        for (int k = 0; k < subs->Count(); ++k) row += "|" + subs->Strings(k);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> Captions(vcl::TListView* list) {
    std::vector<std::string> captions;
    for (int i = 0; i < list->Items()->Count(); ++i) captions.push_back(list->Items()->Item(i)->Caption());
    return captions;
}

// Answers every dialog with Answer (a button name, else the first of OK,
// Yes, Cancel there is) and keeps its text and caption.
class TAnswering {
public:
    std::string Answer = "OK";
    std::vector<framework_test::TDialog> Dialogs;
    TAnswering()
        : FScope([this](vcl::TCustomForm& form) {
              framework_test::TDialog d;
              d.Caption = form.Caption();
              if (auto* message = dynamic_cast<vcl::TControl*>(form.FindComponent("Message")))
                  d.Text = message->Caption();
              Dialogs.push_back(d);
              if (vcl::PressButton(form, Answer)) return;
              for (const char* name : {"OK", "Yes", "Cancel"})
                  if (vcl::PressButton(form, name)) return;
              form.SetModalResult(vcl::mrCancel);
          }) {}
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& d : Dialogs) texts.push_back(d.Text);
        return texts;
    }

private:
    vcl::TModalResponderScope FScope;
};

// A started form with its controls, against the application server library
// over the scratch database Install.Root() + "company.sqlite". Date style 1
// with "/".
class SchemeFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(ServerLibrary)) << ServerLibrary;
        kqxr::RegisterFrameworkClasses();
        kqxr::RegisterSelectPanelClasses();
        vcl::ClearMessageQueue();
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        Database = Install.Root() + "company.sqlite";
        std::ofstream registry(Install.Root() + "registry.ini", std::ios::app);
        registry << "[HKEY_CLASSES_ROOT\\" << framework_test::AppServerProgID << "]\n"
                 << "Library=" << ServerLibrary << "\nFactory=CreateReportCounter\n"
                 << "Database=" << Database << "\n";
    }
    void TearDown() override {
        delete Form;
        vcl::ClearMessageQueue();
    }
    // Created, started and shown (the scheme list loaded).
    TSchemeForm* Start(const std::string& dateStyle = "1", const std::string& separator = "/") {
        framework_test::THostOptions host;
        host.SysOptions["Sys001"] = dateStyle;
        host.SysOptions["Sys002"] = separator;
        Form = vcl::CreateForm<TSchemeForm>(nullptr);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<framework_test::THost>(Calls, host));
        Form->MainMidas->SetServerName(framework_test::AppServerProgID);
        Form->AddControls();
        EXPECT_TRUE(Form->InitForm(framework_test::StandardParams())) << Form->FMessageSpecs;
        Form->AddDateFields("edDay,spDate");
        Form->Show();
        return Form;
    }
    // A second object of the server over the same database, as another
    // client would hold it.
    Variant OtherServer() { return vcl::CreateOleObject(framework_test::AppServerProgID); }
    vcl::TListItem* Item(const std::string& caption) {
        vcl::TListItems* items = Form->lstCondition->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Caption() == caption) return items->Item(i);
        return nullptr;
    }
    void Select(const std::string& caption) {
        vcl::TListItem* item = Item(caption);
        ASSERT_NE(item, nullptr) << caption;
        Form->lstCondition->SetSelected(item);
    }

    framework_test::TInstallation Install;
    framework_test::TCalls Calls;
    TAnswering Dialogs;
    std::string Database;
    TSchemeForm* Form = nullptr;
};

} // namespace scheme_test
