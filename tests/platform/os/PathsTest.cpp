/*
 * Checks the path helpers, which work on text alone, and the file functions, which need a real
 * folder. The text tests use tables of input and expected output that mix Windows and Unix forms,
 * since both kinds of separator and drive letters must be understood. Expanding a relative name
 * also depends on the current directory, which is read once at the start of that test. The file
 * test runs as one sequence in a temporary folder, where later steps rely on what earlier ones
 * created or deleted.
 */
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace vcl;

namespace {

// One table drives all helpers through a common signature; Function serves only to name the helper
// in a failure message.
TEST(Paths, TextHelpers) {
    using Fn = std::function<std::string(const std::string&)>;
    struct Case {
        const char* Function;
        Fn Apply;
        std::string Input;
        std::string Expected;
    };
    // The std::function type lets plain functions and the lambdas below share one column.
    const Fn include = IncludeTrailingPathDelimiter, exclude = ExcludeTrailingPathDelimiter,
             path = ExtractFilePath, name = ExtractFileName, ext = ExtractFileExt,
             normalize = NormalizeSeparators;
    // ChangeFileExt takes a second argument, so it is bound here. With an empty extension it
    // removes the last one only: x.tar.gz becomes x.tar.
    const Fn toLog = [](const std::string& s) { return ChangeFileExt(s, ".log"); };
    const Fn dropExt = [](const std::string& s) { return ChangeFileExt(s, ""); };
    // A dot counts as an extension only after the last separator, so /opt/a.b/file has none. The
    // colon of a drive also ends the folder part: C:x.txt splits into C: and x.txt. Excluding the
    // delimiter leaves "/" alone, since an empty text would no longer mean the root.
    const Case cases[] = {
        {"Include", include, "/opt/erp", "/opt/erp/"},
        {"Include", include, "/opt/erp/", "/opt/erp/"},
        {"Include", include, "C:\\Erp\\", "C:\\Erp\\"},
        {"Include", include, "", ""},
        {"Exclude", exclude, "/opt/erp/", "/opt/erp"},
        {"Exclude", exclude, "C:\\Erp\\", "C:\\Erp"},
        {"Exclude", exclude, "/opt/erp", "/opt/erp"},
        {"Exclude", exclude, "/", "/"},
        {"Path", path, "/opt/erp/RelvaneC.ini", "/opt/erp/"},
        {"Path", path, "C:\\Erp\\Sub/x.so", "C:\\Erp\\Sub/"},
        {"Path", path, "C:x.txt", "C:"},
        {"Path", path, "x.txt", ""},
        {"Path", path, "/opt/erp/", "/opt/erp/"},
        {"Name", name, "/opt/erp/RelvaneC.ini", "RelvaneC.ini"},
        {"Name", name, "C:\\Erp\\KQXR52S.so", "KQXR52S.so"},
        {"Name", name, "C:x.txt", "x.txt"},
        {"Name", name, "/opt/erp/", ""},
        {"Ext", ext, "/opt/a.b/file.tar.gz", ".gz"},
        {"Ext", ext, "/opt/a.b/file", ""},
        {"Ext", ext, "C:\\a.b\\file", ""},
        {"Ext", ext, "file.", "."},
        {"Ext", ext, ".profile", ".profile"},
        {"ChangeExt", toLog, "/opt/a.b/Alert", "/opt/a.b/Alert.log"},
        {"ChangeExt", toLog, "Alert.txt", "Alert.log"},
        {"ChangeExt", dropExt, "dir/x.tar.gz", "dir/x.tar"},
        {"Normalize", normalize, "C:\\Erp\\Sub/x", "C:/Erp/Sub/x"},
        {"Normalize", normalize, "\\\\server\\share", "//server/share"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Apply(c.Input), c.Expected) << c.Function << "(\"" << c.Input << "\")";
}

// The two answers are independent. A doubled backslash marks a network path even in the middle of
// C:\a\\b, which is absolute because of its drive, while \\server\share is network but not
// absolute. A doubled slash counts at the start but not inside /opt//erp, and a drive must be a
// letter, so 1:x is neither.
TEST(Paths, Classification) {
    struct Case {
        std::string Name;
        bool Network;
        bool Absolute;
    };
    const Case cases[] = {
        {"/opt/erp", false, true},
        {"C:\\Erp", false, true},
        {"d:/pkg", false, true},
        {"\\Sub", false, false},        // relative to its base
        {"Sub\\", false, false},
        {"\\\\server\\share", true, false},
        {"C:\\a\\\\b", true, true},
        {"//server/share", true, true},
        {"/opt//erp", false, true},
        {"1:x", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNetworkPath(c.Name), c.Network) << c.Name;
        EXPECT_EQ(IsAbsolutePath(c.Name), c.Absolute) << c.Name;
    }
}

// Dots are resolved in the text and backslashes become slashes, and a trailing separator is kept.
// Going up stops at the root, so /../.. gives /. The double slash of //server survives.
TEST(Paths, ExpandFileName) {
    const std::string cwd = GetCurrentDir();
    ASSERT_FALSE(cwd.empty());
    // The expected value cwd + "a/c" relies on this trailing slash.
    EXPECT_EQ(cwd.back(), '/');
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/./erp/../pkg", "/opt/pkg"},
        {"/opt/erp/sub/", "/opt/erp/sub/"},
        {"/opt\\erp\\..\\x.so", "/opt/x.so"},
        {"/../..", "/"},
        {"//server/share/../x", "//server/x"},
        {"C:\\Erp\\..\\Pkg", "C:/Pkg"},
        {"a/./b/../c", cwd + "a/c"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ExpandFileName(input), expected) << input;
}

TEST(Files, QuestionsAndChanges) {
    ostest::TempFolder folder;
    const std::string file = folder.Write("a.txt", "abc");
    EXPECT_TRUE(FileExists(file));
    // A folder is not a file for FileExists, just as a file is not a folder for DirectoryExists.
    EXPECT_FALSE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder.Path() + "none"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirectoryExists(folder.Path()));
    EXPECT_FALSE(DirectoryExists(file));

    const std::string deep = folder.Path() + "x/y/z/";
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep)); // already there
    // Fails because a plain file stands where a parent folder would be needed.
    EXPECT_FALSE(ForceDirectories(file + "/sub"));
    EXPECT_FALSE(ForceDirectories(""));

    // Refuses a folder, even an empty one, and the next check shows that it is still there.
    EXPECT_FALSE(DeleteFile(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(DeleteFile(file));

    // Starts with old content to prove that a read replaces it, and that a failed read clears it.
    std::string text = "stale";
    // The length 5 is given because the text holds a zero byte, at which a plain C string would
    // end. All five bytes must come back, with CR LF unchanged.
    EXPECT_TRUE(ReadFileText(folder.Write("b.bin", std::string("a\0b\r\n", 5)), text));
    EXPECT_EQ(text, std::string("a\0b\r\n", 5));
    text = "stale";
    EXPECT_FALSE(ReadFileText(folder.Path(), text));
    EXPECT_EQ(text, "");
    // A FIFO is not a file to read: refused without waiting for a writer.
    const std::string fifo = folder.Path() + "fifo";
    // Opening a FIFO for reading normally blocks until a writer appears, so without the refusal
    // this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileText(fifo, text));
}

} // namespace
