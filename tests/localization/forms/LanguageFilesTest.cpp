// The shipped language files on a running form: under a traditional user
// interface the form shows the traditional files' texts (read first, and
// left as they are by the conversion that follows); under a simplified one
// the simplified files show the design texts, and a text a site changes in
// them shows at the next showing.
#include "FormsTestSupport.h"
#include "FormTexts.h"

#include "platform/stdctrls/BitBtn.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace forms_test;

namespace {

const char* const FourClasses[] = {"TfrmBaseGene", "TfrmBaseOpt", "TfrmBaseRpt", "TfrmKQXR52"};

std::string Find(const std::vector<TFormText>& texts, const TFormText& wanted) {
    for (const TFormText& t : texts)
        if (t.Component == wanted.Component && t.Attribute == wanted.Attribute) return t.Text;
    return "(missing)";
}

class TraditionalFiles : public TFormUnderCodePage {
protected:
    TraditionalFiles() : TFormUnderCodePage("950", true) {}
};

TEST_F(TraditionalFiles, TheFormShowsTheirTexts) {
    ASSERT_TRUE(Start());
    Form->Show();
    const std::vector<TFormText> shown = CollectFormTexts(Form);
    // The files apply from the base class on: a later one wins.
    std::map<std::pair<std::string, std::string>, std::string> applied;
    for (const char* cls : FourClasses) {
        const TLanguageFile file = ReadLanguageFile(Install.Client() + "MultiLanguage/CHT/" + cls + ".Lng");
        ASSERT_FALSE(file.Controls.empty()) << cls;
        for (const TFormText& t : file.Controls) applied[{t.Component, t.Attribute}] = t.Text;
    }
    for (const auto& [where, text] : applied)
        EXPECT_EQ(Find(shown, {where.first, where.second, ""}), text) << where.first << "." << where.second;
    EXPECT_EQ(Form->grpSignIn->Caption(), "簽核");
}

// Pictures of the traditional pages (kqxr_traditional_<page>.png), to be
// looked at: every text in Big5 forms, drawn with the traditional face.
TEST_F(TraditionalFiles, EveryPageIsPictured) {
    UseRealFonts(950);
    ASSERT_TRUE(Start());
    Form->Show();
    int pages = 0;
    EveryPage(*Form, "kqxr_traditional_", [&](vcl::TTabSheet&) { ++pages; });
    vcl::render::TFontSystem::SetUICodePage(936);
    for (const char* page : {"tsOption1", "tsOption2"})
        EXPECT_TRUE(std::filesystem::exists(testing::TempDir() + "kqxr_traditional_" + page + ".png")) << page;
    EXPECT_EQ(pages, Form->pgOption->PageCount());
}

class SimplifiedFiles : public TFormUnderCodePage {
protected:
    SimplifiedFiles() : TFormUnderCodePage("936", true) {}
};

TEST_F(SimplifiedFiles, ShowTheDesignTextsAndASitesChange) {
    std::vector<TFormText> bare;
    {
        framework_test::TInstallation plain("936");
        kqxr::TfrmKQXR52* form = vcl::CreateForm<kqxr::TfrmKQXR52>(nullptr);
        form->SetModulePath("/opt/vkr/KQXR52C.so");
        form->FHostObject = Variant(std::make_shared<THost>(Masters));
        ASSERT_TRUE(form->InitForm(framework_test::StandardParams()));
        form->Show();
        bare = CollectFormTexts(form);
        delete form;
    }
    ASSERT_TRUE(Start());
    Form->Show();
    EXPECT_TRUE(CollectFormTexts(Form) == bare) << "the simplified files change what the form shows";

    // A site renames the direct query's button in its copy of the file.
    const std::string name = Install.Client() + "MultiLanguage/CHS/TfrmBaseRpt.Lng";
    std::stringstream text;
    text << std::ifstream(name).rdbuf();
    const std::string changed =
        std::regex_replace(text.str(), std::regex("<btnQuery Caption=\"直接查询\""), "<btnQuery Caption=\"立即查询\"");
    ASSERT_NE(changed, text.str());
    std::ofstream(name, std::ios::trunc) << changed;
    Form->Hide();
    Form->Show();
    EXPECT_EQ(Form->btnQuery->Caption(), "立即查询");
}

} // namespace
