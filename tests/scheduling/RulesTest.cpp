// The periodic page's moving date rules: the rule list built from the
// report's date fields, the editor's enabling, the rule text written back,
// the rule arithmetic and a periodic job's moved values and rule array.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "controls/VkRadioButton.h"

using namespace opt_test;

namespace {

using kqxr::TDateRuleEditor;
using kqxr::TfrmBaseOpt;
using kqxr::TSelectPanel;

std::string Rule(std::initializer_list<const char*> items) {
    std::string text;
    for (const char* item : items) text += (text.empty() ? "" : "\x03") + std::string(item);
    return text;
}

TEST(PeriodDateRules, MoveDateByRuleEdgeCases) {
    struct TCase {
        const char *Base, *N, *Unit, *Days, *Mode, *Moved;
    };
    // 2024-03-15 is a Friday.
    const TCase cases[] = {
        {"20240315", "1", "1", "0", "2", "20240430"},  // next month's last day
        {"20240315", "-1", "1", "0", "1", "20240201"}, // previous month's first day
        {"20240131", "1", "1", "0", "0", "20240229"},  // the day of month clamped
        {"20240315", "0", "0", "-1", "0", "20240314"}, // a day back
        {"20240315", "1", "0", "0", "1", "20240317"},  // Sunday of the following week
        {"20240315", "0", "0", "0", "2", "20240316"},  // Saturday of this week
        {"20240317", "0", "0", "0", "1", "20240317"},  // a Sunday is its week's first day
        {"202403", "-1", "0", "9", "2", "202402"},     // year and month: N months only
        {"202401", "-1", "1", "0", "1", "202312"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Base) + " " + c.N + " " + c.Unit + " " + c.Days + " " + c.Mode);
        EXPECT_EQ(TfrmBaseOpt::MoveDateByRule(c.Base, c.N, c.Unit, c.Days, c.Mode), c.Moved);
    }
}

// The test form's conditions: 1 "Caption1" names ed1 (an edit), 2
// "Caption2" names ed2 (a range panel, its value the range shape); edFree
// is a date field no condition names.
class TRuleForm : public TOptForm {
public:
    using TOptForm::TOptForm;
    bool GetConditionValues(Variant& Values, int Count) override {
        if (!TOptForm::GetConditionValues(Values, Count)) return false;
        Values[1] = DisplayToDate8(dynamic_cast<vcl::TMaskEdit*>(FindComponent("ed1"))->Text());
        auto* panel = dynamic_cast<TSelectPanel*>(FindComponent("ed2"));
        Values[2] = vcl::VarArrayOf({"\x04", DisplayToDate8(panel->BeginEdit()->Text()),
                                     DisplayToDate8(panel->EndEdit()->Text())});
        return true;
    }
};

class PeriodRules : public OptFixture {
protected:
    // A started form with the three date fields before the framework's.
    TRuleForm* StartWithDateFields(bool withFields = true) {
        framework_test::THostOptions host;
        host.SysOptions["Sys001"] = "1";
        host.SysOptions["Sys002"] = "/";
        Destroyed = false;
        Rules = vcl::CreateForm<TRuleForm>(nullptr);
        Form = Rules;
        Watch = std::make_unique<framework_test::TDestroyWatch>(Form, Destroyed);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<framework_test::THost>(Calls, host));
        Rules->BaseCollect = true;
        Rules->OwnConditions = 2;
        EXPECT_TRUE(Rules->InitForm(framework_test::StandardParams()));
        if (withFields) {
            vcl::TTabSheet* page = Rules->pgOption->Pages(0);
            auto* edit = new vcl::TMaskEdit(Rules);
            edit->SetName("ed1");
            edit->SetParent(page);
            edit->SetText("2024/03/15");
            auto* panel = new TSelectPanel(Rules);
            panel->SetName("ed2");
            panel->SetParent(page);
            panel->SetCaption("账期");
            panel->BeginEdit()->SetText("2024/01/01");
            panel->EndEdit()->SetText("2024/01/31");
            auto* free = new vcl::TMaskEdit(Rules);
            free->SetName("edFree");
            free->SetParent(page);
            Rules->AddDateFields("ed1,ed2,edFree");
        }
        return Rules;
    }
    vcl::TComboBox* Conditions() { return kqxr::NeedComponent<vcl::TComboBox>(Rules, "cbocondition"); }
    void Select(int index) {
        Conditions()->SetItemIndex(index);
        Rules->cboconditionChange(Conditions());
    }
    // Types into a spin edit as the user does: enter, text, exit.
    void Type(vcl::TSpinEdit* spin, const char* text) {
        Rules->seDay1Enter(spin);
        spin->SetText(text);
        Rules->seDay_B1Exit(spin);
    }
    void Choose(vcl::TComboBox* box, int index, void (TfrmBaseOpt::*handler)(vcl::TObject*)) {
        Rules->seDay1Enter(box);
        box->SetItemIndex(index);
        (Rules->*handler)(box);
    }
    TRuleForm* Rules = nullptr;
};

