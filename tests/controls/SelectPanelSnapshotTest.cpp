// Snapshots of the selection panel in its three styles on one form: a
// horizontal range, a list with two rows, and a user-choice panel showing
// its check box over the vertical range. Compared with data/select-panels.png
// by the tolerant difference of the window layer's snapshot tests (hinting
// may move text edges by a pixel, a missing or misplaced part changes a
// block).
//
// Remake the reference after a deliberate change of the look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_controls --gtest_filter='SelectPanelSnapshot.*'
// (the test writes data/select-panels.png and is skipped), then look at it.
#include "platform/window/Snapshot.h"
#include "tests/platform/window/WindowTestSupport.h"

#include "controls/SelectPnl.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace kqxr;

class SelectPanelSnapshot : public testing::Test {
protected:
    void SetUp() override {
        RegisterSelectPanelClasses();
        vcl::ClearMessageQueue();
        Form.reset(vcl::CreateForm<vcl::TForm>(nullptr));
        Form->SetBorderStyle(vcl::bsDialog);
        Form->SetBounds(0, 0, 580, 190);
        Form->SetColor(vcl::clBtnFace);
        Form->Font()->SetName("宋体");
        Form->Font()->SetHeight(-12);
        Range = Make("spCust", 8, 8, "选择客户编号");
        Range->BeginEdit()->SetText("C0001");
        Range->EndEdit()->SetText("C0200");
        List = Make("spArea", 8, 60, "选择地区");
        List->SetStyle(sp_Discrete); // takes the other size, 200 x 105
        List->ListView()->AddRow({"N01", "台北"});
        List->ListView()->AddRow({"S02", "高雄"});
        Choice = Make("spSales", 370, 8, "选择业务员");
        Choice->SetStyle(sp_UserChoice);
        Choice->SetBounds(370, 8, 200, 105);
        Choice->BeginEdit()->SetText("A01");
    }
    void TearDown() override { Form.reset(); }

    TSelectPanel* Make(const char* name, int left, int top, const char* caption) {
        auto* panel = new TSelectPanel(Form.get());
        panel->SetName(name);
        panel->SetParent(Form.get());
        panel->SetLeft(left);
        panel->SetTop(top);
        panel->SetCaption(caption);
        return panel;
    }

    // Made first: the form lays out with real text sizes.
    struct TPainting {
        TPainting() { windowtest::StartPainting(); }
        vcl::render::TPixmap Paint(vcl::TCustomForm& form) { return vcl::RenderClient(form); }
    } Picture;
    std::unique_ptr<vcl::TForm> Form;
    TSelectPanel* Range = nullptr;
    TSelectPanel* List = nullptr;
    TSelectPanel* Choice = nullptr;
};

TEST_F(SelectPanelSnapshot, ThreeStylesMatchTheReference) {
    ASSERT_EQ(List->Width(), 200);
    ASSERT_TRUE(Choice->CheckBox()->Visible());
    vcl::render::TPixmap picture = Picture.Paint(*Form);
    ASSERT_EQ(picture.Width(), Form->ClientWidth());
    windowtest::ExpectMatchesReference(picture, "select-panels.png");
}

// The comparison sees the faults it is there for: the other part shown, a
// lost lookup button, rows gone.
TEST_F(SelectPanelSnapshot, AChangedPanelDoesNotMatch) {
    vcl::render::TPixmap reference = Picture.Paint(*Form);
    struct Case {
        const char* What;
        std::function<void()> Change, Undo;
    } cases[] = {
        {"user choice switched to the list", [this] { Choice->SetUserChoice(false); },
         [this] { Choice->SetUserChoice(true); }},
        {"lookup buttons hidden", [this] { Range->SetCanOpenWin(false); }, [this] { Range->SetCanOpenWin(true); }},
        {"rows cleared", [this] { List->ListView()->ClearRows(); },
         [this] {
             List->ListView()->AddRow({"N01", "台北"});
             List->ListView()->AddRow({"S02", "高雄"});
         }},
    };
    for (const Case& c : cases) {
        c.Change();
        std::string why;
        EXPECT_FALSE(windowtest::SnapshotsMatch(Picture.Paint(*Form), reference, &why)) << c.What << ": " << why;
        c.Undo();
        EXPECT_TRUE(windowtest::SnapshotsMatch(Picture.Paint(*Form), reference, &why)) << c.What << " undone: " << why;
    }
}

} // namespace
