// Focus order and the OnEnter / OnExit sequence when Tab, a click and
// SetFocus move the focus, with containers, and an OnExit that keeps it.
#include "tests/platform/ui/UiTestSupport.h"

#include <memory>

namespace ui_test {
namespace {

using Log = std::vector<std::string>;

// form { grp1 { ed1, ed2 }, grp2 { ed3 }, btnOk, btnCancel }
class FocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frm");
        rec = new TRecorder(form.get());
        grp1 = Make<TTestPanel>("grp1", form.get());
        ed1 = Make<TTestEdit>("ed1", grp1);
        ed2 = Make<TTestEdit>("ed2", grp1);
        grp2 = Make<TTestPanel>("grp2", form.get());
        ed3 = Make<TTestEdit>("ed3", grp2);
        btnOk = Make<TButton>("btnOk", form.get());
        btnCancel = Make<TButton>("btnCancel", form.get());
        ed2->SetTop(30);
        grp2->SetTop(110);
        btnOk->SetTop(220);
        btnCancel->SetBounds(100, 220, 75, 25);
        rec->Watch({grp1, ed1, ed2, grp2, ed3, btnOk, btnCancel});
        btnOk->OnClick = MakeEvent<&TRecorder::Click>(rec);
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }

    template <class T> T* Make(const char* name, TWinControl* parent) {
        T* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent);
        return c;
    }

    Log Take() {
        Log log = rec->Log;
        rec->Log.clear();
        return log;
    }

    void ShowAndClear() {
        form->Show();
        rec->Log.clear();
    }

    std::unique_ptr<TForm> form;
    TRecorder* rec = nullptr;
    TTestPanel *grp1 = nullptr, *grp2 = nullptr;
    TTestEdit *ed1 = nullptr, *ed2 = nullptr, *ed3 = nullptr;
    TButton *btnOk = nullptr, *btnCancel = nullptr;
};

TEST_F(FocusTest, ShowingTheFormEntersTheFirstControlThroughItsContainer) {
    form->Show();
    EXPECT_EQ(Take(), (Log{"enter:grp1", "enter:ed1"}));
    EXPECT_EQ(form->ActiveControl(), ed1);
    EXPECT_TRUE(ed1->Focused());
    EXPECT_EQ(Screen->ActiveControl(), ed1);
    EXPECT_EQ(Screen->ActiveCustomForm(), form.get());
}

TEST_F(FocusTest, TabAndShiftTabWalkTheTabOrderLeavingAndEnteringContainers) {
    ShowAndClear();
    struct Case {
        TShiftState Shift;
        TWinControl* Now;
        Log Expected;
    };
    const Case cases[] = {
        {{}, ed2, {"exit:ed1", "enter:ed2"}},
        {{}, ed3, {"exit:ed2", "exit:grp1", "enter:grp2", "enter:ed3"}},
        {{}, btnOk, {"exit:ed3", "exit:grp2", "enter:btnOk"}},
        {{}, btnCancel, {"exit:btnOk", "enter:btnCancel"}},
        {{}, ed1, {"exit:btnCancel", "enter:grp1", "enter:ed1"}},   // wraps around
        {{ssShift}, btnCancel, {"exit:ed1", "exit:grp1", "enter:btnCancel"}},
        {{ssShift}, btnOk, {"exit:btnCancel", "enter:btnOk"}},
        {{ssShift}, ed3, {"exit:btnOk", "enter:grp2", "enter:ed3"}},
    };
    for (const Case& c : cases) {
        SimulateKeyStroke(VK_TAB, c.Shift);
        EXPECT_EQ(Take(), c.Expected) << "to " << c.Now->Name();
        EXPECT_EQ(form->ActiveControl(), c.Now);
        EXPECT_TRUE(c.Now->Focused());
    }
    // Tab is taken by the form: it typed no character into the edit.
    EXPECT_EQ(ed3->Text(), "");
}

TEST_F(FocusTest, AClickMovesTheFocusBeforeTheButtonIsClicked) {
    ShowAndClear();
    SimulateClick(ed3);
    EXPECT_EQ(Take(), (Log{"exit:ed1", "exit:grp1", "enter:grp2", "enter:ed3"}));
    SimulateClick(btnOk);
    EXPECT_EQ(Take(), (Log{"exit:ed3", "exit:grp2", "enter:btnOk", "click:btnOk"}));
    // A click on a container takes no focus.
    SimulateClick(grp1, 150, 80);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(form->ActiveControl(), btnOk);
}

TEST_F(FocusTest, SetFocusRunsTheSameSequence) {
    ShowAndClear();
    ed3->SetFocus();
    EXPECT_EQ(Take(), (Log{"exit:ed1", "exit:grp1", "enter:grp2", "enter:ed3"}));
    ed3->SetFocus(); // already there: nothing happens
    EXPECT_EQ(Take(), Log{});
    form->SetActiveControl(ed2);
    EXPECT_EQ(Take(), (Log{"exit:ed3", "exit:grp2", "enter:grp1", "enter:ed2"}));
    EXPECT_TRUE(ed2->Focused());
}

