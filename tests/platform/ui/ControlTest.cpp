// Controls: font, colour and hint inheritance, the font setter's OnChange,
// published properties per class, mouse messages turning into clicks,
// windowless children, popup menus, invalidation.
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TypInfo.h"
#include "platform/ui/CanvasProvider.h"

#include <memory>

namespace ui_test {
namespace {

using Log = std::vector<std::string>;

// The controls are nested as form, panel, edit, so a value set on the form has to pass through the
// panel to reach the edit. The form owns them all, and the raw pointers are good only until it is
// reset.
class ControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frm");
        panel = new TTestPanel(form.get());
        panel->SetName("pnl");
        panel->SetParent(form.get());
        edit = new TTestEdit(form.get());
        edit->SetName("ed");
        edit->SetParent(panel);
    }
    void TearDown() override {
        // The form goes first, while what UiTest set up is still in place.
        form.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<TForm> form;
    TTestPanel* panel = nullptr;
    TTestEdit* edit = nullptr;
};

TEST_F(ControlTest, FontsAreInheritedWhileParentFontIsSet) {
    EXPECT_FALSE(form->ParentFont());
    EXPECT_TRUE(panel->ParentFont());
    form->Font()->SetName("宋体");
    form->Font()->SetHeight(-13);
    // The change goes down through the container to the edit.
    EXPECT_EQ(edit->Font()->Name(), "宋体");
    // A height of -13 pixels is 13 * 72 / 96 = 9.75 points at 96 pixels per inch, rounded to 10.
    EXPECT_EQ(edit->Font()->Size(), 10);
    EXPECT_TRUE(edit->ParentFont());
    // The edit's own change ends the inheritance for it alone.
    edit->Font()->SetStyle({fsBold});
    EXPECT_FALSE(edit->ParentFont());
    form->Font()->SetName("Tahoma");
    EXPECT_EQ(panel->Font()->Name(), "Tahoma");
    // The panel still inherits and takes the new name, while the edit keeps the copy it had when
    // its own style was changed.
    EXPECT_EQ(edit->Font()->Name(), "宋体");
    // Setting ParentFont again takes the parent's font at once.
    edit->SetParentFont(true);
    EXPECT_EQ(edit->Font()->Name(), "Tahoma");
    EXPECT_TRUE(edit->Font()->Style().Empty());
    // A control put into a parent takes its font.
    auto* later = new TTestEdit(form.get());
    // The control is created with a parent-less font of its own; only this call makes it take over
    // the font of the form, by way of the panel.
    later->SetParent(panel);
    EXPECT_TRUE(later->Font()->Equals(form->Font()));
}

TEST_F(ControlTest, TheFontSetterFiresOnChangeOncePerChange) {
    TFont font;
    TRecorder rec(nullptr);
    font.OnChange = MakeEvent<&TRecorder::Click>(&rec);
    font.SetName("宋体");
    font.SetName("宋体"); // unchanged: no event
    font.SetSize(9);
    font.SetStyle({fsBold, fsItalic});
    // Four setter calls, but the repeated name counts for nothing: name, size and style make three
    // events.
    EXPECT_EQ(rec.Log.size(), 3u);
    // A control's font notifies the control, which repaints.
    edit->RepaintDone();
    // The mark was cleared just before, so a repaint seen now can only come from this colour
    // change. It also ends ParentFont, as a change of style does.
    edit->Font()->SetColor(clRed);
    EXPECT_TRUE(edit->NeedsRepaint());
    EXPECT_FALSE(edit->ParentFont());
}

TEST_F(ControlTest, ColoursAndHintsAreInheritedLikeFonts) {
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(edit->Color(), clBtnFace);
    // A colour of its own cuts the panel off from the form, but the edit still follows the panel
    // and turns to clWindow with it.
    panel->SetColor(clWindow);
    EXPECT_FALSE(panel->ParentColor());
    EXPECT_EQ(edit->Color(), clWindow);
    edit->SetColor(clRed);
    form->SetColor(clYellow);
    // The form's yellow stops at the panel until ParentColor is set again, which fetches it at
    // once.
    EXPECT_EQ(panel->Color(), clWindow);
    EXPECT_EQ(edit->Color(), clRed);
    panel->SetParentColor(true);
    EXPECT_EQ(panel->Color(), clYellow);

    form->SetShowHint(true);
    EXPECT_TRUE(edit->ShowHint());
    edit->SetShowHint(false);
    EXPECT_FALSE(edit->ParentShowHint());
    // Switching off and on again makes the form's value really change twice, so both changes are
    // passed down: the panel follows, the edit keeps its own false.
    form->SetShowHint(false);
    form->SetShowHint(true);
    EXPECT_FALSE(edit->ShowHint());
    EXPECT_TRUE(panel->ShowHint());
}

TEST_F(ControlTest, CaptionAndTextAreOneValue) {
    panel->SetCaption("条件");
    EXPECT_EQ(panel->Text(), "条件");
    // Clears the mark left by SetCaption, so that the check after SetText tells whether the same
    // text marks the panel again.
    panel->RepaintDone();
    panel->SetText("条件");
    EXPECT_FALSE(panel->NeedsRepaint()); // unchanged: nothing to repaint
    panel->SetText("方案");
    EXPECT_TRUE(panel->NeedsRepaint());
}

TEST_F(ControlTest, EachClassPublishesItsOwnProperties) {
    TButton button(nullptr);
    EXPECT_TRUE(IsPublishedProp(&button, "Caption"));
    EXPECT_TRUE(IsPublishedProp(&button, "OnClick"));
    EXPECT_TRUE(IsPublishedProp(&button, "TabOrder"));
    EXPECT_FALSE(IsPublishedProp(&button, "Color")); // a button has no colour of its own
    EXPECT_FALSE(IsPublishedProp(&button, "Text"));
    EXPECT_TRUE(IsPublishedProp(form.get(), "KeyPreview"));
    EXPECT_TRUE(IsPublishedProp(form.get(), "OnCloseQuery"));
    // Values through the property system use the setters.
    SetStrProp(&button, "Caption", "确定");
    EXPECT_EQ(button.Caption(), "确定");
    // ModalResult reads and writes its identifiers (form files write mrCancel).
    const TTypeInfo& modal = FindPropInfo(&button, "ModalResult").PropType();
    EXPECT_EQ(modal.Name, "TModalResult");
    int value = 0;
    ASSERT_TRUE(IdentToInt("mrCancel", value, modal.Idents));
    SetOrdProp(&button, "ModalResult", value);
    EXPECT_EQ(button.ModalResult(), mrCancel);
    SetEnumProp(form.get(), "Position", "poScreenCenter");
    EXPECT_EQ(form->Position(), poScreenCenter);
    // The text stands for the whole set: icons not named in it are removed.
    SetSetProp(form.get(), "BorderIcons", "[biMaximize]");
    EXPECT_EQ(form->BorderIcons(), TBorderIcons{biMaximize});
    SetOrdProp(form.get(), "ClientWidth", 300);
    EXPECT_EQ(form->ClientWidth(), 300);
    // GetObjectProp hands out the form's own font object, so setting Height on it changes the
    // form; -13 again gives size 10.
    SetOrdProp(GetObjectProp(form.get(), "Font"), "Height", -13);
    EXPECT_EQ(form->Font()->Size(), 10);
    SetObjectProp(form.get(), "ActiveControl", edit);
    EXPECT_EQ(form->ActiveControl(), edit);
    std::vector<std::string> first;
    // The list starts with the inherited properties, base class first: Name and Tag, then those of
    // the control. Eight entries are compared, so properties added further down do not disturb the
    // test.
    for (const TPropInfo* p : GetPropList(&button)) first.push_back(p->Name());
    first.resize(8);
    EXPECT_EQ(first, (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"}));
}

TEST_F(ControlTest, FormFilesPlaceControlsThroughTheParentComponent) {
    auto* ed2 = new TTestEdit(form.get());
    ed2->SetParentComponent(panel);
    EXPECT_EQ(ed2->Parent(), panel);
    EXPECT_EQ(ed2->GetParentComponent(), panel);
    EXPECT_TRUE(ed2->HasParent());
    auto* label = new TTestLabel(form.get());
    label->SetName("lbl");
    auto* ed3 = new TTestEdit(form.get());
    ed3->SetName("ed3");
    // The try block is used instead of EXPECT_THROW because the message is checked as well; FAIL
    // ends the test if nothing is thrown.
    try {
        ed3->SetParentComponent(label);
        FAIL() << "a label holds no controls";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Control ed3 cannot be placed in lbl: a TTestLabel holds no controls");
    }
    // The edit already sits in the panel, so this would make the parent chain a loop.
    EXPECT_THROW(panel->SetParent(edit), EInvalidOperation); // inside its own child
}

TEST_F(ControlTest, MouseMessagesTurnIntoClicksAndDoubleClicks) {
    TRecorder* rec = new TRecorder(form.get());
    panel->OnClick = MakeEvent<&TRecorder::Click>(rec);
    panel->OnDblClick = MakeEvent<&TRecorder::Activate>(rec);
    form->Show();
    SimulateClick(panel);
    SimulateDoubleClick(panel);
    // The first click line is from SimulateClick. The double click adds a click for its first
    // press and OnDblClick for its second, recorded as "activate".
    EXPECT_EQ(rec->Log, (Log{"click:pnl", "click:pnl", "activate:pnl"}));
    rec->Log.clear();
    // A release outside the control is no click.
    PostMouseDown(panel, mbLeft, 10, 10);
    // The press is at x 10 but the release at x 500, beyond the panel. Posted messages only wait
    // in the queue until ProcessMessages delivers them.
    PostMouseUp(panel, mbLeft, 500, 10);
    Application->ProcessMessages();
    EXPECT_EQ(rec->Log, Log{});
    // A disabled control gets no mouse input.
    panel->SetEnabled(false);
    SimulateClick(panel);
    EXPECT_EQ(rec->Log, Log{});
}

TEST_F(ControlTest, WindowlessChildrenGetTheMouseThroughTheirParent) {
    auto* label = new TTestLabel(form.get());
    label->SetName("lbl");
    label->SetParent(panel);
    label->SetBounds(120, 10, 50, 20);
    TRecorder* rec = new TRecorder(form.get());
    label->OnClick = MakeEvent<&TRecorder::Click>(rec);
    panel->OnClick = MakeEvent<&TRecorder::Click>(rec);
    form->Show();
    SimulateClick(label);
    // The point (5, 80) misses the label, which covers x 120 to 170 and y 10 to 30, so the panel
    // gets this click itself.
    SimulateClick(panel, 5, 80);
    EXPECT_EQ(rec->Log, (Log{"click:lbl", "click:pnl"}));
    EXPECT_EQ(label->Showing(), true);
    panel->SetVisible(false);
    // Showing takes the parents into account: the label's own Visible was never changed.
    EXPECT_FALSE(label->Showing());
}

// A popup menu as the standard controls will offer it.
class TTestPopup : public TComponent, public IPopupMenu {
    VCL_CLASS(TTestPopup, TComponent)

public:
    using TComponent::TComponent;
    // Keeps the control's name and the position as text, such as "pnl@115,76", instead of opening
    // a menu.
    void PopupFor(TControl* control, int x, int y) override {
        Shown.push_back(control->Name() + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    Log Shown;
};

const TClassInfo& TTestPopup::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestPopup>("TTestPopup").Build();
    return info;
}

TEST_F(ControlTest, ARightClickShowsThePopupMenuWhichIsForgottenWhenFreed) {
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 50, 400, 300);
    panel->SetBounds(10, 20, 200, 100);
    // With no owner the menu is deleted by the test itself, and the panel must drop its pointer
    // when that happens.
    auto* menu = new TTestPopup(nullptr); // owned elsewhere: free notification
    panel->SetPopupMenu(menu);
    form->Show();
    PostMouseDown(panel, mbRight, 5, 6);
    PostMouseUp(panel, mbRight, 5, 6);
    Application->ProcessMessages();
    // The position arrives in screen coordinates: 100 + 10 + 5 = 115 across and 50 + 20 + 6 = 76
    // down. The form has no border, so no frame or title bar shifts the sum.
    EXPECT_EQ(menu->Shown, (Log{"pnl@115,76"}));
    delete menu;
    EXPECT_EQ(panel->PopupMenu(), nullptr);
}

// Counts invalidations through the hook the window layer will install.
int gInvalidations = 0;
// The hook is a plain function that cannot capture anything, which is why the counter is a global
// and is reset by the test.
void CountInvalidation(TControl&) { ++gInvalidations; }

TEST_F(ControlTest, InvalidateMarksTheControlAndTellsTheHook) {
    TInvalidateHook previous = SetInvalidateHook(&CountInvalidation);
    gInvalidations = 0;
    edit->RepaintDone();
    edit->SetBounds(1, 2, 30, 40);
    // The earlier hook is put back before the checks, so later tests do not count into this one's
    // variable.
    SetInvalidateHook(previous);
    EXPECT_TRUE(edit->NeedsRepaint());
    // At least one, not exactly one, since a change of bounds may invalidate more than once.
    EXPECT_GE(gInvalidations, 1);
    // Headless there is no canvas and painting is a no-op that clears the mark.
    EXPECT_EQ(panel->Canvas(), nullptr);
    // Perform hands the message straight to the control without the queue, so the mark can be
    // checked on the next line.
    panel->Perform(WM_PAINT);
    EXPECT_FALSE(panel->NeedsRepaint());
}

} // namespace
} // namespace ui_test
