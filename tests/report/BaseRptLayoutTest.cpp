// The system page of a report form as it is first shown, and the run
// buttons on the bottom panel.
#include "BaseRptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/render/FontSystem.h"
#include "platform/render/PngFile.h"
#include "platform/window/Snapshot.h"

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace report_test;

namespace {

// Expected position and size of one control, in pixels relative to its parent. That is why the
// children of a group box have small coordinates wherever the group itself stands.
struct TBox {
    const char* Name;
    int Left, Top, Width, Height; // -1: not fixed by the layout
};

// A failed ASSERT leaves just this function, so a missing control skips the remaining boxes of the
// list while the calling test goes on.
void ExpectBoxes(vcl::TComponent* form, const std::vector<TBox>& boxes) {
    for (const TBox& b : boxes) {
        // The result is null both for an unknown name and for a component that is not a visual
        // control. Controls inside groups are found too, because the search goes by owner and not
        // by parent.
        auto* c = dynamic_cast<vcl::TControl*>(form->FindComponent(b.Name));
        ASSERT_NE(c, nullptr) << b.Name;
        EXPECT_EQ(c->Left(), b.Left) << b.Name;
        EXPECT_EQ(c->Top(), b.Top) << b.Name;
        if (b.Width >= 0) {
            EXPECT_EQ(c->Width(), b.Width) << b.Name;
        }
        if (b.Height >= 0) {
            EXPECT_EQ(c->Height(), b.Height) << b.Name;
        }
    }
}

TEST_F(ReportFormTest, SystemPageIsLaidOutWhenFirstShown) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // Showing comes before the page change and the measurements, because the page is laid out when
    // it is first shown.
    Form->Show();
    Form->pgOption->SetActivePage(Form->tsOption2);
    EXPECT_GE(Form->Height(), 460);
    EXPECT_GE(Form->Width(), 585);
    // The two blocks share one pattern and stand under each other: the footer group ends at 152 +
    // 99 = 251 and the sign-off group starts at 256.
    ExpectBoxes(Form, {
        {"lblToday", 8, 9, -1, -1},         {"edPrintDate", 70, 5, 75, -1},
        {"lblDateType", 224, 9, -1, -1},    {"cboDateType", 280, 5, -1, -1},
        {"grpGenType", 242, 31, 146, 62},   {"chkView", 8, 13, -1, -1},
        {"chkHTML", 8, 28, -1, -1},         {"chkDirectPrint", 8, 43, -1, -1},
        {"chkNotify", 241, 120, -1, -1},    {"btnNotify", 350, 116, -1, -1},
        {"grpNote", 8, 152, 420, 99},       {"lblNoteID", 22, 16, -1, -1},
        {"lblNote3", 10, 79, -1, -1},       {"edNoteID", 53, 12, 65, -1},
        {"edNote2", 53, 54, 365, -1},       {"chkNoteEPPrint", 148, 15, 261, -1},
        {"grpSignIn", 8, 256, 420, 99},     {"lblSignIn1", 9, 38, -1, -1},
        {"edSignInID", 53, 12, 65, -1},     {"edSignIn3", 53, 74, 365, -1},
        {"chkSignInEPPrint", 148, 16, -1, -1},
    });
    EXPECT_EQ(Form->grpGenTime->Top(), 31);
    EXPECT_EQ(Form->grpGenTime->Width(), 225);
    // The lookup buttons sit right of their edits.
    for (kqxr::TF2Button* button : {Form->btnPrintDate, Form->btnNote, Form->btnSignIn}) {
        // Each button knows the edit it serves, and its place is derived from that edit. For the
        // footer code the edit ends at 53 + 65 = 118, so the button starts at 118 plus its gap.
        vcl::TWinControl* edit = button->F2Control();
        ASSERT_NE(edit, nullptr) << button->Name();
        EXPECT_EQ(button->Left(), edit->Left() + edit->Width() + button->Gap()) << button->Name();
        EXPECT_EQ(button->Top(), edit->Top()) << button->Name();
    }
    // Position alone would not reveal buttons tied to each other's edits, so the links are checked
    // as well.
    EXPECT_EQ(Form->btnNote->F2Control(), Form->edNoteID);
    EXPECT_EQ(Form->btnSignIn->F2Control(), Form->edSignInID);
    // Tab order of the page: print date, date type, the two groups of
    // options, the notice box, footer, sign-off.
    std::vector<vcl::TWinControl*> order;
    // The casts give the list one element type, as the controls are of different classes.
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(Form->edPrintDate),
                                static_cast<vcl::TWinControl*>(Form->cboDateType),
                                static_cast<vcl::TWinControl*>(Form->grpGenTime),
                                static_cast<vcl::TWinControl*>(Form->grpGenType),
                                static_cast<vcl::TWinControl*>(Form->chkNotify),
                                static_cast<vcl::TWinControl*>(Form->grpNote),
                                static_cast<vcl::TWinControl*>(Form->grpSignIn)})
        order.push_back(c);
    // Tab order counts from 0 among controls with the same parent, so the print date must be 0 and
    // the sign-off group 6, with nothing in between.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i]->TabOrder(), static_cast<int>(i)) << order[i]->Name();
}

