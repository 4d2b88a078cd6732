// The report form on the earlier release line: the notice is two check
// boxes and item 12 a number, the schedule has no hourly cycle, there is no
// web report, and the program master does not withhold the direct query.
#include "tests/report/DispatchTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/VkRadioButton.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/ui/ModalDriver.h"

using namespace dispatch_test;

namespace {

class EarlierReportForm : public DispatchTest {
protected:
    void StartForm() {
        Start();
        ASSERT_TRUE(Started) << Form->FMessageSpecs;
        Form->FormShow(Form);
    }
    static Variant EmptyEnvironment() { return vcl::VarArrayCreate({1, 14}); }
};

TEST_F(EarlierReportForm, TheNoticeIsTwoCheckBoxesAndItem12ANumber) {
    StartForm();
    EXPECT_FALSE(Form->chkNotify->Visible());
    EXPECT_FALSE(Form->btnNotify->Visible());
    EXPECT_TRUE(Form->grpAlarm->Visible());
    EXPECT_TRUE(Form->chkAlarm->Visible());
    EXPECT_TRUE(Form->chkVkPager->Visible());
    const struct {
        bool Message, Pager;
        int Item;
    } cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 3}, {true, true, 4}};
    for (const auto& c : cases) {
        Form->chkAlarm->SetChecked(c.Message);
        Form->chkVkPager->SetChecked(c.Pager);
        Variant env = EmptyEnvironment();
        Form->GetEnvironment(env);
        EXPECT_EQ(env[12].Type(), vcl::varInteger);
        EXPECT_EQ(env[12].AsInteger(), c.Item) << "message " << c.Message << ", pager " << c.Pager;
    }
    // A notice switched on from code still sends no recipients.
    Form->chkNotify->SetChecked(true);
    Form->chkAlarm->SetChecked(false);
    Form->chkVkPager->SetChecked(false);
    Variant env = EmptyEnvironment();
    Form->GetEnvironment(env);
    EXPECT_EQ(env[12].AsInteger(), 1);
}

TEST_F(EarlierReportForm, NoRecipientDialogOrPortalIsReached) {
    StartForm();
    int opened = 0;
    {
        const auto count = [&opened](vcl::TCustomForm&) { ++opened; };
        vcl::TModalResponderScope scope(count, count);
        Form->btnNotifyClick(Form->btnNotify);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Form->FNotifyXml, "");
    EXPECT_EQ(Form->FPortalStartup, "") << "the portal settings are not read";
}

TEST_F(EarlierReportForm, TheScheduleHasNoHourlyCycle) {
    StartForm();
    EXPECT_FALSE(Form->rbEveryHour->Visible());
    EXPECT_FALSE(Form->rbEveryHour->Enabled());
    EXPECT_TRUE(Form->rdoEveryday->Visible());
}

TEST_F(EarlierReportForm, NoWebReportButtonOrPath) {
    Shell.Records["CMSMA|"] = {"http://reports.example:8080/vkr", "WebReportConfig"};
    Shell.SysOptions["SYS181"] = "Y";
    StartForm();
    EXPECT_FALSE(Form->btnWebDesign->Visible());
    Form->btnWebDesignClick(Form->btnWebDesign);
    EXPECT_TRUE(World.Requests.empty());
    EXPECT_TRUE(Form->ModuleCalls.empty());
    EXPECT_TRUE(World.BrowserCalls.empty());
    EXPECT_TRUE(World.HttpCalls.empty());
    EXPECT_EQ(Form->FResultCode, 0);
}

TEST_F(EarlierReportForm, TheProgramMasterDoesNotWithholdTheDirectQuery) {
    Shell.Records["ADMMB|BASXR1"][3] = "Y";
    StartForm();
    EXPECT_TRUE(Form->btnQuery->Enabled());
    // Nor after the periodic toggle.
    Form->btnPeriod->Click();
    EXPECT_FALSE(Form->btnQuery->Enabled()) << "the periodic option still disables it";
    Form->btnPeriod->Click();
    EXPECT_TRUE(Form->btnQuery->Enabled());
}

} // namespace
