// Creating, showing, closing and freeing forms: OnCreate / OnShow /
// OnActivate / OnHide / OnDestroy order, the close actions, posted close
// requests, Release, the main form, positions and the form-file hook.
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Handles.h"
#include "platform/ui/WindowFocus.h"

#include <memory>

namespace ui_test {
namespace {

using Log = std::vector<std::string>;

// A form that records its life in a log that outlives it.
class TLifeForm : public TForm {
    VCL_CLASS(TLifeForm, TForm)

public:
    // The log may be left out, which lets Application->CreateForm build the form from an owner
    // alone. The events are connected here because OnCreate fires as soon as CreateForm has
    // constructed the object.
    explicit TLifeForm(TComponent* owner, Log* log = nullptr) : TForm(owner), FLog(log) {
        OnCreate = MakeEvent<&TLifeForm::FormCreate>(this);
        OnShow = MakeEvent<&TLifeForm::FormShow>(this);
        OnHide = MakeEvent<&TLifeForm::FormHide>(this);
        OnActivate = MakeEvent<&TLifeForm::FormActivate>(this);
        OnDeactivate = MakeEvent<&TLifeForm::FormDeactivate>(this);
        OnClose = MakeEvent<&TLifeForm::FormClose>(this);
        OnCloseQuery = MakeEvent<&TLifeForm::FormCloseQuery>(this);
        OnDestroy = MakeEvent<&TLifeForm::FormDestroy>(this);
    }
    // Marks the start of destruction in the log. The base class is still whole in this body, so
    // Add can still read Name().
    ~TLifeForm() override { Add("~TLifeForm"); }

    void FormCreate(TObject*) { Add("create"); }
    void FormShow(TObject*) { Add("show"); }
    void FormHide(TObject*) { Add("hide"); }
    void FormActivate(TObject*) { Add("activate"); }
    void FormDeactivate(TObject*) { Add("deactivate"); }
    void FormClose(TObject*, TCloseAction& action) {
        Add("close");
        // Replaces whatever action the form proposed, so a test gets exactly the one it set.
        action = Action;
    }
    void FormCloseQuery(TObject*, bool& canClose) {
        Add("closequery");
        canClose = CanClose;
    }
    // Runs while the whole form still exists (its members are alive).
    void FormDestroy(TObject*) { Add("destroy:" + Member); }

