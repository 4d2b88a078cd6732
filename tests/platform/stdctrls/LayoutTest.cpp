// The containers and small controls: labels sizing to their text and
// passing their accelerator on, panels and group boxes keeping their frame
// free of children, a splitter dragged, image lists, tree nodes, tab sets.
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/TabSet.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/stdctrls/TreeView.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

using LayoutTest = StdCtrlsTest;

TEST_F(LayoutTest, LabelsSizeToTheirTextAndFocusTheirControl) {
    TLabel* label = Make<TLabel>("lblToday");
    TEdit* edit = Make<TEdit>("edPrintDate");
    TEdit* first = Make<TEdit>("edFirst");
    // Puts this edit first in the tab order although it was created last. Otherwise the label's
    // own edit could have the focus from the start, and Alt+D would prove nothing.
    first->SetTabOrder(0);
    label->SetCaption("制表日期(&D)");
    const TFont& font = *label->Font();
    EXPECT_EQ(label->Width(), TextWidth(font, "制表日期(D)")); // the "&" is not drawn
    EXPECT_EQ(label->Height(), TextHeight(font));
    label->SetCaption("a\r\nlonger line");
    EXPECT_EQ(label->Height(), 2 * TextHeight(font));
    // Right-justified, it grows to the left.
    label->SetAlignment(taRightJustify);
    // The right edge is noted before the text shrinks to "x"; Left has to move by as much as the
    // width changes.
    int right = label->Left() + label->Width();
    label->SetCaption("x");
    EXPECT_EQ(label->Left() + label->Width(), right);
    // With word wrap only the height follows.
    label->SetAutoSize(false);
    // The width is set while AutoSize is off, and wrapping is turned on before AutoSize returns.
    // In another order the label could size itself to its text and lose the 40.
    label->SetWidth(40);
    label->SetWordWrap(true);
    label->SetAutoSize(true);
    label->SetCaption("aaaa bbbb cccc");
    EXPECT_EQ(label->Width(), 40);
    EXPECT_EQ(static_cast<int>(label->TextLines().size()) * TextHeight(font), label->Height());
    // Needed beside the height check, which would also hold for a single unwrapped line.
    EXPECT_GT(label->TextLines().size(), 1u);

    label->SetCaption("制表日期(&D)");
    label->SetFocusControl(edit);
    form->Show();
    EXPECT_EQ(form->ActiveControl(), first);
    // D is the letter after the "&" in the caption. The label passes the focus to its
    // FocusControl.
    SimulateKeyStroke(VK_D, {ssAlt});
    EXPECT_EQ(form->ActiveControl(), edit);
    delete edit; // the label forgets it
    EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(LayoutTest, ContainersKeepTheirFrameFreeOfChildren) {
    TPanel* panel = Make<TPanel>("pnl");
    panel->SetBounds(0, 0, 200, 100);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(3);
    TPanel* inner = Make<TPanel>("inner", panel);
    inner->SetAlign(alClient);
    TGroupBox* group = Make<TGroupBox>("grp");
    group->SetBounds(0, 100, 200, 100);
    group->SetCaption("生成时间(&G)");
    TEdit* inGroup = Make<TEdit>("edInGroup", group);
    inGroup->SetAlign(alTop);
    form->Show();
    // The outer bevel is not set above, yet counts with its width of 2. The right edge is 200 - 7
    // = 193, the bottom 100 - 7 = 93.
    EXPECT_EQ(inner->BoundsRect(), (TRect{7, 7, 193, 93})); // 3 + 2 + 2 on each side
    // The top-aligned edit starts below the caption's line of text, plus 2 pixels.
    EXPECT_EQ(inGroup->Top(), TextHeight(*group->Font()) + 2);
    EXPECT_THROW(panel->SetBorderStyle(bsDialog), EInvalidOperation);
    // The group's accelerator focuses its first control.
    SimulateKeyStroke(VK_G, {ssAlt});
    EXPECT_EQ(form->ActiveControl(), inGroup);
}

TEST_F(LayoutTest, ASplitterResizesTheControlBeforeIt) {
    TPanel* side = Make<TPanel>("pnlCondition");
    side->SetBounds(0, 0, 151, 100);
    side->SetAlign(alLeft);
    TSplitter* splitter = Make<TSplitter>("Splitter1");
    // 160 lies to the right of the 151 wide panel, so alignment places the splitter after it, at
    // 151 once the form is shown.
    splitter->SetLeft(160);
    splitter->OnMoved = MakeEvent<&TEventLog::Change>(log);
    TPanel* rest = Make<TPanel>("pnlRest");
    rest->SetAlign(alClient);
    form->Show();
    ASSERT_EQ(splitter->Left(), 151);
    ASSERT_EQ(splitter->ResizedControl(), side);
    PostMouseDown(splitter, mbLeft, 1, 10);
    PostMouseUp(splitter, mbLeft, 41, 10);
    // The mouse messages are only queued until this call. The drag from x = 1 to 41 adds 40: the
    // panel grows from 151 to 191, and the splitter's own 3 pixels put the rest at 194.
    Application->ProcessMessages();
    EXPECT_EQ(side->Width(), 191);
    EXPECT_EQ(splitter->Left(), 191);
    EXPECT_EQ(rest->Left(), 194);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"change:Splitter1"}));
    splitter->MoveBy(-1000); // never below MinSize
    EXPECT_EQ(side->Width(), splitter->MinSize());
}

