// Edits with attached label and button, the bitmap check box, radio
// buttons and groups, the spin edit's sign rule.
#include "tests/controls/FakeGlyphs.h"

#include "controls/BtChkBox.h"
#include "controls/ControlClasses.h"
#include "controls/GSpdBtn.h"
#include "controls/LookupRequest.h"
#include "controls/VkBtnDBCombo.h"
#include "controls/VkRadioButton.h"
#include "controls/VkRadioGroup.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/formfile/FormLoader.h"
#include "platform/graphics/Canvas.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"
#include "services/ControlUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Stands in for the form that owns the controls. A lookup message is stored by the control it
// names, and the three plain handlers count how often a control raised its event, so a test can
// tell a message sent to the form from a handler called directly.
class TRequestForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    std::vector<vcl::TControl*> Requests;
    int Dialogs = 0;
    void WndProc(vcl::TMessage& message) override {
        // The request ends here and isn't passed to the base class. The pointer in LParam is the
        // control that asked, stored without ownership, so it is good for comparing only as long
        // as that control lives.
        if (message.Msg == kqxr::WM_LOOKUPREQUEST) {
            Requests.push_back(vcl::LParamToObject<vcl::TControl>(message.LParam));
            return;
        }
        vcl::TForm::WndProc(message);
    }
    void Dialog(vcl::TObject*) { ++Dialogs; }
    int Clicks = 0;
    void Clicked(vcl::TObject*) { ++Clicks; }
    int Changes = 0;
    void Changed(vcl::TObject*) { ++Changes; }
};

// The two scope members are built before SetUp and destroyed after TearDown, so the fake glyph
// library is in place for the whole life of the form and of the controls it owns. Controls created
// with Form as owner need no delete of their own; deleting the form frees them.
class InputControlsTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterControlClasses();
        // The queue outlives a single test, so whatever an earlier test left in it is dropped
        // before a new form exists.
        vcl::ClearMessageQueue();
        Form = vcl::CreateForm<TRequestForm>(nullptr);
        Form->SetBounds(0, 0, 500, 400);
    }
    void TearDown() override { delete Form; }
    fake_glyphs::Scope Glyphs;
    // A modal dialog would wait for a user who isn't there. The responder presses its OK button,
    // so a test that opens one goes on.
    vcl::TModalResponderScope Scope{[](vcl::TCustomForm& form) { vcl::PressButton(form, "OK"); }};
    TRequestForm* Form = nullptr;
};

// The label is placed from the edit's bounds, its own size and the spacing. Above gives top 50 -
// 13 - 4 = 33, below 50 + 21 + 4 = 75, left 100 - 30 - 4 = 66 and right 100 + 80 + 4 = 184. Beside
// the edit it is centred vertically: 50 + (21 - 13) / 2 = 54.
TEST_F(InputControlsTest, AttachedLabelFollowsLabelPosition) {
    // Edit at (100, 50) 80 x 21, label 30 x 13, spacing 4.
    struct {
        kqxr::TLabelPosition Position;
        int Left, Top;
    } cases[] = {{kqxr::lpAbove, 100, 33}, {kqxr::lpBelow, 100, 75}, {kqxr::lpLeft, 66, 54},
                 {kqxr::lpRight, 184, 54}};
    for (const auto& c : cases) {
        auto* edit = new kqxr::TVkEdit(Form);
        // With automatic sizing the label would take its size from font and text; switched off, it
        // keeps 30 x 13 and the expected positions hold with any font.
        edit->EditLabel()->SetAutoSize(false);
        edit->EditLabel()->SetBounds(0, 0, 30, 13);
        edit->SetParent(Form);
        edit->SetLabelPosition(c.Position);
        // The bounds come last, after parent and position, so the label must be placed again when
        // the edit moves, not just when the position is written.
        edit->SetBounds(100, 50, 80, 21);
        EXPECT_EQ(edit->EditLabel()->Parent(), Form);
        EXPECT_EQ(edit->EditLabel()->Left(), c.Left) << static_cast<int>(c.Position);
        EXPECT_EQ(edit->EditLabel()->Top(), c.Top) << static_cast<int>(c.Position);
        EXPECT_EQ(edit->EditLabel()->Width(), 30);
        delete edit;
    }
}