TEST_F(ReportFormTest, RunButtonsArePlacedOnTheBottomPanel) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // Computed from the period button as the form has placed it; the check against 395 + 81 + 15 =
    // 491 below then pins the absolute place.
    const int webLeft = Form->btnPeriod->Left() + Form->btnPeriod->Width() + 15;
    ExpectBoxes(Form, {
        {"btnQuery", 8, 7, 81, 28},
        {"btnDesign", 101, 7, 81, 29},
        {"btnWebDesign", webLeft, 7, 81, 29},
    });
    EXPECT_EQ(webLeft, 395 + 81 + 15);
    // These buttons are checked apart from the list above because they are reached through the
    // form's members and share one size.
    for (auto [button, left] : {std::pair{static_cast<vcl::TControl*>(Form->btnOk), 195},
                                std::pair{static_cast<vcl::TControl*>(Form->btnCancel), 301},
                                std::pair{static_cast<vcl::TControl*>(Form->btnPeriod), 395}}) {
        EXPECT_EQ(button->Left(), left) << button->Name();
        EXPECT_EQ(button->Width(), 81) << button->Name();
        EXPECT_EQ(button->Height(), 29) << button->Name();
    }
    EXPECT_EQ(Form->btnOk->Caption(), "后台处理");
    EXPECT_EQ(Form->btnOk->Hint(), "后台处理");
    for (vcl::TBitBtn* button : {Form->btnQuery, Form->btnDesign, Form->btnWebDesign}) {
        EXPECT_EQ(button->Parent(), static_cast<vcl::TWinControl*>(Form->Panel1)) << button->Name();
        EXPECT_TRUE(button->ShowHint()) << button->Name();
        EXPECT_EQ(button->Hint(), button->Caption()) << button->Name();
        // A negative font height measures the characters without the leading above them; 13 pixels
        // at 96 dots per inch is about 10 points.
        EXPECT_EQ(button->Font()->Height(), -13) << button->Name();
        EXPECT_EQ(button->Font()->Name(), "宋体") << button->Name();
    }
}

// Painting starts the window layer's paint manager for the whole process
// (real text metrics from then on), so the pictures are taken in a child
// process and only read back here.
TEST_F(ReportFormTest, SnapshotShowsTheOptionsPage) {
    // In the "fast" style the child is forked from the running test and goes straight on, so it
    // inherits the started and shown form. The "threadsafe" style would run the test again from
    // its beginning.
    testing::FLAGS_gtest_death_test_style = "fast";
    const std::string first = testing::TempDir() + "kqxr_report_first_page.png";
    const std::string options = testing::TempDir() + "kqxr_report_options_page.png";
    // Old pictures are removed first, so a leftover from an earlier run cannot stand in for one
    // the child failed to write.
    for (const std::string& path : {first, options}) std::filesystem::remove(path);
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // The fake validator reads these records by reference, so from here on each check put to it
    // answers false.
    Shell.Records.clear();
    Form->Show();
    // Page change, texts and growth happen to the child's copy of the form; the parent sees them
    // in the picture files alone. Exit code 0 is reached after both snapshots are written.
    EXPECT_EXIT(
        {
            auto root = std::filesystem::path(KQXR_TEST_DATA).parent_path().parent_path().parent_path();
            vcl::render::TFontSystem::ConfigurePinned((root / "data/fonts/fonts.conf").string());
            vcl::render::TFontSystem::SetUICodePage(936);
            vcl::SnapshotPNG(*Form, first);
            Form->pgOption->SetActivePage(Form->tsOption2);
            Form->edNoteID->SetText("F01");
            Form->edNote1->SetText("本报表仅供内部使用");
            vcl::SnapshotPNG(*Form, options);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    vcl::render::TPixmap page = vcl::render::LoadPng(options);
    vcl::render::TPixmap other = vcl::render::LoadPng(first);
    // The page was laid out in the child: the form grew to its size there.
    EXPECT_GE(page.Width(), 585);
    EXPECT_GE(page.Height(), 460);
    std::set<vcl::TColor> colours;
    int differing = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            colours.insert(page.PixelColor(x, y));
            // The two pictures may differ in size, so pixels are compared where both have one.
            if (x < other.Width() && y < other.Height() && page.PixelColor(x, y) != other.PixelColor(x, y))
                ++differing;
        }
    // More than four colours rules out a blank or nearly blank picture.
    EXPECT_GT(colours.size(), 4u);
    // The options page is not the first page drawn again.
    EXPECT_GT(differing, page.Width() * page.Height() / 50);
}

} // namespace
