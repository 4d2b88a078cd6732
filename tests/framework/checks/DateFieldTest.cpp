// Date fields checked on leaving them: the chained handlers, the message,
// the focus, the page change and the Cancel button.
#include "ChecksTestSupport.h"

#include "platform/classes/TypInfo.h"
#include "platform/ui/Input.h"

using namespace checks_test;

namespace {

class DateFieldTest : public ChecksFixture {
protected:
    // The object a saved-handler line carries; nil when the line is missing.
    void* Saved(const vcl::TStringList* list, const std::string& line) {
        int i = list->IndexOf(line);
        return i < 0 ? nullptr : static_cast<void*>(list->Objects(i));
    }
    vcl::TMethod Current(vcl::TComponent* c, const char* event) { return vcl::GetMethodProp(c, event); }
};

TEST_F(DateFieldTest, HookingSavesTheOwnHandlersByNameAndPutsTheFormsInPlace) {
    EXPECT_EQ(Form->FDateFields, "edDate,edDate2,spDate,edPrintDate");
    const vcl::TStringList* saved = Form->FSavedDateEvents;
    vcl::TMethod ownEnter = vcl::MakeEvent<&TCheckForm::OwnEnter>(Form).Method;
    vcl::TMethod ownExit = vcl::MakeEvent<&TCheckForm::OwnExit>(Form).Method;
    EXPECT_EQ(Saved(saved, "edDate.OnEnter.Code"), ownEnter.Code);
    EXPECT_EQ(Saved(saved, "edDate.OnEnter.Data"), static_cast<void*>(static_cast<vcl::TObject*>(Form)));
    EXPECT_EQ(Saved(saved, "edDate.OnExit.Code"), ownExit.Code);
    EXPECT_EQ(Saved(saved, "spDate.OnExit.Code"), ownExit.Code);
    // Nil handlers leave no lines.
    EXPECT_EQ(saved->IndexOf("edDate2.OnExit.Code"), -1);
    EXPECT_EQ(saved->IndexOf("spDate.OnEnter.Data"), -1);
    for (vcl::TComponent* c : std::initializer_list<vcl::TComponent*>{edDate, edDate2, spDate}) {
        EXPECT_EQ(Current(c, "OnEnter"), Form->OnDateFieldEnter().Method()) << c->Name();
        EXPECT_EQ(Current(c, "OnExit"), Form->OnDateFieldExit().Method()) << c->Name();
    }
    // The date panel reads its bounds as dates of the current style.
    EXPECT_EQ(spDate->ValueType(), kqxr::vt_Date);
    EXPECT_EQ(spDate->DateType(), kqxr::dt_YYYYMMDD);
    EXPECT_EQ(spDate->DateSign(), "/");
}

TEST_F(DateFieldTest, ReplacingTheListUnchainsTheOldFields) {
    Form->AddDateFields("edPrintDate,edDate2");
    EXPECT_EQ(Form->FDateFields, "edPrintDate,edDate2");
    EXPECT_EQ(Current(edDate, "OnEnter"), vcl::MakeEvent<&TCheckForm::OwnEnter>(Form).Method);
    EXPECT_EQ(Current(edDate, "OnExit"), vcl::MakeEvent<&TCheckForm::OwnExit>(Form).Method);
    EXPECT_EQ(Current(spDate, "OnEnter"), vcl::TMethod{});
    EXPECT_EQ(Current(edDate2, "OnExit"), Form->OnDateFieldExit().Method());
    // The lines stay, the first ones in force.
    EXPECT_NE(Form->FSavedDateEvents->IndexOf("edDate.OnExit.Code"), -1);

    // Unchained, an invalid date passes unnoticed and the own handler runs.
    edDate->SetFocus();
    edDate->SetText("2024/02/30");
    edCode->SetFocus();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Form->CallsOf("edDate.OnExit"), 1);
}

TEST_F(DateFieldTest, NewNamesComeFirstUnlessThePrintDateIsAmongThem) {
    // A fresh form as the start-up leaves it: the print date alone.
    Form->AddDateFields("edPrintDate");
    EXPECT_EQ(Form->FDateFields, "edPrintDate");
    Form->AddDateFields(" sp05 ");
    EXPECT_EQ(Form->FDateFields, "sp05,edPrintDate");
    Form->AddDateFields("sp05,edPrintDate");
    EXPECT_EQ(Form->FDateFields, "sp05,edPrintDate");
    Form->AddDateFields("edPrintDate,x");
    EXPECT_EQ(Form->FDateFields, "edPrintDate,x");
}

