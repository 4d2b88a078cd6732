// When hints show and go, by a manual clock: the pause, the short pause
// from one hint to the next, the hide pause, leaving, clicks and keys, and
// which control's ShowHint and Hint count.
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/HintTracker.h"
#include "platform/ui/WinControl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using namespace std::chrono_literals;

namespace {

// Drives a THintTracker by hand: the tests report pointer positions with MouseAt, move a manual
// clock with After, and read back whether a hint shows and with what text. No real time passes, so
// a wait of 499 ms followed by 1 ms pins a limit to the millisecond. The controls sit on a form
// that is never shown, two of them inside a panel, so that inheritance from a parent can be tried.
class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClockSource(clock.Source());
        form.reset(CreateForm<TForm>(nullptr));
        panel = Make("pnl", form.get());
        edit = Make("edCurrency", panel);
        edit->SetHint("[F2] 币种信息查询|按 F2 选择币种");
        edit->SetShowHint(true);
        plain = Make("edPlain", panel);
        plain->SetHint("no hint shown");
    }
    void TearDown() override {
        // The tracker goes before the controls it may still point to, and the clock source is
        // withdrawn last, before the clock dies with the fixture.
        tracker.reset();
        form.reset();
        SetClockSource(nullptr);
    }
    TWinControl* Make(const char* name, TWinControl* parent) {
        // The form owns the control and deletes it, whatever its parent is.
        auto* c = new TWinControl(form.get());
        c->SetName(name);
        c->SetParent(parent);
        return c;
    }
    // Moves the clock, then lets the tracker look at it.
    void After(std::chrono::milliseconds ms) {
        clock.Advance(ms);
        tracker->Update();
    }

    // Starts far from a default time point, so a time left unset cannot pass for a recent one.
    TManualClock clock{TClockPoint{} + 1000h};
    std::unique_ptr<THintTracker> tracker = std::make_unique<THintTracker>();
    std::unique_ptr<TForm> form;
    TWinControl *panel = nullptr, *edit = nullptr, *plain = nullptr;
};

TEST_F(HintTest, TheShortHintShowsAfterThePauseAndGoesWhenThePointerLeaves) {
    tracker->MouseAt(edit, {30, 40});
    After(499ms);
    EXPECT_FALSE(tracker->Showing());
    After(1ms);
    ASSERT_TRUE(tracker->Showing());
    // Only the part of the hint before the bar is shown.
    EXPECT_EQ(tracker->Text(), "[F2] 币种信息查询");
    EXPECT_EQ(tracker->Where().X, 30);
    // Moving inside the control keeps it; leaving hides it at once.
    tracker->MouseAt(edit, {35, 42});
    EXPECT_TRUE(tracker->Showing());
    tracker->MouseAt(nullptr, {});
    EXPECT_FALSE(tracker->Showing());
    After(1000ms);
    EXPECT_FALSE(tracker->Showing());
}

TEST_F(HintTest, ClicksKeysAndTheHidePauseEndItUntilThePointerMovesOn) {
    struct Case {
        const char* What;
        bool ByTime;
    };
    for (const Case& c : {Case{"a click or a key", false}, Case{"the hide pause", true}}) {
        tracker->MouseAt(edit, {1, 1});
        After(500ms);
        ASSERT_TRUE(tracker->Showing()) << c.What;
        if (c.ByTime) {
            // The hide pause counts from the moment the hint appeared: 2499 + 1 = 2500 ms.
            After(2499ms);
            EXPECT_TRUE(tracker->Showing()) << c.What;
            After(1ms);
        } else {
            tracker->Cancel();
        }
        EXPECT_FALSE(tracker->Showing()) << c.What;
        After(5000ms);
        EXPECT_FALSE(tracker->Showing()) << c.What << ": back on the same control";
        // Over another control and back: the full pause again.
        tracker->MouseAt(plain, {1, 1});
        // The plain edit shows no hint, so the way back does not earn the short pause.
        tracker->MouseAt(edit, {1, 1});
        After(499ms);
        EXPECT_FALSE(tracker->Showing()) << c.What;
        After(1ms);
        EXPECT_TRUE(tracker->Showing()) << c.What;
        tracker->MouseAt(nullptr, {});
        After(1000ms);
    }
}

TEST_F(HintTest, FromOneHintToTheNextTakesTheShortPause) {
    plain->SetShowHint(true);
    tracker->MouseAt(edit, {1, 1});
    After(500ms);
    ASSERT_TRUE(tracker->Showing());
    tracker->MouseAt(plain, {1, 1});
    EXPECT_FALSE(tracker->Showing());
    // With the full pause this would take 500 ms; the hint just left on the edit cuts it to 50.
    After(50ms);
    ASSERT_TRUE(tracker->Showing());
    EXPECT_EQ(tracker->Text(), "no hint shown");
}

TEST_F(HintTest, ShowHintAndHintComeFromTheControlOrItsParents) {
    struct Case {
        const char* What;
        // Run after the controls are rebuilt; the lambdas read the fixture's members at that
        // moment, so they reach the new controls.
        std::function<void()> Arrange;
        TWinControl* Over;
        const char* Text; // nullptr: none shows
    };
    const Case cases[] = {
        {"without ShowHint", [] {}, nullptr, nullptr},
        {"ShowHint on the parent, inherited", [&] { panel->SetShowHint(true); }, nullptr, "no hint shown"},
        {"ParentShowHint off", [&] {
             // Comes before the panel's ShowHint is turned on, so the control keeps its own false.
             plain->SetParentShowHint(false);
             panel->SetShowHint(true);
         }, nullptr, nullptr},
        {"no own hint: the parent's", [&] {
             plain->SetShowHint(true);
             plain->SetHint("");
             // The panel lends only its text; its own ShowHint stays off.
             panel->SetHint("面板|long");
         }, nullptr, "面板"},
        {"hints off for the application", [&] {
             plain->SetShowHint(true);
             Application->SetShowHint(false);
         }, nullptr, nullptr},
        {"no hint anywhere", [&] {
             plain->SetShowHint(true);
             plain->SetHint("|only a long part");
         }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh form and tracker, so no setting or recent hint carries over.
        SetUp();
        tracker = std::make_unique<THintTracker>();
        c.Arrange();
        tracker->MouseAt(plain, {1, 1});
        After(600ms);
        EXPECT_EQ(tracker->Showing(), c.Text != nullptr) << c.What;
        if (c.Text != nullptr) {
            EXPECT_EQ(tracker->Text(), c.Text) << c.What;
        }
        // The application object outlives the case, so its switch is put back; the checks above
        // are EXPECT, which lets a failing case still get here.
        Application->SetShowHint(true);
        tracker->MouseAt(nullptr, {});
    }
}

TEST_F(HintTest, AControlThatGoesTakesItsHintWithIt) {
    tracker->MouseAt(edit, {1, 1});
    After(500ms);
    ASSERT_TRUE(tracker->Showing());
    // No MouseAt or Update follows before the checks: the tracker must drop the control as it is
    // destroyed.
    delete edit;
    EXPECT_FALSE(tracker->Showing());
    EXPECT_EQ(tracker->Control(), nullptr);
    After(500ms);
    EXPECT_FALSE(tracker->Showing());
}

} // namespace
