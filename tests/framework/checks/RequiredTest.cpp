// Required controls: their colour and its record, the run buttons chained
// in front of their own handlers, the blank test and the periodic toggle.
#include "ChecksTestSupport.h"

#include "platform/classes/TypInfo.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/Input.h"

using namespace checks_test;

namespace {

// Tests for required controls. A list passed to SetRequiredControls is made of comma-separated
// items "name;flag;part", and the last two fields may be empty or missing.
class RequiredTest : public ChecksFixture {
protected:
    void FillPanel(kqxr::TSelectPanel* panel) {
        panel->BeginEdit()->SetText("A01");
        panel->EndEdit()->SetText("A09");
    }
    // Colours of the three parts of a panel.
    std::vector<int> PartColours(kqxr::TSelectPanel* panel) {
        // The order matches the part numbers of a required item: part 1 is element 0 (the begin
        // edit), part 2 is element 1 (the end edit) and part 3 is element 2 (the list).
        return {panel->BeginEdit()->Color(), panel->EndEdit()->Color(), panel->ListView()->Color()};
    }
    static constexpr int Req = kqxr::TfrmBaseGene::RequiredColour;
};

TEST_F(RequiredTest, TheStartUpRecordsColoursByNameWithThePanelsParts) {
    // No required list is set in this test, so the colours found here were recorded before any
    // control was coloured. A part is filed under "panel.part".
    const vcl::TStringList* colours = Form->FSavedColours;
    EXPECT_EQ(colours->Values("edCode"), std::to_string(PlainColour));
    EXPECT_EQ(colours->Values("spReq.edBegin"), std::to_string(PlainColour));
    EXPECT_EQ(colours->Values("spReq.edFinal"), std::to_string(PlainColour));
    EXPECT_EQ(colours->Values("spReq.ListBox"), std::to_string(PlainColour));
    // Containers are walked into, not recorded.
    EXPECT_EQ(colours->IndexOfName("tsOption1"), -1);
    // IndexOfName is used here because Values cannot tell a missing name from one with an empty
    // value.
    EXPECT_EQ(colours->IndexOfName("spReq"), -1);
    EXPECT_NE(colours->IndexOfName("edPrintDate"), -1);
}

TEST_F(RequiredTest, ABlankRequiredFieldStopsTheRunOnItsPage) {
    Form->SetRequiredControls("edCode");
    EXPECT_EQ(edCode->Color(), Req);
    // The other page is brought to the front first, so finding tsOption1 active afterwards proves
    // that the failed check switched pages.
    Form->pgOption->SetActivePage(Form->tsOption2);
    vcl::SimulateClick(Form->btnOk);
    EXPECT_EQ(Texts(), std::vector<std::string>{"E000037"});
    EXPECT_EQ(Form->FMessageSpecs, "E;000037; ");
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption1);
    EXPECT_EQ(Form->ActiveControl(), edCode);
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 0);
    EXPECT_TRUE(Form->FCheckFailed);

    edCode->SetText("C01");
    vcl::SimulateClick(Form->btnOk);
    // The count is still 1: the second click added no message, and the flag left by the first
    // failure is cleared.
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 1);
    EXPECT_FALSE(Form->FCheckFailed);
}

TEST_F(RequiredTest, ColouredOnlyItemsNeverBlockARun) {
    // The middle field decides whether an item can block. "N" and "5" only colour it, while an
    // empty field or "Y" makes it required, as later tests show. Without a part number the whole
    // panel is coloured. Both controls stay blank here, yet the run goes through.
    Form->SetRequiredControls("spReq;N, edCode;5");
    EXPECT_EQ(PartColours(spReq), (std::vector<int>{Req, Req, Req}));
    EXPECT_EQ(edCode->Color(), Req);
    Form->btnOk->Click();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 1);
}

TEST_F(RequiredTest, APartColoursThatPartAndTheWholePanelIsRequired) {
    Form->SetRequiredControls("spReq;;2");
    EXPECT_EQ(PartColours(spReq), (std::vector<int>{PlainColour, Req, PlainColour}));
    // Only the coloured end edit is filled. The run must still stop and focus the begin edit,
    // because the part number limits the colouring and not the blank test.
    spReq->EndEdit()->SetText("A09");
    Form->btnOk->Click();
    EXPECT_EQ(Texts(), std::vector<std::string>{"E000037"});
    EXPECT_EQ(Form->ActiveControl(), spReq->BeginEdit());
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 0);

    FillPanel(spReq);
    Form->btnOk->Click();
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 1);
}

