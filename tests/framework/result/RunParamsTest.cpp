// Run parameters from the shell: the modes, values by name and by
// position, the names that stop an automatic run, and the arrays ignored.
#include "tests/framework/result/ResultTestSupport.h"

#include "controls/SelectPnl.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/TabSheet.h"

using namespace result_test;
using vcl::VarArrayOf;

namespace {

using Events = std::vector<std::string>;

// By name: [names, values], each name an entry whose element 1 it is.
Variant ByName(std::initializer_list<const char*> names) {
    // Entry i and value i belong together: "edName" becomes the entry ["label", "edName"] and the
    // value "new edName". The label only fills element 0, since the name is read from element 1.
    std::vector<Variant> entries, values;
    for (const char* name : names) {
        entries.push_back(VarArrayOf({"label", name}));
        values.push_back(Variant(std::string("new ") + name));
    }
    return VarArrayOf({VarArrayOf(entries), VarArrayOf(values)});
}

// The shape ApplyRunParams takes: the mode, then a pair of the flag and the values. True means
// names with values, false means values by position for SetConditionValues.
Variant RunArray(int mode, bool byName, const Variant& values) {
    return VarArrayOf({mode, VarArrayOf({byName, values})});
}

class RunParamsTest : public ResultFixture {
protected:
    void SetUp() override {
        // Must come first: it registers the server class that Start's form is set to use.
        ResultFixture::SetUp();
        Start();
        // One control for each kind of value property the tests name, and a plain panel as the
        // kind that has none.
        Panel = Add<kqxr::TSelectPanel>("spCustomer");
        Combo = Add<vcl::TComboBox>("cboCurrency");
        Check = Add<vcl::TCheckBox>("chkPaid");
        Edit = Add<vcl::TEdit>("edName");
        Memo = Add<vcl::TMemo>("meNote");
        Radio = Add<vcl::TRadioGroup>("rgKind");
        Box = Add<vcl::TPanel>("pnlBox");
    }
    template <class T> T* Add(const char* name) {
        // The form owns the control, and the name set next is what the run parameters refer to.
        auto* control = new T(Form);
        control->SetName(name);
        control->SetParent(Form->tsOption1);
        return control;
    }

    // These point to controls owned by Form and are valid only as long as that form; nothing here
    // deletes them.
    kqxr::TSelectPanel* Panel = nullptr;
    vcl::TComboBox* Combo = nullptr;
    vcl::TCheckBox* Check = nullptr;
    vcl::TEdit* Edit = nullptr;
    vcl::TMemo* Memo = nullptr;
    vcl::TRadioGroup* Radio = nullptr;
    vcl::TPanel* Box = nullptr;
};

// Modes 1 and 2 press OK and differ only in the result message; 3 and 4 go to ExecuteMode with
// their number. Mode 0 takes the values and starts nothing.
TEST_F(RunParamsTest, ModesTakeTheValuesThenPressOkOrExecute) {
    struct TCase {
        int Mode;
        Events Expected;
        bool AutoRun;
        bool ShowResult;
    } cases[] = {
        {0, {}, false, true},
        {1, {"ok"}, true, true},
        {2, {"ok"}, true, false},
        {3, {"mode:3"}, true, false},
        {4, {"mode:4"}, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode));
        // One form serves all five modes, so the log is emptied per case. The flags need no reset,
        // because each call sets them from its mode.
        Form->Events.clear();
        Form->ApplyRunParams(RunArray(c.Mode, true, ByName({"spCustomer", "edName"})));
        // No "values" event appears in any mode: values by name do not pass through
        // SetConditionValues.
        EXPECT_EQ(Form->Events, c.Expected);
        EXPECT_EQ(Form->FAutoRun, c.AutoRun);
        EXPECT_EQ(Form->FShowResultMessage, c.ShowResult);
    }
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Form->Converted);
}