TEST_F(PeriodRules, TheFirstSwitchOnBuildsOneRuleForEachOwnDateField) {
    StartWithDateFields();
    Rules->btnPeriod->Click();
    ASSERT_NE(Rules->FPeriodDateRules, nullptr);
    EXPECT_EQ(Rules->FPeriodDateRules->Text(),
              Rule({"1", "ed1", "N", "0", "0", "0", "0", "D"}) + "\r\n" +
                  Rule({"0", "ed2", "N", "0", "0", "0", "0", "N", "0", "0", "0", "0", "D"}) + "\r\n");
    EXPECT_EQ(Conditions()->Items()->Text(), "Caption1\r\n账期\r\n");
    EXPECT_EQ(Conditions()->ItemIndex(), 0);
    EXPECT_TRUE(Rules->gbDynamicFields->Enabled());
    EXPECT_TRUE(Rules->PeriodRuleEditor().EditPanel->Visible());
    EXPECT_FALSE(Rules->PeriodRuleEditor().RangePanel->Visible());

    // A later switch-on keeps the list (and what was edited in it).
    Rules->FPeriodDateRules->SetStrings(0, Rule({"1", "ed1", "Y", "2", "1", "0", "3", "D"}));
    Rules->btnPeriod->Click();
    Rules->btnPeriod->Click();
    EXPECT_EQ(Rules->FPeriodDateRules->Count(), 2);
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(0), Rule({"1", "ed1", "Y", "2", "1", "0", "3", "D"}));
    EXPECT_EQ(Rules->PeriodRuleEditor().Single.N->Text(), "2");
}

TEST_F(PeriodRules, OnlyTheFrameworkDateFieldsGiveNoRules) {
    StartWithDateFields(false);
    Rules->btnPeriod->Click();
    EXPECT_EQ(Rules->FPeriodDateRules->Count(), 0);
    EXPECT_EQ(Conditions()->Items()->Count(), 0);
    EXPECT_FALSE(Rules->gbDynamicFields->Enabled());
}

