// The shipped simplified and traditional language files of the four form
// classes and the dialogs: the simplified files hold the design texts (a
// site edits them instead of rebuilding), the traditional files hold the
// reviewed conversion of those texts, which the converter must give.
//
// On a mismatch the file the forms call for is written below the test's
// temporary folder (the failure names it) to be reviewed and copied.
#include "FormsTestSupport.h"
#include "FormTexts.h"

#include "localization/CodeConverter.h"
#include "report/RunningWinCF.h"
#include "scheduling/GeneConditionCF.h"
#include "scheduling/PortalUser.h"
#include "scheduling/VKDialogCF.h"
#include "scheduling/VkNotify.h"

#include <fstream>
#include <functional>

using namespace forms_test;

namespace {

struct TClass {
    const char* Name;
    const char* Parent; // nullptr: TVKForm
    std::function<kqxr::TVKForm*()> Make;
};

template <class T> std::function<kqxr::TVKForm*()> Maker() {
    return [] { return static_cast<kqxr::TVKForm*>(vcl::CreateForm<T>(nullptr)); };
}

const std::vector<TClass>& Classes() {
    static const std::vector<TClass> classes = {
        {"TfrmBaseGene", nullptr, Maker<kqxr::TfrmBaseGene>()},
        {"TfrmBaseOpt", "TfrmBaseGene", Maker<kqxr::TfrmBaseOpt>()},
        {"TfrmBaseRpt", "TfrmBaseOpt", Maker<kqxr::TfrmBaseRpt>()},
        {"TfrmKQXR52", "TfrmBaseRpt", Maker<kqxr::TfrmKQXR52>()},
        {"TfrmGeneCondition", nullptr, Maker<kqxr::TfrmGeneCondition>()},
        {"TfrmVKDialog", nullptr, Maker<kqxr::TfrmVKDialog>()},
        {"TfrmPortalUser", "TfrmVKDialog", Maker<kqxr::TfrmPortalUser>()},
        {"TfrmNotify", nullptr, Maker<kqxr::TfrmNotify>()},
        {"TfrmRunningWin", nullptr, Maker<kqxr::TfrmRunningWin>()},
    };
    return classes;
}

bool HasChinese(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

// The design texts of a class (Chinese ones), or after `convert` ran on
// the fresh form.
std::vector<TFormText> TextsOf(const std::string& name,
                               const std::function<void(kqxr::TVKForm*)>& convert = {}) {
    for (const TClass& c : Classes()) {
        if (name != c.Name) continue;
        std::unique_ptr<kqxr::TVKForm> form(c.Make());
        std::vector<TFormText> design = CollectFormTexts(form.get());
        std::vector<TFormText> texts;
        if (convert) convert(form.get());
        const std::vector<TFormText> now = CollectFormTexts(form.get());
        for (std::size_t i = 0; i < design.size(); ++i)
            if (HasChinese(design[i].Text) && !design[i].Component.empty()) {
                TFormText t = design[i];
                // The same component and attribute after the conversion.
                for (const TFormText& n : now)
                    if (n.Component == t.Component && n.Attribute == t.Attribute) t.Text = n.Text;
                texts.push_back(t);
            }
        return texts;
    }
    throw std::runtime_error("no class " + name);
}

// Lines a form removes at start-up: a file naming them would append them
// again (the two ROC-year date styles, dropped when the company does not
// use them).
bool TrimmedAtStartUp(const TFormText& t) {
    return t.Component == "cboDateType" && (t.Attribute == "Items_3" || t.Attribute == "Items_4");
}

// A class's own texts: new or changed against its parent class.
std::vector<TFormText> OwnDesignTexts(const TClass& c) {
    std::vector<TFormText> texts = TextsOf(c.Name);
    if (c.Parent) texts = OwnTexts(texts, TextsOf(c.Parent));
    std::erase_if(texts, TrimmedAtStartUp);
    return texts;
}

std::string ShippedFile(const std::string& language, const std::string& cls) {
    return ShippedLanguageFolder() + "/" + language + "/" + cls + ".Lng";
}

std::string WriteCandidate(const std::string& language, const std::string& cls, const std::string& text) {
    const std::string folder = testing::TempDir() + "kqxr_language_files/" + language;
    std::filesystem::create_directories(folder);
    const std::string name = folder + "/" + cls + ".Lng";
    std::ofstream(name, std::ios::binary) << text;
    return name;
}

std::string Show(const std::vector<TFormText>& texts) {
    std::string s;
    for (const TFormText& t : texts) s += "  " + t.Component + "." + t.Attribute + " = " + t.Text + "\n";
    return s;
}

const char* const ChsComment =
    " Simplified-Chinese texts of %s: the design texts. A site may change a text\n"
    "     here; the forms read this file each time they are shown. ";
const char* const ChtComment =
    " Traditional-Chinese texts of %s, reviewed: the design texts converted\n"
    "     GB -> Big5. A site may change a text here. ";

std::string Comment(const char* pattern, const std::string& cls) {
    std::string text = pattern;
    return text.replace(text.find("%s"), 2, cls);
}

class ShippedFiles : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterReportClasses();
        kqxr::RegisterNotifyClasses();
        kqxr::RegisterSchemeDialogClasses();
    }
};

