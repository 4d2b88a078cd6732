// Buttons of every kind: check-box states with and without AllowGrayed,
// radio buttons excluding their siblings, speed-button groups with and
// without all-up, tool-button groups and drop-downs, bit buttons' kinds
// answering the form's Enter and Escape, a radio group.
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

using ButtonTest = StdCtrlsTest;

TEST_F(ButtonTest, CheckBoxCyclesThroughItsStates) {
    struct Case {
        bool AllowGrayed;
        std::vector<TCheckBoxState> States; // after each click
    };
    // With AllowGrayed the cycle runs unchecked, grayed, checked and back, so the fourth click
    // gives grayed again.
    const Case cases[] = {
        {false, {cbChecked, cbUnchecked, cbChecked}},
        {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
    };
    TCheckBox* box = Make<TCheckBox>("chk");
    box->OnClick = MakeEvent<&TEventLog::Click>(log);
    form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.AllowGrayed ? "AllowGrayed" : "two states");
        // The state is reset before the log is cleared, so an OnClick caused by the reset is not
        // counted with the clicks below.
        box->SetState(cbUnchecked);
        box->SetAllowGrayed(c.AllowGrayed);
        log->Log.clear();
        for (TCheckBoxState expected : c.States) {
            SimulateClick(box);
            EXPECT_EQ(box->State(), expected);
        }
        EXPECT_EQ(log->Log.size(), c.States.size()); // one OnClick per change
    }
    // Space toggles the focused box; Checked from code runs OnClick too.
    box->SetAllowGrayed(false);
    box->SetState(cbUnchecked);
    box->SetFocus();
    SimulateKeyStroke(VK_SPACE);
    EXPECT_TRUE(box->Checked());
    log->Log.clear();
    box->SetChecked(true); // unchanged: nothing
    box->SetChecked(false);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:chk"}));
    // A check box refuses centred alignment with an exception and does not ignore it.
    EXPECT_THROW(box->SetAlignment(taCenter), EInvalidOperation);
}

TEST_F(ButtonTest, RadioButtonsExcludeTheirSiblingsOnly) {
    TPanel* other = Make<TPanel>("pnl");
    TRadioButton* a = Make<TRadioButton>("rdoA");
    TRadioButton* b = Make<TRadioButton>("rdoB");
    // This one sits on the panel, so checking it must not affect the two buttons outside, nor they
    // it.
    TRadioButton* c = Make<TRadioButton>("rdoC", other);
    a->OnClick = MakeEvent<&TEventLog::Click>(log);
    b->OnClick = MakeEvent<&TEventLog::Click>(log);
    form->Show();
    a->SetChecked(true);
    c->SetChecked(true);
    SimulateClick(b);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked()); // another parent
    // The tab stop moves with the check, so Tab enters the group at the checked button.
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());
    SimulateClick(b); // already checked: nothing
    // The first entry comes from SetChecked in code. Button a loses its check when b is clicked,
    // and that adds no entry of its own.
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:rdoA", "click:rdoB"}));
}

TEST_F(ButtonTest, SpeedButtonGroupsKeepOneDown) {
    struct Case {
        const char* Name;
        bool AllowAllUp;
        // Buttons clicked in turn and which are down after each click.
        std::vector<std::pair<int, std::vector<bool>>> Clicks;
    };
    const Case cases[] = {
        {"one always down",
         false,
         {{0, {true, false, false}}, {1, {false, true, false}}, {1, {false, true, false}}}},
        {"all may be up", true, {{0, {true, false, false}}, {0, {false, false, false}}, {2, {false, false, true}}}},
    };
    std::vector<TSpeedButton*> buttons;
    for (const char* name : {"sb1", "sb2", "sb3"}) {
        TSpeedButton* b = Make<TSpeedButton>(name);
        b->SetGroupIndex(2);
        b->SetLeft(static_cast<int>(buttons.size()) * 30);
        buttons.push_back(b);
    }
    TSpeedButton* plain = Make<TSpeedButton>("sbPlain");
    plain->SetLeft(100);
    form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The order matters: while the group needs one button down, SetDown(false) on that button
        // is refused. All-up is therefore allowed first, the buttons are released, and then the
        // rule of this case is set, through another button to show that the group shares it.
        buttons[0]->SetAllowAllUp(true); // the group shares it
        for (TSpeedButton* b : buttons) b->SetDown(false);
        buttons[1]->SetAllowAllUp(c.AllowAllUp);
        for (const auto& [index, down] : c.Clicks) {
            SimulateClick(buttons[static_cast<std::size_t>(index)]);
            for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->Down(), down[i]) << i;
        }
    }
    // Down from code: refused up while the group needs one down; a button
    // without a group never stays down.
    buttons[0]->SetAllowAllUp(false);
    // The last click of the previous case left this button down, and the rule was just changed
    // through button 0, so the release has to fail.
    buttons[2]->SetDown(false);
    EXPECT_TRUE(buttons[2]->Down());
    // Pressing another button from code is the way to release it: the group still has one down.
    buttons[0]->SetDown(true);
    EXPECT_FALSE(buttons[2]->Down());
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
}

