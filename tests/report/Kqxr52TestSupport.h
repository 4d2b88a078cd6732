// Fixtures of the receivable form's tests: a shell host whose validator
// knows the program and a few currencies, an application server that grants
// no rights and accepts every job, and a test form that answers lookups
// from a queue and records what it was asked.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/SelectPnl.h"
#include "controls/VkrEdit.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "report/KQXR52CF.h"
#include "report/ReportClasses.h"

#include <deque>
#include <set>

namespace kqxr52_test {

using framework_test::TDialogRecorder;
using framework_test::TInstallation;
using vcl::Variant;

// What the fakes were asked.
struct TCalls {
    std::vector<std::string> Checks; // "table|kind|key0" of CheckValue and QueryData
    std::vector<std::string> Jobs;   // Request answers given
};

// Currencies the validator knows.
inline const std::set<std::string> KnownCurrencies{"RMB", "USD"};

// The validation service: the program master knows KQXR52, the currency
// master knows KnownCurrencies; every other check finds nothing.
class TValidator : public vcl::TDispatchObject {
public:
    explicit TValidator(TCalls& calls) : TDispatchObject("Test.Validator"), FCalls(calls) {
        AddProperty("ProductID", [] { return Variant(); }, [](const Variant&) {});
        AddProperty("BaseLimited", [] { return Variant(); }, [](const Variant&) {});
        auto check = [this](Args& a) {
            const std::string table = vcl::VarToStr(a[0]);
            const std::string key = vcl::VarIsArray(a[3]) ? vcl::VarToStr(a[3][0]) : vcl::VarToStr(a[3]);
            FCalls.Checks.push_back(table + "|" + vcl::VarToStr(a[1]) + "|" + key);
            if (table == "ADMMB" && key == "KQXR52") {
                a[4] = vcl::VarArrayOf({"应收账款报表", "R", "", "", "Y", "", "", "Receivables"});
                return Variant(true);
            }
            if (table == "CMSMF" && KnownCurrencies.count(key) != 0) {
                a[4] = vcl::VarArrayOf({Variant(key), "currency"});
                return Variant(true);
            }
            return Variant(false);
        };
        AddMethod("CheckValue", 5, check);
        AddMethod("QueryData", 5, check);
    }

private:
    TCalls& FCalls;
};

// The lookup service: only its date picker is used (the form's QueryLookup
// is answered by the test form); it always picks PickedDate.
inline const char* const PickedDate = "20040115";
class TLookupService : public vcl::TDispatchObject {
public:
    TLookupService() : TDispatchObject("Test.F2Window") {
        AddMethod("ShowInputDay", 1, [](Args&) { return Variant(PickedDate); });
        AddMethod("F2GetData", 1, [](Args&) { return Variant(); });
    }
};

// The shell's host object: system options (default currency "RMB"), the
// validator, the lookup service, the catalogue ("<type><number>%s").
class THost : public vcl::TDispatchObject {
public:
    THost(TCalls& calls, std::map<std::string, std::string> options) : TDispatchObject("Test.Host") {
        Variant lookup(std::make_shared<TLookupService>());
        AddProperty("Com_F2Window", [lookup] { return lookup; });
        AddProperty("VersionType", [] { return Variant(5); });
        AddProperty("ProductID", [] { return Variant(7); });
        Variant counter(std::make_shared<framework_test::TCounter>(std::move(options)));
        Variant validator(std::make_shared<TValidator>(calls));
        AddProperty("Com_Counter", [counter] { return counter; });
        AddProperty("Com_Validator", [validator] { return validator; });
        AddMethod("GetMessage", 2, [](Args& a) {
            return Variant(vcl::VarToStr(a[0]) + vcl::VarToStr(a[1]) + "%s");
        });
        AddMethod("CallHelp", 1, [](Args&) { return Variant(); });
    }
};

inline std::map<std::string, std::string> DefaultOptions() {
    return {{"VKR002", "测试公司"}, {"Sys001", "1"}, {"Sys002", "/"}, {"Sys003", "RMB"}};
}

// The application server: no rights, no schemes, every job accepted.
class TAppServer : public vcl::TDispatchObject {
public:
    explicit TAppServer(TCalls& calls) : TDispatchObject("Test.AppServer") {
        AddMethod("LoadTable", 1, [](Args&) { return Variant(""); });
        AddMethod("GetPower", 1, [](Args&) {
            return vcl::VarArrayOf({"", "N,N,N,NNNNNNNN", "", "", "", vcl::VarArrayOf({0})});
        });
        AddMethod("AS_GetRecords", 1, [](Args&) {
            return vcl::VarArrayOf({vcl::VarArrayOf({"NCONDITION", "CREATOR", "PROGRAMME",
                                                     "SCONDITION", "VCONDITION", "CREATE_DATE"}),
                                    vcl::VarArrayCreate({0, -1})});
        });
        AddMethod("Request", 1, [&calls](Args&) {
            calls.Jobs.push_back("00000001");
            return Variant("00000001");
        });
        AddProperty("ErrorDescript", [] { return Variant(""); });
    }
};

// One lookup the form asked for.
struct TLookup {
    std::string Table, Kind, Extra;
    Variant Keys;
    bool Multi = false;
};

// The receivable form with its lookups answered from a queue (Empty when
// the queue is empty) and recorded.
class TTestForm : public kqxr::TfrmKQXR52 {
    VCL_CLASS(TTestForm, kqxr::TfrmKQXR52)

public:
    explicit TTestForm(vcl::TComponent* owner) : TfrmKQXR52(owner) {}