TEST_F(RequiredTest, AListPanelIsBlankWithoutRowsAndFocusesItsList) {
    // In this style the rows of the list decide whether the panel is blank, so its empty edits do
    // not matter.
    spReq->SetStyle(kqxr::sp_Discrete);
    Form->SetRequiredControls("spReq;Y;3");
    EXPECT_EQ(PartColours(spReq), (std::vector<int>{PlainColour, PlainColour, Req}));
    // CheckRequiredControls answers true when it found a blank item, meaning the run must stop,
    // and false when the run may go on.
    EXPECT_TRUE(Form->CheckRequiredControls(Form->FRequiredSpec));
    EXPECT_EQ(Form->ActiveControl(), spReq->ListView());
    ASSERT_TRUE(spReq->ListView()->AddRow({"A01", "first"}));
    EXPECT_FALSE(Form->CheckRequiredControls(Form->FRequiredSpec));
}

TEST_F(RequiredTest, TheFirstBlankItemIsReportedAndMissingNamesAreSkipped) {
    // Items are tested in the order of the list. Both edits are blank, but the check stops at
    // edName and shows one message. The unknown name neither stops the check nor counts as blank,
    // as the last check confirms.
    Form->SetRequiredControls("nothere,edName,edCode");
    EXPECT_TRUE(Form->CheckRequiredControls(Form->FRequiredSpec));
    EXPECT_EQ(Form->ActiveControl(), edName);
    EXPECT_EQ(Texts().size(), 1u);
    edName->SetText("x");
    edCode->SetText("y");
    EXPECT_FALSE(Form->CheckRequiredControls(Form->FRequiredSpec));
}

TEST_F(RequiredTest, ANewRequiredListRestoresTheOldColoursAndChain) {
    Form->SetRequiredControls("edCode,spReq;;1");
    EXPECT_EQ(edCode->Color(), Req);
    // The second list must first undo the colours of the first, since edCode and spReq are no
    // longer named in it.
    Form->SetRequiredControls("edName");
    EXPECT_EQ(edCode->Color(), PlainColour);
    EXPECT_EQ(PartColours(spReq), (std::vector<int>{PlainColour, PlainColour, PlainColour}));
    EXPECT_EQ(edName->Color(), Req);
    EXPECT_EQ(Form->FRequiredSpec, "edName");
    // Still chained once: the own handler runs after a passed check.
    edName->SetText("x");
    Form->btnOk->Click();
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 1);

    // An empty list leaves the buttons with their own handlers.
    Form->SetRequiredControls("");
    EXPECT_EQ(edName->Color(), PlainColour);
    // Handlers are compared as method values, so both the code pointer and the object it is bound
    // to must be back in place.
    EXPECT_EQ(vcl::GetMethodProp(Form->btnOk, "OnClick"), OwnOkHandler);
}

TEST_F(RequiredTest, RunButtonsAreChainedAndUnchainedByName) {
    Form->SetRequiredControls("edCode");
    const vcl::TStringList* saved = Form->FSavedClickEvents;
    // A saved handler is split into two entries, one for its code pointer and one for its object,
    // and each pointer is kept in the Objects slot of its entry. Both entries must exist before
    // they are used as indexes below.
    int code = saved->IndexOf("btnOk.OnClick.Code");
    int data = saved->IndexOf("btnOk.OnClick.Data");
    ASSERT_NE(code, -1);
    ASSERT_NE(data, -1);
    EXPECT_EQ(static_cast<void*>(saved->Objects(code)), OwnOkHandler.Code);
    EXPECT_EQ(static_cast<void*>(saved->Objects(data)), OwnOkHandler.Data);
    EXPECT_EQ(vcl::GetMethodProp(Form->btnOk, "OnClick"), Form->OnRequiredExit().Method());
    // Buttons the form lacks are left out.
    EXPECT_EQ(saved->IndexOf("btnQuery.OnClick.Code"), -1);

    Form->UnhookRunButtons();
    EXPECT_EQ(vcl::GetMethodProp(Form->btnOk, "OnClick"), OwnOkHandler);
    Form->HookRunButtons();
    // Hooking twice must not save the check itself as the button's own handler. If it did, the
    // single unhook that follows would put the check back instead of OwnOkHandler.
    Form->HookRunButtons();
    Form->UnhookRunButtons();
    EXPECT_EQ(vcl::GetMethodProp(Form->btnOk, "OnClick"), OwnOkHandler);
}

