// Which run buttons are usable (the server's place, the periodic toggle,
// the program master, "SYS181"), their pictures, the waiting window, and
// the automatic run requested by the host.
#include "DispatchTestSupport.h"

#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"

using namespace dispatch_test;
using vcl::VarToStr;

namespace {

// Checks when the form's query, design and web buttons can be used, and what an automatic run does
// with them. Tests arrange the shell's records and options, start the form through the fixture,
// then call handlers directly and compare the three flags as one value. The periodic toggle's
// click drives the buttons, while the message queue frees the form after an automatic run.
struct TButtons {
    bool Query, Design, Web;
    bool operator==(const TButtons&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TButtons& b) {
    return out << "query " << b.Query << ", design " << b.Design << ", web " << b.Web;
}

class ButtonsTest : public DispatchTest {
protected:
    TButtons Enabled() const {
        return {Form->btnQuery->Enabled(), Form->btnDesign->Enabled(), Form->btnWebDesign->Enabled()};
    }
    // The program master marks the program as one without direct query.
    void NoDirectQuery() { Shell.Records["ADMMB|BASXR1"][3] = "Y"; }
};

// Counts the clicks that reach the handler it stands for.
class TClickCounter : public vcl::TObject {
public:
    void Clicked(vcl::TObject*) { ++Count; }
    int Count = 0;
};

TEST_F(ButtonsTest, AfterStartUpTheLocalServerEnablesQueryAndDesign) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    EXPECT_TRUE(Form->FIsLocalServer);
    EXPECT_EQ(Enabled(), (TButtons{true, true, true}));
    EXPECT_NE(std::count(Shell.Checks.begin(), Shell.Checks.end(), "ADMMB|11|BASXR1"), 0);
}

TEST_F(ButtonsTest, TheProgramMasterCanForbidTheDirectQuery) {
    NoDirectQuery();
    Start();
    EXPECT_EQ(Enabled(), (TButtons{false, true, true}));
    // A path started without the user (an automatic run) leaves the button
    // as the rules set it.
    Form->btnQueryClick(Form->btnQuery);
    // The handler is called directly, so the disabled button does not stop the run. Query must
    // still be off afterwards: the end of a run applies the rules instead of simply enabling the
    // button.
    EXPECT_EQ(Form->ModuleCalls.size(), 1u);
    EXPECT_EQ(Enabled(), (TButtons{false, true, true}));
}

// The cases rank the rules: a pressed toggle turns all three buttons off whatever else is set;
// without it, a non-local server turns off query and design, and the program master turns off
// query alone.
TEST_F(ButtonsTest, ServerPlacePeriodicToggleAndProgramMaster) {
    struct TCase {
        bool Local, Down, NoQuery;
        TButtons Expected;
    };
    const std::vector<TCase> cases = {
        {true, false, false, {true, true, true}},   {true, true, false, {false, false, false}},
        {false, false, false, {false, false, true}}, {false, true, false, {false, false, false}},
        {true, false, true, {false, true, true}},    {true, true, true, {false, false, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.Local << ", down " << c.Down << ", master "
                                        << c.NoQuery);
        Shell.Records["ADMMB|BASXR1"][3] = c.NoQuery ? "Y" : "";
        // The form is started once; later cases pass their record and server place to it through
        // PrepareRunButtons.
        if (Form == nullptr) Start();
        Form->FIsLocalServer = c.Local;
        // The toggle's own handler runs before the run buttons follow it.
        TClickCounter own;
        // The counter must be hooked up before PrepareRunButtons, which adds the button rules to
        // the handler it finds. The event points at a local, so each pass replaces it before
        // clicking again.
        Form->btnPeriod->OnClick = vcl::MakeEvent<&TClickCounter::Clicked>(&own);
        Form->PrepareRunButtons();
        Form->btnPeriod->SetDown(c.Down);
        Form->btnPeriod->OnClick(Form->btnPeriod);
        // One call in total shows that the earlier handler stays in the chain and that SetDown
        // does not raise the click itself.
        EXPECT_EQ(own.Count, 1);
        EXPECT_EQ(Enabled(), c.Expected);
        // Enabling after start-up follows the same rules, the toggle aside.
        Form->btnWebDesign->SetEnabled(true);
        Form->EnableRunButtons();
        // In the second case the pressed toggle has just turned everything off, yet true, true,
        // true is expected here. The web button was switched on by hand and must simply stay on.
        EXPECT_EQ(Enabled(), (TButtons{c.Local && !c.NoQuery, c.Local, true}));
    }
}

TEST_F(ButtonsTest, TheFormsOwnPeriodicToggleLeadsTheRunButtons) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->btnPeriod->SetDown(true);
    Form->btnPeriod->OnClick(Form->btnPeriod);
    EXPECT_EQ(Enabled(), (TButtons{false, false, false}));
    Form->btnPeriod->SetDown(false);
    Form->btnPeriod->OnClick(Form->btnPeriod);
    EXPECT_EQ(Enabled(), (TButtons{true, true, true}));
}

TEST_F(ButtonsTest, TheWebButtonShowsUnlessSys181IsN) {
    for (const auto& [value, visible] : std::vector<std::pair<std::string, bool>>{
             {"N", false}, {"Y", true}, {"", true}, {"n", true}}) {
        SCOPED_TRACE(value);
        Shell.SysOptions["SYS181"] = value;
        Start();
        Form->FormShow(Form);
        EXPECT_EQ(Form->btnWebDesign->Visible(), visible);
        // Start overwrites Form without freeing it, so the old form goes here first.
        delete Form;
        Form = nullptr;
    }
}

TEST_F(ButtonsTest, TheRunButtonsCarryTheirPicturesAndHandlers) {
    Start();
    for (vcl::TBitBtn* button : {Form->btnQuery, Form->btnDesign, Form->btnWebDesign}) {
        SCOPED_TRACE(button->Name());
        EXPECT_GT(button->Glyph().Width(), 0);
        EXPECT_TRUE(static_cast<bool>(button->OnClick));
    }
}

TEST_F(ButtonsTest, TheWaitingWindowIsOneOwnedAnimatedWindow) {
    Start();
    Form->ShowRunningWindow(true);
    kqxr::TfrmRunningWin* window = Form->RunningWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Owner(), Form);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->Animating());
    EXPECT_EQ(window->Label1->Caption(), kqxr::TfrmRunningWin::WaitingText);
    EXPECT_EQ(window->ClientWidth(), 158);
    EXPECT_EQ(window->ClientHeight(), 51);
    Form->ShowRunningWindow(true);
    EXPECT_EQ(Form->RunningWindow(), window);
    window->SetAnimating(false);
    EXPECT_FALSE(window->Animating());
    Form->ShowRunningWindow(false);
    EXPECT_EQ(Form->RunningWindow(), nullptr);
    Form->ShowRunningWindow(false);
    EXPECT_EQ(Form->RunningWindow(), nullptr);
}

