// Fakes of the shell's lookup, validation and system-information services
// that keep what the form sent, and a condition form that counts the
// calls the lookups end in.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "platform/classes/StringList.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lookups_test {

using vcl::Variant;

// "Com_F2Window": F2GetData, ShowInputDay and GetPhrase answer what was
// queued (Empty / "" when nothing is) and keep each request.
class TFakeLookup : public vcl::TDispatchObject {
public:
    TFakeLookup() : TDispatchObject("Test.F2Window") {
        AddMethod("F2GetData", 1, [this](Args& a) {
            Requests.push_back(a[0]);
            return Next(Answers);
        });
        AddMethod("ShowInputDay", 1, [this](Args& a) {
            DateRequests.push_back(a[0]);
            return Next(DateAnswers);
        });
        AddMethod("GetPhrase", 3, [this](Args& a) {
            PhraseRequests.push_back(a);
            return Next(PhraseAnswers);
        });
    }
    std::deque<Variant> Answers, DateAnswers, PhraseAnswers;
    std::vector<Variant> Requests, DateRequests;
    std::vector<std::vector<Variant>> PhraseRequests;

private:
    static Variant Next(std::deque<Variant>& queue) {
        if (queue.empty()) return Variant();
        Variant v = queue.front();
        queue.pop_front();
        return v;
    }
};

// "Com_Validator": CheckValue answers the record of the first key,
// QueryData every record whose code begins with it; Members names what
// was called, in order.
class TFakeValidator : public vcl::TDispatchObject {
public:
    explicit TFakeValidator(std::map<std::string, Variant> records)
        : TDispatchObject("Test.Validator"), FRecords(std::move(records)) {
        AddProperty("ProductID", [] { return Variant(); }, [](const Variant&) {});
        AddProperty("BaseLimited", [] { return Variant(); }, [](const Variant&) {});
        AddMethod("CheckValue", 5, [this](Args& a) {
            Members.push_back("CheckValue");
            auto found = FRecords.find(vcl::VarToStr(a[3][0]));
            if (found == FRecords.end()) return Variant(false);
            a[4] = found->second;
            return Variant(true);
        });
        AddMethod("QueryData", 5, [this](Args& a) {
            Members.push_back("QueryData");
            std::vector<Variant> rows;
            const std::string prefix = vcl::VarToStr(a[3][0]);
            for (const auto& [code, record] : FRecords)
                if (code.compare(0, prefix.size(), prefix) == 0) rows.push_back(record);
            if (rows.empty()) return Variant(false);
            a[4] = vcl::VarArrayOf(rows);
            return Variant(true);
        });
    }
    std::vector<std::string> Members;

private:
    std::map<std::string, Variant> FRecords;
};

// "Com_Counter": GetCounter keeps its three arguments and answers Value.
class TFakeCounter : public vcl::TDispatchObject {
public:
    TFakeCounter() : TDispatchObject("Test.Counter") {
        AddMethod("GetCounter", 3, [this](Args& a) {
            Calls.push_back(a);
            return Value;
        });
    }
    Variant Value = 41;
    std::vector<std::vector<Variant>> Calls;
};

// The message catalogue: "<type><number>", with "%s" after it for every
// type but "I" (the texts other messages are built from).
class TCatalogueHost : public vcl::TDispatchObject {
public:
    TCatalogueHost() : TDispatchObject("Test.Host") {
        AddMethod("GetMessage", 2, [](Args& a) {
            std::string type = vcl::VarToStr(a[0]);
            return Variant(type + vcl::VarToStr(a[1]) + (type == "I" ? "" : "%s"));
        });
    }
};

// Counts JobSettingsApplied and hands selection-panel children to
// LookupIntoPanel on F2, as a report form does.
class TLookupForm : public kqxr::TfrmBaseGene {
public:
    using TfrmBaseGene::TfrmBaseGene;
    int JobSettingsCalls = 0;
    void JobSettingsApplied() override { ++JobSettingsCalls; }
    void F2KeyPressed(vcl::Word Key, vcl::TControl* Control) override {
        TfrmBaseGene::F2KeyPressed(Key, Control);
        if (auto* control = dynamic_cast<vcl::TWinControl*>(Control))
            LookupIntoPanel(control, "COPMA", false, control->Text(), Variant(""), "01");
    }
};

} // namespace lookups_test
