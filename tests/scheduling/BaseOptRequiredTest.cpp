// The required-control list: this layer's share (system and periodic page)
// and everybody else's, each replacing only its own.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/VkRadioButton.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/TabSheet.h"

using namespace opt_test;

namespace {

class BaseOptRequired : public OptFixture {
protected:
    // Condition-page controls: edCust directly on the page, edDept inside a
    // panel, lblNote a label (not windowed).
    void AddConditionControls() {
        auto* cust = new vcl::TEdit(Form);
        cust->SetName("edCust");
        cust->SetParent(Form->tsOption1);
        auto* panel = new vcl::TPanel(Form);
        panel->SetName("pnlRange");
        panel->SetParent(Form->tsOption1);
        auto* dept = new vcl::TEdit(Form);
        dept->SetName("edDept");
        dept->SetParent(panel);
        auto* label = new vcl::TLabel(Form);
        label->SetName("lblNote");
        label->SetParent(Form->tsOption1);
    }
};

TEST_F(BaseOptRequired, EachSideReplacesOnlyItsOwnShare) {
    TOptForm* form = Start();
    AddConditionControls();
    // The condition form sets its list; nothing of this layer's is there yet.
    form->SetRequiredControls("edCust;N;1,edDept");
    EXPECT_EQ(form->FRequiredSpec, "edCust;N;1,edDept");

    // At a given time: the date joins, the condition items stay (flag kept,
    // part dropped).
    form->rdoExceptTime->Click();
    EXPECT_TRUE(form->pnlTime->Enabled());
    EXPECT_EQ(form->FTimeFields, "edDate");
    EXPECT_EQ(form->FRequiredSpec, "edDate,edCust;N,edDept");

    // The condition form replaces its share: the date stays.
    form->SetRequiredControls("edDept;Y");
    EXPECT_EQ(form->FRequiredSpec, "edDept;Y,edDate");

    // Back to the job queue: the date goes, the condition items stay.
    form->rdoQueue->Click();
    EXPECT_FALSE(form->pnlTime->Enabled());
    EXPECT_EQ(form->FTimeFields, "");
    EXPECT_EQ(form->FRequiredSpec, "edDept;Y");
    EXPECT_FALSE(form->FBuildingRequired);
}

TEST_F(BaseOptRequired, MissingUnwindowedAndRepeatedItemsAreNotCarriedOver) {
    TOptForm* form = Start();
    AddConditionControls();
    form->FRequiredSpec = " edCust ; N ,edGhost,lblNote,edCust,,edDept;;2,edDate";
    form->rdoExceptTime->Click();
    EXPECT_EQ(form->FRequiredSpec, "edDate,edCust;N,edDept");
    form->FRequiredSpec = "edGhost,edDate,lblNote,edDate,meStartDate";
    form->SetRequiredControls("edCust");
    EXPECT_EQ(form->FRequiredSpec, "edCust,edDate,meStartDate");
}

TEST_F(BaseOptRequired, TheGenerationTimeCompositionLeavesEmptyPartsOut) {
    struct TCase {
        const char* Cycle;
        const char* Range;
        const char* Time;
        const char* Spec;
    };
    const TCase cases[] = {
        {"", "", "", ""},
        {"meDay,meStartDate", "", "", "meDay,meStartDate"},
        {"meDay,meStartDate", "meEndDate", "edDate", "meDay,meStartDate,meEndDate,edDate"},
        {"", "meCycleRang_2", "edDate", "meCycleRang_2,edDate"},
        {"meWeek,meStartDate", "", "edDate", "meWeek,meStartDate,edDate"},
    };
    TOptForm* form = Make();
    for (const TCase& c : cases) {
        form->FCycleFields = c.Cycle;
        form->FRangeFields = c.Range;
        form->FTimeFields = c.Time;
        EXPECT_EQ(form->GenerationTimeFields(), c.Spec);
    }
}

TEST_F(BaseOptRequired, AGivenTimeWithThePeriodicOptionOnUsesTheComposition) {
    TOptForm* form = Start();
    form->FCycleFields = "meDay,meStartDate";
    form->FRangeFields = "meEndDate";
    form->btnPeriod->SetDown(true);
    form->rdoExceptTime->Click();
    EXPECT_EQ(form->FRequiredSpec, "meDay,meStartDate,meEndDate,edDate");
    // Without it only the date counts.
    form->rdoQueue->Click();
    form->btnPeriod->SetDown(false);
    form->rdoExceptTime->Click();
    EXPECT_EQ(form->FRequiredSpec, "edDate");
}

} // namespace