TEST_F(FocusTest, AnOnExitThatTakesTheFocusBackRefusesTheChange) {
    ShowAndClear();
    rec->KeepFocusOn = ed1;
    SimulateKeyStroke(VK_TAB);
    // The change to ed2 is abandoned: ed1 is entered again and keeps the focus.
    EXPECT_EQ(Take(), (Log{"exit:ed1", "enter:ed1"}));
    EXPECT_EQ(form->ActiveControl(), ed1);
    EXPECT_TRUE(ed1->Focused());
    // A click on a button is refused with it: the button is not clicked.
    SimulateClick(btnOk);
    EXPECT_EQ(Take(), (Log{"exit:ed1", "enter:ed1"}));
    EXPECT_TRUE(ed1->Focused());
    rec->KeepFocusOn = nullptr;
    SimulateClick(btnOk);
    EXPECT_EQ(Take(), (Log{"exit:ed1", "exit:grp1", "enter:btnOk", "click:btnOk"}));
}

TEST_F(FocusTest, HiddenDisabledAndNonTabStopControlsAreSkipped) {
    ShowAndClear();
    grp2->SetEnabled(false); // a disabled container refuses the focus for its children
    EXPECT_FALSE(ed3->CanFocus());
    ed2->SetTabStop(false);
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), btnOk);
    btnCancel->SetVisible(false);
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), ed1);
    // A control that cannot take the focus refuses SetFocus.
    EXPECT_THROW(ed3->SetFocus(), EInvalidOperation);
    EXPECT_THROW(btnCancel->SetFocus(), EInvalidOperation);
    EXPECT_EQ(form->ActiveControl(), ed1);
    // A control outside any form has no focus to take.
    TTestEdit loose(nullptr);
    EXPECT_FALSE(loose.CanFocus());
    EXPECT_THROW(loose.SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, DisablingOrHidingTheFocusedControlLeavesIt) {
    ShowAndClear();
    ed1->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"exit:ed1", "exit:grp1"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_TRUE(form->Focused());
    ed3->SetFocus();
    Take();
    grp2->SetVisible(false);
    EXPECT_EQ(Take(), (Log{"exit:ed3", "exit:grp2"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(FocusTest, ArrowKeysMoveBetweenSiblingsWhenTheControlDoesNotWantThem) {
    ShowAndClear();
    btnOk->SetFocus();
    SimulateKeyStroke(VK_RIGHT);
    EXPECT_EQ(form->ActiveControl(), btnCancel);
    SimulateKeyStroke(VK_LEFT);
    EXPECT_EQ(form->ActiveControl(), btnOk);
    // An edit wants the arrows: they stay with it.
    ed1->SetFocus();
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(form->ActiveControl(), ed1);
}

TEST_F(FocusTest, TabOrderRenumbersTheSiblings) {
    auto order = [&] {
        std::vector<std::string> names(4);
        for (TWinControl* c : std::initializer_list<TWinControl*>{grp1, grp2, btnOk, btnCancel})
            names[static_cast<std::size_t>(c->TabOrder())] = c->Name();
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"grp1", "grp2", "btnOk", "btnCancel"}));
    btnCancel->SetTabOrder(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"btnCancel", "grp1", "grp2", "btnOk"}));
    grp1->SetTabOrder(99); // clamped to the last place
    EXPECT_EQ(order(), (std::vector<std::string>{"btnCancel", "grp2", "btnOk", "grp1"}));
    grp1->SetTabOrder(-3);
    EXPECT_EQ(order(), (std::vector<std::string>{"grp1", "btnCancel", "grp2", "btnOk"}));
    EXPECT_EQ(ed2->TabOrder(), 1);
    // Without a parent the order is kept until the control is placed.
    TTestEdit* ed4 = new TTestEdit(form.get());
    ed4->SetTabOrder(0);
    EXPECT_EQ(ed4->TabOrder(), 0);
    ed4->SetParent(grp1);
    EXPECT_EQ(ed4->TabOrder(), 0);
    EXPECT_EQ(ed1->TabOrder(), 1);
    // The focus follows the new order.
    ShowAndClear();
    EXPECT_EQ(form->ActiveControl(), ed4);
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), ed1);
}

TEST_F(FocusTest, SelectNextAndFindNextControl) {
    form->Show();
    EXPECT_EQ(form->FindNextControl(btnCancel, true, true, false), ed1);
    EXPECT_EQ(form->FindNextControl(ed1, false, true, false), btnCancel);
    EXPECT_EQ(form->FindNextControl(nullptr, true, false, false), grp1);
    // Direct children only: the containers and the buttons.
    EXPECT_EQ(form->FindNextControl(grp1, true, false, true), grp2);
    grp1->SelectNext(ed2, true, true);
    EXPECT_EQ(form->ActiveControl(), ed1);
    for (TWinControl* c : std::initializer_list<TWinControl*>{ed1, ed2, ed3, btnOk, btnCancel})
        c->SetEnabled(false);
    EXPECT_EQ(form->FindNextControl(nullptr, true, true, false), nullptr);
}

TEST_F(FocusTest, DestroyingTheFocusedControlMovesNoFocusIntoIt) {
    ShowAndClear();
    delete ed1;
    ed1 = nullptr;
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(Screen->ActiveControl(), form.get()); // the form itself has the focus
    // The focus went to the form; grp1 was left, the dead control was not.
    EXPECT_EQ(Take(), (Log{"exit:grp1"}));
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), ed2);
}

} // namespace
} // namespace ui_test