TEST_F(RequiredTest, QueryAndDesignButtonsCheckToo) {
    for (const char* name : {"btnQuery", "btnDesign"}) {
        SCOPED_TRACE(name);
        auto* button = Add<vcl::TBitBtn>(name, Form->Panel1, 9);
        // The handler is assigned before SetRequiredControls, because hooking saves whatever
        // handler the button has at that moment.
        button->OnClick = vcl::MakeEvent<&TCheckForm::OwnClick>(Form);
        Form->SetRequiredControls("edCode");
        button->Click();
        EXPECT_TRUE(Form->FCheckFailed);
        EXPECT_EQ(Form->CallsOf(std::string(name) + ".OnClick"), 0);
        edCode->SetText("C01");
        button->Click();
        EXPECT_FALSE(Form->FCheckFailed);
        EXPECT_EQ(Form->CallsOf(std::string(name) + ".OnClick"), 1);
        // The field is emptied so that the next round starts blank again, and the list is cleared
        // while the button still exists, so it is unhooked before it is deleted.
        edCode->SetText("");
        Form->SetRequiredControls("");
        delete button;
    }
    // Without the periodic toggle, another sender checks nothing.
    Form->SetRequiredControls("edCode");
    // edCode is blank at this point, so a check would have failed. The two messages counted below
    // come from the two rounds of the loop.
    Form->RequiredExit(edName);
    EXPECT_FALSE(Form->FCheckFailed);
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(RequiredTest, ThePeriodicToggleIsReleasedWhenItsPageIsNotShown) {
    // The toggle is added before the required list is set, so that hooking finds it along with the
    // other run buttons.
    kqxr::TGSpeedButton* period = AddPeriodic();
    Form->SetRequiredControls("edCode");
    ASSERT_EQ(vcl::GetMethodProp(period, "OnClick"), Form->OnRequiredExit().Method());

    // Pressed with a blank field and another page shown: released, its
    // page's tab hidden, its own handler not run.
    period->Click();
    EXPECT_EQ(Texts(), std::vector<std::string>{"E000037"});
    EXPECT_FALSE(period->Down());
    EXPECT_FALSE(tsPeriod->TabVisible());
    EXPECT_EQ(Form->CallsOf("btnPeriod.OnClick"), 0);

    // Released, it checks nothing.
    tsPeriod->SetTabVisible(true);
    // The button is set down first so that this click is the one that releases it. Its own handler
    // then runs although edCode is still blank.
    period->SetDown(true);
    period->Click();
    EXPECT_FALSE(period->Down());
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Form->CallsOf("btnPeriod.OnClick"), 1);

    // While it is down any run button checks; the page of the blank field
    // is shown, so the toggle is released again.
    period->SetDown(true);
    // The periodic page is in front before the click, so the failed check has to leave it for the
    // page of edCode.
    Form->pgOption->SetActivePage(tsPeriod);
    Form->btnOk->Click();
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption1);
    EXPECT_FALSE(period->Down());
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 0);

    // A blank field on the periodic page itself keeps it down and shown.
    tsPeriod->SetTabVisible(true);
    auto* edEvery = Add<vcl::TEdit>("edEvery", tsPeriod, 0);
    // The new list drops edCode, which is still blank, so edEvery alone decides the result.
    Form->SetRequiredControls("edEvery");
    period->SetDown(true);
    Form->pgOption->SetActivePage(Form->tsOption1);
    Form->btnOk->Click();
    EXPECT_EQ(Texts().size(), 3u);
    EXPECT_EQ(Form->pgOption->ActivePage(), tsPeriod);
    EXPECT_EQ(Form->ActiveControl(), edEvery);
    EXPECT_TRUE(period->Down());
    EXPECT_TRUE(tsPeriod->TabVisible());
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 0);

    edEvery->SetText("1");
    Form->btnOk->Click();
    EXPECT_EQ(Form->CallsOf("btnOk.OnClick"), 1);
}

TEST_F(RequiredTest, BlankMeansEmptyAfterTrimmingOrTheMasksOwnLiterals) {
    struct TCase {
        const char* Mask;
        const char* Text;
        bool Blank;
    };
    // The second field of a mask tells whether the literals are part of the text. With 1, an
    // untouched date field reads "    /  /  ", which trimming shortens to "/  /" and not to
    // nothing, so trimming alone cannot show that it is blank. With 0 the same field reads as
    // empty.
    const TCase cases[] = {
        {"", "", true},
        {"", "   ", true},
        {"", " x ", false},
        {"9999/99/99;1; ", "", true},          // shows "    /  /  "
        {"9999/99/99;1; ", "2024/01/01", false},
        {"9999/99/99;1;_", "", true},
        {"9999/99/99;0; ", "", true},          // literals not in the text
        {"9999/99/99;0; ", "20240101", false},
        {"(999)999;1;_", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.Mask << "' '" << c.Text << "'");
        edDate2->SetEditMask(c.Mask);
        edDate2->SetText(c.Text);
        // Text and mask are compared again afterwards, because testing a control must leave it as
        // it was.
        std::string before = edDate2->Text();
        EXPECT_EQ(Form->IsBlankControl(edDate2), c.Blank);
        EXPECT_EQ(edDate2->Text(), before);
        EXPECT_EQ(edDate2->EditMask(), c.Mask);
    }
    // Without a published text nothing is blank.
    EXPECT_FALSE(Form->IsBlankControl(Form->pgOption));
    // A null control counts as not blank, so it cannot stop a run.
    EXPECT_FALSE(Form->IsBlankControl(nullptr));
}

} // namespace