TEST_F(InputControlsTest, NegativeLabelSpacingIsIgnored) {
    auto* edit = new kqxr::TVkEdit(Form);
    edit->SetLabelSpacing(7);
    // A negative value leaves the earlier 7 in place; it is neither stored nor turned into 0.
    edit->SetLabelSpacing(-1);
    EXPECT_EQ(edit->LabelSpacing(), 7);
    EXPECT_EQ(edit->EditLabel()->Name(), "EditLabel");
    EXPECT_EQ(edit->EditLabel()->FocusControl(), edit);
    // The label has a name but its text is still empty, so naming it doesn't fill the caption. The
    // edit's caption is the label's text, as the next write shows.
    EXPECT_EQ(edit->Caption(), "");
    edit->SetCaption("客户");
    EXPECT_EQ(edit->EditLabel()->Caption(), "客户");
}

TEST_F(InputControlsTest, AttachedButtonFollowsTheEdit) {
    auto* panel = new vcl::TPanel(Form);
    panel->SetParent(Form);
    auto* edit = new kqxr::TVkBtnDBEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(100, 50, 80, 21);
    kqxr::TGSpeedButton* button = edit->Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "F2Button");
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_TRUE(button->Flat());
    // The default spacing is 2, so the button starts at 100 + 80 + 2 = 182. It is square, its side
    // being the edit's height of 21.
    EXPECT_EQ(button->Left(), 182);
    EXPECT_EQ(button->Top(), 50);
    EXPECT_EQ(button->Width(), 21);
    EXPECT_EQ(button->Height(), 21);
    edit->SetButtonSpacing(5);
    EXPECT_EQ(button->Left(), 185);

    // Label and button are children of the edit's parent, not of the edit, so the edit has to hand
    // every change of parent, visibility and enabled state on to them.
    edit->SetParent(panel);
    EXPECT_EQ(button->Parent(), panel);
    EXPECT_EQ(edit->EditLabel()->Parent(), panel);
    edit->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(edit->EditLabel()->Visible());
    edit->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(edit->EditLabel()->Enabled());

    // A button freed elsewhere is forgotten.
    delete button;
    EXPECT_EQ(edit->Button(), nullptr);
    // The hint is read through the button, so with the button gone the getter must answer with an
    // empty text.
    EXPECT_EQ(edit->ButtonHint(), "");
}

TEST_F(InputControlsTest, ButtonClickAsksTheFormUnlessDisabledOrOnDialog) {
    auto* edit = new kqxr::TVkBtnEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(100, 50, 80, 21);
    // The form must be showing for the edit to take the focus that is checked after the click.
    Form->Show();

    edit->Button()->Click();
    // Comparing the whole list checks two things at once: exactly one request came, and it names
    // the edit rather than the button that was clicked.
    EXPECT_EQ(Form->Requests, std::vector<vcl::TControl*>{edit});
    EXPECT_TRUE(edit->Focused());

    edit->SetEnabled(false); // nothing is sent for a disabled edit
    edit->Button()->Click();
    EXPECT_EQ(Form->Requests.size(), 1u);

    edit->SetEnabled(true);
    // An assigned OnDialog takes the place of the message: the handler runs once and the number of
    // requests stays at 1.
    edit->OnDialog = vcl::MakeEvent<&TRequestForm::Dialog>(Form);
    edit->Button()->Click();
    EXPECT_EQ(Form->Dialogs, 1);
    EXPECT_EQ(Form->Requests.size(), 1u);
}

