// The suite's controls the condition forms stand on: attached labels,
// lookup buttons and the page control's tab captions.
#include "tests/controls/FakeGlyphs.h"

#include "controls/ControlClasses.h"
#include "controls/DBLabel.h"
#include "controls/DataSet.h"
#include "controls/DataSource.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/LookupRequest.h"
#include "controls/VkrEdit.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/formfile/FormLoader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/render/Color.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A form that records the lookup requests it receives.
class TLookupForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    std::vector<vcl::TControl*> Requests;
    // The message's LParam carries the control that wants the lookup, as an object pointer.
    // Returning at once keeps the request from TForm; all other messages must go on to it, since
    // the form still has to show itself and move the focus.
    void WndProc(vcl::TMessage& message) override {
        if (message.Msg == kqxr::WM_LOOKUPREQUEST) {
            Requests.push_back(vcl::LParamToObject<vcl::TControl>(message.LParam));
            return;
        }
        vcl::TForm::WndProc(message);
    }
};

// Gives each test a new form with one edit at (100, 8), 80 wide and 21 high. The positions
// expected in the tests are worked out from these bounds, so changing them means working out the
// numbers again. Controls are created with the form as owner, so what a test leaves behind goes
// with the form.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterControlClasses();
        // The queue is not part of the fixture, so messages left by an earlier test are dropped
        // before new controls exist.
        vcl::ClearMessageQueue();
        Form = vcl::CreateForm<TLookupForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Edit = new vcl::TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(100, 8, 80, 21);
    }
    // TearDown runs before the fixture's members are destroyed, so the fake glyphs and the dialog
    // responder are still in force while the form goes.
    void TearDown() override { delete Form; }
    fake_glyphs::Scope Glyphs;
    // Answers every dialog with OK and counts them.
    int Dialogs = 0;
    // Declared after Dialogs, which it counts in: members are destroyed in reverse order, so the
    // counter outlives the responder. Without an answer from here a refused binding would leave
    // its dialog waiting.
    vcl::TModalResponderScope Scope{[this](vcl::TCustomForm& form) {
        ++Dialogs;
        vcl::PressButton(form, "OK");
    }};
    TLookupForm* Form = nullptr;
    vcl::TEdit* Edit = nullptr;
};

// With the edit at (100, 8), 80 by 21, a label of 40 by 13 and a gap of 4, left gives 100 - 40 - 4
// = 56 and right 100 + 80 + 4 = 184, both centred at 8 + 10 - 6 = 12. Below gives 8 + 21 + 4 = 33.
// Above would be 8 - 13 - 4 = -9, which is held at 0.
TEST_F(ControlsTest, AttachedLabelPlacesItselfBesideItsControl) {
    struct {
        kqxr::TPos Pos;
        int Left, Top;
    } cases[] = {{kqxr::psLeft, 56, 12}, {kqxr::psTop, 100, 0}, {kqxr::psRight, 184, 12},
                 {kqxr::psBottom, 100, 33}};
    for (const auto& c : cases) {
        auto* label = new kqxr::TDBLabel(Form);
        label->SetParent(Form);
        // With automatic sizing the label would fit itself to its caption, and the 40 by 13 that
        // the expected positions rest on would be lost.
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 40, 13);
        // The side is chosen while the label is still unbound, so the binding that follows has to
        // place it.
        label->SetPos(c.Pos);
        label->SetBoundControl(Edit);
        EXPECT_EQ(label->Left(), c.Left) << static_cast<int>(c.Pos);
        EXPECT_EQ(label->Top(), c.Top) << static_cast<int>(c.Pos);
        // The label has to go before the next case: a second label on the form for the same edit
        // would be refused.
        delete label;
    }
}

TEST_F(ControlsTest, AttachedLabelStartsWithItsDesignValues) {
    kqxr::TDBLabel label(nullptr);
    // Later tests compare with this text to show that a label has found no caption of its own to
    // take.
    EXPECT_EQ(label.Caption(), "挂靠标签");
    EXPECT_TRUE(label.AutoAlign());
    EXPECT_TRUE(label.AutoCaption());
    EXPECT_EQ(label.Gap(), 4);
    EXPECT_EQ(label.Pos(), kqxr::psLeft);
}

// The first binding stays. The second attempt raises one dialog, which the fixture answers, and
// leaves the second label without a control.
TEST_F(ControlsTest, SecondLabelOfOneControlIsRefused) {
    auto* first = new kqxr::TDBLabel(Form);
    first->SetParent(Form);
    first->SetBoundControl(Edit);
    auto* second = new kqxr::TDBLabel(Form);
    second->SetParent(Form);
    second->SetBoundControl(Edit);
    EXPECT_EQ(Dialogs, 1);
    EXPECT_EQ(second->FocusControl(), nullptr);
    EXPECT_EQ(first->FocusControl(), Edit);
}

