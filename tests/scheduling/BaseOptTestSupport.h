// Fixtures of the generation-option tests: a fake application server that
// answers the rights query and records every job handed to "Request", a
// test form whose job record is set by the test, and a started form
// against the fake shell host.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "scheduling/BaseOpt.h"
#include "scheduling/SchedulingClasses.h"
#include "framework/SocketConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace opt_test {

using vcl::Variant;

// How the fake server answers "Request".
struct TServerScript {
    std::string Answer = "00000007";
    bool RequestRaises = false;
    bool ErrorDescriptRaises = false;
    std::string ErrorDescript = "作业被拒绝";
    bool PowerRaises = false;
    // The rights item (the fourth) grants the first of the two lookups.
    std::string Rights = "N,N,N,NNNNNNYN";
};

// What the fake server was asked.
struct TServerLog {
    std::vector<Variant> Requests;
    std::vector<Variant> PowerQueries;
};

class TJobServer : public vcl::TDispatchObject {
public:
    TJobServer(const TServerScript& script, TServerLog& log) : TDispatchObject("Test.JobServer") {
        AddMethod("LoadTable", 1, [](Args&) { return Variant(""); });
        AddMethod("AS_GetRecords", 1, [](Args&) {
            return vcl::VarArrayOf({vcl::VarArrayOf({"NCONDITION", "CREATOR", "PROGRAMME",
                                                     "SCONDITION", "VCONDITION", "CREATE_DATE"}),
                                    vcl::VarArrayCreate({0, -1})});
        });
        AddMethod("GetPower", 1, [&script, &log](Args& a) {
            log.PowerQueries.push_back(a[0]);
            if (script.PowerRaises) throw vcl::Exception("rights table unreadable");
            return vcl::VarArrayOf({vcl::VarToStr(a[0][1]), script.Rights,
                                    vcl::VarToStr(a[0][2]), vcl::VarToStr(a[0][0]), "",
                                    vcl::VarArrayOf({0})});
        });
        AddMethod("Request", 1, [&script, &log](Args& a) {
            log.Requests.push_back(a[0]);
            if (script.RequestRaises) throw vcl::Exception("connection lost");
            return Variant(script.Answer);
        });
        AddProperty("ErrorDescript", [&script] {
            if (script.ErrorDescriptRaises) throw vcl::Exception("no server");
            return Variant(script.ErrorDescript);
        });
    }
};

// The job record the test form hands over: environment, texts, values,
// with narrow texts at every depth.
inline Variant SampleRecord() {
    Variant env = vcl::VarArrayCreate({1, 12});
    env[1] = "BASXR1";
    env[2] = 12;
    env[5] = "使用者";
    env[12] = "";
    Variant texts = vcl::VarArrayCreate({1, 2});
    texts[1] = vcl::VarArrayOf({"客户", "spCustomer"});
    texts[2] = vcl::VarArrayOf({"制表日期", "edPrintDate"});
    Variant values = vcl::VarArrayCreate({1, 2});
    values[1] = vcl::VarArrayOf({"\x04", "C001", "C999"});
    values[2] = "20240305";
    return vcl::VarArrayOf({env, texts, values});
}

// The form with the job record under the test's control.
class TOptForm : public kqxr::TfrmBaseOpt {
public:
    using TfrmBaseOpt::TfrmBaseOpt;

    bool CollectAnswer = true;
    int Collected = 0;
    Variant Record = SampleRecord();

    // With BaseCollect the record is assembled for real (this layer's
    // CollectResult and the framework's), with OwnConditions conditions of
    // the form's own before the print date: texts ["CaptionN", "edN"],
    // values "valueN". Set both before InitForm.
    bool BaseCollect = false;
    int OwnConditions = 0;
    // Values of the own conditions in place of "valueN" (a range panel's
    // [#4, from, to]), by position.
    std::vector<Variant> OwnValues;

    bool CollectResult() override {
        ++Collected;
        if (BaseCollect) return TfrmBaseOpt::CollectResult();
        if (CollectAnswer) FResult = Record;
        return CollectAnswer;
    }
    void InitProgramInfo() override {
        TfrmBaseOpt::InitProgramInfo();
        if (OwnConditions > 0) SetConditionCount(OwnConditions);
    }
    bool GetConditionTexts(Variant& Texts, int Count) override {
        if (!TfrmBaseOpt::GetConditionTexts(Texts, Count)) return false;
        for (int i = 1; i <= Count && i <= OwnConditions; ++i)
            Texts[i] = vcl::VarArrayOf({"Caption" + std::to_string(i), "ed" + std::to_string(i)});
        return true;
    }
    bool GetConditionValues(Variant& Values, int Count) override {
        if (!TfrmBaseOpt::GetConditionValues(Values, Count)) return false;
        for (int i = 1; i <= Count && i <= OwnConditions; ++i)
            Values[i] = i <= int(OwnValues.size()) ? OwnValues[i - 1] : Variant("value" + std::to_string(i));
        return true;
    }
};

class OptFixture : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterSchedulingClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [this] { return std::make_shared<TJobServer>(Script, Log); });
    }
    void TearDown() override {
        if (Form != nullptr && !Destroyed) delete Form;
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        vcl::ClearMessageQueue();
    }
    // Makes the form as the controller does; date style 1 with "/".
    TOptForm* Make() {
        framework_test::THostOptions host;
        host.SysOptions["Sys001"] = "1";
        host.SysOptions["Sys002"] = "/";
        Destroyed = false;
        Form = vcl::CreateForm<TOptForm>(nullptr);
        Watch = std::make_unique<framework_test::TDestroyWatch>(Form, Destroyed);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<framework_test::THost>(Calls, host));
        return Form;
    }
    TOptForm* Start() {
        Make();
        EXPECT_TRUE(Form->InitForm(framework_test::StandardParams()));
        return Form;
    }
    void Process() { vcl::Application->ProcessMessages(); }

    framework_test::TInstallation Install;
    framework_test::TDialogRecorder Dialogs;
    framework_test::TCalls Calls;
    TServerScript Script;
    TServerLog Log;
    TOptForm* Form = nullptr;
    bool Destroyed = false;
    std::unique_ptr<framework_test::TDestroyWatch> Watch;
};

} // namespace opt_test
