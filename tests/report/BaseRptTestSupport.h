// Fixtures of the report options tests: a shell whose validation service
// knows print settings ("CMSMT") and footer and sign-off codes ("CMSMS"),
// an application server that answers the rights query, and a report form
// whose lookups answer from the test.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "report/BaseRpt.h"
#include "report/ReportClasses.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace report_test {

using framework_test::TDialogRecorder;
using framework_test::TInstallation;
using vcl::Variant;

// Records of the validation service by "TABLE|key0[|key1]"; the program
// master knows BASXR1.
struct TShellData {
    std::map<std::string, std::vector<Variant>> Records{
        {"ADMMB|BASXR1", {"测试报表", "R", "", "", "N", "", "", "Test report"}}};
    std::map<std::string, std::string> SysOptions{{"VKR002", "测试公司"}, {"Sys001", "1"},
                                                  {"Sys002", "/"}};
    // Every check asked, as "TABLE|kind|key0[|key1]".
    std::vector<std::string> Checks;
};

inline std::string KeyText(const Variant& keys) {
    if (!vcl::VarIsArray(keys)) return vcl::VarToStr(keys);
    std::string text;
    for (int i = vcl::VarArrayLowBound(keys, 1); i <= vcl::VarArrayHighBound(keys, 1); ++i)
        text += (text.empty() ? "" : "|") + vcl::VarToStr(keys[i]);
    return text;
}

class TPrintValidator : public vcl::TDispatchObject {
public:
    explicit TPrintValidator(TShellData& data) : TDispatchObject("Test.Validator"), FData(data) {
        AddProperty("ProductID", [] { return Variant(); }, [](const Variant&) {});
        AddProperty("BaseLimited", [] { return Variant(); }, [](const Variant&) {});
        auto check = [this](Args& a) {
            std::string table = vcl::VarToStr(a[0]);
            std::string keys = KeyText(a[3]);
            FData.Checks.push_back(table + "|" + vcl::VarToStr(a[1]) + "|" + keys);
            auto found = FData.Records.find(table + "|" + keys);
            if (found == FData.Records.end()) return Variant(false);
            a[4] = vcl::VarArrayOf(found->second);
            return Variant(true);
        };
        AddMethod("CheckValue", 5, check);
        AddMethod("QueryData", 5, check);
    }

private:
    TShellData& FData;
};

class TReportHost : public vcl::TDispatchObject {
public:
    explicit TReportHost(TShellData& data) : TDispatchObject("Test.Host") {
        AddProperty("VersionType", [] { return Variant(5); });
        AddProperty("ProductID", [] { return Variant(7); });
        Variant counter(std::make_shared<framework_test::TCounter>(data.SysOptions));
        Variant validator(std::make_shared<TPrintValidator>(data));
        AddProperty("Com_Counter", [counter] { return counter; });
        AddProperty("Com_Validator", [validator] { return validator; });
        AddMethod("GetMessage", 2, [](Args& a) {
            return Variant(vcl::VarToStr(a[0]) + vcl::VarToStr(a[1]) + "%s");
        });
        AddMethod("CallHelp", 1, [](Args&) { return Variant(); });
    }
};

// Rights with every lookup allowed and no data-access limits; no schemes.
class TReportAppServer : public vcl::TDispatchObject {
public:
    TReportAppServer() : TDispatchObject("Test.AppServer") {
        AddMethod("LoadTable", 1, [](Args&) { return Variant(""); });
        AddMethod("AS_GetRecords", 1, [](Args&) {
            return vcl::VarArrayOf({vcl::VarArrayOf({"NCONDITION", "CREATOR", "PROGRAMME",
                                                     "SCONDITION", "VCONDITION", "CREATE_DATE"}),
                                    vcl::VarArrayCreate({0, -1})});
        });
        AddMethod("GetPower", 1, [](Args&) {
            return vcl::VarArrayOf({"", "1,2,3,YYYYYYYY", "", "", "", vcl::VarArrayOf({0})});
        });
    }
};

// One lookup as the form asked for it.
struct TLookupCall {
    std::string Table, Kind, Keys, Extra;
    bool Multi;
};

// The report form with its lookups answered by the test, and this layer's
// condition items reachable on their own.
class TTestReportForm : public kqxr::TfrmBaseRpt {
public:
    using TfrmBaseRpt::TfrmBaseRpt;
    using TfrmBaseRpt::PutReportTexts;
    using TfrmBaseRpt::PutReportValues;
    using TfrmBaseRpt::AppendGroupSchemeFields;

    // A program kind other than the report's own ("F": form printing).
    std::string Kind;
    void InitProgramInfo() override {
        TfrmBaseRpt::InitProgramInfo();
        if (!Kind.empty()) FProgramKind = Kind;
    }

    Variant LookupAnswer;
    std::vector<TLookupCall> Lookups;
    void QueryLookup(const std::string& TableCode, const std::string& QueryKind, const Variant& Keys,
                     const std::string& Extra, bool Multi, Variant& Data) override {
        Lookups.push_back({TableCode, QueryKind, KeyText(Keys), Extra, Multi});
        Data = LookupAnswer;
    }
};

// A started report form for program BASXR1 against the fake shell.
class ReportFormTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterReportClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [] { return std::make_shared<TReportAppServer>(); });
    }
    void TearDown() override {
        delete Form;
        Form = nullptr;
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        vcl::ClearMessageQueue();
    }
    // Creates the form and runs its start-up with the shell's data as the
    // test has set it.
    TTestReportForm* Start(const std::string& kind = "") {
        Form = vcl::CreateForm<TTestReportForm>(nullptr);
        Form->Kind = kind;
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<TReportHost>(Shell));
        Started = Form->InitForm(framework_test::StandardParams());
        return Form;
    }
    // An environment, text or value array as the result assembly makes it.
    static Variant Items(int count) { return vcl::VarArrayCreate({1, count}); }

    // The installation (user interface code page 936) lives as long as the
    // test; a test may replace it before Start.
    std::unique_ptr<TInstallation> Install = std::make_unique<TInstallation>();
    TDialogRecorder Dialogs;
    TShellData Shell;
    TTestReportForm* Form = nullptr;
    bool Started = false;
};

} // namespace report_test