// The lookup combo box carries the same button as the lookup edits.
TEST_F(InputControlsTest, LookupComboBoxCarriesItsButtonAndAsksTheForm) {
    auto* panel = new vcl::TPanel(Form);
    panel->SetParent(Form);
    auto* combo = new kqxr::TVkBtnDBCombo(Form);
    combo->SetParent(Form);
    combo->SetBounds(100, 50, 80, 21);
    kqxr::TGSpeedButton* button = combo->Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "F2Button");
    EXPECT_EQ(button->Owner(), combo);
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->Parent(), Form);
    // The side is read back from the box instead of being written as 21, so the check also holds
    // if the combo box settles on a height of its own.
    EXPECT_EQ(button->BoundsRect(), (vcl::TRect{182, 50, 182 + combo->Height(), 50 + combo->Height()}));
    combo->SetButtonSpacing(5);
    EXPECT_EQ(button->Left(), 185);
    combo->SetLeft(10);
    // Moving the box carries the button along with the new spacing: 10 + 80 + 5 = 95.
    EXPECT_EQ(button->Left(), 95);
    combo->SetGlyphIndex(9);
    EXPECT_EQ(button->GlyphIndex(), 9);
    combo->SetButtonHint("选择客户");
    EXPECT_EQ(button->Hint(), "选择客户");

    Form->Show();
    button->Click();
    EXPECT_EQ(Form->Requests, std::vector<vcl::TControl*>{combo});
    EXPECT_TRUE(combo->Focused());
    combo->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    button->Click();
    EXPECT_EQ(Form->Requests.size(), 1u) << "nothing is sent for a disabled box";
    combo->SetEnabled(true);
    combo->OnDialog = vcl::MakeEvent<&TRequestForm::Dialog>(Form);
    button->Click();
    EXPECT_EQ(Form->Dialogs, 1);
    EXPECT_EQ(Form->Requests.size(), 1u);

    combo->SetParent(panel);
    EXPECT_EQ(button->Parent(), panel);
    combo->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    // The box owns this button. Deleting it first means the box must drop its pointer, or later
    // calls and its own destruction would reach a freed object.
    delete button;
    EXPECT_EQ(combo->Button(), nullptr);
    EXPECT_EQ(combo->ButtonHint(), "");
    combo->SetBounds(0, 0, 90, 21); // nothing to place any more
}

// Each click moves one state on, starting from unchecked. With grayed allowed the round is grayed,
// checked, unchecked; without it the box just toggles, so the third click checks it again.
TEST_F(InputControlsTest, CheckBoxCyclesThroughItsStates) {
    struct {
        bool AllowGrayed;
        vcl::TCheckBoxState Expected[3];
    } cases[] = {{true, {vcl::cbGrayed, vcl::cbChecked, vcl::cbUnchecked}},
                 {false, {vcl::cbChecked, vcl::cbUnchecked, vcl::cbChecked}}};
    for (const auto& c : cases) {
        auto* box = new kqxr::TBitCheckBox(Form);
        box->SetParent(Form);
        box->SetAllowGrayed(c.AllowGrayed);
        box->OnClick = vcl::MakeEvent<&TRequestForm::Clicked>(Form);
        // The counter belongs to the form and is shared by both cases, so it starts from zero for
        // each.
        Form->Clicks = 0;
        for (vcl::TCheckBoxState expected : c.Expected) {
            box->Click();
            EXPECT_EQ(box->State(), expected) << c.AllowGrayed;
            // Grayed doesn't count as checked: Checked is true for cbChecked alone.
            EXPECT_EQ(box->Checked(), expected == vcl::cbChecked);
        }
        EXPECT_EQ(Form->Clicks, 3);
        delete box;
    }
}

TEST_F(InputControlsTest, CheckBoxTakesPressAndReleaseAsAClick) {
    auto* box = new kqxr::TBitCheckBox(Form);
    box->SetParent(Form);
    box->SetName("cbRemark");
    EXPECT_EQ(box->Caption(), "cbRemark");
    EXPECT_EQ(box->Width(), 97);
    EXPECT_EQ(box->Height(), 17);
    box->OnClick = vcl::MakeEvent<&TRequestForm::Clicked>(Form);
    Form->Show();
    // The position is packed with y in the high word and x in the low one, here the point (5, 8),
    // which lies inside the 97 x 17 box.
    kqxr::SimulateMouseClick(box, 0, (8 << 16) | 5);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(Form->Clicks, 1);
    EXPECT_TRUE(box->Focused());
    // State from code runs nothing.
    box->SetState(vcl::cbUnchecked);
    EXPECT_EQ(Form->Clicks, 1);
}

