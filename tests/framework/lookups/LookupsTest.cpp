// The condition form's lookups: the request to the lookup service, lookups
// into selection panels, the date picker, code checks, counters, phrases
// and the user's rights.
#include "tests/framework/lookups/LookupsSupport.h"

#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/LookupRequest.h"
#include "controls/SelectPnl.h"
#include "controls/SelectPnlListView.h"
#include "controls/SelectPnlParts.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/MessageQueue.h"

using namespace framework_test;
using namespace lookups_test;
using kqxr::TSelectPanel;
using vcl::VarArrayOf;

namespace {

// A Variant as text for comparisons: arrays in brackets with their low
// bound, texts quoted, objects as "object".
std::string Json(const Variant& v) {
    // An array prints as its low bound and its items, so VarArrayOf({"F01", "x"}) gives
    // 0["F01","x"]. The bound is part of the text because arrays with equal items but different
    // bounds must not compare equal. Nested arrays recurse.
    if (v.IsArray()) {
        std::string text = std::to_string(vcl::VarArrayLowBound(v, 1)) + "[";
        // The loop runs on the array's own bounds, so an empty array {0, -1} skips it and prints
        // as 0[].
        for (int i = vcl::VarArrayLowBound(v, 1); i <= vcl::VarArrayHighBound(v, 1); ++i)
            text += (i > vcl::VarArrayLowBound(v, 1) ? "," : "") + Json(v[i]);
        return text + "]";
    }
    // Empty and Null get unquoted words ahead of the string branch, so neither passes for the
    // other or for a text "Empty", which prints with quotes.
    if (v.IsEmpty()) return "Empty";
    if (v.IsNull()) return "Null";
    // Each object gives the same word, so a match says nothing about which object it is; identity
    // has to be compared through AsDispatch.
    if (vcl::VarType(v) == vcl::varDispatch || vcl::VarType(v) == vcl::varUnknown) return "object";
    // The quotes keep the text "7" apart from the number 7.
    if (vcl::VarIsStr(v)) return "\"" + vcl::VarToStr(v) + "\"";
    return vcl::VarToStr(v);
}

// Fixture with a form wired by hand to a fake host and a fake lookup service. A test queues
// answers in Lookup, calls the form and then reads the requests that Lookup recorded.
class LookupsTest : public testing::Test {
protected:
    void SetUp() override {
        // The classes are registered before the form is created, and old messages are dropped so
        // that they cannot reach this test's form.
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        Form = vcl::CreateForm<TLookupForm>(nullptr);
        Form->FHostObject = Variant(Host);
        // The form works on the same Lookup object the tests hold, so answers queued after SetUp
        // still reach it.
        Form->FLookupService = Variant(Lookup);
        // These values come back in the requests: C01 as element 5, DB1 as 6, the 7 as 10 and U01
        // as 18. Tests compare with the literals, so a change here needs the same change there.
        Form->FUserID = "U01";
        Form->FCompanyID = "C01";
        Form->FDBName = "DB1";
        Form->FProductID = 7;
        Form->FSysOptions = new vcl::TStringList();
        // Style 2 with "-" makes 20240215 show as 02-15-2024. PickDate reads the options again
        // when a date is chosen, so setting FDateStyle alone does not change how the result looks.
        Form->FSysOptions->Add("Sys001=2");
        Form->FSysOptions->Add("Sys002=-");
    }
    void TearDown() override {
        // The form goes first and the queue is cleared afterwards, so messages posted up to its
        // destruction do not stay for the next test.
        delete Form;
        vcl::ClearMessageQueue();
    }
    // The panel is owned by Form and freed with it, so a test may add several and delete none. The
    // "-" is set in both modes but shows in cells and edits only when useDiscard is on.
    TSelectPanel* AddPanel(bool useDiscard = false) {
        auto* panel = new TSelectPanel(Form);
        panel->SetParent(Form->tsOption1);
        panel->SetUseDiscard(useDiscard);
        panel->SetDiscard("-");
        return panel;
    }
    // Each row of the panel's list: caption, then sub-items.
    static std::vector<std::vector<std::string>> Rows(TSelectPanel* panel) {
        std::vector<std::vector<std::string>> rows;
        vcl::TListItems* items = panel->ListView()->Items();
        for (int i = 0; i < items->Count(); ++i) {
            // The caption counts as the first column: a record cut to four columns comes back as a
            // caption and three sub-items, four strings in all.
            std::vector<std::string> row{items->Item(i)->Caption()};
            vcl::TStrings* sub = items->Item(i)->SubItems();
            for (int j = 0; j < sub->Count(); ++j) row.push_back(sub->Strings(j));
            rows.push_back(row);
        }
        return rows;
    }