TEST_F(DateFieldTest, EnteringSetsTheMaskOfTheStyleAndRunsTheOwnHandler) {
    edDate->SetFocus();
    EXPECT_EQ(edDate->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(Form->CallsOf("edDate.OnEnter"), 1);
    spDate->BeginEdit()->SetFocus();
    EXPECT_EQ(spDate->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(spDate->BeginEdit()->EditMask(), "9999/99/99;1; ");
}

TEST_F(DateFieldTest, AnInvalidDateKeepsTheFocusAndStopsTheOwnHandler) {
    edDate->SetFocus();
    vcl::SimulateText("2024"); // the mask skips its literals
    vcl::SimulateText("0230");
    ASSERT_EQ(edDate->Text(), "2024/02/30");
    edCode->SetFocus();
    EXPECT_EQ(Texts(), std::vector<std::string>{"E000005"});
    EXPECT_EQ(Form->FMessageSpecs, "E;000005; ");
    EXPECT_EQ(Form->ActiveControl(), edDate);
    EXPECT_EQ(Form->CallsOf("edDate.OnExit"), 0);
    EXPECT_TRUE(Form->FCheckFailed);

    // Fixed, the field lets the focus go, clears the message record and
    // runs its own handler.
    edDate->SetText("2024/02/29");
    edCode->SetFocus();
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Form->ActiveControl(), edCode);
    EXPECT_EQ(Form->CallsOf("edDate.OnExit"), 1);
    EXPECT_EQ(Form->FMessageSpecs, "");
    EXPECT_FALSE(Form->FCheckFailed);
}

TEST_F(DateFieldTest, EmptyAndBlankMaskDatesPass) {
    for (const char* text : {"", "    /  /  "}) {
        SCOPED_TRACE(text);
        edDate->SetFocus();
        edDate->SetText(text);
        edCode->SetFocus();
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(Form->ActiveControl(), edCode);
    }
}

TEST_F(DateFieldTest, LeavingTowardsCancelChecksNothing) {
    edDate->SetFocus();
    edDate->SetText("abc");
    Form->btnCancel->SetFocus();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Form->FMessageSpecs, "");
    EXPECT_EQ(Form->ActiveControl(), Form->btnCancel);
    EXPECT_EQ(Form->CallsOf("edDate.OnExit"), 0);
}

TEST_F(DateFieldTest, APageChangeIsRefusedWhileTheDateIsInvalid) {
    edDate->SetFocus();
    edDate->SetText("2024/13/01");
    EXPECT_FALSE(Form->pgOption->ChangePage(Form->tsOption2));
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"E000005"});
    EXPECT_EQ(Form->ActiveControl(), edDate);
    EXPECT_EQ(Form->CallsOf("edDate.OnExit"), 0);
    EXPECT_FALSE(Form->FPageChanging);

    edDate->SetText("2024/12/01");
    EXPECT_TRUE(Form->pgOption->ChangePage(Form->tsOption2));
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption2);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(DateFieldTest, ThePanelRangeFocusesItsFailingEdit) {
    // Bounds stay where they are typed (the panel would put the unreadable
    // end first on leaving).
    spDate->SetAutoChangeDateSite(false);
    spDate->BeginEdit()->SetFocus();
    spDate->BeginEdit()->SetText("2024/01/01");
    spDate->EndEdit()->SetText("2024/02/30");
    edCode->SetFocus();
    EXPECT_EQ(Texts(), std::vector<std::string>{"E000005"});
    EXPECT_EQ(Form->ActiveControl(), spDate->EndEdit());
    EXPECT_EQ(Form->CallsOf("spDate.OnExit"), 0);

    // The page-change check of a part runs the panel's exit check.
    EXPECT_FALSE(Form->pgOption->ChangePage(Form->tsOption2));
    EXPECT_EQ(Texts().size(), 2u);

    spDate->EndEdit()->SetText("2024/02/28");
    edCode->SetFocus();
    EXPECT_EQ(Form->ActiveControl(), edCode);
    EXPECT_EQ(Form->CallsOf("spDate.OnExit"), 1);
}

TEST_F(DateFieldTest, TheExitCheckRunsWhateverHandlerIsInstalled) {
    edName->OnExit = vcl::MakeEvent<&TCheckForm::OwnExit>(Form);
    edName->SetFocus();
    Form->FCheckFailed = true;
    Form->CheckActiveControl();
    EXPECT_FALSE(Form->FCheckFailed);
    EXPECT_EQ(Form->CallsOf("edName.OnExit"), 1);
}

TEST_F(DateFieldTest, ChainingTwiceDoesNotSaveTheFormsOwnHandler) {
    Form->HookDateFields("edDate2");
    EXPECT_EQ(Form->FSavedDateEvents->IndexOf("edDate2.OnExit.Code"), -1);
    edDate2->SetFocus();
    edDate2->SetText("2024/01/01");
    edCode->SetFocus(); // would recurse without end if its own handler were saved
    EXPECT_EQ(Form->ActiveControl(), edCode);
}

TEST_F(DateFieldTest, TheFormsDateTextsFollowTheSystemOptions) {
    Form->FSysOptions->SetValues("Sys001", "5");
    Form->FSysOptions->SetValues("Sys002", "-");
    EXPECT_EQ(Form->DateEditMask(), "999-99-99;1; ");
    EXPECT_EQ(Form->EmptyDateText(), "   -  -  ");
    EXPECT_EQ(Form->DisplayToDate8("113-01-31"), "20240131");
    EXPECT_EQ(Form->DisplayToDate8("   -  -  "), "");
}

} // namespace