    TCloseAction Action = caHide;
    bool CanClose = true;
    std::string Member = "alive";

private:
    // A named form prefixes its lines, as in "frmA.close"; an unnamed one writes just "close".
    // Without a log the line is dropped.
    void Add(const std::string& line) {
        if (FLog != nullptr) FLog->push_back(Name().empty() ? line : Name() + "." + line);
    }
    // Not owned. The destructor still writes to it, so a test must declare its log before the form
    // that uses it.
    Log* FLog;
};

const TClassInfo& TLifeForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TLifeForm>("TLifeForm").NotCreatable().Build();
    return info;
}

class FormLifeTest : public UiTest {};

TEST_F(FormLifeTest, CreateShowHideAndDestroyInTheirOrder) {
    Log log;
    TLifeForm* form = CreateForm<TLifeForm>(nullptr, &log);
    EXPECT_EQ(log, (Log{"create"}));
    EXPECT_FALSE(form->Visible());
    // A new form joins the end of the screen's list at creation, even while hidden.
    EXPECT_EQ(Screen->CustomForms(Screen->CustomFormCount() - 1), form);
    form->Show();
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(form->Active());
    form->Hide();
    EXPECT_FALSE(form->Showing());
    EXPECT_FALSE(form->Active());
    form->Show();
    delete form; // OnHide and OnDestroy run before the destructors
    // Deleting a shown form hides and deactivates it first, giving the same pair of lines as
    // Hide(), and only then come OnDestroy and the destructor.
    EXPECT_EQ(log, (Log{"create", "show", "activate", "hide", "deactivate", "show", "activate", "hide",
                        "deactivate", "destroy:alive", "~TLifeForm"}));
}

TEST_F(FormLifeTest, APostedCloseFreesAFormWithCaFreeWhenTheQueueRuns) {
    Log log;
    // A raw pointer, because the queue deletes this form; a unique_ptr would delete it a second
    // time.
    TLifeForm* form = CreateForm<TLifeForm>(nullptr, &log);
    form->SetName("frmA");
    form->Action = caFree;
    form->Show();
    // Taken while the form lives. After ProcessMessages the pointer dangles, and only this handle
    // value may still be used to ask about the window.
    HWND handle = form->Handle();
    log.clear();
    ASSERT_TRUE(PostMessage(handle, WM_CLOSE));
    EXPECT_EQ(log, Log{}); // nothing before the queue runs
    Application->ProcessMessages();
    EXPECT_EQ(log, (Log{"frmA.closequery", "frmA.close", "frmA.hide", "frmA.deactivate", "frmA.destroy:alive",
                        "frmA.~TLifeForm"}));
    EXPECT_FALSE(IsWindow(handle));
    // A request posted to the freed form's window is refused.
    EXPECT_FALSE(PostMessage(handle, WM_CLOSE));
}

TEST_F(FormLifeTest, ReleasedFormsAreDestroyedByTheNextLoopNotAtOnce) {
    Log log;
    TLifeForm* form = CreateForm<TLifeForm>(nullptr, &log);
    form->Action = caFree;
    form->Show();
    log.clear();
    // A direct call runs the query and close handlers at once, unlike a posted WM_CLOSE. With
    // caFree only the destruction is left to the queue.
    form->Close();
    // Closed, but still there (and shown) until the loop runs.
    EXPECT_EQ(log, (Log{"closequery", "close"}));
    EXPECT_TRUE(form->Visible());
    form->Release(); // twice is once
    Application->ProcessMessages();
    EXPECT_EQ(log, (Log{"closequery", "close", "hide", "deactivate", "destroy:alive", "~TLifeForm"}));
}

TEST_F(FormLifeTest, CloseActionsAndCloseQuery) {
    struct Case {
        TCloseAction Action;
        bool CanClose;
        bool VisibleAfter;
        TWindowState State;
        Log Expected;
    };
    // In the last row the query answers false, so OnClose is never asked and caHide has no effect.
    // caMinimize leaves the form visible and changes only its window state. A caFree row would not
    // fit this table, since the unique_ptr below would delete the form again.
    const Case cases[] = {
        {caHide, true, false, wsNormal, {"closequery", "close", "hide", "deactivate"}},
        {caNone, true, true, wsNormal, {"closequery", "close"}},
        {caMinimize, true, true, wsMinimized, {"closequery", "close"}},
        {caHide, false, true, wsNormal, {"closequery"}},
    };
    for (const Case& c : cases) {
        Log log;
        std::unique_ptr<TLifeForm> form(CreateForm<TLifeForm>(nullptr, &log));
        form->Show();
        form->Action = c.Action;
        form->CanClose = c.CanClose;
        // Drops the lines of creating and showing, so the comparison sees only what the close
        // request caused.
        log.clear();
        PostMessage(form->Handle(), WM_CLOSE);
        Application->ProcessMessages();
        EXPECT_EQ(log, c.Expected) << GetEnumName(c.Action);
        EXPECT_EQ(form->Visible(), c.VisibleAfter) << GetEnumName(c.Action);
        EXPECT_EQ(form->WindowState(), c.State);
        // None of these actions may leave a message behind for the next case.
        EXPECT_EQ(QueuedMessageCount(), 0);
    }
}

TEST_F(FormLifeTest, ClosingTheMainFormTerminatesTheApplication) {
    Log log;
    TLifeForm* main = nullptr;
    // The new form comes back through the reference, and as the application's first form it
    // becomes the main form.
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->Show();
    main->Close();
    EXPECT_TRUE(main->Visible()); // the main form is not hidden: the program ends
    // Close only asks for the end here; the flag changes when the queue is run.
    EXPECT_FALSE(Application->Terminated());
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    // The main form must unregister itself when deleted, or the application would keep a dangling
    // pointer into later tests.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormLifeTest, ActivationPassesBetweenForms) {
    Log log;
    std::unique_ptr<TLifeForm> a(CreateForm<TLifeForm>(nullptr, &log));
    std::unique_ptr<TLifeForm> b(CreateForm<TLifeForm>(nullptr, &log));
    a->SetName("a");
    b->SetName("b");
    // Removes the two creation lines, which were logged before the forms had names.
    log.clear();
    a->Show();
    b->Show();
    EXPECT_TRUE(b->Active());
    EXPECT_FALSE(a->Active());
    b->Hide(); // the previously active form takes over
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(Screen->FocusedForm(), a.get());
    // The new form's OnShow comes before the old one's OnDeactivate, and OnActivate comes last.
    // Hiding runs the other way: hide, deactivate, then the other form's activate.
    EXPECT_EQ(log, (Log{"a.show", "a.activate", "b.show", "a.deactivate", "b.activate", "b.hide",
                        "b.deactivate", "a.activate"}));
    EXPECT_EQ(Screen->CustomForms(0), a.get());
}

TEST_F(FormLifeTest, ScreenCentredFormsAreCentredWhenShown) {
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    form->SetBounds(5, 5, 509, 355);
    form->SetPosition(poScreenCenter);
    form->Show();
    // 515 / 2 gives 257 and 413 / 2 gives 206, rounded down. The 5, 5 set above is replaced when
    // the form is shown, while the size stays.
    EXPECT_EQ(form->Left(), (1024 - 509) / 2);
    EXPECT_EQ(form->Top(), (768 - 355) / 2);
    // Without a SetPosition call the bounds given in code are kept on showing.
    std::unique_ptr<TForm> designed(CreateForm<TForm>(nullptr));
    designed->SetBounds(7, 9, 100, 100);
    designed->Show();
    EXPECT_EQ(designed->Left(), 7);
    EXPECT_EQ(designed->Top(), 9);
}

TEST_F(FormLifeTest, TheClientAreaLeavesOutTheFrame) {
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 509, 355);
    struct Case {
        TFormBorderStyle Style;
        int ClientWidth, ClientHeight;
    };
    // The differences from 509 by 355 are the frame: 8 and 27 for bsSizeable, 6 and 25 for
    // bsDialog, 6 and 22 for bsToolWindow, and nothing for bsNone.
    for (const Case& c : {Case{bsSizeable, 501, 328}, Case{bsDialog, 503, 330}, Case{bsNone, 509, 355},
                          Case{bsToolWindow, 503, 333}}) {
        // One form goes through the styles in turn, so a change of style must recompute the client
        // area while the outer bounds stay as they are.
        form->SetBorderStyle(c.Style);
        EXPECT_EQ(form->ClientWidth(), c.ClientWidth) << GetEnumName(c.Style);
        EXPECT_EQ(form->ClientHeight(), c.ClientHeight) << GetEnumName(c.Style);
    }
    form->SetBorderStyle(bsSizeable);
    // Setting a client size resizes the outer form by the sizeable frame: 300 + 8 is 308 and 200 +
    // 27 is 227.
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    EXPECT_EQ(form->Width(), 308);
    EXPECT_EQ(form->Height(), 227);
    // The form stands at 0, 0, so this is the frame's own offset: 4 is half of the 8 in width, and
    // 23 is the 27 in height less 4 at the bottom.
    EXPECT_EQ(form->ClientOrigin().X, 4);
    EXPECT_EQ(form->ClientOrigin().Y, 23);
}