TEST_F(ControlsTest, LookupButtonSitsRightOfItsControlAndAsksTheForm) {
    auto* button = new kqxr::TF2Button(Form);
    button->SetParent(Form);
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_EQ(button->Gap(), 2);
    button->SetF2Control(Edit);
    // The edit's right edge, 100 + 80, plus the gap of 2 gives 182; the top and the height are the
    // edit's own.
    EXPECT_EQ(button->Left(), 182);
    EXPECT_EQ(button->Top(), 8);
    EXPECT_EQ(button->Width(), 21);
    EXPECT_EQ(button->Height(), 21);

    // The form has to be showing, since the click is also expected to move the focus to the edit.
    Form->Show();
    button->Click();
    // No messages are pumped between the click and this check, so the request must reach the form
    // within Click itself.
    EXPECT_EQ(Form->Requests, std::vector<vcl::TControl*>{Edit});
    EXPECT_TRUE(Edit->Focused());
    // A disabled control asks nothing.
    Edit->SetEnabled(false);
    button->Click();
    EXPECT_EQ(Form->Requests.size(), 1u);
}

TEST_F(ControlsTest, SecondLookupButtonOfOneControlIsRefused) {
    auto* first = new kqxr::TF2Button(Form);
    first->SetParent(Form);
    first->SetF2Control(Edit);
    auto* second = new kqxr::TF2Button(Form);
    second->SetParent(Form);
    second->SetF2Control(Edit);
    EXPECT_EQ(Dialogs, 1);
    EXPECT_EQ(second->F2Control(), nullptr);
    // A freed control unbinds its button.
    delete Edit;
    // TearDown deletes only the form, from whose components the edit has already withdrawn, so
    // nothing is freed twice. The pointer is cleared because it would dangle.
    Edit = nullptr;
    EXPECT_EQ(first->F2Control(), nullptr);
}

// A second binding is refused when the first binder is among the
// components owned by the second one's parent control, wherever the first
// one stands: on a panel (whose components the form owns) nothing is
// searched, on the form every button or label the form owns is.
TEST_F(ControlsTest, SecondBindingsAreSearchedAmongTheComponentsOfTheParent) {
    // The panel is the parent of some controls but the owner of none: the buttons and labels below
    // are all created with the form as owner, so the panel's own list of components stays empty.
    auto* panel = new vcl::TPanel(Form);
    panel->SetParent(Form);
    struct {
        const char* Why;
        vcl::TWinControl* FirstParent;
        vcl::TWinControl* SecondParent;
        bool Refused;
    } cases[] = {
        {"both on the form", Form, Form, true},
        {"both on a panel the form owns", panel, panel, false},
        {"the first on a panel, the second on the form", panel, Form, true},
        {"the first on the form, the second on a panel", Form, panel, false},
    };
    for (const auto& c : cases) {
        Dialogs = 0;
        auto* firstButton = new kqxr::TF2Button(Form);
        firstButton->SetParent(c.FirstParent);
        firstButton->SetF2Control(Edit);
        auto* secondButton = new kqxr::TF2Button(Form);
        secondButton->SetParent(c.SecondParent);
        secondButton->SetF2Control(Edit);
        EXPECT_EQ(secondButton->F2Control(), c.Refused ? nullptr : Edit) << c.Why;
        EXPECT_EQ(firstButton->F2Control(), Edit) << c.Why;

        // Both buttons still exist here, the first one bound to the edit. The first label must
        // bind all the same, as buttons and labels do not block each other; a refusal would show
        // as an extra dialog below.
        auto* firstLabel = new kqxr::TDBLabel(Form);
        firstLabel->SetParent(c.FirstParent);
        firstLabel->SetBoundControl(Edit);
        auto* secondLabel = new kqxr::TDBLabel(Form);
        secondLabel->SetParent(c.SecondParent);
        secondLabel->SetBoundControl(Edit);
        EXPECT_EQ(secondLabel->FocusControl(), c.Refused ? nullptr : Edit) << c.Why;
        // A refused case brings one dialog for the button and one for the label, hence 2.
        EXPECT_EQ(Dialogs, c.Refused ? 2 : 0) << c.Why;
        // All four go before the next case, or a binder left on the edit would have the next first
        // button or label refused.
        delete firstButton;
        delete secondButton;
        delete firstLabel;
        delete secondLabel;
    }
}

