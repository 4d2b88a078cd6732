// The generation-option form: its form file, the start-up with the rights
// query, the system page's layout, the OK menu button's place.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/VkRadioButton.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Keyboard.h"

using namespace opt_test;

namespace {

using BaseOptForm = OptFixture;

// No InitForm is called in this test, so the checks describe the form before any start-up step has
// changed it.
TEST_F(BaseOptForm, TheFormFileHoldsTheGenerationControlsWithTheirDesignSettings) {
    TOptForm* form = Make();
    EXPECT_EQ(form->Name(), "frmBaseOpt");
    // The generation-time group on the system page.
    EXPECT_EQ(form->grpGenTime->Parent(), form->tsOption2);
    EXPECT_EQ(form->grpGenTime->Caption(), "生成时间");
    EXPECT_TRUE(form->rdoQueue->Checked());
    EXPECT_FALSE(form->rdoRealTime->Checked());
    EXPECT_FALSE(form->pnlTime->Enabled());
    EXPECT_EQ(form->edDate->Parent(), form->pnlTime);
    // Hour and minute are limited by value, 23 and 59, while the seconds box is checked by text
    // length, two characters.
    EXPECT_EQ(form->edHour->MaxValue(), 23);
    EXPECT_EQ(form->edMin->MaxValue(), 59);
    EXPECT_EQ(form->edSec->MaxLength(), 2);
    EXPECT_FALSE(form->btnNotify->Enabled());
    EXPECT_FALSE(form->grpAlarm->Visible());
    // The bottom panel and the OK menu.
    EXPECT_EQ(form->btnPeriod->Parent(), form->Panel1);
    // A speed button with a non-zero group and AllowAllUp works as a toggle. Without AllowAllUp a
    // second click could not release it, and the periodic tests switch the option off in just that
    // way.
    EXPECT_EQ(form->btnPeriod->GroupIndex(), 2);
    EXPECT_TRUE(form->btnPeriod->AllowAllUp());
    EXPECT_FALSE(form->btnPeriod->Down());
    EXPECT_FALSE(form->btnOK01->Visible());
    EXPECT_FALSE(form->btnOK02->Visible());
    EXPECT_EQ(form->miOKExit->Caption(), "处理后直接退出作业(&C)");
    EXPECT_EQ(form->miOKNoExit->ImageIndex(), 6);
    // The periodic page is the last page, its controls with their lists.
    ASSERT_GE(form->pgOption->PageCount(), 3);
    // Pages count from 0, so with three pages the last one is Pages(2).
    EXPECT_EQ(form->pgOption->Pages(form->pgOption->PageCount() - 1), form->tsPeriodOption);
    EXPECT_EQ(form->tsPeriodOption->Caption(), "周期性设置");
    EXPECT_TRUE(form->rdoEveryday->Checked());
    EXPECT_FALSE(form->pnWeek->Visible());
    EXPECT_FALSE(form->pnMonth->Visible());
    EXPECT_FALSE(form->pnEveryHour->Visible());
    // The periodic tests use item index 5 for Friday, which fits a list of seven that begins with
    // Sunday at 0.
    EXPECT_EQ(form->cboDayofWeek->Items()->Count(), 7);
    // Index 4 is the fifth entry, after four numbered 0 to 3. The job record carries this index
    // and not the text, so the order of the entries matters.
    EXPECT_EQ(form->cbo1Month_M2->Items()->Strings(4), "最后");
    EXPECT_TRUE(form->rbCycleRang_1->Checked());
    EXPECT_EQ(form->gbDynamicFields->Parent(), form->tsPeriodOption);
    // Set at creation.
    EXPECT_TRUE(form->FShowOkMenu);
    // The submission test turns this off before it clicks OK, so that it can still read the form
    // afterwards.
    EXPECT_TRUE(form->FCloseAfterSubmit);
    EXPECT_EQ(form->edDate->Text(), "");
}

TEST_F(BaseOptForm, StartUpAsksForTheRightsAndPreparesTheGenerationState) {
    TOptForm* form = Make();
    // Stale values go in before InitForm, so that the empty texts found below show that start-up
    // clears them and not merely that nobody had set them.
    form->FNotifyXml = "left over";
    form->edDate->SetText("2024/01/01");
    ASSERT_TRUE(form->InitForm(framework_test::StandardParams()));
    EXPECT_EQ(form->MainMidas->ServerName(), "ReveveVovuzavA.dmReportCounter");
    // The environment array handed to GetEnvironment has the same twelve items, numbered 1 to 12.
    EXPECT_EQ(form->FEnvCount, 12);
    EXPECT_EQ(form->FServiceFlags, 4);
    EXPECT_EQ(form->FDateFields, "edDate,meStartDate,meEndDate,edPrintDate");
    // Asserted rather than expected, because the next line reads element 0 and an empty log has
    // none.
    ASSERT_EQ(Log.PowerQueries.size(), 1u);
    const Variant& query = Log.PowerQueries[0];
    ASSERT_TRUE(vcl::VarIsArray(query));
    // Bounds that differ by 3 mean four elements, and reading them as 0 to 3 relies on a low bound
    // of 0.
    EXPECT_EQ(vcl::VarArrayHighBound(query, 1) - vcl::VarArrayLowBound(query, 1), 3);
    EXPECT_EQ(vcl::VarToStr(query[0]), "DB1");
    EXPECT_EQ(vcl::VarToStr(query[1]), "U01");
    EXPECT_EQ(vcl::VarToStr(query[2]), "BASXR1");
    EXPECT_EQ(vcl::VarToStr(query[3]), "");
    // The answer reached the rights: the first lookup only.
    EXPECT_TRUE(form->FLookupFlag1);
    EXPECT_FALSE(form->FLookupFlag2);
    // Applying them listed the scheme fields: none on this form.
    EXPECT_EQ(form->FSchemeFields, "");
    // With no scheme fields listed there is nothing to save in a scheme, and the panel is hidden.
    // The next test shows the opposite case.
    EXPECT_FALSE(form->pnlCondition->Visible());
    EXPECT_EQ(form->edDate->Text(), "");
    EXPECT_FALSE(form->tsPeriodOption->TabVisible());
    // Stays true until the periodic option is first switched on, which fills the page's defaults
    // and clears the flag.
    EXPECT_TRUE(form->FPeriodFirstUse);
    EXPECT_EQ(form->FNotifyXml, "");
    // The streamed text is evaluated only when the expectation fails, so reading element 0 does no
    // harm while the list is empty.
    EXPECT_TRUE(Dialogs.Dialogs.empty()) << Dialogs.Texts()[0];
}

TEST_F(BaseOptForm, AConditionControlKeepsTheSchemePanelAfterTheStartUp) {
    TOptForm* form = Make();
    // The edit has to exist, named and placed on the condition page, before InitForm, because
    // start-up is what collects the scheme fields. The form owns it and frees it.
    auto* edit = new vcl::TEdit(form);
    edit->SetName("edCustomer");
    edit->SetParent(form->tsOption1);
    ASSERT_TRUE(form->InitForm(framework_test::StandardParams()));
    // An entry is the control's name, a point, the property and a closing semicolon.
    EXPECT_EQ(form->FSchemeFields, "edCustomer.text;");
    EXPECT_TRUE(form->pnlCondition->Visible());
}

TEST_F(BaseOptForm, ARightsQueryThatFailsIsReportedAndFailsTheStartUp) {
    // Set before InitForm, which sends the query. The exception must not leave InitForm: it
    // becomes a false result and a message text.
    Script.PowerRaises = true;
    TOptForm* form = Make();
    form->FNotifyXml = "left over";
    EXPECT_FALSE(form->InitForm(framework_test::StandardParams()));
    EXPECT_NE(form->FMessageTexts.find("rights table unreadable"), std::string::npos)
        << form->FMessageTexts;
    // The notice text is cleared even though the query failed, so no old recipients survive an
    // unsuccessful start.
    EXPECT_EQ(form->FNotifyXml, "");
}

TEST_F(BaseOptForm, TheSystemPageLayoutPlacesTheGenerationGroupAndTheNotice) {
    struct TCase {
        const char* UICodePage;
        int NotifyLeft;
    };
    // The code page decides just the left edge of the notice button, 108 or 160. The other
    // positions are expected to be equal in both passes.
    for (const TCase& c : {TCase{"936", 108}, TCase{"437", 160}}) {
        SCOPED_TRACE(c.UICodePage);
        // Declared inside the loop and ahead of the form, so the installation outlives the form
        // deleted at the end of the pass.
        framework_test::TInstallation install(c.UICodePage);
        TOptForm* form = Make();
        // Smaller than the page needs in both directions, so width grows from 200 to 340 and
        // height from 100 to 275.
        form->SetBounds(0, 0, 200, 100);
        form->InitSystemPage();
        EXPECT_EQ(form->Height(), 275);
        EXPECT_EQ(form->Width(), 340);
        EXPECT_EQ(form->edPrintDate->TabOrder(), 0);
        EXPECT_EQ(form->grpGenTime->TabOrder(), 1);
        EXPECT_EQ(form->chkNotify->TabOrder(), 2);
        EXPECT_EQ(form->grpGenTime->Left(), 8);
        EXPECT_EQ(form->grpGenTime->Top(), 41);
        EXPECT_EQ(form->grpGenTime->Width(), 220);
        EXPECT_EQ(form->grpGenTime->Height(), 115);
        EXPECT_EQ(form->rdoExceptTime->Top(), 43);
        EXPECT_EQ(form->rdoExceptTime->TabOrder(), 2);
        EXPECT_EQ(form->pnlTime->Left(), 15);
        EXPECT_EQ(form->pnlTime->Width(), 200);
        EXPECT_EQ(form->edMin->Left(), 64);
        EXPECT_EQ(form->edSec->Left(), 130);
        EXPECT_EQ(form->edSec->TabOrder(), 3);
        EXPECT_EQ(form->lblSec->Left(), 165);
        EXPECT_EQ(form->chkNotify->Top(), 162);
        // The group ends at 41 + 115 = 156, which is where the button begins. The check box sits 6
        // lower.
        EXPECT_EQ(form->btnNotify->Top(), 156);
        EXPECT_EQ(form->btnNotify->Left(), c.NotifyLeft);
        // The date button follows the date box.
        EXPECT_EQ(form->btnDate->Parent(), form->pnlTime);
        EXPECT_GE(form->btnDate->Left(), form->edDate->Left() + form->edDate->Width());
        // A larger form keeps its size.
        form->SetBounds(0, 0, 600, 500);
        form->InitSystemPage();
        EXPECT_EQ(form->Width(), 600);
        EXPECT_EQ(form->Height(), 500);
        // The form is deleted while its installation is still there, and the fixture's pointer is
        // cleared so that it does not point to a deleted form.
        delete form;
        Form = nullptr;
    }
}

TEST_F(BaseOptForm, ShowingTheFormPutsTheMenuArrowRightOfOk) {
    TOptForm* form = Start();
    form->Show();
    EXPECT_TRUE(form->btnSpd->Visible());
    EXPECT_EQ(form->btnSpd->Left(), form->btnOk->Left() + form->btnOk->Width());
    EXPECT_EQ(form->btnSpd->Top(), form->btnOk->Top());
    EXPECT_EQ(form->btnSpd->Height(), form->btnOk->Height());
    // The flag is changed while the form is hidden, because the arrow is placed and shown or
    // hidden when the form is shown.
    form->Hide();
    form->FShowOkMenu = false;
    form->Show();
    EXPECT_FALSE(form->btnSpd->Visible());
}

// The shell's lookup service, answering every date picker with 5 March 2024.
class TDatePicker : public vcl::TDispatchObject {
public:
    TDatePicker() : TDispatchObject("Test.Lookup") {
        // The picker answers with eight digits and no separators. The form has to turn 20240305
        // into its display style, 2024/03/05.
        AddMethod("ShowInputDay", 1, [this](Args&) {
            ++Calls;
            return Variant("20240305");
        });
    }
    int Calls = 0;
};

TEST_F(BaseOptForm, F2OnTheDateBoxesOpensTheDatePicker) {
    TOptForm* form = Start();
    auto picker = std::make_shared<TDatePicker>();
    // Replaces the lookup service after start-up. The test keeps its own pointer to the picker so
    // that it can read the call count.
    form->FLookupService = Variant(picker);
    for (vcl::TMaskEdit* date : {form->edDate, form->meStartDate, form->meEndDate}) {
        SCOPED_TRACE(date->Name());
        // Emptied first, so the text found after the key can only have come from the picker.
        date->SetText("");
        form->F2KeyPressed(vcl::VK_F2, date);
        EXPECT_EQ(date->Text(), "2024/03/05");
    }
    EXPECT_EQ(picker->Calls, 3);
    // Other controls are not dates.
    form->edHour->SetText("8");
    // An unchanged text alone would not prove much, so the call count staying at 3 shows that the
    // picker was not even asked.
    form->F2KeyPressed(vcl::VK_F2, form->edHour);
    EXPECT_EQ(form->edHour->Text(), "8");
    EXPECT_EQ(picker->Calls, 3);
}

TEST(BaseOptComputerName, TheMachineNameIsGivenInAtMostFifteenCharacters) {
    // The routine writes into its argument, and this starting text reveals a call that leaves it
    // untouched. The real name depends on the machine, so just its length is checked.
    std::string name = "previous";
    kqxr::TfrmBaseOpt::GetComputerNameText(name);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);
    EXPECT_NE(name, "previous");
}

} // namespace
