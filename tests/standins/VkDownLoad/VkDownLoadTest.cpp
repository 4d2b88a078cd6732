// The download library as the module loads it: the built VkDownLoad.so,
// its functions bound by name, a scratch update folder as the server.
#include "platform/os/DynLib.h"
#include "platform/rtl/CodePage.h"
#include "services/VKDownLoadApi.h"
#include "tests/standins/VkDownLoad/ZipWriter.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace kqxr;
using zip_test::MakeZip;
using zip_test::TEntry;

// Reads in binary so that bytes compare exactly. A missing file gives an empty string, the same as
// an empty file.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Makes the parent folders as needed and replaces old content. The temporary stream closes at the
// end of its statement, so the data is on file when this returns and a time set afterwards stays.
void WriteAll(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}
// The local-time stamp yyyymmddhhnnss of a time.
std::string StampOf(std::time_t t) {
    // The stamp takes 14 characters and the terminator, well within the buffer.
    char text[32];
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}
void SetFileTime(const fs::path& p, std::time_t t) {
    // The file clock may count from another epoch than the system clock, hence the conversion. The
    // result is in whole seconds, which lets a file compare equal to a stamp without fractions.
    fs::last_write_time(p, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(t)));
}

// Gives each test a scratch tree of its own: server/update plays the server, local the client's
// side, and registry.ini names the update folder. SetUp writes that configuration and points the
// environment at it before it loads the library and binds the functions. Fetch and Unpack wrap the
// two calls used most and leave their outcome in ErrorText, ErrorCode and Received, which the next
// call overwrites, so a test has to check them at once.
class VkDownLoadTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kqxr_vkdownload_XXXXXX";
        // mkdtemp writes the final name over the X's in place, so Root can be taken from pattern
        // only after this.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Root = pattern + "/";
        // The update folder lies one level below server, which leaves room for files that are on
        // the server but outside what may be fetched.
        fs::create_directories(Root + "server/update");
        fs::create_directories(Root + "local");
        SetUpgrader("UpdateFolder=" + Root + "server/update/\n");
        Registry.emplace("VKR_REGISTRY", Root + "registry.ini");
        Library = vcl::LoadLibrary(KQXR_LIBRARY_PATH);
        ASSERT_NE(Library, nullptr) << vcl::GetLastLibraryError();
        Bind("VKDownLoadFileEx", Download);
        Bind("UnZipFilesOrDir", Unzip);
        Bind("CompareFileToDown", Compare);
        Bind("CompareFileToDownEx", CompareEx);
        Bind("NeedDownLoad", Need);
        Bind("UnZipFilesList", List);
        Bind("UnZipFilesXML", Xml);
        Bind("GetFileList", FileList);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, and then there may be no library to free.
        if (Library) vcl::FreeLibrary(Library);
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot hide the
        // test's own result.
        fs::remove_all(Root, ec);
    }
    template <typename Proc>
    void Bind(const char* name, Proc& target) {
        target = reinterpret_cast<Proc>(vcl::GetProcAddress(Library, name));
        // A fatal assertion leaves only Bind, and SetUp goes on with the next name; the failure is
        // still recorded, and googletest then skips the test body.
        ASSERT_NE(target, nullptr) << name;
    }
    // Writes the whole file anew, so values from an earlier call are gone: an empty argument
    // leaves no update folder configured. Tests call it again after the library is loaded and
    // expect the next download to follow the new values.
    void SetUpgrader(const std::string& values) {
        WriteAll(Root + "registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Qrnt\\Upkeeper]\nGoAhead=1\n" + values);
    }
    int Fetch(const std::string& remote, const std::string& local, const char* server = "",
              const char* timeOut = "60") {
        // No download can report -1 bytes, so a count the library did not set is told from a real
        // one.
        Received = -1;
        return Download(0, server, "Qrnt", timeOut, remote.c_str(), local.c_str(), &Received, ErrorText,
                        &ErrorCode, 0);
    }
    int Unpack(const std::string& zip, const std::string& folder) {
        return Unzip(zip.c_str(), folder.c_str(), ErrorText, &ErrorCode);
    }
    std::string PlaceZip(const std::string& name, const std::vector<TEntry>& entries) {
        WriteAll(Root + "local/" + name, MakeZip(entries));
        return Root + "local/" + name;
    }

    std::string Root;
    std::optional<test_support::ScopedEnv> Registry;
    vcl::HMODULE Library = nullptr;
    TVKDownLoadFileExProc Download = nullptr;
    TUnZipFilesOrDirProc Unzip = nullptr;
    TCompareFileToDownProc Compare = nullptr;
    TCompareFileToDownExProc CompareEx = nullptr;
    TNeedDownLoadProc Need = nullptr;
    TUnZipFilesListProc List = nullptr;
    TUnZipFilesXMLProc Xml = nullptr;
    TGetFileListProc FileList = nullptr;
    char ErrorText[VKDownLoadErrorTextSize] = {};
    int ErrorCode = -1;
    std::int64_t Received = 0;
};

