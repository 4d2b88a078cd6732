// The client configuration reader: the installation key, the profile
// folders, code pages and convert modes, the server list and the
// work-library folders.
#include "services/RelvaneIniC.h"

#include "platform/os/SystemInfo.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services_test {
namespace {

using namespace kqxr;

// Checks that constructing the client configuration reader finds the installation key, picks an
// ini file and fills its fields with configured values or defaults. A test first prepares the
// registry file, the client's ini file and, where code pages matter, VKR_ACP, and only then
// creates a TRelvaneIniC, because the fields are already filled when the constructor returns.
// LoadSettings is called in some tests for its success flag. Two helpers turn the server array and
// the folder list into vectors, so that content, order and length compare in one step.
std::vector<std::string> Hosts(const vcl::Variant& list) {
    std::vector<std::string> hosts;
    // The second dimension runs over the servers and its upper bound is inclusive, hence "<=". In
    // the first dimension index 0 is the host and index 1 the port, so two servers are read here
    // from (0, 0) and (0, 1).
    for (int i = 0; i <= vcl::VarArrayHighBound(list, 2); ++i)
        hosts.push_back(list(0, i).AsString());
    return hosts;
}

// Keeps the list order, so a comparison also fails when the right folders come in the wrong order.
std::vector<std::string> Folders(const vcl::TStringList& list) {
    std::vector<std::string> folders;
    for (int i = 0; i < list.Count(); ++i)
        folders.push_back(list[i]);
    return folders;
}

// GoogleTest builds a new fixture object for each test, so no test sees the scratch folder of
// another. SetUp writes the standard key; a test that needs a different key replaces the whole
// registry file with SetRegistry before it constructs the reader.
struct RelvaneIniC : ::testing::Test {
    TInstallation inst;
    void SetUp() override { inst.SetStandardRegistry(); }
    void WriteClientIni(const std::string& text) const { inst.Write("client/RelvaneC.ini", text); }
};

TEST_F(RelvaneIniC, MissingKeyGivesE000015AndSystemDefaults) {
    // Replaces the 936 that TInstallation sets. With 950 the system and UI pages differ from the
    // database default of 936, so the convert modes below cannot be mistaken for unset fields.
    ScopedEnv acp("VKR_ACP", std::string("950"));
    for (bool fileExists : {true, false}) {
        // The first pass leaves a registry file that lacks the installation key, the second
        // removes the file altogether. Both must end in the same error and the same defaults.
        if (fileExists) inst.SetRegistry(std::nullopt);
        else std::filesystem::remove(inst.Root() + "registry.ini");
        TRelvaneIniC ini;
        EXPECT_EQ(ini.ErrorId, "E;000015");
        // The constructor has already reported the error above; calling LoadSettings again has to
        // fail too and leave the fields in the state checked below.
        EXPECT_FALSE(ini.LoadSettings());
        EXPECT_EQ(ini.ClientPath, "");
        EXPECT_EQ(ini.ProfilePath, "");
        EXPECT_EQ(ini.IniFileName, "");
        EXPECT_EQ(ini.ProfileType, "0");
        EXPECT_EQ(ini.ProfileName, "Default");
        EXPECT_EQ(ini.SystemCodePage, "950");
        EXPECT_EQ(ini.UICodePage, "950");
        EXPECT_EQ(ini.DBCodePage, "936");
        EXPECT_EQ(ini.UIConvertMode, cmGBToBig5);
        EXPECT_EQ(ini.DBConvertMode, cmGBToBig5);
        EXPECT_TRUE(ini.ServerList.IsEmpty());
        EXPECT_EQ(ini.LangType, ""); // no file was read
    }
}

TEST_F(RelvaneIniC, EmptyClientPathReadsNoFileAndSetsNoErrorId) {
    // The key exists but has no ClientPath, which is a different case from a missing key: loading
    // fails, yet ErrorId stays empty. A caller therefore has to look at the result of LoadSettings
    // and not at ErrorId alone.
    inst.SetRegistry(std::map<std::string, std::string>{{"ServerPath", inst.Server()}});
    // Written where a standard installation would look, so that LangType would become "CHS" if the
    // reader opened the file in spite of the empty path.
    WriteClientIni("[Client Components]\nLangType=CHS\n");
    TRelvaneIniC ini;
    EXPECT_FALSE(ini.LoadSettings());
    EXPECT_EQ(ini.ErrorId, "");
    EXPECT_EQ(ini.LangType, "");
    EXPECT_EQ(ini.IniFileName, "");
    EXPECT_TRUE(ini.ServerList.IsEmpty());
}

// The registry is in order but no ini file is written. That counts as success: IniFileName still
// names the file that would be read, and LangType becomes "ENG", whereas it stays empty when
// loading stops earlier.
TEST_F(RelvaneIniC, MissingFileGivesEveryDefault) {
    TRelvaneIniC ini;
    EXPECT_TRUE(ini.LoadSettings());
    EXPECT_EQ(ini.ErrorId, "");
    EXPECT_EQ(ini.ClientPath, inst.Client());
    EXPECT_EQ(ini.ProfilePath, inst.Client());
    EXPECT_EQ(ini.IniFileName, inst.Client() + "RelvaneC.ini");
    EXPECT_EQ(ini.LangType, "ENG");
    EXPECT_EQ(ini.Version, "");
    EXPECT_EQ(ini.CreateGifBeforeSendEF, "Y");
    EXPECT_EQ(ini.AutoCheckNewMsg, "1");
    EXPECT_EQ(ini.CheckInterval, "1");
    EXPECT_EQ(ini.PopupMsg, "1");
    EXPECT_EQ(ini.LoginCheck, "0");
    EXPECT_FALSE(ini.SupportCallBack);
    EXPECT_EQ(Hosts(ini.ServerList), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(ini.ServerList(1, 0).AsInteger(), 211);
    // The port is held as an integer variant, not as text that AsInteger would merely convert.
    EXPECT_EQ(vcl::VarType(ini.ServerList(1, 0)), vcl::varInteger);
    EXPECT_EQ(Folders(ini.WorkDLLPaths), std::vector<std::string>{inst.Client() + "C_PKG/"});
}

TEST_F(RelvaneIniC, ReadsTheConfiguredKeys) {
    WriteClientIni("[Client Components]\nLangType=CHT\n[ProductVersion]\nVersion=5.2.1\n"
                   "[UserDefine]\nCreateGifBeforeSendEF=N\n"
                   "[TaskMessageCenter Setting]\nAutoCheckNewMsg=0\nCheckInterval=5\n"
                   "PopupMsg=0\nLoginCheck=1\n");
    TRelvaneIniC ini;
    EXPECT_EQ(ini.LangType, "CHT");
    EXPECT_EQ(ini.Version, "5.2.1");
    EXPECT_EQ(ini.CreateGifBeforeSendEF, "N");
    EXPECT_EQ(ini.AutoCheckNewMsg, "0");
    EXPECT_EQ(ini.CheckInterval, "5");
    EXPECT_EQ(ini.PopupMsg, "0");
    EXPECT_EQ(ini.LoginCheck, "1");
}

// In these rows the UI mode is cmGBToBig5 when the UI page is 950, cmGBFontOnly when a 936 UI runs
// on a 950 system, and otherwise cmNone. The database mode follows the database and UI pages: 936
// to 950 gives cmGBToBig5, 950 to 936 gives cmBig5ToGB, and equal pages or a 437 UI give cmNone.
// For example, system 950 with UI 936 and database 950 gives cmGBFontOnly and cmBig5ToGB.
TEST_F(RelvaneIniC, CodePagesAndConvertModes) {
    struct Case {
        const char* acp;
        const char* section; // the [CodePage] lines, or "" for none
        const char* system;
        const char* ui;
        const char* db;
        TConvertMode uiMode;
        TConvertMode dbMode;
    };
    const Case cases[] = {
        {"1252", "", "437", "437", "936", cmNone, cmNone},
        {"936", "", "936", "936", "936", cmNone, cmNone},
        {"950", "", "950", "950", "936", cmGBToBig5, cmGBToBig5},
        {"936", "UICodePage=950\nDBCodePage=936\n", "936", "950", "936", cmGBToBig5, cmGBToBig5},
        {"950", "UICodePage=936\nDBCodePage=950\n", "950", "936", "950", cmGBFontOnly, cmBig5ToGB},
        {"936", "UICodePage=936\nDBCodePage=950\n", "936", "936", "950", cmNone, cmBig5ToGB},
        {"950", "UICodePage=950\nDBCodePage=950\n", "950", "950", "950", cmGBToBig5, cmNone},
        {"1252", "UICodePage=437\n", "437", "437", "936", cmNone, cmNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.acp) + " / " + c.section);
        // Has to be set before the reader is constructed, since the system page is derived from
        // it: 1252 reads as 437, while 936 and 950 are kept.
        ScopedEnv acp("VKR_ACP", std::string(c.acp));
        WriteClientIni(std::string("[CodePage]\n") + c.section);
        TRelvaneIniC ini;
        EXPECT_EQ(ini.SystemCodePage, c.system);
        EXPECT_EQ(ini.UICodePage, c.ui);
        EXPECT_EQ(ini.DBCodePage, c.db);
        EXPECT_EQ(ini.UIConvertMode, c.uiMode);
        EXPECT_EQ(ini.DBConvertMode, c.dbMode);
    }
}

TEST_F(RelvaneIniC, ServerListTexts) {
    struct Case {
        std::optional<std::string> computers; // nullopt: no key
        std::optional<std::string> port;
        std::vector<std::string> hosts;       // empty: "E;000016"
        // Not looked at in the error rows, which is why they hold 0.
        int expectedPort;
    };
    const Case cases[] = {
        {"srvA;srvB;", "3000", {"srvA", "srvB"}, 3000},
        {"srvA;srvB", "3000", {"srvA", "srvB"}, 3000},
        {"  srvA  ", std::nullopt, {"srvA"}, 211},
        {"a;;b", "1", {"a", "", "b"}, 1},
        {"a; b", "1", {"a", " b"}, 1}, // the parts are not trimmed
        {"a;;", "1", {"a", ""}, 1},    // only one trailing ";" goes
        {std::nullopt, std::nullopt, {"127.0.0.1"}, 211},
        {"srv", "21x", {"srv"}, 211},  // a port that is no number
        {"", "1", {}, 0},
        {"   ", "1", {}, 0},
        {";", "1", {}, 0}, // nothing is left once the trailing ";" goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.computers.value_or("(absent)"));
        std::string text = "[Server Information]\n";
        if (c.computers) text += "ComputerName=" + *c.computers + "\n";
        if (c.port) text += "ServerPort=" + *c.port + "\n";
        // The folder entry shows how far loading got: it stays "A=Sub" when the server list is
        // refused, because folders are resolved only after the servers have been accepted.
        WriteClientIni(text + "[WorkDLLPath]\nA=Sub\n");
        TRelvaneIniC ini;
        if (c.hosts.empty()) {
            EXPECT_EQ(ini.ErrorId, "E;000016");
            EXPECT_FALSE(ini.LoadSettings());
            EXPECT_TRUE(ini.ServerList.IsEmpty());
            // The folders stay as read.
            EXPECT_EQ(Folders(ini.WorkDLLPaths), std::vector<std::string>{"A=Sub"});
            // With an error the list is no array, so the bound checks below do not apply.
            continue;
        }
        EXPECT_EQ(ini.ErrorId, "");
        // Stops the test when the shape is wrong, as the bounds and elements read next depend on
        // two dimensions.
        ASSERT_EQ(vcl::VarArrayDimCount(ini.ServerList), 2);
        EXPECT_EQ(vcl::VarArrayLowBound(ini.ServerList, 1), 0);
        EXPECT_EQ(vcl::VarArrayHighBound(ini.ServerList, 1), 1);
        EXPECT_EQ(Hosts(ini.ServerList), c.hosts);
        // There is a single ServerPort key, so its value is repeated for each host.
        for (int i = 0; i <= vcl::VarArrayHighBound(ini.ServerList, 2); ++i)
            EXPECT_EQ(ini.ServerList(1, i).AsInteger(), c.expectedPort);
    }
}

TEST_F(RelvaneIniC, ProfileFolders) {
    const std::string user = vcl::GetUserNameText();
    // An empty name would turn the profile path into "Profile//" and make the cases below
    // meaningless.
    ASSERT_FALSE(user.empty());
    const std::string profile = inst.Client() + "Profile/" + user + "/";
    // Written once in front of the loop. It survives all cases because the loop removes only the
    // Profile folder below the client folder.
    WriteClientIni("[Client Components]\nLangType=shared\n");

    struct Case {
        const char* profileType;
        bool userFile;
        std::string expectedFolder;
        std::string expectedName;
        const char* expectedLang;
    };
    // The user's folder is chosen only when ProfileType is "1" and that folder holds an ini file.
    // The rows with "0" and an empty type create the user's file as well, to show that it is then
    // ignored.
    const Case cases[] = {
        {"1", true, profile, user, "mine"},
        {"1", false, inst.Client(), user, "shared"}, // the name stays the user's
        {"0", true, inst.Client(), "Default", "shared"},
        {"", true, inst.Client(), "Default", "shared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ProfileType=") + c.profileType + (c.userFile ? " with" : " without"));
        inst.SetRegistry(std::map<std::string, std::string>{
            {"ClientPath", inst.Client()}, {"ProfileType", c.profileType}});
        // Clears the file of the previous case; otherwise the second row, which expects no user
        // file, would still find the one from the first.
        std::filesystem::remove_all(inst.Client() + "Profile");
        if (c.userFile) inst.Write("client/Profile/" + user + "/RelvaneC.ini",
                                   "[Client Components]\nLangType=mine\n");
        TRelvaneIniC ini;
        EXPECT_EQ(ini.ProfileType, c.profileType);
        EXPECT_EQ(ini.ProfilePath, c.expectedFolder);
        EXPECT_EQ(ini.ProfileName, c.expectedName);
        EXPECT_EQ(ini.IniFileName, c.expectedFolder + "RelvaneC.ini");
        EXPECT_EQ(ini.LangType, c.expectedLang);
    }
}

