// The scheme-save dialog: its rule list, OK and Cancel through the modal
// responder, the scheme stored with its date fields moved by the rules,
// and the stored value of a date field under a rule.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/ui/ModalDriver.h"
#include "scheduling/GeneConditionCF.h"

using namespace opt_test;

namespace {

using kqxr::TfrmGeneCondition;
using kqxr::TSelectPanel;

// Joins the items with the \x03 byte that separates the parts of a stored rule: "1", "ed1" and "N"
// become one text with a \x03 between each two. The separator is left out while the text is still
// empty, so the first item must not be an empty string.
std::string Rule(std::initializer_list<const char*> items) {
    std::string text;
    for (const char* item : items) text += (text.empty() ? "" : "\x03") + std::string(item);
    return text;
}

// The job server that also stores schemes.
class TSchemeServer : public TJobServer {
public:
    TSchemeServer(const TServerScript& script, TServerLog& log, std::vector<Variant>& saved)
        : TJobServer(script, log) {
        // The record arrives as one array argument and is kept whole, so that a test can look at
        // its elements later. The vector is captured by reference and has to outlive the server.
        AddMethod("InsertConTable", 1, [&saved](Args& a) {
            saved.push_back(a[0]);
            return Variant("");
        });
    }
};

// Knows one scheme of this user: "月报".
class TSchemeValidator : public vcl::TDispatchObject {
public:
    explicit TSchemeValidator(std::vector<std::string>& asked) : TDispatchObject("Test.SchemeValidator") {
        // Writes to both properties are accepted and dropped, and reads give an empty Variant.
        AddProperty("ProductID", [] { return Variant(); }, [](const Variant&) {});
        AddProperty("BaseLimited", [] { return Variant(); }, [](const Variant&) {});
        // Each query is noted as one text before it is answered: the first two arguments, then the
        // name, user ID and program code from the key array. The answer is True for 月报 in GENES
        // and False for any other name, which makes that name a new one.
        AddMethod("CheckValue", 5, [&asked](Args& a) {
            asked.push_back(vcl::VarToStr(a[0]) + "|" + vcl::VarToStr(a[1]) + "|" + vcl::VarToStr(a[3][0]) + "|" +
                            vcl::VarToStr(a[3][1]) + "|" + vcl::VarToStr(a[3][2]));
            return Variant(vcl::VarToStr(a[0]) == "GENES" && vcl::VarToStr(a[3][0]) == "月报");
        });
    }
};

class SchemeDialog : public OptFixture {
protected:
    void SetUp() override {
        OptFixture::SetUp();
        // Registered after the base SetUp and before a test calls Start, so that a server created
        // under this ProgID is one that stores schemes. The factory makes a new server per
        // request, while the records gather in the fixture's Saved.
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [this] { return std::make_shared<TSchemeServer>(Script, Log, Saved); });
    }

