// Modal loops headless: the responder answers each modal form; unanswered
// forms close with mrCancel and are reported; nesting; the message-dialog
// factory's buttons; the application's error dialog.
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Handles.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageForm.h"

#include <memory>

namespace ui_test {
namespace {

using Log = std::vector<std::string>;

// A modal form with a button whose handler opens a message box.
class TAskForm : public TForm {
    VCL_CLASS(TAskForm, TForm)

public:
    // The two buttons work differently. btnGo has no modal result, so pressing it only runs its
    // handler; btnOk has mrOk and no handler, so pressing it asks the modal loop to end.
    explicit TAskForm(TComponent* owner) : TForm(owner) {
        SetName("frmAsk");
        SetCaption("Ask");
        btnGo = new TButton(this);
        btnGo->SetName("btnGo");
        btnGo->SetParent(this);
        btnGo->OnClick = MakeEvent<&TAskForm::btnGoClick>(this);
        btnOk = new TButton(this);
        btnOk->SetName("btnOk");
        btnOk->SetTop(40);
        btnOk->SetModalResult(mrOk);
        btnOk->SetParent(this);
        OnCloseQuery = MakeEvent<&TAskForm::FormCloseQuery>(this);
        OnClose = MakeEvent<&TAskForm::FormClose>(this);
    }

    // Runs a second modal loop inside the click and returns only once that box is closed. The
    // level is read before the box opens, so it counts this form alone. "Yes" ends this form with
    // mrOk; another answer leaves it open.
    void btnGoClick(TObject*) {
        LevelInside = Application->ModalLevel();
        Answer = MessageDlg("Really?", mtConfirmation, {mbYes, mbNo});
        if (Answer == mrYes) SetModalResult(mrOk);
    }
    void FormCloseQuery(TObject*, bool& canClose) { canClose = CanClose; }
    void FormClose(TObject*, TCloseAction& action) { action = Action; }

