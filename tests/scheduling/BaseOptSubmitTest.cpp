// The submission: the record made wide, "Request" and its answers, the OK
// menu's choice between closing and staying, Cancel.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/SpeedButton.h"

using namespace opt_test;

namespace {

using BaseOptSubmit = OptFixture;

// Every text anywhere in v is wide; the count of texts seen.
void ExpectOnlyWideTexts(const Variant& v, const std::string& path, int& texts) {
    // Nested arrays are walked to any depth. The bounds are read from each array because the
    // record mixes them: the outer array and the pairs start at 0, the three lists inside at 1. An
    // empty array adds nothing.
    if (vcl::VarIsArray(v)) {
        for (int i = vcl::VarArrayLowBound(v, 1); i <= vcl::VarArrayHighBound(v, 1); ++i)
            ExpectOnlyWideTexts(v[i], path + "[" + std::to_string(i) + "]", texts);
        return;
    }
    // A narrow text fails here with its path, for example "record[2][1][0]". Other values, such as
    // the integer 12, neither fail nor count.
    EXPECT_NE(v.Type(), vcl::varString) << path;
    if (v.Type() == vcl::varOleStr) ++texts;
}

TEST_F(BaseOptSubmit, TheJobGoesOutWithWideTextsAndTheAnswerClosesTheForm) {
    TOptForm* form = Start();
    form->btnOk->Click();
    ASSERT_EQ(Log.Requests.size(), 1u);
    const Variant& sent = Log.Requests[0];
    int texts = 0;
    ExpectOnlyWideTexts(sent, "record", texts);
    // Three texts come from the environment (the empty one in element 12 counts too), four from
    // the two caption pairs and four from the values: 3 + 4 + 4 = 11. Adding a text to
    // SampleRecord changes this number.
    EXPECT_EQ(texts, 11); // the narrow texts of the sample record, all converted
    EXPECT_EQ(sent[0][5].AsWideString(), u"使用者");
    EXPECT_EQ(sent[1][1][0].AsWideString(), u"客户");
    // Only texts are converted; a number must arrive with its type unchanged.
    EXPECT_EQ(sent[0][2].Type(), vcl::varInteger);
    EXPECT_EQ(sent[2][1][0].AsWideString(), u"\x04");
    EXPECT_EQ(form->FResultCode, 1);
    EXPECT_EQ(vcl::VarToStr(form->FResultData), "00000007");
    EXPECT_EQ(form->FMessageSpecs, "I;000004;00000007; ");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"I00000400000007"});
    // The form must still exist for the checks above, because it is destroyed once the queued
    // messages are processed. Its pointer is not usable after this call.
    Process();
    EXPECT_TRUE(Destroyed);
}