TEST_F(InputControlsTest, DisabledCheckBoxShowsTheSecondFrame) {
    auto* box = new kqxr::TBitCheckBox(Form);
    EXPECT_EQ(box->UncheckedGlyph()->Width(), 19);
    EXPECT_EQ(box->UncheckedNumGlyphs(), 1);
    // Frames count only when the strip is made of square frames.
    vcl::TBitmap strip;
    // 38 is not a multiple of the height 14, so the strip counts as one frame although it could be
    // cut into two of 19. At 28 x 14 the width is exactly twice the height and two frames are
    // found.
    strip.SetSize(38, 14);
    box->SetUncheckedGlyph(&strip);
    EXPECT_EQ(box->UncheckedNumGlyphs(), 1);
    strip.SetSize(28, 14);
    box->SetUncheckedGlyph(&strip);
    EXPECT_EQ(box->UncheckedNumGlyphs(), 2);
    EXPECT_EQ(box->GlyphFrame(), 0);
    box->SetEnabled(false);
    EXPECT_EQ(box->GlyphFrame(), 1);
    // A one-frame glyph has nothing else to show.
    box->SetState(vcl::cbChecked);
    // The box is still disabled, but the checked glyph is the library's single picture, so the
    // frame falls back to 0 instead of pointing past the strip.
    EXPECT_EQ(box->GlyphFrame(), 0);
    // Writing no bitmap brings the library's picture back.
    box->SetUncheckedGlyph(nullptr);
    EXPECT_EQ(box->UncheckedGlyph()->Width(), 19);
    EXPECT_EQ(box->UncheckedNumGlyphs(), 1);
    // A frame count written by hand is held between 1 and 2: 5 becomes 2 and 0 becomes 1.
    box->SetCheckedNumGlyphs(5);
    EXPECT_EQ(box->CheckedNumGlyphs(), 2);
    box->SetCheckedNumGlyphs(0);
    EXPECT_EQ(box->CheckedNumGlyphs(), 1);
}

// The offset grows in steps, and the sizes are mostly chosen on both sides of a step: 15 still
// gives 19 while 16 gives 20, and 60 gives 31 while 61 gives 39. Size 0 gets the same 44 as 81.
TEST(VkRadioButton, CaptionOffsetFollowsTheFontSize) {
    struct {
        int Points, Offset;
    } cases[] = {{1, 17}, {8, 17}, {9, 19}, {15, 19}, {16, 20}, {17, 20}, {18, 21}, {23, 21},
                 {24, 23}, {30, 25}, {36, 27}, {42, 29}, {43, 29}, {44, 31}, {60, 31}, {61, 39},
                 {80, 39}, {81, 44}, {0, 44}};
    for (const auto& c : cases) EXPECT_EQ(kqxr::TVkRadioButton::CaptionOffset(c.Points), c.Offset) << c.Points;
}

TEST_F(InputControlsTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    auto* other = new vcl::TPanel(Form);
    other->SetParent(Form);
    auto make = [&](vcl::TWinControl* parent) {
        auto* button = new kqxr::TVkRadioButton(Form);
        button->SetParent(parent);
        return button;
    };
    kqxr::TVkRadioButton* a = make(Form);
    kqxr::TVkRadioButton* b = make(Form);
    kqxr::TVkRadioButton* c = make(other);
    // All three buttons have the same owner, but this one sits on another panel. It stays checked
    // when the others change, which shows that a group is formed by the parent and not by the
    // owner.
    c->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());
    // The tab stop goes with the check mark, so the Tab key reaches the checked button of a group.
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());
}

TEST_F(InputControlsTest, RadioGroupClampsColumnsAndItemIndex) {
    auto* group = new kqxr::TVkRadioGroup(Form);
    group->SetParent(Form);
    struct {
        int Written, Read;
    } columns[] = {{0, 1}, {20, 16}, {3, 3}, {-4, 1}};
    for (const auto& c : columns) {
        group->SetColumns(c.Written);
        EXPECT_EQ(group->Columns(), c.Read) << c.Written;
    }
    group->Items()->Add("甲");
    group->Items()->Add("乙");
    group->Items()->Add("丙");
    ASSERT_EQ(group->ButtonCount(), 3);
    EXPECT_NE(dynamic_cast<kqxr::TVkGroupButton*>(group->Buttons(0)), nullptr);
    // With three items the highest index is 2, so 7 ends there; anything below -1 becomes -1,
    // meaning no choice.
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(2);
    // Removing the chosen last item moves the choice to the new last one, from 2 to 1, instead of
    // leaving an index without a button.
    group->Items()->Delete(2);
    EXPECT_EQ(group->ButtonCount(), 2);
    EXPECT_EQ(group->ItemIndex(), 1);
}