    TButton* btnGo;
    TButton* btnOk;
    // Stays mrNone until btnGoClick has had an answer.
    TModalResult Answer = mrNone;
    int LevelInside = 0;
    // Tests set this to false to refuse closing, and Action to caFree to have the form freed by
    // its own close.
    bool CanClose = true;
    TCloseAction Action = caHide;
};

const TClassInfo& TAskForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TAskForm>("TAskForm").NotCreatable().Build();
    return info;
}

class ModalTest : public UiTest {};

TEST_F(ModalTest, TheResponderPressesADialogButton) {
    std::string seen;
    // The responder is called from inside MessageDlg, once the dialog is up, and holds only while
    // this scope object lives.
    TModalResponderScope scope([&](TCustomForm& form) {
        seen = DescribeModalForm(form);
        EXPECT_EQ(Application->ModalLevel(), 1);
        EXPECT_TRUE(PressButton(form, "No"));
    });
    EXPECT_EQ(MessageDlg("Save the scheme?", mtConfirmation, mbYesNoCancel), mrNo);
    // The description is the class, the caption and the message; "Confirm" is the caption that
    // mtConfirmation gives.
    EXPECT_EQ(seen, "TMessageForm 'Confirm': Save the scheme?");
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(ModalTest, EnterAndEscapeAnswerADialog) {
    struct Case {
        TMsgDlgButtons Buttons;
        Word Key;
        TModalResult Expected;
    };
    // Enter takes the default button and Escape the cancel one. A lone OK is both, and without a
    // Cancel button "No" serves for Escape. Abort, Retry, Ignore has no cancel button, so the
    // table tries only Enter there.
    const Case cases[] = {
        {{mbOK}, VK_RETURN, mrOk},           {{mbOK}, VK_ESCAPE, mrOk},
        {{mbYes, mbNo}, VK_RETURN, mrYes},   {{mbYes, mbNo}, VK_ESCAPE, mrNo},
        {mbOKCancel, VK_ESCAPE, mrCancel},   {mbAbortRetryIgnore, VK_RETURN, mrRetry},
        {mbYesNoCancel, VK_ESCAPE, mrCancel},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the responder of one row is gone before the next dialog
        // opens.
        TModalResponderScope scope([&](TCustomForm&) { SimulateKeyStroke(c.Key); });
        EXPECT_EQ(MessageDlg("text", mtWarning, c.Buttons), c.Expected) << c.Key;
    }
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(ModalTest, AnUnansweredModalFormClosesWithCancelAndIsReported) {
    // mrCancel belongs to neither button here; it is the result of a loop that ends without an
    // answer.
    EXPECT_EQ(MessageDlg("Nobody reads this", mtWarning, {mbYes, mbNo}), mrCancel);
    ASSERT_EQ(Unanswered, (Log{"TMessageForm 'Warning': Nobody reads this"}));
    // A responder that does nothing does not answer either.
    TModalResponderScope scope([](TCustomForm&) {});
    EXPECT_EQ(MessageDlg("Still nobody", mtError, {mbOK}), mrCancel);
    EXPECT_EQ(Unanswered.size(), 2u);
}

TEST_F(ModalTest, AFormThatClosesItselfIsNotUnanswered) {
    std::unique_ptr<TAskForm> form(CreateForm<TAskForm>(nullptr));
    // A close request waiting in the queue is taken before anyone is asked.
    PostMessage(form->Handle(), WM_CLOSE);
    // The posted close is handled by the modal loop itself, and closing a modal form this way
    // gives mrCancel.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_FALSE(form->Visible());
}

TEST_F(ModalTest, NestedModalFormsAreAnsweredInTurn) {
    std::unique_ptr<TAskForm> form(CreateForm<TAskForm>(nullptr));
    Log seen;
    // This responder is entered again before its first call returns: pressing btnGo opens the
    // message box, which asks the responder in turn. The order of names in seen is the order of
    // opening.
    TModalResponderScope scope([&](TCustomForm& f) {
        seen.push_back(f.Name());
        if (&f == form.get()) PressButton(f, "btnGo");
        else PressButton(f, "Yes");
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The answer travels outwards: "Yes" gives mrYes inside btnGoClick, which then sets mrOk on
    // the outer form.
    EXPECT_EQ(form->Answer, mrYes);
    EXPECT_EQ(form->LevelInside, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "frmAsk");
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(ModalTest, TheResponderMayChangeControlsAndSetTheResult) {
    std::unique_ptr<TAskForm> form(CreateForm<TAskForm>(nullptr));
    TModalResponderScope scope([&](TCustomForm& f) {
        // A responder may work on the form as a user would before answering, and a result set
        // directly counts as an answer without any button.
        f.FindComponent("btnGo")->SetTag(7);
        f.SetModalResult(mrAbort);
    });
    EXPECT_EQ(form->ShowModal(), mrAbort);
    EXPECT_EQ(form->btnGo->Tag(), 7);
}

TEST_F(ModalTest, AFormRefusingToCloseIsReportedAndStillEnds) {
    std::unique_ptr<TAskForm> form(CreateForm<TAskForm>(nullptr));
    form->CanClose = false;
    TModalResponderScope scope([&](TCustomForm& f) { PressButton(f, "btnOk"); });
    // btnOk asks for mrOk, but the close query refuses. With nobody left to answer, the loop gives
    // up instead of waiting forever, drops the mrOk and returns mrCancel.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // A form that is no message dialog is described without a message part.
    EXPECT_EQ(Unanswered, (Log{"TAskForm 'Ask'"}));
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->FormState().Contains(fsModal));
}

TEST_F(ModalTest, AModalFormFreedOnCloseGoesWhenTheLoopRunsAgain) {
    // Not held by a unique_ptr, since caFree hands its deletion to the queue. Only the handle is
    // used once the queue has run.
    TAskForm* form = CreateForm<TAskForm>(nullptr);
    form->Action = caFree;
    HWND handle = form->Handle();
    TModalResponderScope scope([&](TCustomForm& f) { PressButton(f, "btnOk"); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_TRUE(IsWindow(handle)); // still there after ShowModal returns
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(ModalTest, OtherFormsAreDisabledWhileAModalFormRuns) {
    std::unique_ptr<TAskForm> main(CreateForm<TAskForm>(nullptr));
    main->SetName("frmMain");
    TRecorder* rec = new TRecorder(main.get());
    // Replaces the handler that would open a second box, so an empty recorder log proves that the
    // click never arrived.
    main->btnGo->OnClick = MakeEvent<&TRecorder::Click>(rec);
    main->Show();
    HWND mainHandle = main->Handle();
    TModalResponderScope scope([&](TCustomForm& f) {
        EXPECT_FALSE(IsWindowEnabled(mainHandle));
        SimulateClick(main->btnGo); // dropped: the main form is disabled
        EXPECT_FALSE(main->Active());
        PressButton(f, "OK");
    });
    EXPECT_EQ(MessageDlg("modal", mtInformation, {mbOK}), mrOk);
    EXPECT_TRUE(rec->Log.empty());
    EXPECT_TRUE(IsWindowEnabled(mainHandle));
    EXPECT_TRUE(main->Active());
    // The main form keeps its active control through the modal run and has it again afterwards.
    EXPECT_EQ(main->ActiveControl(), main->btnGo);
    EXPECT_THROW(main->ShowModal(), EInvalidOperation); // a visible form cannot go modal
}

TEST(MessageDialogTest, ButtonsCarryThePlatformNamesCaptionsAndResults) {
    // 0x7FF has its eleven lowest bits set, one for each row of the table below.
    std::unique_ptr<TForm> dialog(CreateMessageDialog("All of them", mtWarning,
                                                      TMsgDlgButtons::FromBits(0x7FF)));
    struct Case {
        const char* Name;
        const char* Caption;
        TModalResult Result;
    };
    // The row order matters: the loop expects tab orders counting up from 0 and left edges that
    // keep growing, so the rows must stay in the dialog's own layout order.
    const Case cases[] = {
        {"Yes", "&Yes", mrYes},           {"No", "&No", mrNo},
        {"OK", "OK", mrOk},               {"Cancel", "Cancel", mrCancel},
        {"Abort", "&Abort", mrAbort},     {"Retry", "&Retry", mrRetry},
        {"Ignore", "&Ignore", mrIgnore},  {"All", "&All", mrAll},
        {"NoToAll", "N&o to All", mrNoToAll}, {"YesToAll", "Yes to &All", mrYesToAll},
        {"Help", "&Help", mrNone},
    };
    int order = 0;
    // Starts below zero so that a first button at the very left edge would still pass.
    int lastLeft = -1;
    for (const Case& c : cases) {
        auto* button = dynamic_cast<TButton*>(dialog->FindComponent(c.Name));
        ASSERT_NE(button, nullptr) << c.Name;
        EXPECT_EQ(button->Caption(), c.Caption);
        EXPECT_EQ(button->ModalResult(), c.Result) << c.Name;
        EXPECT_EQ(button->TabOrder(), order++);
        EXPECT_GT(button->Left(), lastLeft);
        lastLeft = button->Left();
        // When both are present, OK is the default rather than Yes.
        EXPECT_EQ(button->Default(), std::string(c.Name) == "OK") << c.Name;
        EXPECT_EQ(button->Cancel(), std::string(c.Name) == "Cancel") << c.Name;
    }
    EXPECT_EQ(dialog->Caption(), "Warning");
    // static_cast checks nothing, so this relies on CreateMessageDialog building a TMessageForm.
    EXPECT_EQ(static_cast<TMessageForm*>(dialog.get())->Message(), "All of them");
    EXPECT_NE(dialog->FindComponent("Image"), nullptr);
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(dialog->Position(), poScreenCenter);
    // The buttons fit in the client area.
    EXPECT_LE(lastLeft + 75, dialog->ClientWidth());
}

TEST(MessageDialogTest, CaptionsDefaultAndCancelFollowTheTypeAndButtons) {
    struct Case {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        const char* Caption;
        const char* Default;
        const char* Cancel;
    };
    // OK serves as both default and cancel when it stands alone. A null Cancel means no button may
    // answer Escape, as with Abort, Retry and Ignore.
    const Case cases[] = {
        {mtError, {mbOK}, "Error", "OK", "OK"},
        {mtInformation, {mbYes, mbNo}, "Information", "Yes", "No"},
        {mtConfirmation, mbAbortRetryIgnore, "Confirm", "Retry", nullptr},
        {mtWarning, mbYesNoCancel, "Warning", "Yes", "Cancel"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TForm> dialog(CreateMessageDialog("m", c.Type, c.Buttons));
        EXPECT_EQ(dialog->Caption(), c.Caption);
        for (int i = 0; i < dialog->ComponentCount(); ++i) {
            auto* b = dynamic_cast<TButton*>(dialog->Components(i));
            // The dialog owns other components besides its buttons, such as the image, and these
            // are passed over.
            if (b == nullptr) continue;
            EXPECT_EQ(b->Default(), b->Name() == c.Default) << c.Caption << " " << b->Name();
            // The null test must come first, because comparing a std::string with a null pointer
            // is undefined.
            EXPECT_EQ(b->Cancel(), c.Cancel != nullptr && b->Name() == c.Cancel) << c.Caption << " " << b->Name();
        }
    }
    std::unique_ptr<TForm> custom(CreateMessageDialog("m", mtCustom, {mbOK}));
    // mtCustom has no caption of its own, so the application's title is used, and no image is
    // made.
    EXPECT_EQ(custom->Caption(), Application->Title());
    EXPECT_EQ(custom->FindComponent("Image"), nullptr);
}

TEST_F(ModalTest, CallersChangeButtonCaptionsBeforeShowing) {
    std::unique_ptr<TForm> dialog(CreateMessageDialog("是否保存?", mtConfirmation, mbYesNoCancel));
    for (int i = 0; i < dialog->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(dialog->Components(i)); b && b->Name() == "Yes") b->SetCaption("是(&Y)");
    std::string caption;
    TModalResponderScope scope([&](TCustomForm& f) {
        // The button is still found as "Yes": changing the caption leaves the component's name
        // alone.
        caption = static_cast<TButton*>(f.FindComponent("Yes"))->Caption();
        SimulateKeyStroke(VK_Y, {ssAlt}); // the new accelerator
    });
    // The result is stored in the button, so a new caption does not change what pressing it
    // returns.
    EXPECT_EQ(dialog->ShowModal(), mrYes);
    EXPECT_EQ(caption, "是(&Y)");
}

// Records exceptions handed to Application->OnException.
class TErrorSink : public TComponent {
    VCL_CLASS(TErrorSink, TComponent)

public:
    using TComponent::TComponent;
    // Puts sender, exception class and message in one line, so a single comparison covers all
    // three.
    void OnError(TObject* sender, const Exception& e) {
        Messages.push_back(TRecorder::NameOf(sender) + ": " + e.ClassName() + ": " + e.Message());
    }
    // Used as a click handler, so the exception starts inside the handling of a simulated click
    // and must be caught by the application.
    void Fail(TObject*) { throw EConvertError("'x' is not a valid date"); }
    Log Messages;
};

const TClassInfo& TErrorSink::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TErrorSink>("TErrorSink").NotCreatable().Build();
    return info;
}

TEST_F(ModalTest, AnExceptionInAHandlerIsShownInAnErrorDialog) {
    std::unique_ptr<TAskForm> form(CreateForm<TAskForm>(nullptr));
    TErrorSink sink(nullptr);
    form->btnGo->OnClick = MakeEvent<&TErrorSink::Fail>(&sink);
    form->Show();
    std::string shown;
    {
        // The inner block removes this responder before the second click. If a dialog then opened
        // by mistake, it would go unanswered and show up in Unanswered.
        TModalResponderScope scope([&](TCustomForm& f) {
            shown = f.Caption() + "|" + static_cast<TMessageForm&>(f).Message();
            PressButton(f, "OK");
        });
        SimulateClick(form->btnGo);
    }
    // The dialog adds the closing full stop. The exception's own message has none, as the line in
    // the sink shows further down.
    EXPECT_EQ(shown, Application->Title() + "|'x' is not a valid date.");
    // With OnException the handler gets it instead; the loop goes on.
    Application->OnException = MakeEvent<&TErrorSink::OnError>(&sink);
    SimulateClick(form->btnGo);
    // Application outlives the sink, so the handler is cleared before the sink is destroyed at the
    // end of the test.
    Application->OnException = nullptr;
    EXPECT_EQ(sink.Messages, (Log{"btnGo: EConvertError: 'x' is not a valid date"}));
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace
} // namespace ui_test
