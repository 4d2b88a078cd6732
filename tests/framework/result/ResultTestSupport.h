// The result tests' condition form: a few conditions of its own whose texts
// and values the test sets, and records of what the run parameters set off
// (OK pressed, an execution mode, positional values). The host's catalogue
// spells out the three arguments of the size and blank-item warnings.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "controls/DBLabel.h"
#include "framework/BaseGene.h"
#include "framework/SocketConnection.h"
#include "platform/stdctrls/MaskEdit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace result_test {

using vcl::Variant;

// The shell's host object with a catalogue of "<type><number>%s", except
// the warnings W;000002 / W;000003 whose texts show all three arguments.
class TResultHost : public framework_test::THost {
public:
    TResultHost(framework_test::TCalls& calls, framework_test::THostOptions options)
        : THost(calls, WithoutCatalogue(options)) {
        AddMethod("GetMessage", 2, [](Args& a) {
            const std::string type = vcl::VarToStr(a[0]), number = vcl::VarToStr(a[1]);
            if (type == "W" && (number == "000002" || number == "000003"))
                return Variant(type + number + "[%s|%s|%s]");
            return Variant(type + number + "%s");
        });
    }

private:
    static framework_test::THostOptions WithoutCatalogue(framework_test::THostOptions options) {
        options.Catalogue = false;
        return options;
    }
};

// A form with OwnCount conditions of its own (items 1..OwnCount before the
// print date). Texts[i] / Values[i] are put unless Unfilled names i.
class TResultForm : public kqxr::TfrmBaseGene {
public:
    using TfrmBaseGene::TfrmBaseGene;

    int OwnCount = 2;
    int Unfilled = 0;           // an own text/value item left Unassigned
    bool LeaveTextUnfilled = false;
    bool LeaveValueUnfilled = false;
    int ExtraEnvItems = 0;      // environment items above 9 the form fills
    int EnvUnfilled = 0;        // an environment item left Unassigned
    Variant ReplaceTexts;       // when set, GetConditionTexts hands this back
    bool SetConditionValuesAnswer = true;

    std::vector<std::string> Events;          // "ok", "mode:N", "values"
    std::vector<Variant> PositionalValues;

    void InitProgramInfo() override {
        TfrmBaseGene::InitProgramInfo();
        SetConditionCount(OwnCount);
    }
    bool GetConditionTexts(Variant& Texts, int Count) override {
        if (!TfrmBaseGene::GetConditionTexts(Texts, Count)) return false;
        for (int i = 1; i <= Count; ++i)
            if (!(LeaveTextUnfilled && i == Unfilled))
                Texts[i] = vcl::VarArrayOf({"Caption" + std::to_string(i), "ed" + std::to_string(i)});
        if (!vcl::VarIsEmpty(ReplaceTexts)) Texts = ReplaceTexts;
        return true;
    }
    bool GetConditionValues(Variant& Values, int Count) override {
        if (!TfrmBaseGene::GetConditionValues(Values, Count)) return false;
        for (int i = 1; i <= Count; ++i)
            if (!(LeaveValueUnfilled && i == Unfilled)) Values[i] = "value" + std::to_string(i);
        return true;
    }
    bool GetEnvironment(Variant& Env) override {
        TfrmBaseGene::GetEnvironment(Env);
        for (int i = 10; i < 10 + ExtraEnvItems; ++i)
            if (i != EnvUnfilled) Env[i] = "env" + std::to_string(i);
        if (EnvUnfilled > 0 && EnvUnfilled <= 9) Env[EnvUnfilled] = Variant();
        return true;
    }
    bool SetConditionValues(const Variant& Values) override {
        Events.push_back("values");
        PositionalValues.push_back(Values);
        return SetConditionValuesAnswer;
    }
    bool ExecuteMode(int Mode) override {
        Events.push_back("mode:" + std::to_string(Mode));
        return TfrmBaseGene::ExecuteMode(Mode);
    }
    void btnOkClick(vcl::TObject* Sender) override {
        Events.push_back("ok");
        TfrmBaseGene::btnOkClick(Sender);
    }
};

// A started form against the fake host and server: date style and
// separator from the system options.
class ResultFixture : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID, [this] {
            return std::make_shared<framework_test::TAppServer>(
                Calls, std::vector<std::vector<std::string>>{});
        });
    }
    void TearDown() override {
        delete Form;
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        vcl::ClearMessageQueue();
    }
    // Makes and starts the form; Prepare runs before InitForm.
    template <class TPrepare> TResultForm* Start(const std::string& style, const std::string& sep,
                                                 TPrepare prepare) {
        framework_test::THostOptions host;
        host.SysOptions["Sys001"] = style;
        host.SysOptions["Sys002"] = sep;
        Form = vcl::CreateForm<TResultForm>(nullptr);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<TResultHost>(Calls, host));
        Form->MainMidas->SetServerName(framework_test::AppServerProgID);
        prepare(*Form);
        EXPECT_TRUE(Form->InitForm(vcl::VarArrayOf({"U01", "C01", "DB1", 0, 0})));
        return Form;
    }
    TResultForm* Start(const std::string& style = "1", const std::string& sep = "/") {
        return Start(style, sep, [](TResultForm&) {});
    }
    std::vector<std::string> Texts() const { return Dialogs.Texts(); }

    framework_test::TInstallation Install;
    framework_test::TDialogRecorder Dialogs;
    framework_test::TCalls Calls;
    TResultForm* Form = nullptr;
};

} // namespace result_test