    // A started form with an edit ed1 (condition 1), a range panel ed2 and
    // an edit edFree named only by its label, before the framework's dates.
    TOptForm* StartWithDateFields() {
        Start();
        Form->FValidatorService = Variant(std::make_shared<TSchemeValidator>(Asked));
        vcl::TTabSheet* page = Form->pgOption->Pages(0);
        auto* edit = new vcl::TMaskEdit(Form);
        edit->SetName("ed1");
        edit->SetParent(page);
        edit->SetText("2024/03/15");
        Panel = new TSelectPanel(Form);
        Panel->SetName("ed2");
        Panel->SetParent(page);
        Panel->SetCaption("账期");
        Panel->BeginEdit()->SetText("2024/01/10");
        Panel->EndEdit()->SetText("2024/01/31");
        auto* free = new vcl::TMaskEdit(Form);
        free->SetName("edFree");
        free->SetParent(page);
        free->SetText("2024/05/20");
        auto* label = new kqxr::TDBLabel(Form);
        label->SetName("lblFree");
        label->SetParent(page);
        label->SetCaption("到期日");
        // This link is how the dialog finds the text 到期日 for edFree, which has neither a numbered
        // condition nor a caption of its own.
        label->SetFocusControl(free);
        Form->OwnConditions = 1;
        Form->SetConditionCount(1);
        // The controls must exist under these names by now, and the scheme field list is built
        // last so that it takes them in. The order given here is also the order of the rules: 0 is
        // ed1, 1 is ed2, 2 is edFree.
        Form->AddDateFields("ed1,ed2,edFree");
        Form->BuildSchemeFieldList();
        return Form;
    }
    // The values a saved scheme stored for ed1, ed2 and edFree.
    std::vector<std::string> SavedDates(const Variant& record) {
        // Element 4 names the fields, each closed by a semicolon, and element 5 holds their
        // values, each closed by CR LF. The two are matched by position: with fields "a.X;ed1.Y;"
        // and the value lines p and q, ed1 is item 1 and gets q.
        const std::string values = vcl::VarToStr(record[5]);
        const std::string fields = vcl::VarToStr(record[4]);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = values.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(values.substr(start, end - start));
        std::vector<std::string> dates;
        std::size_t item = 0, pos = 0;
        for (std::size_t semi; (semi = fields.find(';', pos)) != std::string::npos; pos = semi + 1, ++item) {
            const std::string field = fields.substr(pos, semi - pos);
            // rfind from position 0 is a prefix test, and the dot keeps a name such as ed10 from
            // passing for ed1. A field without a value line is skipped, and the results follow the
            // order of the field list.
            if ((field.rfind("ed1.", 0) == 0 || field.rfind("ed2.", 0) == 0 || field.rfind("edFree.", 0) == 0) &&
                item < lines.size())
                dates.push_back(lines[item]);
        }
        return dates;
    }
    // The cast is to a reference, so a form of another class throws std::bad_cast here instead of
    // giving a null pointer.
    static kqxr::TDateRuleEditor Editor(vcl::TCustomForm& form) {
        return dynamic_cast<TfrmGeneCondition&>(form).RuleEditor();
    }

    std::vector<Variant> Saved;
    std::vector<std::string> Asked;
    // Null until StartWithDateFields has run. The panel is created with the form as its owner, so
    // the fixture does not delete it.
    TSelectPanel* Panel = nullptr;
};

TEST_F(SchemeDialog, OpensWithEveryRuleOffForTheReportsDateFields) {
    StartWithDateFields();
    std::vector<std::string> entries;
    // The responder runs inside the modal call, while the dialog is open. What has to be compared
    // after closing is therefore copied into a local.
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(form);
        entries = {};
        for (int i = 0; i < dialog.cbodatecondition->Items()->Count(); ++i)
            entries.push_back(dialog.cbodatecondition->Items()->Strings(i));
        EXPECT_TRUE(dialog.gbDateFields->Enabled());
        EXPECT_EQ(dialog.Caption(), Form->Caption());
        EXPECT_FALSE(Editor(form).Single.N->Enabled());
        vcl::PressButton(form, "btnCancel");
    });
    // The leftover entry shows that opening the dialog builds the rule list anew: the count
    // afterwards must be 3, not 4.
    Form->FDateRules->Add("stale rule");
    const Variant answer = kqxr::ShowSchemeDialog(Form->FDateFields, Form, 4);
    EXPECT_EQ(entries, (std::vector<std::string>{"Caption1", "账期", "到期日"}));
    ASSERT_EQ(Form->FDateRules->Count(), 3);
    // An edit's rule has eight items: 1, the field name, the on/off letter, the count, the unit
    // index, the mode index, one more number and a closing D. A range starts with 0 and has the
    // five middle items twice, for its begin and its end, which makes thirteen.
    EXPECT_EQ(Form->FDateRules->Strings(0), Rule({"1", "ed1", "N", "0", "0", "0", "0", "D"}));
    EXPECT_EQ(Form->FDateRules->Strings(1),
              Rule({"0", "ed2", "N", "0", "0", "0", "0", "N", "0", "0", "0", "0", "D"}));
    EXPECT_EQ(Form->FDateRules->Strings(2), Rule({"1", "edFree", "N", "0", "0", "0", "0", "D"}));
    EXPECT_EQ(vcl::VarToStr(answer[0]), "");
    EXPECT_FALSE(answer[2].AsBoolean());
}