// Where no picture results, the number becomes the caption, the glyph is 0 wide and the frame
// count is 1. Where one loads, the caption is empty and the width covers all frames, so two frames
// of 16 give 32. Only the broken picture raises a dialog, and even then SetGlyphIndex returns
// normally and the number is kept.
TEST_F(ControlsTest, GlyphNumberLoadsItsPictureOrShowsTheNumber) {
    struct {
        int Number;
        const char* Caption;
        int GlyphWidth, NumGlyphs, Dialogs;
    } cases[] = {
        {0, "0", 0, 1, 0},                                // no picture asked for
        {fake_glyphs::MaxId + 1, "51", 0, 1, 0},          // beyond the library
        {fake_glyphs::TwoFrames, "", 32, 2, 0},           // normal and disabled frames
        {fake_glyphs::OneFrame, "", 16, 1, 0},
        {fake_glyphs::Missing, "20", 0, 1, 0},            // the library has none
        {fake_glyphs::Broken, "13", 0, 1, 1},             // reported and swallowed
    };
    for (const auto& c : cases) {
        Dialogs = 0;
        kqxr::TGSpeedButton button(nullptr);
        // This leaves an empty caption, a width of 32 and two frames, so a case without a picture
        // passes only if all three are set back.
        button.SetGlyphIndex(fake_glyphs::TwoFrames); // a picture to lose
        button.SetGlyphIndex(c.Number);
        EXPECT_EQ(button.GlyphIndex(), c.Number);
        EXPECT_EQ(button.Caption(), c.Caption) << c.Number;
        EXPECT_EQ(button.Glyph().Width(), c.GlyphWidth) << c.Number;
        EXPECT_EQ(button.NumGlyphs(), c.NumGlyphs) << c.Number;
        EXPECT_EQ(Dialogs, c.Dialogs) << c.Number;
        EXPECT_TRUE(button.Flat());
    }
}

// The index counts the visible tabs and not the pages. With the second page hidden, index 1 means
// the third page, and index 2 is past the end and gives an empty text, not an error.
TEST_F(ControlsTest, TabsShowTheCaptionsOfThePagesWithVisibleTabs) {
    auto* pages = new kqxr::TExtPageControl(Form);
    pages->SetParent(Form);
    const char* captions[] = {"一", "二", "三"};
    std::vector<vcl::TTabSheet*> sheets;
    for (const char* caption : captions) {
        auto* sheet = new vcl::TTabSheet(Form);
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
        sheets.push_back(sheet);
    }
    EXPECT_TRUE(pages->OwnerDraw());
    EXPECT_EQ(pages->VisibleTabCaption(1), "二");
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->VisibleTabCaption(1), "三");
    EXPECT_EQ(pages->VisibleTabCaption(2), "");
}

} // namespace

namespace {

// The active tab is drawn two pixels inside its rectangle on the active
// caption colour, an inactive one over the whole rectangle on the inactive
// caption colour.
TEST_F(ControlsTest, TabsAreDrawnOnTheCaptionColours) {
    // The font setup is shared by the whole process, so it is left alone when something has
    // configured it already.
    if (!vcl::render::TFontSystem::IsConfigured()) {
        // Three steps up from the test data folder: /r/a/b/c would give /r, under which data/fonts
        // is expected.
        auto root = std::filesystem::path(KQXR_TEST_DATA).parent_path().parent_path().parent_path();
        vcl::render::TFontSystem::ConfigurePinned((root / "data/fonts/fonts.conf").string());
    }
    auto* pages = new kqxr::TExtPageControl(Form);
    pages->SetParent(Form);
    auto* sheet = new vcl::TTabSheet(Form);
    sheet->SetPageControl(pages);
    sheet->SetCaption("一");
    struct {
        bool Active;
        // The two pixels tell the cases apart. Drawing that starts two pixels in leaves (1, 1)
        // white and colours (3, 3); drawing over the whole rectangle colours both.
        vcl::TColor Corner, Inside;
    } cases[] = {{true, vcl::clWhite, vcl::clActiveCaption}, {false, vcl::clInactiveCaption, vcl::clInactiveCaption}};
    for (const auto& c : cases) {
        vcl::TBitmap target;
        target.SetSize(60, 20);
        // A known white ground shows which pixels DrawTab did not touch.
        target.Canvas()->Brush()->SetColor(vcl::clWhite);
        target.Canvas()->FillRect(vcl::TRect{0, 0, 60, 20});
        pages->DrawTab(*target.Canvas(), 0, vcl::TRect{0, 0, 60, 20}, c.Active);
        // Caption colours are system colours, so they are resolved to RGB before being compared
        // with a pixel.
        EXPECT_EQ(target.Canvas()->Pixels(1, 1), vcl::render::ColorToRGB(c.Corner)) << c.Active;
        EXPECT_EQ(target.Canvas()->Pixels(3, 3), vcl::render::ColorToRGB(c.Inside)) << c.Active;
    }
}

} // namespace


