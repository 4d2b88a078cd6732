// A scheme restored into the receivable form: its currency is checked again
// once the value is in, and the form's own field list comes back whole.
#include "tests/report/Kqxr52TestSupport.h"

#include "platform/stdctrls/CustomEdit.h"

#include <gtest/gtest.h>

using namespace kqxr52_test;

namespace {

class ReceivableRestore : public TStartedForm {};

TEST_F(ReceivableRestore, TheCurrencyIsCheckedAgain) {
    TDialogRecorder dialogs;
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // Schemes are opened on the shown form, where the check can keep the
    // focus in the currency.
    Form->Show();
    struct TCase {
        const char* Currency;
        bool Known;
    } cases[] = {{"USD", true}, {"XYZ", false}, {"", true}};
    for (const TCase& c : cases) {
        Form->ShowMsg("");
        Form->FCheckFailed = false;
        Calls.Checks.clear();
        ASSERT_TRUE(Form->LoadCondition("ed04.text;", std::string(c.Currency) + "\r\n")) << c.Currency;
        EXPECT_EQ(Form->ed04->Text(), c.Currency);
        EXPECT_EQ(Form->FCheckFailed, !c.Known) << c.Currency;
        if (c.Known)
            EXPECT_EQ(Form->FMessageSpecs.find("E;000001"), std::string::npos) << Form->FMessageSpecs;
        else
            EXPECT_EQ(Form->FMessageSpecs.rfind("E;000001", 0), 0u) << Form->FMessageSpecs;
        // A blank currency is not looked up at all.
        EXPECT_EQ(Calls.Checks.empty(), std::string(c.Currency).empty()) << c.Currency;
    }
}

// What the form's own field list captures comes back whole: a capture after
// the restore reads the same text.
TEST_F(ReceivableRestore, TheFormsFieldListComesBackWhole) {
    TDialogRecorder dialogs;
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->Show();
    Form->BuildSchemeFieldList();
    const std::string fields = Form->FSchemeFields;
    ASSERT_NE(fields.find("ed04.text;"), std::string::npos) << fields;
    ASSERT_NE(fields.find("sp05.style;"), std::string::npos) << fields;
    Form->ed04->SetText("USD");
    Form->sp05->BeginEdit()->SetText("2024/01/01");
    Form->sp05->EndEdit()->SetText("2024/01/31");
    const std::string values = Form->BuildConditionValues(fields);
    EXPECT_NE(values.find(std::string("sp_Range\x03") + "20240101\x03" + "20240131\r\n"), std::string::npos);

    Form->ed04->SetText("");
    Form->sp05->BeginEdit()->SetText("");
    Form->sp05->EndEdit()->SetText("");
    ASSERT_TRUE(Form->LoadCondition(fields, values)) << Form->FMessageSpecs;
    EXPECT_EQ(Form->ed04->Text(), "USD");
    EXPECT_EQ(Form->sp05->BeginEdit()->Text(), "2024/01/01");
    EXPECT_EQ(Form->BuildConditionValues(fields), values);
}

} // namespace