TEST_F(SchemeDialog, OnlyTheFrameworkDateFieldsLeaveTheRuleGroupDisabled) {
    Start();
    // Both locals start with values the checks below refuse, so the test also fails when the
    // responder is not run.
    bool enabled = true;
    int entries = -1;
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(form);
        enabled = dialog.gbDateFields->Enabled();
        entries = dialog.cbodatecondition->Items()->Count();
        vcl::PressButton(form, "btnCancel");
    });
    kqxr::ShowSchemeDialog(Form->FDateFields, Form, 4);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(Form->FDateRules->Count(), 0);
}

TEST_F(SchemeDialog, OkSavesTheSchemeWithTheMovedDates) {
    StartWithDateFields();
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(form);
        kqxr::TDateRuleEditor editor = Editor(form);
        // ed1: on, a month on, the last day.
        editor.Single.On->Click();
        // Handlers are called by hand after the controls are set, in the order a user would reach
        // them: enter the box, type the count, choose the unit, choose the mode.
        dialog.seSetDay1Enter(editor.Single.N);
        editor.Single.N->SetText("1");
        editor.Single.Unit->SetItemIndex(1);
        dialog.cboSetDay1Change(editor.Single.Unit);
        editor.Single.Mode->SetItemIndex(2);
        dialog.cboSetDay2Change(editor.Single.Mode);
        // ed2: begin on with all zero (kept as typed), end on: a week back.
        dialog.cbodatecondition->SetItemIndex(1);
        // Choosing ed2 turns the editor from the Single controls to the Begin and End pair. The
        // rule just set for ed1 has to survive this, which its saved date proves.
        dialog.cbodateconditionChange(dialog.cbodatecondition);
        editor.Begin.On->Click();
        editor.End.On->Click();
        dialog.seSetDay_B1Enter(editor.End.N);
        editor.End.N->SetText("-1");
        dialog.edConName->SetText("季报");
        vcl::PressButton(form, "btnOk");
    });
    // The click opens the dialog and OK is pressed within it, so the responder must be in scope
    // before this line.
    Form->btnInsert->Click();
    Process();
    ASSERT_EQ(Saved.size(), 1u);
    const Variant& record = Saved[0];
    EXPECT_EQ(vcl::VarToStr(record[0]), "季报");
    EXPECT_EQ(vcl::VarToStr(record[4]), Form->FSchemeFields);
    // Element 6 is False for a new name and True when a scheme of that name is to be replaced.
    EXPECT_FALSE(record[6].AsBoolean());
    // 15 March plus a month is 15 April, and the last day of that month is the 30th. The begin
    // stays at 10 January, and 31 January less a week is the 24th. The literals are split after
    // \x03 because a hex escape would otherwise swallow the digits that follow.
    EXPECT_EQ(SavedDates(record),
              (std::vector<std::string>{"20240430", "sp_Range\x03" "20240110\x03" "20240124", "20240520"}));
    EXPECT_EQ(Asked, (std::vector<std::string>{"GENES|01|季报|" + Form->FUserID + "|" + Form->FProgramCode}));
}

// The dialog's presets fill the rule from the field's entered date: last
// quarter of a January range is October to December.
TEST_F(SchemeDialog, APresetFillsTheRuleFromTheEnteredDate) {
    StartWithDateFields();
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(form);
        dialog.cbodatecondition->SetItemIndex(1);
        dialog.cbodateconditionChange(dialog.cbodatecondition);
        auto* presets = kqxr::NeedComponent<vcl::TComboBox>(&dialog, "cboDatePreset");
        presets->SetItemIndex(kqxr::dpLastQuarter);
        dialog.cboDatePresetChange(presets);
        // Nothing has clicked this box: the preset itself switches the end of the range on.
        EXPECT_TRUE(Editor(form).End.On->Checked());
        dialog.edConName->SetText("上季");
        vcl::PressButton(form, "btnOk");
    });
    Form->btnInsert->Click();
    Process();
    ASSERT_EQ(Saved.size(), 1u);
    // Three months back from 10 January is October, and mode 1 takes its first day. One month back
    // from 31 January is December, and mode 2 takes its last day, the 31st.
    EXPECT_EQ(Form->FDateRules->Strings(1),
              Rule({"0", "ed2", "Y", "-3", "1", "1", "0", "Y", "-1", "1", "2", "0", "D"}));
    EXPECT_EQ(SavedDates(Saved[0])[1], "sp_Range\x03" "20231001\x03" "20231231");
}