namespace {

// An edit of another class that publishes a DataSource of class type
// which is not a data source, and a DataField that is not a text.
class TOddBoundEdit : public vcl::TEdit {
    VCL_CLASS(TOddBoundEdit, vcl::TEdit)

public:
    using vcl::TEdit::TEdit;
    vcl::TComponent* Source = nullptr;
    int Field = 0;
    vcl::TComponent* GetSource() const { return Source; }
    void SetSource(vcl::TComponent* value) { Source = value; }
    int GetField() const { return Field; }
    void SetField(int value) { Field = value; }
};

const vcl::TClassInfo& TOddBoundEdit::StaticClassInfo() {
    using C = TOddBoundEdit;
    // The label finds these properties by their published names. The names are therefore those of
    // a data-aware edit, while the types behind them, a plain component and an int, are not.
    static const vcl::TClassInfo info = vcl::TClassBuilder<C>("TOddBoundEdit")
                                            .Property<&C::GetSource, &C::SetSource>("DataSource")
                                            .Property<&C::GetField, &C::SetField>("DataField")
                                            .Build();
    return info;
}

// A data set with two fields, a data source on it and a data-aware edit
// bound to one field.
struct TBoundChain {
    // None of the three is owned here: MakeChain creates them with the form as owner, so a test
    // may delete one early and the form frees the rest.
    kqxr::TDataSet* Data;
    kqxr::TDataSource* Source;
    kqxr::TVkDBEdit* Bound;
};

class DataCaptionTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because MakeChain needs its form and the registered
        // classes.
        ControlsTest::SetUp();
        TBoundChain chain = MakeChain();
        Data = chain.Data, Source = chain.Source, Bound = chain.Bound;
    }
    // Each call builds a separate chain, so a test can break one and leave the fixture's own
    // whole. CUST_NAME gets no display label, and the edit names its field in lower case, so both
    // the fallback to the name and the comparison without case are put to use.
    TBoundChain MakeChain() {
        auto* data = new kqxr::TDataSet(Form);
        data->AddField("CUST_NO", "客户编号");
        data->AddField("CUST_NAME");
        auto* source = new kqxr::TDataSource(Form);
        source->SetDataSet(data);
        auto* bound = new kqxr::TVkDBEdit(Form);
        bound->SetParent(Form);
        bound->SetBounds(100, 40, 80, 21);
        bound->SetDataSource(source);
        bound->SetDataField("cust_no");
        return {data, source, bound};
    }
    // The parent is set before the control because binding does the work: it looks among the
    // parent's components for another binder, takes the caption and places the label.
    kqxr::TDBLabel* MakeLabel(vcl::TWinControl* control) {
        auto* label = new kqxr::TDBLabel(Form);
        label->SetParent(Form);
        label->SetBoundControl(control);
        return label;
    }
    kqxr::TDataSet* Data = nullptr;
    kqxr::TDataSource* Source = nullptr;
    kqxr::TVkDBEdit* Bound = nullptr;
};

TEST_F(DataCaptionTest, CaptionComesFromTheBoundFieldsDisplayLabel) {
    kqxr::TDBLabel* label = MakeLabel(Bound);
    EXPECT_EQ(label->Caption(), "客户编号"); // field names compare without case
    // Placed at its new size: the caption is taken before the placement.
    EXPECT_EQ(label->Left(), std::max(0, Bound->Left() - label->Width() - 4));

    // A field without a display label of its own shows its name; the label
    // follows when a property that refreshes it is written.
    Bound->SetDataField("CUST_NAME");
    // Writing the side is what makes the label read its caption again after the change of field.
    label->SetPos(kqxr::psTop);
    EXPECT_EQ(label->Caption(), "CUST_NAME");

    // AutoCaption off: the caption stays as written.
    label->SetAutoCaption(false);
    label->SetCaption("手写");
    Bound->SetDataField("CUST_NO");
    // This write would fetch the caption again if AutoCaption were still on, so it gives the label
    // the chance to overwrite the text set by hand.
    label->SetPos(kqxr::psLeft);
    EXPECT_EQ(label->Caption(), "手写");
}