TEST_F(InputControlsTest, RadioGroupLaysOutByColumnsAndReportsClicks) {
    auto* group = new kqxr::TVkRadioGroup(Form);
    group->SetParent(Form);
    group->SetBounds(0, 0, 210, 100);
    group->SetColumns(2);
    for (const char* item : {"一", "二", "三"}) group->Items()->Add(item);
    // The text height depends on the font in use, so it is measured. With a height of 13, for
    // example, h is 100 - 13 - 5 = 82, each button is 41 high, and the tops in the first column
    // are 14 and 55. The third item opens the second column at 8 + 100 = 108.
    int text = vcl::TextHeight(*group->Font());
    int h = 100 - text - 5;
    // Two buttons per column, each (210 - 10) / 2 wide.
    struct {
        int Index, Left, Top;
    } cases[] = {{0, 8, text + 1 + (h % 2) / 2},
                 {1, 8, h / 2 + text + 1 + (h % 2) / 2},
                 {2, 108, text + 1 + (h % 2) / 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(group->Buttons(c.Index)->Left(), c.Left) << c.Index;
        EXPECT_EQ(group->Buttons(c.Index)->Top(), c.Top) << c.Index;
        EXPECT_EQ(group->Buttons(c.Index)->Width(), 100);
        EXPECT_EQ(group->Buttons(c.Index)->Height(), h / 2);
    }
    group->OnClick = vcl::MakeEvent<&TRequestForm::Clicked>(Form);
    // The click lands on a child button, yet the group takes over the index and raises its own
    // OnClick once.
    group->Buttons(1)->Click();
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(Form->Clicks, 1);
    group->SetEnabled(false);
    EXPECT_FALSE(group->Buttons(0)->Enabled());
}

// In these cases a sign behind the first character costs the text its last character, whatever
// that is: "12-3" becomes "12-". A sign in first place is kept, even alone. Just one character
// goes per call, so "5+-" ends as "5+".
TEST(VkSpinEdit, DropsATrailingSign) {
    struct {
        const char* Text;
        const char* Result;
    } cases[] = {{"5-", "5"}, {"-5", "-5"}, {"5+", "5"}, {"+5", "+5"},
                 {"12-3", "12-"}, {"-", "-"}, {"", ""}, {"5+-", "5+"}};
    for (const auto& c : cases) EXPECT_EQ(kqxr::TVkSpinEdit::DropTrailingSign(c.Text), c.Result) << c.Text;
}

TEST_F(InputControlsTest, SpinEditReportsOnlyNonBlankTexts) {
    auto* spin = new kqxr::TVkSpinEdit(Form);
    spin->SetParent(Form);
    spin->OnChange = vcl::MakeEvent<&TRequestForm::Changed>(Form);
    Form->Show();
    // Simulated typing goes to the focused control, so the spin edit needs the focus first.
    spin->SetFocus();
    vcl::SimulateText("5");
    vcl::SimulateText("-");
    EXPECT_EQ(spin->Text(), "5");
    EXPECT_EQ(Form->Changes, 2); // "5", then "5-" corrected to "5" once
    Form->Changes = 0;
    spin->SetText("-7");
    EXPECT_EQ(spin->Text(), "-7");
    EXPECT_EQ(Form->Changes, 1);
    spin->SetText("");
    // Neither the empty text nor one of blanks raises OnChange, so the count stays at the 1 from
    // "-7".
    spin->SetText("  ");
    EXPECT_EQ(Form->Changes, 1);
}

TEST(ControlClasses, TheControlsAreKnownByName) {
    // The registration runs here and again before each fixture test in the same process, so it has
    // to bear being repeated.
    kqxr::RegisterControlClasses();
    for (const char* name : {"TGSpeedButton", "TF2Button", "TDBLabel", "TVkEdit", "TVkBtnEdit", "TVkDBEdit",
                             "TVkBtnDBEdit", "TBitCheckBox", "TVkRadioButton", "TVkRadioGroup",
                             "TVkSpinEdit", "TExtPageControl", "TVkBtnDBCombo"})
        EXPECT_NE(vcl::GetClass(name), nullptr) << name;
}

} // namespace