TEST_F(SchemeDialog, CancelSavesNothing) {
    StartWithDateFields();
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        // A usable name is entered first, so that it is Cancel and not a refused name that keeps
        // the scheme from being stored.
        dynamic_cast<TfrmGeneCondition&>(form).edConName->SetText("季报");
        vcl::PressButton(form, "btnCancel");
    });
    Form->btnInsert->Click();
    Process();
    EXPECT_TRUE(Saved.empty());
}

TEST_F(SchemeDialog, ABlankNameIsRefusedAndAnExistingOneAsksToReplace) {
    StartWithDateFields();
    std::vector<std::string> messages;
    bool confirm = false;
    int opened = 0;
    // The same responder serves the message boxes. Pressing btnOk opens one while the outer call
    // is still running, so the lambda is entered again with a form that fails the cast, and
    // confirm tells that inner call how to answer.
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        if (auto* dialog = dynamic_cast<TfrmGeneCondition*>(&form)) {
            ++opened;
            dialog->edConName->SetText("   ");
            vcl::PressButton(form, "btnOk");
            EXPECT_FALSE(form.ModalLoopDone());
            // The name exists: Cancel keeps the dialog for another name.
            dialog->edConName->SetText("月报");
            confirm = false;
            vcl::PressButton(form, "btnOk");
            EXPECT_FALSE(form.ModalLoopDone());
            confirm = true;
            vcl::PressButton(form, "btnOk");
            return;
        }
        if (auto* text = dynamic_cast<vcl::TControl*>(form.FindComponent("Message")))
            messages.push_back(text->Caption());
        // Without confirm, Cancel is tried first and OK is the fallback for a box that offers no
        // Cancel. The result of PressButton decides whether the next button is tried.
        if (!(confirm && vcl::PressButton(form, "OK"))) vcl::PressButton(form, "Cancel") || vcl::PressButton(form, "OK");
    });
    Form->btnInsert->Click();
    Process();
    EXPECT_EQ(opened, 1);
    // The three messages are the blank-name refusal, the question answered with Cancel and the
    // same question answered with OK. The dialog stays open between the tries, so it is opened
    // once.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("方案名不可空白!"), std::string::npos);
    EXPECT_NE(messages[1].find("此方案名已存在"), std::string::npos);
    ASSERT_EQ(Saved.size(), 1u);
    EXPECT_EQ(vcl::VarToStr(Saved[0][0]), "月报");
    EXPECT_TRUE(Saved[0][6].AsBoolean());
}

// The name is counted in bytes of the database code page, as the rename
// counts it: twenty Chinese characters fit in the box but not in the table.
TEST_F(SchemeDialog, ANameLongerThanTwentyBytesIsRefusedAsTheRenameRefusesIt) {
    StartWithDateFields();
    // The accepted name must stay last, because taking it ends the modal loop. The limit is tested
    // from both sides: 21 digits are one byte too many, while ten Chinese characters at two bytes
    // each are exactly 20.
    struct {
        std::string Name;
        bool Taken;
    } cases[] = {
        {"二十个汉字的方案名称二十个汉字的方案名称", false}, // 20 characters, 40 bytes
        {"方案名称一二三四五六七", false},                   // 11 characters, 22 bytes
        {"123456789012345678901", false},
        {"十个汉字的方案名称啊", true},                      // 20 bytes
    };
    std::vector<std::string> messages;
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& form) {
        if (auto* dialog = dynamic_cast<TfrmGeneCondition*>(&form)) {
            for (const auto& c : cases) {
                dialog->edConName->SetText(c.Name);
                vcl::PressButton(form, "btnOk");
                EXPECT_EQ(form.ModalLoopDone(), c.Taken) << c.Name;
                if (!c.Taken) {
                    EXPECT_EQ(dialog->ActiveControl(), dialog->edConName) << c.Name;
                }
            }
            return;
        }
        if (auto* text = dynamic_cast<vcl::TControl*>(form.FindComponent("Message")))
            messages.push_back(text->Caption());
        vcl::PressButton(form, "OK");
    });
    Form->btnInsert->Click();
    Process();
    ASSERT_EQ(messages.size(), 3u);
    for (const std::string& m : messages) EXPECT_NE(m.find("方案名长度不可大于20!"), std::string::npos) << m;
    ASSERT_EQ(Saved.size(), 1u);
    EXPECT_EQ(vcl::VarToStr(Saved[0][0]), "十个汉字的方案名称啊");
}

