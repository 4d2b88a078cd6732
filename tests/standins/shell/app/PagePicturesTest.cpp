// Pictures of every page: each page in front once (also one whose tab is
// hidden), without the page-change events, and the front page back after.
#include "standins/shell/app/PagePictures.h"
#include "standins/shell/app/ScriptError.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kqxr::shell {
namespace {

namespace fs = std::filesystem;

fs::path RepoRoot() {
    // The start need not exist in full, as weakly_canonical accepts a missing tail. The climb ends
    // at the folder holding data/fonts/fonts.conf, or at the root, where has_relative_path turns
    // false.
    fs::path dir = fs::weakly_canonical(KQXR_TEST_DATA);
    while (!fs::exists(dir / "data/fonts/fonts.conf") && dir.has_relative_path()) dir = dir.parent_path();
    return dir;
}

bool IsPng(const std::string& file) {
    // Binary mode matters because the signature holds both \r\n and \n, which a text mode may
    // translate. A missing or short file leaves zeros in head and so compares unequal.
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

// Counts the page control's changes.
class TChangeCounter : public vcl::TObject {
    VCL_CLASS(TChangeCounter, vcl::TObject)

public:
    void PagesChange(vcl::TObject*) { ++Changes; }
    int Changes = 0;
};

const vcl::TClassInfo& TChangeCounter::StaticClassInfo() {
    // Built on the first call and kept for the process, so the returned reference stays valid.
    static const vcl::TClassInfo info = vcl::TClassBuilder<TChangeCounter>("TChangeCounter").Build();
    return info;
}

class PagePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterStandardControls();
        // The font setup belongs to the process while SetUp runs before each test, so only the
        // first test configures it.
        if (!vcl::render::TFontSystem::IsConfigured())
            vcl::render::TFontSystem::ConfigurePinned((RepoRoot() / "data/fonts/fonts.conf").string());
        // The process id keeps parallel runs apart. The folder is only named here; making it is
        // left to SnapshotEveryPage.
        Folder = (fs::temp_directory_path() / ("kqxr-pages-" + std::to_string(::getpid()))).string();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetName("frmPages");
        Form->SetBounds(0, 0, 240, 160);
    }
    void TearDown() override {
        Form.reset();
        fs::remove_all(Folder);
    }
    vcl::TPageControl* AddPages(vcl::TWinControl* parent) {
        // The form is the owner and frees the page control and its sheets, so the raw pointers are
        // good only until Form is reset.
        auto* pages = new vcl::TPageControl(Form.get());
        pages->SetName("pgMain");
        pages->SetParent(parent);
        pages->SetBounds(4, 4, 200, 120);
        for (const char* name : {"tsA", "tsB", "tsC"}) {
            auto* sheet = new vcl::TTabSheet(Form.get());
            sheet->SetName(name);
            sheet->SetCaption(name);
            sheet->SetPageControl(pages);
        }
        // Hooked up last, so that adding the sheets cannot count as a change.
        pages->OnChange = vcl::MakeEvent<&TChangeCounter::PagesChange>(&Counter);
        return pages;
    }
    // The page control's event points at this member. Declared before Form, it is destroyed after
    // it, so the handler outlives the controls that call it.
    TChangeCounter Counter;
    std::string Folder;
    std::unique_ptr<vcl::TForm> Form;
};

TEST_F(PagePicturesTest, EveryPageIsPicturedAndTheFrontPageComesBack) {
    vcl::TPageControl* pages = AddPages(Form.get());
    // The last tab is hidden and the middle page is put in front. A walk that simply stopped on
    // the first or last page would therefore fail the check of the front page below.
    pages->Pages(2)->SetTabVisible(false);
    pages->SetActivePage(pages->Pages(1));
    Form->Show();
    // Neither Folder nor its subfolder "new" exists yet, so two levels have to be made.
    const std::vector<TPagePicture> pictures = SnapshotEveryPage(*Form, Folder + "/new");
    ASSERT_EQ(pictures.size(), 3u);
    const char* names[] = {"tsA", "tsB", "tsC"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pictures[i].Page, names[i]);
        EXPECT_EQ(pictures[i].PageControl, "pgMain");
        EXPECT_EQ(pictures[i].File, Folder + "/new/frmPages-" + names[i] + ".png");
        EXPECT_TRUE(IsPng(pictures[i].File)) << pictures[i].File;
    }
    EXPECT_EQ(pages->ActivePage(), pages->Pages(1));
    // This also covers the SetActivePage call above: choosing a page from code leaves the counter
    // at 0.
    EXPECT_EQ(Counter.Changes, 0) << "pictures are no page change of the user";
}

TEST_F(PagePicturesTest, AFormWithoutShowingPagesGivesOnePicture) {
    auto* hidden = new vcl::TPanel(Form.get());
    hidden->SetParent(Form.get());
    hidden->SetVisible(false);
    AddPages(hidden); // behind a hidden panel: not showing
    Form->Show();
    const std::vector<TPagePicture> pictures = SnapshotEveryPage(*Form, Folder);
    ASSERT_EQ(pictures.size(), 1u);
    // With no page to name, the file carries the form's name alone, without the "-tsA" kind of
    // ending.
    EXPECT_EQ(pictures[0].File, Folder + "/frmPages.png");
    EXPECT_TRUE(pictures[0].Page.empty());
    EXPECT_TRUE(IsPng(pictures[0].File));
}

TEST_F(PagePicturesTest, AFolderThatCannotBeMadeIsReported) {
    Form->Show();
    // On Linux no folder can be created under /proc, whatever the user's rights. The empty path is
    // the other failing case, and both must surface as the same exception type.
    EXPECT_THROW(SnapshotEveryPage(*Form, "/proc/kqxr-no/such"), EScriptError);
    EXPECT_THROW(SnapshotEveryPage(*Form, ""), EScriptError);
}

} // namespace
} // namespace kqxr::shell