TEST_F(RelvaneIniC, ConfiguredBackslashesReadAsSeparators) {
    std::string windowsStyle = inst.Client();
    for (char& ch : windowsStyle)
        if (ch == '/') ch = '\\';
    // Together with the loop above this turns a path such as "/tmp/x/client/" into
    // "\tmp\x\client", and the reader has to give back the original form.
    windowsStyle.pop_back(); // no trailing separator either
    inst.SetRegistry(std::map<std::string, std::string>{{"ClientPath", windowsStyle}});
    WriteClientIni("[Client Components]\nLangType=CHS\n");
    TRelvaneIniC ini;
    EXPECT_EQ(ini.ClientPath, inst.Client());
    EXPECT_EQ(ini.LangType, "CHS");
}

TEST_F(RelvaneIniC, WorkLibraryFoldersAreResolvedAgainstTheInstallation) {
    WriteClientIni("[WorkDLLPath]\nA=D:\\Pkg\nB=\\Sub\nC=Sub\\\nD=/opt/pkg\n"
                   "E=\\\\srv\\share\\pkg\nF=..\\up\n");
    TRelvaneIniC ini;
    const std::string base = inst.Client();
    EXPECT_EQ(Folders(ini.WorkDLLPaths),
              (std::vector<std::string>{"D:/Pkg/", base + "Sub/", base + "Sub/", "/opt/pkg/",
                                        "//srv/share/pkg/", base + "../up/"}));
}