TEST_F(LayoutTest, ImageListsSplitStripsAndClearOnResize) {
    // The form is the owner and deletes the list, so the test does not.
    auto* images = new TImageList(form.get());
    images->SetWidth(18);
    images->SetHeight(18);
    // A strip 54 wide holds 54 / 18 = 3 images. Add returns the index of the first of them, 0, not
    // the number added.
    EXPECT_EQ(images->Add(render::TPixmap(54, 18, clRed)), 0);
    EXPECT_EQ(images->Count(), 3);
    EXPECT_EQ(images->Image(2).Width(), 18);
    // 20 is not a multiple of 18, so the strip cannot be split into whole images.
    EXPECT_THROW(images->Add(render::TPixmap(20, 18)), EInvalidOperation);
    EXPECT_THROW(images->Image(3), EListError);
    images->SetWidth(24);
    EXPECT_EQ(images->Count(), 0);
}

TEST_F(LayoutTest, TreeNodesAndTheSelection) {
    TTreeView* tree = Make<TTreeView>("tv");
    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    TTreeNode* a1 = tree->Items()->AddChild(a, "a1");
    TTreeNode* b = tree->Items()->Add(a, "b");
    tree->Items()->AddChild(a1, "a1x");
    ASSERT_EQ(tree->Items()->Count(), 4);
    EXPECT_EQ(tree->Items()->Item(3), b); // depth first
    EXPECT_EQ(b->AbsoluteIndex(), 3);
    EXPECT_EQ(a1->Level(), 1);
    tree->OnChange = nullptr;
    EXPECT_TRUE(tree->SetSelected(a1));
    EXPECT_TRUE(a->Expanded()); // its parents open
    form->Show();
    tree->SetFocus();
    SimulateKeyStroke(VK_DOWN); // a1 is closed: the next shown node is b
    EXPECT_EQ(tree->Selected(), b);
    tree->SetSelected(a1);
    delete a; // the selected node goes with its parent
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Items()->Count(), 1);
    // A node made outside any tree goes without touching one.
    delete new TTreeNode(nullptr, nullptr);
}

TEST_F(LayoutTest, TabSetKeepsItsTabIndex) {
    TTabSet* tabs = Make<TTabSet>("tabs");
    tabs->Tabs()->SetCommaText("one,two,three");
    tabs->SetTabIndex(2);
    // A tab before the current one goes, so the index drops from 2 to 1 and still means "three".
    tabs->Tabs()->Delete(0);
    EXPECT_EQ(tabs->TabIndex(), 1);
    // Two tabs are left, so 9 is out of range and the index stays as it was; it is not clamped to
    // the last tab or reset.
    tabs->SetTabIndex(9);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_TRUE(tabs->ChangeTab(0));
    EXPECT_EQ(tabs->TabIndex(), 0);
}

} // namespace
} // namespace std_test