TEST_F(PeriodRules, ShowingARuleEnablesItsItems) {
    StartWithDateFields();
    Rules->btnPeriod->Click();
    struct TCase {
        const char* Name;
        std::string Rule;
        bool Range;
        // N, unit, mode, days of the shown row (the end row for a range).
        bool N, Unit, Mode, Days;
    };
    const TCase cases[] = {
        {"off", Rule({"1", "ed1", "N", "1", "1", "0", "2", "D"}), false, false, false, false, false},
        {"on, add days", Rule({"1", "ed1", "Y", "1", "1", "0", "2", "D"}), false, true, true, true, true},
        {"on, first day", Rule({"1", "ed1", "Y", "1", "1", "1", "0", "D"}), false, true, true, true, false},
        {"on, year and month", Rule({"1", "ed1", "Y", "1", "1", "0", "0", "M"}), false, true, false, false, false},
        {"range, end on, last day",
         Rule({"0", "ed2", "N", "0", "0", "0", "0", "Y", "-1", "1", "2", "0", "D"}), true, true, true, true, false},
        {"range, end off", Rule({"0", "ed2", "Y", "0", "0", "0", "0", "N", "0", "0", "0", "0", "D"}), true, false,
         false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int index = c.Range ? 1 : 0;
        Rules->FPeriodDateRules->SetStrings(index, c.Rule);
        Select(index);
        const TDateRuleEditor editor = Rules->PeriodRuleEditor();
        EXPECT_EQ(editor.RangePanel->Visible(), c.Range);
        EXPECT_EQ(editor.EditPanel->Visible(), !c.Range);
        const kqxr::TDateRuleRow& row = c.Range ? editor.End : editor.Single;
        EXPECT_EQ(row.N->Enabled(), c.N);
        EXPECT_EQ(row.Unit->Enabled(), c.Unit);
        EXPECT_EQ(row.Mode->Enabled(), c.Mode);
        EXPECT_EQ(row.Days->Enabled(), c.Days);
        // Showing writes the rule back unchanged.
        EXPECT_EQ(Rules->FPeriodDateRules->Strings(index), c.Rule);
    }
    // The range's begin row follows its own switch.
    EXPECT_TRUE(Rules->PeriodRuleEditor().Begin.N->Enabled());
}

TEST_F(PeriodRules, EditingWritesTheRuleBack) {
    StartWithDateFields();
    Rules->btnPeriod->Click();
    TDateRuleEditor editor = Rules->PeriodRuleEditor();

    // Single date: on, 2 months on, first day.
    editor.Single.On->Click();
    Type(editor.Single.N, "2");
    Choose(editor.Single.Unit, 1, &TfrmBaseOpt::seDay1Change);
    Choose(editor.Single.Mode, 1, &TfrmBaseOpt::cboDay2Change);
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(0), Rule({"1", "ed1", "Y", "2", "1", "1", "0", "D"}));
    EXPECT_FALSE(editor.Single.Days->Enabled());

    // A spin edit left with no number shows (and stores) 0.
    Choose(editor.Single.Mode, 0, &TfrmBaseOpt::cboDay2Change);
    Type(editor.Single.Days, "-");
    EXPECT_EQ(editor.Single.Days->Text(), "0");
    Type(editor.Single.Days, "-3");
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(0), Rule({"1", "ed1", "Y", "2", "1", "0", "-3", "D"}));

    // Range: begin a month back, first day; end a month back, last day.
    Select(1);
    editor.Begin.On->Click();
    Type(editor.Begin.N, "-1");
    Choose(editor.Begin.Unit, 1, &TfrmBaseOpt::seDay_B1Change);
    Choose(editor.Begin.Mode, 1, &TfrmBaseOpt::cboDay_B2Change);
    editor.End.On->Click();
    Type(editor.End.N, "-1");
    Choose(editor.End.Unit, 1, &TfrmBaseOpt::seDay_B1Change);
    Choose(editor.End.Mode, 2, &TfrmBaseOpt::cboDay_E2Change);
    const std::string range = Rule({"0", "ed2", "Y", "-1", "1", "1", "0", "Y", "-1", "1", "2", "0", "D"});
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(1), range);

    // Switching entries loads without writing: both rules stay.
    Select(0);
    EXPECT_EQ(editor.Single.N->Text(), "2");
    EXPECT_EQ(editor.Single.Days->Text(), "-3");
    Select(1);
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(0), Rule({"1", "ed1", "Y", "2", "1", "0", "-3", "D"}));
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(1), range);
}

// A preset fills the selected field's rule (both rows of a range, the
// period's end for a single date) and the editor shows it; quarters count
// their months from the cycle's start date.
TEST_F(PeriodRules, APresetFillsTheSelectedRule) {
    StartWithDateFields();
    Rules->btnPeriod->Click();
    auto* presets = kqxr::NeedComponent<vcl::TComboBox>(Rules, "cboDatePreset");
    ASSERT_EQ(presets->Items()->Count(), kqxr::DatePresetCount);
    EXPECT_EQ(presets->Items()->Strings(kqxr::dpLastMonth), "上月");
    auto choose = [&](kqxr::TDatePreset preset) {
        presets->SetItemIndex(preset);
        Rules->cboDatePresetChange(presets);
    };
    Rules->meStartDate->SetText("2024/05/20"); // the second month of its quarter
    Select(1);
    choose(kqxr::dpLastQuarter);
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(1),
              Rule({"0", "ed2", "Y", "-4", "1", "1", "0", "Y", "-2", "1", "2", "0", "D"}));
    const TDateRuleEditor editor = Rules->PeriodRuleEditor();
    EXPECT_TRUE(editor.End.On->Checked());
    EXPECT_EQ(editor.Begin.N->Text(), "-4");
    EXPECT_EQ(editor.End.Mode->ItemIndex(), 2);
    EXPECT_EQ(presets->ItemIndex(), -1); // ready for the next choice

    Select(0);
    choose(kqxr::dpYesterday);
    EXPECT_EQ(Rules->FPeriodDateRules->Strings(0), Rule({"1", "ed1", "Y", "0", "0", "0", "-1", "D"}));
    EXPECT_EQ(editor.Single.Days->Text(), "-1");

    // A year-and-month rule keeps its items; a job's condition index stays.
    const std::string yearMonth = Rule({"1", "ed1", "Y", "1", "1", "0", "0", "M"});
    EXPECT_EQ(TDateRuleEditor::WithPreset(yearMonth, kqxr::DatePresetRule(kqxr::dpLastMonth, "20240520")),
              yearMonth);
    EXPECT_EQ(TDateRuleEditor::WithPreset(Rule({"1", "ed1", "N", "0", "0", "0", "0", "D", "3"}),
                                          kqxr::DatePresetRule(kqxr::dpLastMonth, "20240520")),
              Rule({"1", "ed1", "Y", "-1", "1", "2", "0", "D", "3"}));
}

