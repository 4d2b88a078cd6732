// Environment items 9 to 12: the program kind, the generation mode, the
// moment the job runs and the recipients of the completion notice.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/VkRadioButton.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"

using namespace opt_test;

namespace {

class BaseOptEnvironment : public OptFixture {
protected:
    // The environment as the result assembly hands it over: 1..12, empty.
    static Variant EmptyEnvironment() { return vcl::VarArrayCreate({1, 12}); }
    void SetMoment(const std::string& date, const std::string& h, const std::string& m,
                   const std::string& s) {
        Form->edDate->SetText(date);
        Form->edHour->SetText(h);
        Form->edMin->SetText(m);
        Form->edSec->SetText(s);
    }
};

TEST_F(BaseOptEnvironment, ItemsNineToTwelveFollowTheGenerationMode) {
    enum TMode { Queue, RealTime, GivenTime };
    struct TCase {
        const char* Name;
        TMode Mode;
        int Item10;
        bool Scheduled; // item 11 is 2024-03-05 08:30:15, else the collection time
    };
    const TCase cases[] = {
        {"job queue", Queue, 0, false},
        {"real time", RealTime, 1, false},
        {"at a given time", GivenTime, 2, true},
    };
    TOptForm* form = Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The date box holds a moment in every case: only the mode decides.
        SetMoment("2024/03/05", "8", "30", "15");
        (c.Mode == Queue ? form->rdoQueue : c.Mode == RealTime ? form->rdoRealTime : form->rdoExceptTime)
            ->Click();
        vcl::FormatSettings().SetShortDateFormat("dd.mm.yyyy");
        Variant env = EmptyEnvironment();
        Variant base = EmptyEnvironment();
        const bool baseResult = form->TfrmBaseGene::GetEnvironment(base);
        const vcl::TDateTime before = vcl::Now();
        const bool result = form->GetEnvironment(env);
        const vcl::TDateTime after = vcl::Now();
        // This layer adds no failure of its own to the base's answer.
        EXPECT_EQ(result, baseResult);
        EXPECT_EQ(vcl::FormatSettings().ShortDateFormat(), "YYYY/MM/DD");
        EXPECT_EQ(env[9].Type(), vcl::varString);
        EXPECT_EQ(vcl::VarToStr(env[9]), "R");
        EXPECT_EQ(env[10].Type(), vcl::varInteger);
        EXPECT_EQ(env[10].AsInteger(), c.Item10);
        EXPECT_EQ(env[11].Type(), vcl::varDate);
        if (c.Scheduled) {
            EXPECT_DOUBLE_EQ(env[11].AsDate(), vcl::ComposeDateTime(vcl::EncodeDate(2024, 3, 5),
                                                                    vcl::EncodeTime(8, 30, 15, 0)));
        } else {
            EXPECT_GE(env[11].AsDate(), before);
            EXPECT_LE(env[11].AsDate(), after);
        }
        EXPECT_EQ(env[12].Type(), vcl::varString);
        EXPECT_EQ(vcl::VarToStr(env[12]), "");
        EXPECT_EQ(form->FMessageSpecs.find("E;000005"), std::string::npos);
    }
}

TEST_F(BaseOptEnvironment, AMomentThatCannotBeReadFallsBackToTheQueueAndRefuses) {
    struct TCase {
        const char* Date;
        const char* Hour;
        const char* Min;
        const char* Sec;
    };
    const TCase cases[] = {
        {"2024/03/05", "", "30", "15"},   // an empty hour box
        {"2024/03/05", "8", "x", "15"},   // not a number
        {"2024/03/05", "24", "30", "15"}, // no such hour
        {"2024/13/05", "8", "30", "15"},  // no such month
        {"", "8", "30", "15"},            // no date at all
    };
    TOptForm* form = Start();
    form->rdoExceptTime->Click();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Date) + " " + c.Hour + ":" + c.Min + ":" + c.Sec);
        form->FMessageSpecs.clear();
        SetMoment(c.Date, c.Hour, c.Min, c.Sec);
        Variant env = EmptyEnvironment();
        const vcl::TDateTime before = vcl::Now();
        EXPECT_FALSE(form->GetEnvironment(env));
        EXPECT_EQ(env[10].AsInteger(), 0);
        EXPECT_GE(env[11].AsDate(), before);
        // The two catalogue texts follow one another without a separator.
        EXPECT_EQ(form->FMessageSpecs, "E;000005;I000009%sI000010%s; ");
    }
}

TEST_F(BaseOptEnvironment, ThePeriodicOptionMakesTheProgramKindLowerCase) {
    TOptForm* form = Start();
    form->btnPeriod->SetDown(true);
    form->rdoRealTime->Click();
    Variant env = EmptyEnvironment();
    form->GetEnvironment(env);
    EXPECT_EQ(vcl::VarToStr(env[9]), "r");
    form->btnPeriod->SetDown(false);
    form->GetEnvironment(env);
    EXPECT_EQ(vcl::VarToStr(env[9]), "R");
}

TEST_F(BaseOptEnvironment, TheRecipientsTravelOnlyWhileTheNoticeIsOn) {
    TOptForm* form = Start();
    form->chkNotify->Click();
    ASSERT_TRUE(form->chkNotify->Checked());
    Variant env = EmptyEnvironment();
    form->GetEnvironment(env);
    EXPECT_EQ(env[12].Type(), vcl::varString);
    EXPECT_EQ(vcl::VarToStr(env[12]), kqxr::TfrmBaseOpt::DefaultRecipientXml("U01"));
    // Switched off the text is kept but not sent.
    form->chkNotify->Click();
    env = EmptyEnvironment();
    form->GetEnvironment(env);
    EXPECT_EQ(vcl::VarToStr(env[12]), "");
    EXPECT_EQ(form->FNotifyXml, kqxr::TfrmBaseOpt::DefaultRecipientXml("U01"));
}

} // namespace