TEST_F(VkDownLoadTest, ComparesTheServersStampWithTheLocalFile) {
    const fs::path file = Root + "local/X.so";
    WriteAll(file, "old");
    const std::time_t t = std::time(nullptr) - 3600;
    // An hour back, so that the stamps a minute to either side are both in the past as well.
    SetFileTime(file, t);
    struct Case {
        std::string Stamp;
        std::string File;
        int Newer;
    } cases[] = {
        {StampOf(t), file, 0},                  // equal
        {StampOf(t - 60), file, 0},             // older
        {StampOf(t + 60), file, 1},             // newer
        {StampOf(t + 60).substr(0, 8), file, 0}, // a date alone is midnight: older
        {StampOf(t - 60), Root + "local/missing.so", 1},
        {"", file, 0},
        {"2024-02-31 10:00:00", file, 0},
        {"yesterday", file, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compare(c.Stamp.c_str(), c.File.c_str()), c.Newer) << c.Stamp << " " << c.File;
        // Both forms must agree on the answer; the longer one can also say why it is 0.
        EXPECT_EQ(CompareEx(c.Stamp.c_str(), c.File.c_str(), ErrorText, &ErrorCode), c.Newer) << c.Stamp;
    }
    // Separators in the stamp are read as the shell writes them.
    const std::string dashed = StampOf(t + 60).substr(0, 4) + "/" + StampOf(t + 60).substr(4, 2) + "/" +
                               StampOf(t + 60).substr(6, 2) + " " + StampOf(t + 60).substr(8, 2) + ":" +
                               StampOf(t + 60).substr(10, 2) + ":" + StampOf(t + 60).substr(12, 2);
    // For example 20240601100100 becomes 2024/06/01 10:01:00 and must still count as a minute
    // newer than the file.
    EXPECT_EQ(Compare(dashed.c_str(), file.c_str()), 1) << dashed;
    // An unreadable stamp gives 0, just like a file that is up to date; only the error code and
    // text tell the two apart.
    EXPECT_EQ(CompareEx("yesterday", file.c_str(), ErrorText, &ErrorCode), 0);
    EXPECT_EQ(ErrorCode, vkdeArgument);
    EXPECT_STREQ(ErrorText, "[yesterday] is not a file stamp");
}

