// The receivable form's condition texts and values 1..10 (range and list
// shapes, the currency, the account-date range, the flags) and the report
// format code.
#include "Kqxr52TestSupport.h"

#include "platform/stdctrls/MaskEdit.h"

using namespace kqxr52_test;

namespace {

// Fills the started form's controls in SetUp, lets the form write its conditions into a Variant
// array numbered from 1, and compares the slots with what the controls held. A range or list value
// opens with one of the two code bytes below, so element 0 tells the shapes apart.
// PutOwnConditionValues and PutOwnConditionTexts fill slots 1 to 10, while GetConditionValues and
// GetConditionTexts go on to 14 with the inherited items. The format code is read after the values
// were collected.
const std::string RangeCode(1, '\x04');
const std::string ListCode(1, '\x05');

class Kqxr52ConditionTest : public TStartedForm {
protected:
    // The base SetUp has to run before Start, and Start before the controls are filled. If the
    // start fails, the assertion leaves SetUp here and the test body does not run.
    void SetUp() override {
        TStartedForm::SetUp();
        Start();
        ASSERT_TRUE(Started);
        // A customer range, two departments, one salesperson, a currency,
        // account dates entered the wrong way round.
        Form->sp01->BeginEdit()->SetText("C001");
        Form->sp01->EndEdit()->SetText("C099");
        Form->sp02->ListView()->AddRow({"D02"});
        // Added after D02 and with one column more, so the collected list must both reorder the
        // rows and pad D02 with an empty second column.
        Form->sp02->ListView()->AddRow({"D01", "销售部"});
        Form->sp03->ListView()->AddRow({"S01", "张三", "x"});
        Form->ed04->SetText("USD");
        Form->sp05->BeginEdit()->SetText("2004/12/31");
        Form->sp05->EndEdit()->SetText("2004/01/01");
        // With chk07, chk09 and chk10 left alone, items 6 to 10 come out as Y, N, Y, N, N.
        Form->chk06->SetChecked(true);
        Form->chk08->SetChecked(true);
    }
    // The lower bound is 1, so the index is the item number and slot 0 does not exist. The count
    // is read from the started form. Fresh elements are Empty, which the tests use to see whether
    // a slot was written.
    Variant Items() const { return vcl::VarArrayCreate({1, Form->FConditionCount}); }
};

TEST_F(Kqxr52ConditionTest, ValuesCarryRangesListsCurrencyDatesAndFlags) {
    Variant values = Items();
    ASSERT_TRUE(Form->PutOwnConditionValues(values));
    EXPECT_EQ(Texts(values[1]), (std::vector<std::string>{RangeCode, "C001", "C099"}));
    EXPECT_EQ(vcl::VarToStr(values[2][0]), ListCode);
    EXPECT_EQ(ListRows(values[2]), (std::vector<std::vector<std::string>>{{"D01", "销售部"}, {"D02", ""}}))
        << "the department list is sorted, its rows padded to the widest";
    EXPECT_EQ(vcl::VarToStr(values[3][0]), ListCode);
    EXPECT_EQ(ListRows(values[3]), (std::vector<std::vector<std::string>>{{"S01", "张三", "x"}}));
    EXPECT_EQ(vcl::VarToStr(values[4]), "USD");
    // The earlier date comes first although it was entered as the end, and the slashes are gone:
    // 2004/12/31 to 2004/01/01 becomes 20040101 and 20041231.
    EXPECT_EQ(Texts(values[5]), (std::vector<std::string>{RangeCode, "20040101", "20041231"}));
    std::vector<std::string> flags;
    for (int i = 6; i <= 10; ++i) flags.push_back(vcl::VarToStr(values[i]));
    EXPECT_EQ(flags, (std::vector<std::string>{"Y", "N", "Y", "N", "N"}));
    EXPECT_EQ(Form->ReportFormat(), "C");
    // Nothing beyond the report's own items is touched.
    for (int i = 11; i <= 14; ++i) EXPECT_TRUE(vcl::VarIsEmpty(values[i])) << i;
}

TEST_F(Kqxr52ConditionTest, CustomersAsAListAndAnEmptyRangeKeepTheirShapes) {
    // Turns the customer panel from a range into a list. The C001 and C099 set as its range in
    // SetUp must then not appear in the value.
    Form->sp01->SetUserChoice(false);
    Form->sp01->ListView()->AddRow({"C007", "客户七"});
    // With both ends empty the value is still three elements long, the range code and two empty
    // texts, so a reader can rely on the positions.
    Form->sp05->BeginEdit()->SetText("");
    Form->sp05->EndEdit()->SetText("");
    Variant values = Items();
    ASSERT_TRUE(Form->PutOwnConditionValues(values));
    EXPECT_EQ(vcl::VarToStr(values[1][0]), ListCode);
    EXPECT_EQ(ListRows(values[1]), (std::vector<std::vector<std::string>>{{"C007", "客户七"}}));
    EXPECT_EQ(Texts(values[5]), (std::vector<std::string>{RangeCode, "", ""}));
}

TEST_F(Kqxr52ConditionTest, PageBreakFlagsGiveTheReportFormatCode) {
    struct TCase {
        bool Chk09, Chk10;
        const char* Code;
        const char* Flag09;
        const char* Flag10;
    } cases[] = {
        {true, false, "A", "Y", "N"},
        {true, true, "B", "Y", "Y"},
        {false, false, "C", "N", "N"},
        {false, true, "C", "N", "Y"}, // only reachable from code: the flag is sent as it stands
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // The cases share one form, so both boxes are set in each round. chk10 is written last, so
        // the row's own value is the one collected.
        Form->chk09->SetChecked(c.Chk09);
        Form->chk10->SetChecked(c.Chk10);
        Variant values = Items();
        ASSERT_TRUE(Form->PutOwnConditionValues(values));
        // chk10 matters to the code only while chk09 is checked: the last two rows differ in chk10
        // and both give C.
        EXPECT_EQ(Form->ReportFormatCode(), c.Code);
        EXPECT_EQ(Form->ReportFormat(), c.Code);
        EXPECT_EQ(vcl::VarToStr(values[9]), c.Flag09);
        EXPECT_EQ(vcl::VarToStr(values[10]), c.Flag10);
    }
}

TEST_F(Kqxr52ConditionTest, TextsPairCaptionsWithComponentNames) {
    Variant texts = Items();
    ASSERT_TRUE(Form->PutOwnConditionTexts(texts));
    const std::vector<std::vector<std::string>> expected{
        {"选择客户编号", "sp01"},       {"选择部门编号", "sp02"},
        {"选择业务员编号", "sp03"},     {"选择币种", "ed04"},
        {"选择账款日期", "sp05"},       {"包含预收款", "chk06"},
        {"包含已收款未核销部分", "chk07"}, {"包含已核销完毕的单据", "chk08"},
        {"客户不同自动分页 ", "chk09"}, {"打印商品明细", "chk10"},
    };
    // The array counts from 1 and the expected vector from 0, hence i - 1.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Texts(texts[i]), expected[i - 1]) << i;
}

TEST_F(Kqxr52ConditionTest, ItemsThatDoNotFitTheArrayFailTheCollection) {
    // Emptied first, so that the entry found below was written by this collection.
    Form->FMessageSpecs.clear();
    // Five slots for ten items: the sixth has no place, and the method must answer false instead
    // of letting an exception out.
    Variant shortValues = vcl::VarArrayCreate({1, 5});
    EXPECT_FALSE(Form->PutOwnConditionValues(shortValues));
    EXPECT_NE(Form->FMessageSpecs.find("E;-1; "), std::string::npos) << "the failure is recorded";
    Variant shortTexts = vcl::VarArrayCreate({1, 5});
    EXPECT_FALSE(Form->PutOwnConditionTexts(shortTexts));
}

// Through the whole chain of the report forms: the inherited items follow
// the report's own.
TEST_F(Kqxr52ConditionTest, TheInheritedItemsFollowTheReportsOwn) {
    Variant texts = Items();
    ASSERT_TRUE(Form->GetConditionTexts(texts, kqxr::TfrmKQXR52::OwnConditionCount));
    std::vector<std::string> names;
    // Element 1 of a text pair is the component name; element 0 is the caption.
    for (int i = 1; i <= 14; ++i) names.push_back(vcl::VarToStr(texts[i][1]));
    EXPECT_EQ(names, (std::vector<std::string>{"sp01", "sp02", "sp03", "ed04", "sp05", "chk06", "chk07",
                                               "chk08", "chk09", "chk10", "grpSignIn", "grpNote",
                                               "cboDateType", "edPrintDate"}));
    Variant values = Items();
    // chk10 is still unchecked, so checking chk09 alone turns the format from C into A.
    Form->chk09->SetChecked(true);
    ASSERT_TRUE(Form->GetConditionValues(values, kqxr::TfrmKQXR52::OwnConditionCount));
    EXPECT_EQ(vcl::VarToStr(values[4]), "USD");
    EXPECT_EQ(Form->ReportFormat(), "A");
    // Slots 11 to 14 stay Empty when just the own values are put; here the inherited part must
    // have filled them too.
    for (int i = 1; i <= 14; ++i) EXPECT_FALSE(vcl::VarIsEmpty(values[i])) << i;
}

} // namespace