    TInstallation Install;
    TDialogRecorder Dialogs;
    std::shared_ptr<TCatalogueHost> Host = std::make_shared<TCatalogueHost>();
    std::shared_ptr<TFakeLookup> Lookup = std::make_shared<TFakeLookup>();
    // A raw pointer that TearDown deletes, which happens before the shared objects above are
    // released.
    TLookupForm* Form = nullptr;
};

// ------------------------------------------------------------ QueryLookup

TEST_F(LookupsTest, TheRequestCarriesTheFormsStateInItsLayout) {
    // The literal is cut after \x03 because a hex escape takes in all hex digits that follow:
    // "\x030" would be one character, the digit 0, instead of the separator and a 0.
    Form->FBaseLimits = u"P\x03" u"0\x03";
    Form->FLookupFlag1 = true;
    Form->FLookupFlag2 = false;
    const Variant answer = VarArrayOf({VarArrayOf({"F01", "页脚一"})});
    Lookup->Answers.push_back(answer);
    // The old text proves that the answer replaces whatever Data held.
    Variant data = "stale";
    Form->QueryLookup("CMSMS", "01", VarArrayOf({"1"}), "F0", true, data);
    EXPECT_EQ(Json(data), Json(answer));
    ASSERT_EQ(Lookup->Requests.size(), 1u);
    const Variant& r = Lookup->Requests[0];
    ASSERT_EQ(vcl::VarArrayLowBound(r, 1), 0);
    ASSERT_EQ(vcl::VarArrayHighBound(r, 1), 18);
    // The arguments land in elements 0 to 4, but not in call order: the multi-selection flag goes
    // to 3 and the search text to 4, although QueryLookup takes the text first.
    const struct {
        int Index;
        Variant Expected;
    } cases[] = {
        {0, "CMSMS"},  {1, "01"},     {2, VarArrayOf({"1"})},
        {3, true},     {4, "F0"},     {5, "C01"},
        {6, "DB1"},    {7, static_cast<int>(Form->Handle())},
        {8, 1},        {9, false},    {10, 7},
        {11, ""},      {12, ""},      {13, ""},
        {14, Variant(vcl::WideString(u"P\x03" u"0\x03"))},
        {15, false},   {16, true},    {18, "U01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Json(r[c.Index]), Json(c.Expected)) << "element " << c.Index;
        // Json cannot tell an integer from another number type with the same digits, so the
        // element's type is compared as well.
        EXPECT_EQ(vcl::VarType(r[c.Index]), vcl::VarType(c.Expected)) << "element " << c.Index;
    }
    // Element 17 is the host object itself, not a copy of its state.
    EXPECT_EQ(r[17].AsDispatch(), Form->FHostObject.AsDispatch());
}

// Unassigned and Null both count as no service. QueryLookup then empties Data, so no old answer
// survives, and PickDate returns an empty text although a date was passed in. With a service but
// no choice, PickDate returns the passed text instead.
TEST_F(LookupsTest, WithoutALookupServiceNothingIsAsked) {
    for (const Variant& service : {Variant(), vcl::Null()}) {
        Form->FLookupService = service;
        Variant data = "stale";
        Form->QueryLookup("COPMA", "01", Variant(""), "", false, data);
        EXPECT_TRUE(data.IsEmpty());
        EXPECT_EQ(Form->PickDate("20240131"), "");
    }
    EXPECT_TRUE(Lookup->Requests.empty());
    EXPECT_TRUE(Lookup->DateRequests.empty());
}

// The converter of this installation converts nothing (no language
// library is bound), so the texts must arrive as they were given, also
// once the form has been converted.
TEST_F(LookupsTest, TextsPassTheConverterBothWays) {
    Form->Converted = true;
    Lookup->Answers.push_back(VarArrayOf({VarArrayOf({"C0001", "北京华星"})}));
    Variant data;
    Form->QueryLookup("COPMA", "01", VarArrayOf({"北京"}), "华星", false, data);
    // Keys and search text are checked on the way out, the nested text of the answer on the way
    // back.
    EXPECT_EQ(Json(Lookup->Requests.at(0)[2]), Json(VarArrayOf({"北京"})));
    EXPECT_EQ(Lookup->Requests.at(0)[4].AsString(), "华星");
    EXPECT_EQ(data[0][1].AsString(), "北京华星");
}

// --------------------------------------------------------- LookupIntoPanel

Variant FiveColumnRecords() {
    // Five columns are one more than a list row shows by default, and the codes differ so that no
    // record is dropped as a duplicate.
    std::vector<Variant> records;
    for (const char* code : {"C01", "C02", "C03"})
        records.push_back(VarArrayOf({code, "b", "c", "d", "e"}));
    return VarArrayOf(records);
}

TEST_F(LookupsTest, ListRowsShowFourColumnsUnlessAllAreWanted) {
    const struct {
        bool AllColumns;
        std::vector<std::string> Row1;
    } cases[] = {
        {false, {"C01", "b", "c", "d"}},
        {true, {"C01", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        // Each pass needs its own panel: rows stay in a list and codes already there are refused,
        // so a second pass on the same panel would add nothing.
        TSelectPanel* panel = AddPanel();
        Lookup->Answers.push_back(FiveColumnRecords());
        Form->LookupIntoPanel(panel->ListView(), "COPMA", c.AllColumns, "C0", Variant(""), "01");
        auto rows = Rows(panel);
        ASSERT_EQ(rows.size(), 3u) << c.AllColumns;
        EXPECT_EQ(rows[0], c.Row1);
        for (const auto& row : rows) EXPECT_EQ(row.size(), c.Row1.size()) << c.AllColumns;
        EXPECT_EQ(rows[2][0], "C03");
        // A list asks for a multi-selection.
        EXPECT_TRUE(Lookup->Requests.back()[3].AsBoolean());
        EXPECT_EQ(Lookup->Requests.back()[4].AsString(), "C0");
    }
}

TEST_F(LookupsTest, UseDiscardJoinsTheColumnsIntoOneCell) {
    TSelectPanel* panel = AddPanel(true);
    Lookup->Answers.push_back(VarArrayOf({VarArrayOf({"A01", "Acme"}),
                                          VarArrayOf({"", "Blank", ""}),
                                          VarArrayOf({"A03", "b", "c", "d", "e"}), "plain"}));
    Form->LookupIntoPanel(panel->ListView(), "COPMA", false, "", Variant(""), "01");
    auto rows = Rows(panel);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "A01-Acme");
    // No separator before the first non-empty text; empty text after it
    // still gets one.
    EXPECT_EQ(rows[1][0], "Blank-");
    // The joined cell keeps the four-column limit too: AllColumns is false, so "e" is left out.
    EXPECT_EQ(rows[2][0], "A03-b-c-d");
    // In joined mode a plain value becomes a row of its own; a list without UseDiscard skips it,
    // as the next test shows.
    EXPECT_EQ(rows[3][0], "plain");
    for (const auto& row : rows) EXPECT_EQ(row.size(), 1u);
}

TEST_F(LookupsTest, ListSkipsRecordsThatAreNoArraysAndIgnoresNoChoice) {
    TSelectPanel* panel = AddPanel();
    Lookup->Answers.push_back(VarArrayOf({"plain", VarArrayOf({"C01", "x"})}));
    Form->LookupIntoPanel(panel->ListView(), "COPMA", false, "", Variant(""), "01");
    Lookup->Answers.push_back(Variant()); // nothing chosen
    Form->LookupIntoPanel(panel->ListView(), "COPMA", false, "", Variant(""), "01");
    Lookup->Answers.push_back(vcl::Null());
    Form->LookupIntoPanel(panel->ListView(), "COPMA", false, "", Variant(""), "01");
    // "plain" gave no row, and the two calls without a choice neither added rows nor cleared the
    // list.
    EXPECT_EQ(Rows(panel), (std::vector<std::vector<std::string>>{{"C01", "x"}}));
    // All three calls reached the service; that nothing was chosen is known only from its answer.
    EXPECT_EQ(Lookup->Requests.size(), 3u);
}

// A code already in the list is not added a second time, in one answer or
// in a later pick.
TEST_F(LookupsTest, ListTakesEachCodeOnce) {
    TSelectPanel* panel = AddPanel();
    // The second C01 finds the first one's row and is dropped. The later pick brings C02 again, so
    // only C03 is new, and the rows stay in the order of their first arrival.
    Lookup->Answers.push_back(VarArrayOf({VarArrayOf({"C01", "x"}), VarArrayOf({"C02", "y"}), VarArrayOf({"C01", "x"})}));
    Form->LookupIntoPanel(panel->ListView(), "COPMA", false, "", Variant(""), "01");
    Lookup->Answers.push_back(VarArrayOf({VarArrayOf({"C02", "y"}), VarArrayOf({"C03", "z"})}));
    Form->LookupIntoPanel(panel->ListView(), "COPMA", false, "", Variant(""), "01");
    EXPECT_EQ(Rows(panel), (std::vector<std::vector<std::string>>{{"C01", "x"}, {"C02", "y"}, {"C03", "z"}}));
}

TEST_F(LookupsTest, BoundEditsTakeTheSingleChoice) {
    // An edit takes one text from answers of different shapes: the first column of the first
    // record, the first item of a flat array, or the value itself. With UseDiscard the record's
    // columns are joined instead. The last three answers hold no choice and must leave the edit as
    // it was.
    const struct {
        const char* Name;
        bool UseDiscard;
        Variant Answer;
        const char* Text;
    } cases[] = {
        {"array of records", false, VarArrayOf({VarArrayOf({"A01", "Acme"})}), "A01"},
        {"plain value", false, Variant("A02"), "A02"},
        {"one record, its columns", false, VarArrayOf({"A03", "Acme"}), "A03"},
        {"joined", true, VarArrayOf({VarArrayOf({"A01", "Acme"})}), "A01-Acme"},
        {"joined plain value", true, Variant("A02"), "A02"},
        {"nothing chosen", false, Variant(), "typed"},
        {"Null", true, vcl::Null(), "typed"},
        {"empty array", false, vcl::VarArrayCreate({0, -1}), "typed"},
    };
    for (const auto& c : cases) {
        TSelectPanel* panel = AddPanel(c.UseDiscard);
        // Both edits have to behave alike, so each case runs on both. The casts give the braced
        // list a single element type.
        for (vcl::TWinControl* edit : {static_cast<vcl::TWinControl*>(panel->BeginEdit()),
                                       static_cast<vcl::TWinControl*>(panel->EndEdit())}) {
            // Reset before each lookup, so that a text from an earlier pass cannot be taken for a
            // result.
            edit->SetText("typed");
            Lookup->Answers.push_back(c.Answer);
            Form->LookupIntoPanel(edit, "COPMA", false, "typed", Variant(""), "01");
            EXPECT_EQ(edit->Text(), c.Text) << c.Name;
            // An edit holds one value, so the multi-selection flag must be false where a list
            // sends true.
            EXPECT_FALSE(Lookup->Requests.back()[3].AsBoolean()) << c.Name;
        }
    }
}

TEST_F(LookupsTest, OtherControlsAreNotLookedUp) {
    TSelectPanel* panel = AddPanel();
    auto* edit = new vcl::TEdit(Form);
    edit->SetParent(Form->tsOption1);
    // An answer is queued although no request may come: a lookup made by mistake would then have
    // something to write into the edit.
    Lookup->Answers.push_back(Variant("X"));
    Form->LookupIntoPanel(edit, "COPMA", false, "", Variant(""), "01");
    Form->LookupIntoPanel(panel, "COPMA", false, "", Variant(""), "01");
    // A null control returns without a request or an exception. The panel itself is no target
    // either; lookups go to its list and its two edits.
    Form->LookupIntoPanel(nullptr, "COPMA", false, "", Variant(""), "01");
    EXPECT_TRUE(Lookup->Requests.empty());
    EXPECT_EQ(edit->Text(), "");
}

// The panel's lookup buttons and a lookup button ask the form for the
// lookup of their control.
TEST_F(LookupsTest, LookupRequestsOfControlsReachTheLookups) {
    Form->Show();
    TSelectPanel* panel = AddPanel();
    Lookup->Answers.push_back(FiveColumnRecords());
    // Each button asks for its own control: the list button fills the list, the begin button the
    // begin edit.
    panel->ListButton()->Click();
    EXPECT_EQ(Rows(panel).size(), 3u);
    Lookup->Answers.push_back(VarArrayOf({VarArrayOf({"C0007", "上海东方"})}));
    panel->BeginButton()->Click();
    EXPECT_EQ(panel->BeginEdit()->Text(), "C0007");
    EXPECT_EQ(Lookup->Requests.size(), 2u);
    // The request message itself, as any control with a lookup sends it.
    Lookup->Answers.push_back(Variant("C0009"));
    // The control travels as a pointer in LParam. SendMessage returns after the handler has run,
    // so the edit can be read on the next line; a posted message would first need the queue to be
    // processed.
    vcl::SendMessage(Form->Handle(), kqxr::WM_LOOKUPREQUEST, 0,
                     vcl::ObjectToLParam(panel->EndEdit()));
    EXPECT_EQ(panel->EndEdit()->Text(), "C0009");

    // The print date sits on the system page.
    Form->pgOption->SetActivePage(Form->tsOption2);
    Lookup->DateAnswers.push_back(Variant("20240215"));
    // Eight characters are taken as the picker's starting date, so this text reaches the request
    // unchanged.
    Form->edPrintDate->SetText("20240131");
    Form->btnPrintDate->Click();
    ASSERT_EQ(Lookup->DateRequests.size(), 1u);
    EXPECT_EQ(Lookup->DateRequests[0][1].AsString(), "20240131");
    EXPECT_EQ(Form->edPrintDate->Text(), "02-15-2024");
}

// --------------------------------------------------------------- PickDate

TEST_F(LookupsTest, PickDateStartsAtAnEightCharacterTextElseToday) {
    const std::string today = vcl::FormatDateTime("yyyymmdd", vcl::Date());
    // Length alone decides the start: "2024/01/31" has ten characters and starts at today, while
    // "abcdefgh" has eight and is passed on as it is. Styles 4 and 5 ask for Republic-of-China
    // years; 1 and 3 do not.
    const struct {
        const char* Text;
        int DateStyle;
        std::string Start;
        bool Roc;
    } cases[] = {
        {"20240131", 1, "20240131", false},
        {"2024/01/31", 1, today, false}, // a date edit's display text
        {"", 1, today, false},
        {"13/1/31", 4, today, true},
        {"113/01/31", 5, today, true},
        {"abcdefgh", 3, "abcdefgh", false},
    };
    for (const auto& c : cases) {
        // The request goes by this field and not by the system options, where Sys001 still says 2.
        Form->FDateStyle = c.DateStyle;
        Lookup->DateAnswers.push_back(Variant(""));
        EXPECT_EQ(Form->PickDate(c.Text), c.Text) << c.Text; // nothing chosen
        const Variant& request = Lookup->DateRequests.back();
        EXPECT_EQ(Json(request), Json(VarArrayOf({c.Roc, c.Start, "DB1"}))) << c.Text;
    }
}

TEST_F(LookupsTest, PickDateShowsTheChosenDateInTheFormsStyle) {
    // The blanks around the answer are trimmed before the eight digits are laid out as month, day
    // and year.
    Lookup->DateAnswers.push_back(Variant(" 20240215 "));
    EXPECT_EQ(Form->PickDate("20240131"), "02-15-2024");
    EXPECT_EQ(Form->FDateStyle, 2); // read again from the system options
    // Changed options take effect at the next choice without a new form: under style 1, 20241231
    // becomes 2024/12/31.
    Form->FSysOptions->SetValues("Sys001", "1");
    Form->FSysOptions->SetValues("Sys002", "");
    Lookup->DateAnswers.push_back(Variant("20241231"));
    EXPECT_EQ(Form->PickDate(""), "2024/12/31");
}

// ----------------------------------------------------------- ValidateCode

class ValidateCodeTest : public LookupsTest {
protected:
    void SetUp() override {
        // Must run first, because it creates the form that the validator is attached to.
        LookupsTest::SetUp();
        Form->FValidatorService = Variant(Validator);
    }
    // Two known records. Z99 matches neither and fails, while "A0" is the common start of both
    // codes.
    std::shared_ptr<TFakeValidator> Validator = std::make_shared<TFakeValidator>(
        std::map<std::string, Variant>{{"A01", VarArrayOf({"A01", "Acme", "x"})},
                                       {"A02", VarArrayOf({"A02", "Bolt", "y"})}});
};

TEST_F(ValidateCodeTest, IndexChoosesAColumnOrTheWholeRecord) {
    // Index picks what Data receives. 0 and 1 name a column, so 1 on A01 gives "Acme". 5 lies past
    // the three columns and -1 before them, and both give the whole record. -2 switches from
    // CheckValue to QueryData, where "A0" finds both records.
    const struct {
        int Index;
        const char* Key;
        const char* Member;
        Variant Data;
    } cases[] = {
        {1, "A01", "CheckValue", "Acme"},
        {0, "A02", "CheckValue", "A02"},
        {5, "A01", "CheckValue", VarArrayOf({"A01", "Acme", "x"})},
        {-1, "A01", "CheckValue", VarArrayOf({"A01", "Acme", "x"})},
        {-2, "A0", "QueryData",
         VarArrayOf({VarArrayOf({"A01", "Acme", "x"}), VarArrayOf({"A02", "Bolt", "y"})})},
    };
    for (const auto& c : cases) {
        Variant data = "stale";
        EXPECT_TRUE(Form->ValidateCode("COPMA", "01", "E", c.Index, data, VarArrayOf({c.Key})))
            << c.Index;
        EXPECT_EQ(Validator->Members.back(), c.Member) << c.Index;
        EXPECT_EQ(Json(data), Json(c.Data)) << c.Index;
    }
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(ValidateCodeTest, AFailedCheckIsReportedForErrorsAndWarningsOnly) {
    const struct {
        const char* MsgType;
        std::vector<std::string> Texts;
        const char* Spec;
    } cases[] = {
        {"E", {"E000001I000008"}, "E;000001;I000008; "},
        {"W", {"W000004I000008"}, "W;000004;I000008; "},
        {"I", {}, ""},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        // Dialogs and message specs add up from call to call, so both are emptied before each
        // case.
        Dialogs.Dialogs.clear();
        Form->FMessageSpecs.clear();
        Variant data = "kept";
        EXPECT_FALSE(Form->ValidateCode("COPMA", "01", c.MsgType, 1, data, VarArrayOf({"Z99"})))
            << c.MsgType;
        EXPECT_EQ(Dialogs.Texts(), c.Texts) << c.MsgType;
        EXPECT_EQ(Form->FMessageSpecs, c.Spec) << c.MsgType;
        EXPECT_EQ(data.AsString(), "kept") << c.MsgType; // a refusal leaves Data alone
    }
}

// The two ways out treat Data differently: missing keys empty it, focus on the cancel button
// leaves it as it was.
TEST_F(ValidateCodeTest, NoKeysOrTheCancelButtonSucceedWithoutACheck) {
    for (const Variant& keys : {Variant(), vcl::Null()}) {
        Variant data = "stale";
        EXPECT_TRUE(Form->ValidateCode("COPMA", "01", "E", 1, data, keys));
        EXPECT_TRUE(data.IsEmpty());
    }
    Form->Show();
    // With the focus here even the unknown code Z99 succeeds, so a wrong code does not hold up a
    // user who is cancelling. The form is shown first because a control needs a visible form to
    // take the focus.
    Form->btnCancel->SetFocus();
    Variant data = "kept";
    EXPECT_TRUE(Form->ValidateCode("COPMA", "01", "E", 1, data, VarArrayOf({"Z99"})));
    EXPECT_EQ(data.AsString(), "kept");
    EXPECT_TRUE(Validator->Members.empty());
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

// -------------------------------------------------------- counter, phrase

TEST_F(LookupsTest, GetCounterAsksTheSystemInformationService) {
    auto counter = std::make_shared<TFakeCounter>();
    Variant value = "stale";
    Form->GetCounter("reportNo", Variant(""), value);
    EXPECT_TRUE(value.IsEmpty()); // no service yet
    Form->FCounterService = Variant(counter);
    Form->GetCounter("reportNo", VarArrayOf({"K"}), value);
    EXPECT_EQ(value.AsInteger(), 41);
    ASSERT_EQ(counter->Calls.size(), 1u);
    // The counter's name is sent in upper case, reportNo as REPORTNO, and company and database
    // follow the keys as one array of their own.
    EXPECT_EQ(Json(VarArrayOf(counter->Calls[0])),
              Json(VarArrayOf({"REPORTNO", VarArrayOf({"K"}), VarArrayOf({"C01", "DB1"})})));
}

TEST_F(LookupsTest, PickPhraseFillsTheControlWithAChosenPhrase) {
    auto* edit = new vcl::TEdit(Form);
    edit->SetParent(Form->tsOption1);
    edit->SetText("old");
    // An empty answer means that no phrase was picked, and the control keeps its text.
    Lookup->PhraseAnswers.push_back(Variant(""));
    Form->PickPhrase(edit);
    EXPECT_EQ(edit->Text(), "old");
    Lookup->PhraseAnswers.push_back(Variant("请尽快付款"));
    Form->PickPhrase(edit);
    EXPECT_EQ(edit->Text(), "请尽快付款");
    ASSERT_EQ(Lookup->PhraseRequests.size(), 2u);
    // The request names user, database and window but not the edit; the form writes the phrase
    // into the control itself.
    EXPECT_EQ(Json(VarArrayOf(Lookup->PhraseRequests[0])),
              Json(VarArrayOf({"U01", "DB1", static_cast<int>(Form->Handle())})));
}

// ---------------------------------------------------------- user rights

TEST_F(LookupsTest, RightsItemSetsTheLookupFlags) {
    // The fourth comma item is read by position: its seventh character rules FLookupFlag1, its
    // eighth FLookupFlag2, and "N" withholds. In YYYYYYNY the N stands seventh, so only the first
    // flag is false.
    const struct {
        const char* Rights;
        bool Flag1, Flag2;
    } cases[] = {
        {"a,b,c,YYYYYYNY", false, true},
        {"a,b,c,YYYYYYYN", true, false},
        {"a,b,c,NNNNNNNN,z", false, false},
        {"a,b,c,YYYYYY", true, true}, // missing characters are not "N"
        {"a,b", true, true},          // no fourth item at all
    };
    for (const auto& c : cases) {
        // Both flags start as the opposite of what is expected, so a flag that is not written
        // fails the test.
        Form->FLookupFlag1 = !c.Flag1;
        Form->FLookupFlag2 = !c.Flag2;
        Form->ApplyUserPower(VarArrayOf({"", c.Rights, "", "", "P", VarArrayOf({0})}));
        EXPECT_EQ(Form->FLookupFlag1, c.Flag1) << c.Rights;
        EXPECT_EQ(Form->FLookupFlag2, c.Flag2) << c.Rights;
    }
    // A rights element that cannot be read withholds both.
    Form->ApplyUserPower(VarArrayOf({"", VarArrayOf({"x"}), "", "", "P", VarArrayOf({0})}));
    // The last table case left both flags true, so these values come from the unreadable element.
    EXPECT_FALSE(Form->FLookupFlag1);
    EXPECT_FALSE(Form->FLookupFlag2);
    // Five table cases and the unreadable one: the job settings are reached once per call, even
    // when the rights cannot be read.
    EXPECT_EQ(Form->JobSettingsCalls, 6);
}

TEST_F(LookupsTest, RightsAnswerGivesTheDataAccessLimits) {
    Form->ApplyUserPower(VarArrayOf(
        {"", "a,b,c,YYYYYYYY", "", "", "DEMO", VarArrayOf({2, "COPMA:C01", "CMSME:D01"})}));
    // Each part ends with \x03, the last one too: first element 4 of the answer, then the count 2,
    // then that many entries.
    EXPECT_EQ(Form->FBaseLimits, u"DEMO\x03" u"2\x03" u"COPMA:C01\x03" u"CMSME:D01\x03");
    // A list shorter than its count is refused, not packed short.
    EXPECT_THROW(Form->ApplyUserPower(
                     VarArrayOf({"", "a,b,c,Y", "", "", "DEMO", VarArrayOf({2, "COPMA:C01"})})),
                 vcl::EVariantError);
    // Still one, from the first call: the exception leaves ApplyUserPower before the job settings
    // are reached.
    EXPECT_EQ(Form->JobSettingsCalls, 1);
    // Each lookup carries them.
    Lookup->Answers.push_back(Variant());
    Variant data;
    Form->QueryLookup("COPMA", "01", Variant(""), "", false, data);
    EXPECT_EQ(Lookup->Requests.at(0)[14].AsWideString(), Form->FBaseLimits);
}

} // namespace