TEST_F(SchemeDialog, TheStoredDateOfAnEditAndARangeUnderARule) {
    StartWithDateFields();
    auto* edit = kqxr::NeedComponent<vcl::TMaskEdit>(Form, "ed1");
    // Shown is the text put into the edit. The range rows leave it empty and unused, since their
    // dates come from Panel, which holds 10 to 31 January. An empty Rule means an empty rule list.
    struct TCase {
        const char* Name;
        std::string Rule;
        const char* Shown;
        std::string Stored;
    };
    // A rule is found by its field name, so the one for edOther leaves ed1 as typed. A
    // switched-off rule is ignored whatever its numbers, and an empty date stays empty even under
    // an active rule.
    const TCase edits[] = {
        {"no rule", "", "2024/03/15", "20240315"},
        {"off", Rule({"1", "ed1", "N", "1", "1", "0", "2", "D"}), "2024/03/15", "20240315"},
        {"on, all zero: as typed", Rule({"1", "ed1", "Y", "0", "0", "0", "0", "D"}), "2024/03/15", "20240315"},
        {"on: next month's last day", Rule({"1", "ed1", "Y", "1", "1", "2", "0", "D"}), "2024/03/15", "20240430"},
        {"on, nothing typed", Rule({"1", "ed1", "Y", "1", "1", "2", "0", "D"}), "", ""},
        {"another field's rule", Rule({"1", "edOther", "Y", "1", "1", "2", "0", "D"}), "2024/03/15", "20240315"},
    };
    for (const TCase& c : edits) {
        SCOPED_TRACE(c.Name);
        vcl::TStringList rules;
        if (!c.Rule.empty()) rules.Add(c.Rule);
        edit->SetText(c.Shown);
        EXPECT_EQ(Form->ApplySchemeDateRule(&rules, edit), c.Stored);
    }
    // Each half of a range has its own switch. For the end, 31 January 2024 is a Wednesday; a week
    // on is 7 February, and the Saturday of that week is the 10th.
    const TCase ranges[] = {
        {"off", Rule({"0", "ed2", "N", "1", "1", "1", "0", "N", "1", "1", "2", "0", "D"}), "", "20240110\x03" "20240131"},
        {"begin: the month's first day",
         Rule({"0", "ed2", "Y", "0", "1", "1", "0", "N", "0", "0", "0", "0", "D"}), "", "20240101\x03" "20240131"},
        {"end: Saturday of the next week",
         Rule({"0", "ed2", "N", "0", "0", "0", "0", "Y", "1", "0", "2", "0", "D"}), "", "20240110\x03" "20240210"},
        {"both on, all zero", Rule({"0", "ed2", "Y", "0", "0", "0", "0", "Y", "0", "0", "0", "0", "D"}), "",
         "20240110\x03" "20240131"},
    };
    for (const TCase& c : ranges) {
        SCOPED_TRACE(c.Name);
        vcl::TStringList rules;
        rules.Add(c.Rule);
        // The result is the begin and the end with \x03 between them; the sp_Range mark seen in a
        // saved record is not part of it.
        EXPECT_EQ(Form->ApplySchemeDateRule(&rules, Panel), c.Stored);
    }
}

} // namespace