    std::deque<Variant> Answers;
    std::vector<TLookup> Lookups;

    void QueryLookup(const std::string& TableCode, const std::string& QueryKind, const Variant& Keys,
                     const std::string& Extra, bool Multi, Variant& Data) override {
        Lookups.push_back({TableCode, QueryKind, Extra, Keys, Multi});
        if (Answers.empty()) {
            Data = vcl::Unassigned();
            return;
        }
        Data = Answers.front();
        Answers.pop_front();
    }
};

inline const vcl::TClassInfo& TTestForm::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TTestForm>("TKqxr52TestForm").Build();
    return info;
}

// A started form: scratch installation, host, application server, InitForm
// with the standard parameters against the module KQXR52C.so.
class TStartedForm : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterReportClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [this] { return std::make_shared<TAppServer>(Calls); });
    }
    void TearDown() override {
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        delete Form;
        vcl::ClearMessageQueue();
    }
    TTestForm* Start(std::map<std::string, std::string> options = DefaultOptions()) {
        Form = vcl::CreateForm<TTestForm>(nullptr);
        Form->SetModulePath("/opt/vkr/KQXR52C.so");
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, std::move(options)));
        Started = Form->InitForm(framework_test::StandardParams());
        return Form;
    }

    TInstallation Install;
    TCalls Calls;
    TTestForm* Form = nullptr;
    bool Started = false;
};

// The rows of a list-view value [#5, [caption, subs...], ...] as texts.
inline std::vector<std::vector<std::string>> ListRows(const Variant& value) {
    std::vector<std::vector<std::string>> rows;
    for (int i = vcl::VarArrayLowBound(value, 1) + 1; i <= vcl::VarArrayHighBound(value, 1); ++i) {
        std::vector<std::string> row;
        const Variant& r = value[i];
        for (int j = vcl::VarArrayLowBound(r, 1); j <= vcl::VarArrayHighBound(r, 1); ++j)
            row.push_back(vcl::VarToStr(r[j]));
        rows.push_back(row);
    }
    return rows;
}

// All elements of a 1-D array as texts.
inline std::vector<std::string> Texts(const Variant& value) {
    std::vector<std::string> texts;
    for (int i = vcl::VarArrayLowBound(value, 1); i <= vcl::VarArrayHighBound(value, 1); ++i)
        texts.push_back(vcl::VarToStr(value[i]));
    return texts;
}

} // namespace kqxr52_test