TEST_F(ButtonTest, ToolButtonsGroupAndDropDown) {
    TToolBar* bar = Make<TToolBar>("tb");
    bar->SetButtonWidth(25);
    auto* menu = new TPopupMenu(form.get());
    std::vector<TToolButton*> buttons;
    for (const char* name : {"t1", "t2", "sep", "t3"}) {
        TToolButton* b = Make<TToolButton>(name, bar);
        buttons.push_back(b);
    }
    buttons[0]->SetStyle(tbsCheck);
    buttons[1]->SetStyle(tbsCheck);
    // Two neighbouring check buttons that are both grouped exclude each other, like speed buttons
    // with a common group index.
    buttons[0]->SetGrouped(true);
    buttons[1]->SetGrouped(true);
    buttons[2]->SetStyle(tbsSeparator);
    buttons[3]->SetStyle(tbsDropDown);
    buttons[3]->SetDropdownMenu(menu);
    buttons[3]->SetTag(7);
    buttons[3]->OnClick = MakeEvent<&TEventLog::Click>(log);
    form->Show();
    // Placed in a row.
    EXPECT_EQ(buttons[1]->Left(), 25);
    // 58 is two buttons of 25 plus a separator of 8.
    EXPECT_EQ(buttons[3]->Left(), 58);
    EXPECT_EQ(buttons[3]->Width(), 25 + TToolButton::DropDownWidth);

    SimulateClick(buttons[0]);
    SimulateClick(buttons[1]);
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_TRUE(buttons[1]->Down());
    SimulateClick(buttons[1]); // a group keeps one down
    EXPECT_TRUE(buttons[1]->Down());

    // The click position decides what happens: 3 from the left edge hits the button and runs
    // OnClick, while 3 from the right edge hits the arrow, which opens the menu. The log must
    // still hold one entry after the second click.
    SimulateClick(buttons[3], 3, 3); // the button part
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:t3"}));
    EXPECT_FALSE(menu->IsOpen());
    SimulateClick(buttons[3], buttons[3]->Width() - 3, 3); // the arrow
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->PopupComponent(), buttons[3]);
    EXPECT_EQ(log->Log.size(), 1u);
}

TEST_F(ButtonTest, BitButtonKindsAnswerEnterAndEscape) {
    TBitBtn* ok = Make<TBitBtn>("btnOk");
    TBitBtn* cancel = Make<TBitBtn>("btnCancel");
    TCheckBox* box = Make<TCheckBox>("chk");
    // Setting the kind fills in the caption, the modal result and the Default or Cancel flag
    // together. The second showing relies on this, as nothing else ties Enter to mrOk.
    ok->SetKind(bkOK);
    cancel->SetKind(bkCancel);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(cancel->ModalResult(), mrCancel);
    EXPECT_TRUE(cancel->Cancel());
    cancel->SetCaption("取消"); // kept when changed afterwards
    EXPECT_EQ(cancel->Kind(), bkCancel);

    // Starts as mrNone so that the check after the block fails if the responder never ran.
    TModalResult result = mrNone;
    {
        // ShowModal does not return until the form has a result, so the keys must come from a
        // responder installed beforehand. The focus goes to the check box, so the key has to reach
        // the button through the form and not through the focus.
        TModalResponderScope responder([&](TCustomForm& f) {
            box->SetFocus();
            SimulateKeyStroke(VK_ESCAPE);
            result = f.ModalResult();
        });
        EXPECT_EQ(form->ShowModal(), mrCancel);
    }
    EXPECT_EQ(result, mrCancel);
    {
        TModalResponderScope responder([&](TCustomForm&) {
            box->SetFocus();
            SimulateKeyStroke(VK_RETURN);
        });
        // The same form is shown again, so the mrCancel of the first showing must not carry over.
        EXPECT_EQ(form->ShowModal(), mrOk);
    }
}

TEST_F(ButtonTest, RadioGroupButtonsFollowItsItems) {
    auto* group = Make<TRadioGroup>("rg");
    group->OnClick = MakeEvent<&TEventLog::Click>(log);
    group->Items()->SetCommaText("a,b,c");
    form->Show();
    // Stops the test here on failure, since the lines below fetch buttons by index.
    ASSERT_EQ(group->ButtonCount(), 3);
    // An index past the end is brought back to the last item, here 2.
    group->SetItemIndex(5);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    SimulateClick(group->Buttons(0));
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_FALSE(group->Buttons(2)->Checked());
    // One entry is from setting the index in code and one from the click; the button that loses
    // its check adds none.
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:rg", "click:rg"}));
    group->Items()->Delete(2);
    EXPECT_EQ(group->ButtonCount(), 2);
    group->SetColumns(2);
    // With two columns the second button stands in the first row, one column width after the left
    // margin of 8. A width of 185 would give 175 / 2 = 87, so 95.
    EXPECT_EQ(group->Buttons(1)->Left(), (group->Width() - 10) / 2 + 8);
}

} // namespace
} // namespace std_test