TEST_F(ButtonsTest, AutomaticRunsPressTheirButtonThenClose) {
    struct TCase {
        int Mode;
        std::size_t Requests, ModuleRuns, Opened;
    };
    // Mode 3 designs (job, module, queue); mode 4 queries (module only).
    const std::vector<TCase> cases = {
        {3, 1, 1, 1}, {4, 0, 1, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        // Assigning a fresh value keeps World at the same address, so references held by the
        // registered servers stay valid.
        World = TWorld();
        Start();
        ASSERT_TRUE(Started) << Form->FMessageSpecs;
        EXPECT_TRUE(Form->ExecuteMode(c.Mode));
        EXPECT_EQ(World.Requests.size(), c.Requests);
        // The form can still be read because its closing waits in the message queue;
        // ClosedAndFreed runs that queue and clears the pointer for the next pass.
        EXPECT_EQ(Form->ModuleCalls.size(), c.ModuleRuns);
        EXPECT_EQ(World.Opened.size(), c.Opened);
        EXPECT_TRUE(ClosedAndFreed());
    }
}

TEST_F(ButtonsTest, TheRequiredCheckGuardsTheAutomaticQuery) {
    Start();
    Form->SetRequiredControls("edPrintDate");
    Form->edPrintDate->SetText("");
    // Mode 4 normally runs the module once; the empty required field prevents that, but the form
    // still closes.
    Form->ExecuteMode(4);
    EXPECT_TRUE(Form->ModuleCalls.empty());
    EXPECT_TRUE(ClosedAndFreed());
}

} // namespace