TEST_F(ShippedFiles, SimplifiedFilesHoldTheDesignTexts) {
    framework_test::TInstallation install("936");
    for (const TClass& c : Classes()) {
        SCOPED_TRACE(c.Name);
        const std::vector<TFormText> expected = OwnDesignTexts(c);
        if (expected.empty()) continue; // a class without texts of its own has no file
        TLanguageFile shipped;
        try {
            shipped = ReadLanguageFile(ShippedFile("CHS", c.Name));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        if (shipped.Controls != expected) {
            TLanguageFile candidate{expected, shipped.Messages};
            ADD_FAILURE() << "the design texts differ from " << ShippedFile("CHS", c.Name)
                          << "; the file they call for: "
                          << WriteCandidate("CHS", c.Name,
                                            FormatLanguageFile(c.Name, Comment(ChsComment, c.Name), candidate))
                          << "\nshipped:\n" << Show(shipped.Controls) << "design:\n" << Show(expected);
        }
    }
}

// Every caption and message, converted GB -> Big5 once as a form under a
// traditional user interface converts them, against the reviewed file.
TEST_F(ShippedFiles, TraditionalFilesHoldWhatTheConverterGives) {
    framework_test::TInstallation install("950");
    localization_test::TScopedLanguageLibrary library(localization_test::BuiltLanguageLibrary());
    kqxr::TCodeConverter converter(nullptr);
    for (const TClass& c : Classes()) {
        SCOPED_TRACE(c.Name);
        if (OwnDesignTexts(c).empty()) continue;
        const TLanguageFile simplified = ReadLanguageFile(ShippedFile("CHS", c.Name));
        const std::vector<TFormText> converted =
            TextsOf(c.Name, [](kqxr::TVKForm* form) { form->VkConverter->ConvertForm(form); });
        TLanguageFile expected;
        for (const TFormText& t : simplified.Controls)
            for (const TFormText& n : converted)
                if (n.Component == t.Component && n.Attribute == t.Attribute) expected.Controls.push_back(n);
        for (const auto& [key, text] : simplified.Messages)
            expected.Messages[key] = vcl::VarToStr(converter.DesignToUI(vcl::Variant(text)));
        TLanguageFile reviewed;
        try {
            reviewed = ReadLanguageFile(ShippedFile("CHT", c.Name));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        if (reviewed.Controls != expected.Controls || reviewed.Messages != expected.Messages) {
            ADD_FAILURE() << "the conversion differs from the reviewed " << ShippedFile("CHT", c.Name)
                          << "; the converter's: "
                          << WriteCandidate("CHT", c.Name,
                                            FormatLanguageFile(c.Name, Comment(ChtComment, c.Name), expected))
                          << "\nreviewed:\n" << Show(reviewed.Controls) << "converter:\n" << Show(expected.Controls);
        }
    }
}

} // namespace