TEST_F(VkDownLoadTest, DownloadsFromTheUpdateFolder) {
    WriteAll(Root + "server/update/s_pkg/x.so.zip", "archive bytes");
    // Remote names are taken from the update folder even with a leading separator, and either
    // slash will do: the second download asks for the same file with forward slashes.
    ASSERT_EQ(Fetch("\\s_pkg\\x.so.zip", Root + "local/X.so.zip"), 1) << ErrorText;
    EXPECT_EQ(ReadAll(Root + "local/X.so.zip"), "archive bytes");
    EXPECT_EQ(Received, 13);
    EXPECT_EQ(ErrorCode, vkdeNone);
    EXPECT_STREQ(ErrorText, "");
    // A link planted under the local name is replaced, not written through.
    WriteAll(Root + "victim", "keep");
    // A link cannot be created under a name that is in use, so the first download has to go.
    fs::remove(Root + "local/X.so.zip");
    fs::create_symlink(Root + "victim", Root + "local/X.so.zip");
    ASSERT_EQ(Fetch("/s_pkg/x.so.zip", Root + "local/X.so.zip"), 1) << ErrorText;
    EXPECT_EQ(ReadAll(Root + "victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(Root + "local/X.so.zip"));
}

TEST_F(VkDownLoadTest, RefusesDownloadsItCannotOrMustNotServe) {
    WriteAll(Root + "server/secret.zip", "secret");
    WriteAll(Root + "server/update/real.zip", "real");
    // Two ways out of the update folder: link.zip is itself a link to a file outside, and up is a
    // linked folder on the way to one.
    fs::create_symlink(Root + "server/secret.zip", Root + "server/update/link.zip");
    fs::create_directories(Root + "server/update/dir");
    fs::create_symlink(Root + "server", Root + "server/update/up");
    struct Case {
        std::string Remote;
        const char* Server;
        const char* TimeOut;
        int Code;
        std::string Text;
    } cases[] = {
        {"\\s_pkg\\none.zip", "", "60", vkdeNotFound, "Cannot open the folder [" + Root + "server/update/s_pkg]"},
        {"\\none.zip", "", "60", vkdeNotFound, "Cannot open the file [" + Root + "server/update/none.zip]"},
        {"\\..\\secret.zip", "", "60", vkdeRefused, "[\\..\\secret.zip] names a place outside its folder"},
        {"link.zip", "", "60", vkdeRefused, "Cannot open the file [" + Root + "server/update/link.zip]"},
        {"up/secret.zip", "", "60", vkdeRefused, "Cannot open the folder [" + Root + "server/update/up]"},
        {"dir", "", "60", vkdeIO, "[" + Root + "server/update/dir] is not a plain file"},
        {"C:\\real.zip", "", "60", vkdeRefused, "[C:\\real.zip] names a drive"},
        {"real.zip", "ftp://elsewhere", "60", vkdeUnsupported, "Only the configured update folder"},
        {"real.zip", "", "soon", vkdeArgument, "[soon] is not a time-out in seconds"},
        {"", "", "60", vkdeArgument, "No remote file given"},
    };
    // real.zip exists, so the cases that ask for it by its plain name can fail only by their
    // server or time-out argument.
    for (const Case& c : cases) {
        EXPECT_EQ(Fetch(c.Remote, Root + "local/got.zip", c.Server, c.TimeOut), 0) << c.Remote;
        EXPECT_EQ(ErrorCode, c.Code) << c.Remote;
        // Text is the beginning of the message; what follows it is left open.
        EXPECT_EQ(std::string(ErrorText).rfind(c.Text, 0), 0u) << c.Remote << ": " << ErrorText;
        EXPECT_FALSE(fs::exists(Root + "local/got.zip")) << c.Remote;
    }
    // With no folder named the call fails as not configured; a relative folder, tried next, is
    // refused with a text of its own.
    SetUpgrader("");
    EXPECT_EQ(Fetch("real.zip", Root + "local/got.zip"), 0);
    EXPECT_EQ(ErrorCode, vkdeNotConfigured);
    SetUpgrader("UpdateFolder=server/update/\n");
    EXPECT_EQ(Fetch("real.zip", Root + "local/got.zip"), 0);
    EXPECT_STREQ(ErrorText, "The update folder [server/update/] is not absolute");
}

TEST_F(VkDownLoadTest, UnpacksStoredAndDeflatedEntriesBelowTheFolder) {
    // A stored deflate block holds at most 65535 bytes, so 70000 bytes do not fit into one and the
    // reader has to go on to the next.
    const std::string big(70000, 'x'); // two deflate blocks
    // The third value is the zip method (0 stored, 8 deflated), the fourth the Unix mode. sub/deep
    // has no entry of its own, so the unpacker has to make that folder; the backslash in the last
    // name must act as a separator.
    const std::string zip = PlaceZip("a.zip", {{"X.so", "library", 0, 0100755},
                                               {"sub/", "", 0, 040755},
                                               {"sub/deep/b.txt", big, 8},
                                               {"win\\c.txt", "backslash", 8}});
    fs::create_directories(Root + "out");
    // The target is given with a closing slash here and without one further down; both must work.
    ASSERT_EQ(Unpack(zip, Root + "out/"), 1) << ErrorText;
    EXPECT_EQ(ReadAll(Root + "out/X.so"), "library");
    EXPECT_EQ(ReadAll(Root + "out/sub/deep/b.txt"), big);
    EXPECT_EQ(ReadAll(Root + "out/win/c.txt"), "backslash");
    // The owner's execute bit comes from the mode 0100755 in the archive. The file checked next
    // was packed without a mode and must not end up writable for everyone.
    EXPECT_EQ(fs::status(Root + "out/X.so").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(fs::status(Root + "out/win/c.txt").permissions() & fs::perms::others_write, fs::perms::none);

    // Really compressed data, as a zip tool writes it.
    ASSERT_EQ(Unpack(KQXR_TEST_DATA "/compressed.zip", Root + "out"), 1) << ErrorText;
    // 200 times 45 characters, 9000 bytes in all.
    std::string expected;
    for (int i = 0; i < 200; ++i) expected += "The quick brown fox jumps over the lazy dog. ";
    EXPECT_EQ(ReadAll(Root + "out/docs/readme.txt"), expected);

    // A folder of archives: each of them.
    fs::create_directories(Root + "many");
    WriteAll(Root + "many/1.zip", MakeZip({{"one.txt", "1"}}));
    WriteAll(Root + "many/2.zip", MakeZip({{"two.txt", "2", 8}}));
    ASSERT_EQ(Unpack(Root + "many", Root + "out"), 1) << ErrorText;
    EXPECT_EQ(ReadAll(Root + "out/one.txt"), "1");
    EXPECT_EQ(ReadAll(Root + "out/two.txt"), "2");
}

TEST_F(VkDownLoadTest, ReadsEntryNamesInTheSystemCodePageUnlessFlaggedUtf8) {
    // Has to be in place before the archives are unpacked, as it sets the code page for names that
    // are not UTF-8. It holds to the end of the test.
    test_support::ScopedEnv acp("VKR_ACP", std::string("936"));
    // These bytes are no valid UTF-8, which the damaged case below relies on when it flags the
    // same name as UTF-8.
    const std::string gbk = vcl::ToCodePageBytes("报表/说明.txt", 936);
    fs::create_directories(Root + "out");
    ASSERT_EQ(Unpack(PlaceZip("gbk.zip", {{gbk, "gbk"}, {"数据.txt", "utf8"}}), Root + "out"), 1) << ErrorText;
    EXPECT_EQ(ReadAll(Root + "out/报表/说明.txt"), "gbk");
    EXPECT_EQ(ReadAll(Root + "out/数据.txt"), "utf8");
    // Flagged as UTF-8 but not: damaged.
    EXPECT_EQ(Unpack(PlaceZip("bad.zip", {{gbk, "gbk", 0, 0, 0x0800}}), Root + "out"), 0);
    EXPECT_EQ(ErrorCode, vkdeCorrupt);
    EXPECT_STREQ(ErrorText, ("Archive [" + Root + "local/bad.zip] is damaged: an entry's name cannot be read as UTF-8").c_str());
}

TEST_F(VkDownLoadTest, ReplacesALinkInTheTargetWithoutFollowingIt) {
    fs::create_directories(Root + "out");
    WriteAll(Root + "victim", "keep");
    fs::create_symlink(Root + "victim", Root + "out/X.so");
    ASSERT_EQ(Unpack(PlaceZip("a.zip", {{"X.so", "new"}}), Root + "out"), 1) << ErrorText;
    // Reading out/X.so would follow a link and show the new text either way; the untouched victim
    // proves that the link was replaced.
    EXPECT_EQ(ReadAll(Root + "victim"), "keep");
    EXPECT_EQ(ReadAll(Root + "out/X.so"), "new");
    // A linked folder inside the target is not entered.
    fs::create_symlink(Root, Root + "out/up");
    // up leads back to Root, so following it would overwrite the victim there.
    EXPECT_EQ(Unpack(PlaceZip("b.zip", {{"up/victim", "overwritten"}}), Root + "out"), 0);
    EXPECT_EQ(ErrorCode, vkdeRefused);
    EXPECT_EQ(ReadAll(Root + "victim"), "keep");
}

TEST_F(VkDownLoadTest, RefusesDamagedOrEscapingArchivesAndWritesNothing) {
    const std::string label = Root + "local/bad.zip";
    std::string truncated = MakeZip({{"ok.txt", "fine"}, {"X.so", "library"}});
    // The fixed part of a local header is 30 bytes, so this takes the first four letters of the
    // first entry's name. Everything after it moves up by four bytes and no longer lies where the
    // archive's directory says.
    truncated.erase(30, 4);
    // Most archives begin with a sound ok.txt. It must not be unpacked either, so the library has
    // to check the whole archive before it writes the first file.
    struct Case {
        std::string Name;
        std::string Archive;
        int Code;
        std::string Text;
    } cases[] = {
        {"parent", MakeZip({{"ok.txt", "fine"}, {"../evil.so", "x"}}), vkdeRefused,
         "Entry [../evil.so] of archive [" + label + "] is refused: [../evil.so] names a place outside its folder"},
        {"deep parent", MakeZip({{"ok.txt", "fine"}, {"a/../../evil.so", "x"}}), vkdeRefused,
         "Entry [a/../../evil.so] of archive [" + label + "] is refused"},
        {"backslash parent", MakeZip({{"ok.txt", "fine"}, {"..\\evil.so", "x"}}), vkdeRefused,
         "Entry [..\\evil.so] of archive [" + label + "] is refused"},
        {"absolute", MakeZip({{"ok.txt", "fine"}, {"/tmp/evil.so", "x"}}), vkdeRefused,
         "Entry [/tmp/evil.so] of archive [" + label + "] is refused: it has an absolute name"},
        {"drive", MakeZip({{"ok.txt", "fine"}, {"C:/evil.so", "x"}}), vkdeRefused,
         "Entry [C:/evil.so] of archive [" + label + "] is refused: it has an absolute name"},
        {"link", MakeZip({{"ok.txt", "fine"}, {"lnk", "/etc/passwd", 0, 0120777}}), vkdeRefused,
         "Entry [lnk] of archive [" + label + "] is refused: it is a link"},
        {"device", MakeZip({{"ok.txt", "fine"}, {"dev", "", 0, 0020644}}), vkdeRefused,
         "Entry [dev] of archive [" + label + "] is refused: it is not a file"},
        {"encrypted", MakeZip({{"ok.txt", "fine"}, {"X.so", "x", 0, 0, 1}}), vkdeUnsupported,
         "Entry [X.so] of archive [" + label + "] is encrypted"},
        {"checksum", MakeZip({{"ok.txt", "fine"}, {"X.so", "library", 8, 0, 0, true}}), vkdeCorrupt,
         "Entry [X.so] of archive [" + label + "] is damaged: its checksum does not match"},
        {"not a zip", "plain text, not an archive at all", vkdeCorrupt,
         "Archive [" + label + "] is not a zip archive"},
        {"empty", "", vkdeCorrupt, "Archive [" + label + "] is not a zip archive"},
        {"cut", truncated, vkdeCorrupt, "Archive [" + label + "] is damaged"},
        // Found by the fuzz target: these made a folder and then failed.
        {"a folder and a file of one name", MakeZip({{"a/", ""}, {"a", "x"}}), vkdeCorrupt,
         "Archive [" + label + "] is damaged: [a] is both a file and a folder"},
        {"a file below a file", MakeZip({{"b", "x"}, {"b/c", "y"}}), vkdeCorrupt,
         "Archive [" + label + "] is damaged: [b] is both a file and a folder"},
        {"a file twice", MakeZip({{"d", "x"}, {"d", "y"}}), vkdeCorrupt,
         "Archive [" + label + "] is damaged: [d] is in it twice"},
    };
    for (const Case& c : cases) {
        WriteAll(label, c.Archive);
        // Each case starts with an empty target, so whatever is found there afterwards was left by
        // that case.
        fs::remove_all(Root + "out");
        fs::create_directories(Root + "out");
        EXPECT_EQ(Unpack(label, Root + "out"), 0) << c.Name;
        EXPECT_EQ(ErrorCode, c.Code) << c.Name;
        // The library cuts its messages to the buffer, and label holds a temporary path of unknown
        // length, so the expected text is cut to the same size before the comparison.
        EXPECT_EQ(std::string(ErrorText).rfind(c.Text.substr(0, VKDownLoadErrorTextSize - 1), 0), 0u)
            << c.Name << ": " << ErrorText;
        EXPECT_TRUE(fs::is_empty(Root + "out")) << c.Name;
        // From out, both ../evil.so and a/../../evil.so would land here.
        EXPECT_FALSE(fs::exists(Root + "evil.so")) << c.Name;
        EXPECT_FALSE(fs::exists(Root + "local/evil.so")) << c.Name;
    }
    EXPECT_EQ(Unpack(Root + "local/none.zip", Root + "out"), 0);
    EXPECT_EQ(ErrorCode, vkdeNotFound);
    // A missing target folder is an error and is not created, which is why the tests make out
    // before they unpack.
    EXPECT_EQ(Unpack(PlaceZip("a.zip", {{"a", "b"}}), Root + "no-such-folder"), 0);
    EXPECT_EQ(ErrorCode, vkdeIO);
}

TEST_F(VkDownLoadTest, ErrorTextsAreCutToTheBufferAtAWholeCharacter) {
    const std::string name = std::string(300, 'a') + ".zip";
    // Eight bytes more than the library is told of, filled with a mark, so that a write past the
    // nominal size shows.
    char text[VKDownLoadErrorTextSize + 8];
    std::memset(text, '#', sizeof text);
    // The null pointer stands in the place of the byte count: a caller that does not want the
    // count may leave it out.
    EXPECT_EQ(Download(0, "", "Qrnt", "60", ("\\..\\" + name).c_str(), (Root + "local/x").c_str(),
                       nullptr, text, &ErrorCode, 0), 0);
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(VKDownLoadErrorTextSize - 1));
    // The first byte behind the nominal buffer still has its mark, so the terminator went into the
    // last place inside.
    EXPECT_EQ(text[VKDownLoadErrorTextSize], '#');
    // Cut inside a three-byte character: the whole character goes.
    const std::string han = "\xe4\xb8\xad";
    std::string remote = "\\..\\";
    for (int i = 0; i < 100; ++i) remote += han;
    EXPECT_EQ(Fetch(remote, Root + "local/x"), 0);
    EXPECT_EQ(std::strlen(ErrorText) % 3, std::string("[\\..\\").size() % 3);
}

TEST_F(VkDownLoadTest, ListsArchivesAndServerFolders) {
    // The angle brackets may stand as they are in the plain list but have to be escaped in the
    // XML. The sizes there are those of the unpacked data, 7 and 2.
    const std::string zip = PlaceZip("a.zip", {{"X.so", "library"}, {"sub/<b>.txt", "bb", 8}});
    char buffer[256];
    ASSERT_EQ(List(zip.c_str(), buffer, sizeof buffer, ErrorText, &ErrorCode), 1) << ErrorText;
    EXPECT_STREQ(buffer, "X.so\nsub/<b>.txt\n");
    ASSERT_EQ(Xml(zip.c_str(), buffer, sizeof buffer, ErrorText, &ErrorCode), 1) << ErrorText;
    EXPECT_STREQ(buffer, "<Files><File Name=\"X.so\" Size=\"7\"/><File Name=\"sub/&lt;b&gt;.txt\" Size=\"2\"/></Files>");
    // The list needs 17 characters and a terminator. Five bytes would not even hold the first name
    // with its line end and terminator.
    EXPECT_EQ(List(zip.c_str(), buffer, 5, ErrorText, &ErrorCode), 0);
    EXPECT_EQ(ErrorCode, vkdeBufferTooSmall);

    // Written in the order b, a, while the list is expected as a, b and without the subfolder.
    WriteAll(Root + "server/update/s_pkg/b.zip", "b");
    WriteAll(Root + "server/update/s_pkg/a.zip", "a");
    fs::create_directories(Root + "server/update/s_pkg/folder");
    ASSERT_EQ(FileList("\\s_pkg\\", buffer, sizeof buffer, ErrorText, &ErrorCode), 1) << ErrorText;
    EXPECT_STREQ(buffer, "a.zip\nb.zip\n");
    EXPECT_EQ(FileList("\\..\\", buffer, sizeof buffer, ErrorText, &ErrorCode), 0);
    EXPECT_EQ(ErrorCode, vkdeRefused);

    const std::time_t t = std::time(nullptr) - 3600;
    SetFileTime(Root + "server/update/s_pkg/a.zip", t);
    WriteAll(Root + "local/a.zip", "old");
    // Ten seconds older than the server's file means a download is needed; with equal times, set
    // next, it is not.
    SetFileTime(Root + "local/a.zip", t - 10);
    EXPECT_EQ(Need("\\s_pkg\\a.zip", (Root + "local/a.zip").c_str(), ErrorText, &ErrorCode), 1);
    SetFileTime(Root + "local/a.zip", t);
    EXPECT_EQ(Need("\\s_pkg\\a.zip", (Root + "local/a.zip").c_str(), ErrorText, &ErrorCode), 0);
    EXPECT_EQ(Need("\\s_pkg\\a.zip", (Root + "local/none.zip").c_str(), ErrorText, &ErrorCode), 1);
    // A file the server does not have also gives 0, so a caller has to look at the error code
    // before taking 0 for up to date.
    EXPECT_EQ(Need("\\s_pkg\\c.zip", (Root + "local/a.zip").c_str(), ErrorText, &ErrorCode), 0);
    EXPECT_EQ(ErrorCode, vkdeNotFound);
}

} // namespace