TEST_F(PeriodRules, APeriodicJobSendsTheMovedDatesAndItsRules) {
    StartWithDateFields();
    Rules->btnPeriod->Click();
    Rules->meStartDate->SetText("2024/04/01");
    const std::string single = Rule({"1", "ed1", "Y", "0", "0", "0", "0", "D"});
    const std::string range = Rule({"0", "ed2", "Y", "-1", "1", "1", "0", "Y", "-1", "1", "2", "0", "D"});
    Rules->FPeriodDateRules->SetStrings(0, single);
    Rules->FPeriodDateRules->SetStrings(1, range);
    // OK twice (staying after processing): one condition index each time.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(Rules->CollectResult());
        const Variant& job = Rules->FResult;
        EXPECT_EQ(job[4][0].AsInteger(), 2);
        EXPECT_EQ(vcl::VarToStr(job[4][1]), single + "\x03" "1");
        EXPECT_EQ(vcl::VarToStr(job[4][2]), range + "\x03" "2");
        // An all-zero rule that is on gives the first run day.
        EXPECT_EQ(vcl::VarToStr(job[2][1]), "20240401");
        EXPECT_EQ(vcl::VarToStr(job[2][2][1]), "20240301");
        EXPECT_EQ(vcl::VarToStr(job[2][2][2]), "20240331");
    }
    // Rules that are off leave the typed values.
    Rules->FPeriodDateRules->SetStrings(0, Rule({"1", "ed1", "N", "1", "1", "0", "0", "D"}));
    Rules->FPeriodDateRules->SetStrings(1, Rule({"0", "ed2", "N", "0", "0", "0", "0", "N", "0", "0", "0", "0", "D"}));
    ASSERT_TRUE(Rules->CollectResult());
    EXPECT_EQ(vcl::VarToStr(Rules->FResult[2][1]), "20240315");
    EXPECT_EQ(vcl::VarToStr(Rules->FResult[2][2][1]), "20240101");
    EXPECT_EQ(vcl::VarToStr(Rules->FResult[2][2][2]), "20240131");
}

TEST_F(PeriodRules, AnHourlyJobHasNoRunDayForItsRules) {
    StartWithDateFields();
    Rules->btnPeriod->Click();
    Rules->rbEveryHour->SetChecked(true);
    Rules->rbEveryHourClick(Rules->rbEveryHour);
    Rules->FPeriodDateRules->SetStrings(0, Rule({"1", "ed1", "Y", "-1", "1", "1", "0", "D"}));
    Rules->FPeriodDateRules->SetStrings(1, Rule({"0", "ed2", "N", "0", "0", "0", "0", "Y", "0", "0", "0", "0", "D"}));
    ASSERT_TRUE(Rules->CollectResult());
    EXPECT_EQ(vcl::VarToStr(Rules->FResult[2][1]), "");
    EXPECT_EQ(vcl::VarToStr(Rules->FResult[2][2][1]), "20240101");
    EXPECT_EQ(vcl::VarToStr(Rules->FResult[2][2][2]), "");
}

} // namespace