namespace {

// The glyph frame lands at the left (caption right) or the right edge,
// vertically centred, the disabled frame taken from the right half.
TEST_F(InputControlsTest, CheckBoxPaintsItsGlyphFrame) {
    // The font setup is shared by the whole process, so it is done just when no earlier test has
    // done it. The fonts are looked up three levels above the test data path.
    if (!vcl::render::TFontSystem::IsConfigured()) {
        auto root = std::filesystem::path(KQXR_TEST_DATA).parent_path().parent_path().parent_path();
        vcl::render::TFontSystem::ConfigurePinned((root / "data/fonts/fonts.conf").string());
    }
    auto* box = new kqxr::TBitCheckBox(Form);
    // Without a caption no text can cover the pixels that are read back.
    box->SetCaption("");
    vcl::TBitmap target;
    target.SetSize(box->Width(), box->Height());
    box->PaintTo(*target.Canvas());
    // The fake UNCHECKED picture is white 19 x 14 at (0, 1).
    EXPECT_EQ(target.Canvas()->Pixels(5, 8), vcl::TColor(0xFFFFFF));
    vcl::TBitmap strip;
    strip.SetSize(28, 14);
    // Colours are stored as blue, green, red from the high byte down, so the left, enabled frame
    // is red and the right, disabled one blue.
    strip.Canvas()->Brush()->SetColor(vcl::TColor(0x0000FF));
    strip.Canvas()->FillRect(vcl::TRect{0, 0, 14, 14});
    strip.Canvas()->Brush()->SetColor(vcl::TColor(0xFF0000));
    strip.Canvas()->FillRect(vcl::TRect{14, 0, 28, 14});
    // The transparent colour is one that neither frame uses, so no part of them is left out when
    // painting.
    strip.SetTransparentColor(vcl::TColor(0xFF00FF));
    box->SetUncheckedGlyph(&strip);
    box->SetAlignment(vcl::taLeftJustify);
    box->SetEnabled(false);
    box->PaintTo(*target.Canvas());
    // With the caption on the left, the 14 pixel frame fills x from 83 to 96 of the 97 pixel box.
    // Pixel 90 is inside it and shows the disabled frame's blue; once enabled, the same pixel
    // turns red.
    EXPECT_EQ(target.Canvas()->Pixels(box->Width() - 7, 8), vcl::TColor(0xFF0000))
        << target.Canvas()->Pixels(3, 8) << " " << target.Canvas()->Pixels(60, 2);
    box->SetEnabled(true);
    box->PaintTo(*target.Canvas());
    EXPECT_EQ(target.Canvas()->Pixels(box->Width() - 7, 8), vcl::TColor(0x0000FF));
}

} // namespace

namespace {

TEST(ControlClasses, FormFilesBuildTheControls) {
    kqxr::RegisterControlClasses();
    // Declared before the form and so destroyed after it, which keeps the fake glyphs installed
    // until the loaded controls are gone.
    fake_glyphs::Scope glyphs;
    vcl::TForm form(nullptr);
    vcl::LoadFormFromText(&form, "TForm.form", R"(
form F: TForm extends TCustomForm {
    object edCust: TVkBtnEdit {
        Left = 100
        Top = 40
        Width = 80
        Height = 21
        Caption = "客户"
        LabelPosition = lpAbove
        ButtonSpacing = 3
        GlyphIndex = 9
    }
    object cbAll: TBitCheckBox {
        AllowGrayed = True
        State = cbGrayed
        Caption = "全部"
    }
    object rgKind: TVkRadioGroup {
        Columns = 20
        Items = ["甲", "乙"]
        ItemIndex = 1
    }
    object seDays: TVkSpinEdit {
        Text = "3"
    }
}
)");
    auto* edit = dynamic_cast<kqxr::TVkBtnEdit*>(form.FindComponent("edCust"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Caption(), "客户");
    EXPECT_EQ(edit->EditLabel()->Parent(), &form);
    // The values from the text work together whatever their order there: 100 + 80 + 3 = 183.
    EXPECT_EQ(edit->Button()->Left(), 183);
    EXPECT_EQ(edit->Button()->GlyphIndex(), 9);
    auto* box = dynamic_cast<kqxr::TBitCheckBox*>(form.FindComponent("cbAll"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->State(), vcl::cbGrayed);
    EXPECT_EQ(box->Caption(), "全部");
    auto* group = dynamic_cast<kqxr::TVkRadioGroup*>(form.FindComponent("rgKind"));
    ASSERT_NE(group, nullptr);
    // The limit of 16 columns also applies to the 20 read from a form text.
    EXPECT_EQ(group->Columns(), 16);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    EXPECT_NE(dynamic_cast<kqxr::TVkSpinEdit*>(form.FindComponent("seDays")), nullptr);
}

} // namespace
