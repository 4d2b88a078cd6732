// Message texts by key from language files, the files' declared encodings,
// and the language files shipped with the module.
#include "LocalizationTestSupport.h"

#include "localization/LangDocument.h"
#include "localization/LanguageText.h"
#include "platform/rtl/CodePage.h"

#include <filesystem>
#include <set>

namespace {

using namespace localization_test;

std::string Read(const std::string& file, const std::string& id, bool serverSide = false) {
    std::string text = "(unset)";
    kqxr::ReadLanguageText(serverSide, file, id, text, "默认");
    return text;
}

TEST(LanguageText, ReadsTheMessageOfAKeyOrGivesTheDefault) {
    TInstallation install("437");
    const std::string folder = install.Client() + "MultiLanguage/ENG/";
    WriteFile(folder + "TfrmBaseGene.Lng", R"(<TfrmBaseGene>
        <Messages>
          <sDeleteProj Msg="Delete this scheme? "/>
          <sOption Caption="no message here"/>
          <sOption Msg="Condition texts"/>
          <sEmpty Msg=""/>
        </Messages>
      </TfrmBaseGene>)");
    WriteFile(folder + "TfrmBroken.Lng", "<TfrmBroken><sDeleteProj Msg='x'>");
    struct {
        const char* File;
        const char* Id;
        const char* Expected;
    } cases[] = {{"TfrmBaseGene", "sDeleteProj", "Delete this scheme? "},
                 // The first element of the key that carries a message.
                 {"TfrmBaseGene", "sOption", "Condition texts"},
                 {"TfrmBaseGene", "sEmpty", ""},
                 {"TfrmBaseGene", "sExeVer", "默认"},
                 {"TfrmBaseGene", "Messages", "默认"},
                 {"TfrmBaseGene", "", "默认"},
                 {"TfrmMissing", "sDeleteProj", "默认"},
                 {"TfrmBroken", "sDeleteProj", "默认"}};
    for (const auto& c : cases) EXPECT_EQ(Read(c.File, c.Id), c.Expected) << c.File << " " << c.Id;
    // A change to the file is read by the next call.
    WriteFile(folder + "TfrmBaseGene.Lng", "<R><sExeVer Msg='Version'/></R>");
    EXPECT_EQ(Read("TfrmBaseGene", "sExeVer"), "Version");
}

TEST(LanguageText, FollowsTheSideAndItsLanguageFolder) {
    TInstallation install("1252");
    // The client has no language for 1252, even with files in every folder.
    for (const char* language : {"CHS", "CHT", "ENG"})
        WriteFile(install.Client() + "MultiLanguage/" + language + "/TfrmA.Lng",
                  "<R><sKey Msg='client'/></R>");
    WriteFile("./TfrmA.Lng", "<R><sKey Msg='working folder'/></R>");
    EXPECT_EQ(Read("TfrmA", "sKey"), "默认");
    std::filesystem::remove("TfrmA.Lng");
    // The server side has no configuration file here: its code page is the
    // system's (936).
    WriteFile(install.Client() + "../server/MultiLanguage/CHS/TfrmA.Lng",
              "<R><sKey Msg='server'/></R>");
    EXPECT_EQ(Read("TfrmA", "sKey", true), "server");
}

TEST(LanguageText, DeclaredEncodingsAreConvertedToUtf8) {
    TInstallation install("950");
    const std::string folder = install.Client() + "MultiLanguage/CHT/";
    const std::string gb = vcl::ToCodePageBytes("删除方案", 936);
    const std::string big5 = vcl::ToCodePageBytes("刪除方案", 950);
    struct {
        const char* Name;
        std::string Bytes;
        const char* Expected;
    } cases[] = {
        {"Gb", "<?xml version=\"1.0\" encoding=\"GB2312\"?><R><sKey Msg=\"" + gb + "\"/></R>",
         "删除方案"},
        {"Big5", "<?xml version='1.0' encoding='big5'?>\n<R><sKey Msg='" + big5 + "'/></R>",
         "刪除方案"},
        {"Utf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><sKey Msg=\"删除\"/></R>", "删除"},
        {"Bom", "\xEF\xBB\xBF<R><sKey Msg=\"删除\"/></R>", "删除"},
        {"Latin", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><sKey Msg=\"caf\xE9\"/></R>",
         "caf\xC3\xA9"},
        // GBK bytes declared as UTF-8 do not parse as text: the default.
        {"Undeclared", "<R><sKey Msg=\"" + gb + "\"/></R>", "默认"},
    };
    for (const auto& c : cases) {
        WriteFile(folder + c.Name + ".Lng", c.Bytes);
        EXPECT_EQ(Read(c.Name, "sKey"), c.Expected) << c.Name;
    }
}

// The module's own language files: each is well-formed, its root element
// is the class it belongs to, and no key or component appears twice (only
// the first element of a name would apply).
TEST(LanguageText, ShippedLanguageFilesAreWellFormed) {
    const std::filesystem::path root =
        (std::filesystem::path(KQXR_TEST_DATA) / "../../../data/lang").lexically_normal();
    ASSERT_TRUE(std::filesystem::is_directory(root / "MultiLanguage")) << root;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".Lng") continue;
        ++files;
        std::string reason;
        kqxr::TLangDocumentRef document = kqxr::LoadLanguageFile(entry.path().string(), reason);
        ASSERT_NE(document, nullptr) << reason;
        EXPECT_EQ(entry.path().stem().string(), document->Root().name()) << entry.path();
        std::set<std::string> seen;
        for (const pugi::xpath_node& found : document->Root().select_nodes(".//*[@*]")) {
            std::string name = found.node().name();
            EXPECT_TRUE(seen.insert(name).second) << entry.path() << ": " << name << " twice";
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