// The whole value has to match, in either case of letters: "yes" and "TRUE" switch the flag on,
// "yes please" does not. Texts outside the accepted ones, "on" and "2" among them, count as off.
TEST_F(RelvaneIniC, CallbackFlagTexts) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {"Y", true},   {"y", true},    {"YES", true}, {"yes", true},
        {"True", true}, {"TRUE", true}, {"on", false}, {"0", false},  {"no", false},
        {"", false},   {"2", false},  {"yes please", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        WriteClientIni(std::string("[Server Information]\nSupportCallBack=") + text + "\n");
        TRelvaneIniC ini;
        EXPECT_EQ(ini.SupportCallBack, expected);
    }
}

// Seconds a call to the application server may take; anything that is not
// a sensible number of seconds keeps the default rather than "no limit".
TEST_F(RelvaneIniC, CallTimeOutTexts) {
    // A null text leaves the key out, which differs from an empty value. The last row shows that
    // there is an upper limit as well: 120 is accepted, 100000 falls back to 30.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 30}, {"5", 5}, {"120", 120}, {"0", 30}, {"-3", 30}, {"abc", 30}, {"100000", 30},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text ? text : "(missing)");
        WriteClientIni(std::string("[Server Information]\nComputerName=srv\n") +
                       (text ? std::string("CallTimeOut=") + text + "\n" : std::string()));
        TRelvaneIniC ini;
        EXPECT_EQ(ini.CallTimeOut, expected);
    }
}

} // namespace
} // namespace services_test