// Each link from the edit to the field is cut in turn. The label must neither fail nor show a
// partial result, but keep the caption it was created with.
TEST_F(DataCaptionTest, MissingLinksLeaveTheCaption) {
    struct Case {
        const char* Why;
        std::function<void(TBoundChain&)> Break;
    } cases[] = {
        {"no such field", [](TBoundChain& c) { c.Bound->SetDataField("NOPE"); }},
        {"no field named", [](TBoundChain& c) { c.Bound->SetDataField(""); }},
        {"data source without data set", [](TBoundChain& c) { c.Source->SetDataSet(nullptr); }},
        {"data set freed", [](TBoundChain& c) { delete c.Data; }},
        {"no data source", [](TBoundChain& c) { c.Bound->SetDataSource(nullptr); }},
        {"data source freed", [](TBoundChain& c) { delete c.Source; }},
    };
    for (const Case& c : cases) {
        // A new chain for each case, as some cases delete parts of it. Its edit is new as well, so
        // the label of the case before does not stand in the way of this one.
        TBoundChain chain = MakeChain();
        // The link is cut before the label exists, so the label meets the broken chain at its
        // first binding. After this only chain.Bound may be used, since the other pointers may
        // dangle.
        c.Break(chain);
        EXPECT_EQ(MakeLabel(chain.Bound)->Caption(), "挂靠标签") << c.Why;
    }
}

TEST_F(DataCaptionTest, OtherClassesAreReadByTheirPublishedProperties) {
    // A plain edit publishes no DataSource.
    EXPECT_EQ(MakeLabel(Edit)->Caption(), "挂靠标签");
    // A DataSource that is not a data source, a DataField that is not text.
    auto* odd = new TOddBoundEdit(Form);
    odd->SetParent(Form);
    // The property takes any component, so a data set can stand where a data source is expected.
    odd->Source = Data;
    EXPECT_EQ(MakeLabel(odd)->Caption(), "挂靠标签");
    odd->Source = Source;
    EXPECT_EQ(MakeLabel(odd)->Caption(), "挂靠标签");
}

// FindField answers nullptr for an unknown name, while FieldByName throws. Adding compares without
// case as well, so a_no collides with A_NO, and an empty name is refused.
TEST(DataSet, FieldsByNameWithoutCase) {
    kqxr::TDataSet data(nullptr);
    data.SetName("qry");
    data.AddField("A_NO", "编号");
    EXPECT_EQ(data.FieldByName("a_no")->DisplayLabel(), "编号");
    EXPECT_EQ(data.FindField("B"), nullptr);
    EXPECT_THROW(data.FieldByName("B"), vcl::EInvalidOperation);
    EXPECT_THROW(data.AddField("a_no"), vcl::EInvalidOperation);
    EXPECT_THROW(data.AddField(""), vcl::EInvalidOperation);
    // A_NO at index 0 is the only field, so index 1 must be out of range; this also shows that the
    // two refused additions left nothing behind.
    EXPECT_THROW(data.Fields(1), vcl::EListError);
}

TEST(DataSet, FormFilesBindTheEditToItsDataSource) {
    // There is no fixture here, so the test registers the control classes and sets up the glyphs
    // itself.
    kqxr::RegisterControlClasses();
    fake_glyphs::Scope glyphs;
    vcl::TForm form(nullptr);
    auto* data = new kqxr::TDataSet(&form);
    // The form file refers to the data set by this name without declaring it, so it must exist
    // under the form before the file is loaded.
    data->SetName("qryCust");
    data->AddField("CUST_NO", "客户编号");
    // The label names only its control. Its caption has to come by way of edCust and dsCust to the
    // field of qryCust, so it is right only if all these references are resolved by the end of the
    // load.
    vcl::LoadFormFromText(&form, "TForm.form", R"(
form F: TForm extends TCustomForm {
    object dsCust: TDataSource {
        DataSet = qryCust
    }
    object edCust: TVkDBEdit {
        Left = 100
        Top = 40
        Width = 80
        Height = 21
        DataSource = dsCust
        DataField = "CUST_NO"
    }
    object lbCust: TDBLabel {
        FocusControl = edCust
    }
}
)");
    auto* label = dynamic_cast<kqxr::TDBLabel*>(form.FindComponent("lbCust"));
    // An ASSERT and not an EXPECT, as the lines below would follow a null pointer.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "客户编号");
    // The label is centred on the edit: top 40 plus half of 21, rounded down to 10, less half its
    // own height. That height is read from the label, as nothing here fixes it; a height of 13
    // would give 44.
    EXPECT_EQ(label->Top(), 40 + 10 - label->Height() / 2);
}

} // namespace