TEST_F(BaseOptSubmit, RefusalsAndFailedCallsKeepTheFormOpenWithTheServersReason) {
    struct TCase {
        const char* Name;
        const char* Answer;
        bool Raises;
        bool DescriptRaises;
        const char* Spec;
        const char* Descript = "作业被拒绝";
    };
    const TCase cases[] = {
        {"refused", "ERROR", false, false, "E;000013;作业被拒绝; "},
        {"refused in lower case", "error", false, false, "E;000013;作业被拒绝; "},
        {"mixed case", "Error", false, false, "E;000013;作业被拒绝; "},
        {"the call raises", "00000007", true, false, "E;000013;作业被拒绝; "},
        // With no server to ask, the reason is the failed call's.
        {"no server at all", "00000007", true, true, "E;000013;"},
        // A time-out closes the connection: the object asked on the new one
        // knows nothing of the call, and the call's own error is shown.
        {"the call timed out", "00000007", true, false, "E;000013;connection lost; ", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Script.Answer = c.Answer;
        Script.RequestRaises = c.Raises;
        Script.ErrorDescriptRaises = c.DescriptRaises;
        Script.ErrorDescript = c.Descript;
        TOptForm* form = Start();
        form->FResultData = "earlier";
        form->btnOk->Click();
        EXPECT_EQ(form->FMessageSpecs.rfind(c.Spec, 0), 0u) << form->FMessageSpecs;
        if (c.DescriptRaises) {
            EXPECT_NE(form->FMessageSpecs.find("connection lost"), std::string::npos);
        }
        EXPECT_EQ(form->FResultCode, 0);
        EXPECT_EQ(vcl::VarToStr(form->FResultData), "earlier");
        Process();
        EXPECT_FALSE(Destroyed);
        delete form;
        Form = nullptr;
        Log.Requests.clear();
    }
}

TEST_F(BaseOptSubmit, AJobThatCannotBeCollectedIsNotSent) {
    TOptForm* form = Start();
    // CollectResult now returns false and leaves FResult unset. Collected being 1 shows that the
    // click did get as far as collecting and stopped there.
    form->CollectAnswer = false;
    form->btnOk->Click();
    EXPECT_EQ(form->Collected, 1);
    EXPECT_TRUE(Log.Requests.empty());
    EXPECT_EQ(form->FResultCode, 0);
    Process();
    EXPECT_FALSE(Destroyed);
}

TEST_F(BaseOptSubmit, AnAutomaticRunRecordsTheAnswerWithoutADialog) {
    TOptForm* form = Start();
    form->FShowResultMessage = false;
    form->btnOk->Click();
    // The answer is recorded as in the run with a dialog, but the code carries a minus sign:
    // "-000004" instead of "000004".
    EXPECT_EQ(form->FMessageSpecs, "I;-000004;00000007; ");
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_EQ(form->FResultCode, 1);
}

TEST_F(BaseOptSubmit, StayingAfterProcessingHoldsForLaterPlainClicks) {
    TOptForm* form = Start();
    form->Show();
    form->btnSpd->Click();
    EXPECT_TRUE(form->pmOKExit->IsOpen());
    // The menu has to open at the lower left corner of the OK button, not of the small button that
    // was clicked. The point is compared in screen coordinates.
    vcl::TPoint corner = form->btnOk->ClientToScreen(vcl::TPoint{0, form->btnOk->Height()});
    EXPECT_EQ(form->pmOKExit->PopupPoint(), corner);

    // Choosing a menu item also submits: one request is logged without a click on OK.
    form->miOKNoExit->Click();
    EXPECT_FALSE(form->FCloseAfterSubmit);
    EXPECT_EQ(Log.Requests.size(), 1u);
    EXPECT_EQ(form->FResultCode, 1);
    Process();
    EXPECT_FALSE(Destroyed);

    // A later plain click submits again and still stays; each success
    // overwrites the result data.
    Script.Answer = "00000008";
    form->btnOk->Click();
    EXPECT_EQ(Log.Requests.size(), 2u);
    EXPECT_EQ(vcl::VarToStr(form->FResultData), "00000008");
    Process();
    EXPECT_FALSE(Destroyed);

    // The other item turns closing back on.
    Script.Answer = "00000009";
    form->miOKExit->Click();
    EXPECT_TRUE(form->FCloseAfterSubmit);
    EXPECT_EQ(Log.Requests.size(), 3u);
    EXPECT_EQ(vcl::VarToStr(form->FResultData), "00000009");
    Process();
    EXPECT_TRUE(Destroyed);
}

TEST_F(BaseOptSubmit, CancelClosesWithResultCodeTwo) {
    TOptForm* form = Start();
    form->Show();
    form->btnCancel->Click();
    // Code 2 tells a cancelled form from one not yet answered (0) and one that succeeded (1). It
    // is read before the messages are processed, since the form is gone afterwards.
    EXPECT_EQ(form->FResultCode, 2);
    EXPECT_TRUE(Log.Requests.empty());
    Process();
    EXPECT_TRUE(Destroyed);
}

} // namespace