// The form-file hook: the loader sees the form before OnCreate, in the
// loading state, and may make it visible.
int gLoaderCalls = 0;
// Counts the call before it decides anything, so refused roots count too. A root that is no form,
// or is named "none", is refused before loading begins and stays untouched.
bool TestLoader(TComponent* root) {
    ++gLoaderCalls;
    auto* form = dynamic_cast<TForm*>(root);
    if (form == nullptr || form->Name() == "none") return false;
    root->BeginLoading();
    form->SetCaption("from file");
    form->SetVisible(true); // takes effect after creation
    // Still false, because the loading state holds the request back. Otherwise OnShow could fire
    // before OnCreate has run.
    EXPECT_FALSE(form->Visible());
    root->EndReading();
    root->Loaded();
    return true;
}

TEST_F(FormLifeTest, TheFormFileLoaderRunsBeforeOnCreate) {
    gLoaderCalls = 0;
    TFormFileLoader previous = SetFormFileLoader(&TestLoader);
    Log log;
    std::unique_ptr<TLifeForm> form(CreateForm<TLifeForm>(nullptr, &log));
    // The loader is needed only during CreateForm, so the hook is restored before the checks.
    SetFormFileLoader(previous);
    EXPECT_EQ(gLoaderCalls, 1);
    EXPECT_EQ(form->Caption(), "from file");
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Showing());
    // Although the loader asked for visibility first, showing waits until OnCreate is done.
    EXPECT_EQ(log, (Log{"create", "show", "activate"}));
}

// Fails before touching the form, as a file with an unknown property would in the middle of a
// load.
bool FailingLoader(TComponent*) { throw EReadError("TLifeForm.form:3: btnOk: unknown property"); }

TEST_F(FormLifeTest, AFormFileErrorDestroysTheFormWithoutOnDestroy) {
    TFormFileLoader previous = SetFormFileLoader(&FailingLoader);
    Log log;
    // Counted before the attempt, to prove that the half-made form also leaves the screen's list.
    int forms = Screen->CustomFormCount();
    EXPECT_THROW(CreateForm<TLifeForm>(nullptr, &log), EReadError);
    SetFormFileLoader(previous);
    // OnCreate never ran, so OnDestroy is skipped as its counterpart; the destructor line shows
    // the object was still freed.
    EXPECT_EQ(log, (Log{"~TLifeForm"}));
    EXPECT_EQ(Screen->CustomFormCount(), forms);
}

TEST_F(FormLifeTest, FormClassesCanBeCreatedFromTheirDescription) {
    RegisterFormClass<TForm>();
    std::unique_ptr<TCustomForm> form(CreateForm(TForm::StaticClassInfo(), nullptr));
    EXPECT_EQ(form->ClassName(), "TForm");
    // TLifeForm is described as NotCreatable and was not passed to RegisterFormClass, so its
    // description alone offers no way to build one.
    EXPECT_THROW(CreateForm(TLifeForm::StaticClassInfo(), nullptr), EClassNotFound);
}

} // namespace
} // namespace ui_test