TEST_F(RunParamsTest, AMissingComponentStopsTheAutomaticRunEvenWhenLaterNamesExist) {
    // The missing name stands between two that exist, so neither a good first nor a good last name
    // may hide the failure.
    Form->ApplyRunParams(RunArray(1, true, ByName({"edName", "spMissing", "spCustomer"})));
    EXPECT_EQ(Texts(), std::vector<std::string>{"W000014"});
    EXPECT_EQ(Form->FMessageSpecs, "W;000014; ");
    EXPECT_TRUE(Form->Events.empty());
    // Mode 1 would set this flag, but a failed lookup withdraws it.
    EXPECT_FALSE(Form->FAutoRun);
    // Mode 4 with a missing name executes nothing either.
    Form->ApplyRunParams(RunArray(4, true, ByName({"spMissing"})));
    EXPECT_TRUE(Form->Events.empty());
}

TEST_F(RunParamsTest, PositionalValuesGoToTheSubclass) {
    const Variant values = VarArrayOf({"C001", "20240101"});
    Form->ApplyRunParams(RunArray(1, false, values));
    // The order matters: the subclass must have its values before OK is pressed.
    EXPECT_EQ(Form->Events, (Events{"values", "ok"}));
    ASSERT_EQ(Form->PositionalValues.size(), 1u);
    // The array arrives whole and in a single call, not item by item.
    EXPECT_EQ(Form->PositionalValues[0], values);

    // Refused values: no automatic run, no message of the framework's own.
    Form->Events.clear();
    Form->SetConditionValuesAnswer = false;
    Form->ApplyRunParams(RunArray(2, false, values));
    EXPECT_EQ(Form->Events, Events{"values"});
    EXPECT_FALSE(Form->FAutoRun);
    // Refused values cancel the run but not the mode's other flag: mode 2 has still switched the
    // result message off.
    EXPECT_FALSE(Form->FShowResultMessage);
    EXPECT_TRUE(Texts().empty());
}

// The mode is read as soon as the array has an element, even if no usable values follow. Without
// values there is no automatic run, whatever the mode.
TEST_F(RunParamsTest, ArraysWithoutValuesOnlySetTheModeFlags) {
    struct TCase {
        const char* Name;
        Variant Params;
        bool Touched; // the flags were set from the mode
    } cases[] = {
        {"Empty", Variant(), false},
        {"Null", vcl::Null(), false},
        {"a scalar", Variant(1), false},
        {"an empty array", vcl::VarArrayCreate({0, -1}), false},
        {"the mode alone", VarArrayOf({2}), true},
        {"a Null second element", VarArrayOf({2, vcl::Null()}), true},
        {"an empty value array", RunArray(2, true, vcl::VarArrayCreate({0, -1})), true},
        {"the flag alone", VarArrayOf({2, VarArrayOf({true})}), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both flags start as true because mode 2 without values leaves both false. A value that
        // is ignored keeps them true, so the two outcomes cannot be confused.
        Form->FAutoRun = true;
        Form->FShowResultMessage = true;
        Form->ApplyRunParams(c.Params);
        EXPECT_EQ(Form->FAutoRun, !c.Touched);
        EXPECT_EQ(Form->FShowResultMessage, !c.Touched);
        EXPECT_TRUE(Form->Events.empty());
    }
    EXPECT_TRUE(Texts().empty());
}

// A scalar is turned away before the conversion, while an array holding only a mode is enough to
// bring it about.
TEST_F(RunParamsTest, TheFormIsConvertedOnlyByAnArrayItTakes) {
    ASSERT_FALSE(Form->Converted);
    Form->ApplyRunParams(Variant(3));
    EXPECT_FALSE(Form->Converted);
    Form->ApplyRunParams(VarArrayOf({0}));
    EXPECT_TRUE(Form->Converted);
}

// The answer is true only if there is at least one name, a value for each, and each name leads to
// a component with a value property. An entry needs an element 1: ["edName"] has only element 0
// and so counts as nameless.
TEST_F(RunParamsTest, NamedComponentsMustHoldValues) {
    struct TCase {
        const char* Name;
        Variant Values;
        bool Expected;
    } cases[] = {
        {"a selection panel", ByName({"spCustomer"}), true},
        {"a combo box", ByName({"cboCurrency"}), true},
        {"a check box (Checked)", ByName({"chkPaid"}), true},
        {"an edit (Text)", ByName({"edName"}), true},
        {"a memo (Lines)", ByName({"meNote"}), true},
        {"a radio group (ItemIndex)", ByName({"rgKind"}), true},
        {"the print date", ByName({"edPrintDate"}), true},
        {"all of them", ByName({"spCustomer", "cboCurrency", "chkPaid", "edName", "meNote"}), true},
        {"a panel holds no value", ByName({"pnlBox"}), false},
        {"a missing name", ByName({"edNothing"}), false},
        {"an empty name", ByName({""}), false},
        {"no names", VarArrayOf({vcl::VarArrayCreate({0, -1}), vcl::VarArrayCreate({0, -1})}),
         false},
        {"fewer values than names",
         VarArrayOf({VarArrayOf({VarArrayOf({"", "edName"}), VarArrayOf({"", "chkPaid"})}),
                     VarArrayOf({"x"})}),
         false},
        {"an entry without a name", VarArrayOf({VarArrayOf({VarArrayOf({"edName"})}),
                                                VarArrayOf({"x"})}),
         false},
        {"not an array", Variant("edName"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Dialogs and message record are emptied so that each case is compared with its own report
        // only.
        Dialogs.Dialogs.clear();
        Form->FMessageSpecs.clear();
        EXPECT_EQ(Form->SetValuesByName(c.Values), c.Expected);
        // Whatever the reason, a failure is reported once and with the same message.
        EXPECT_EQ(Texts(), c.Expected ? std::vector<std::string>{}
                                      : std::vector<std::string>{"W000014"});
    }
}

// The values sent are "new edName" and so on, yet the controls keep what they showed: a true
// answer says the names and values fit, not that anything was written.
TEST_F(RunParamsTest, NamedValuesLeaveTheControlsAsTheyAre) {
    Edit->SetText("shown");
    Check->SetChecked(true);
    Panel->BeginEdit()->SetText("A01");
    ASSERT_TRUE(Form->SetValuesByName(ByName({"edName", "chkPaid", "spCustomer"})));
    EXPECT_EQ(Edit->Text(), "shown");
    EXPECT_TRUE(Check->Checked());
    EXPECT_EQ(Panel->BeginEdit()->Text(), "A01");
}

} // namespace

namespace {

// Kept apart from RunParamsTest because its test replaces the form, which would leave that
// fixture's control pointers dangling.
class RunParamsCaptionTest : public ResultFixture {};

TEST_F(RunParamsCaptionTest, UnderCodePage950TheFirstConversionSetsTheCaptionText) {
    for (const char* codePage : {"950", "936"}) {
        SCOPED_TRACE(codePage);
        // Set before the new form is created, so the whole life of the form in this round runs
        // under the one code page.
        test_support::ScopedEnv acp("VKR_ACP", std::string(codePage));
        // Conversion happens once per form, so the second code page needs a form of its own.
        delete Form;
        Form = nullptr;
        Start();
        Form->SetCaption("as designed");
        Form->ApplyRunParams(VarArrayOf({0}));
        const std::string converted = Form->FCaptionText + "[" + Form->FCompanyName + "]";
        // Under 950 the caption becomes the caption text with the company name in brackets; under
        // 936 the designed caption stays.
        EXPECT_EQ(Form->Caption(), std::string(codePage) == "950" ? converted : "as designed");
        // Converted once: a later call leaves the caption alone.
        Form->SetCaption("later");
        Form->ApplyRunParams(VarArrayOf({0}));
        EXPECT_EQ(Form->Caption(), "later");
    }
}

} // namespace
