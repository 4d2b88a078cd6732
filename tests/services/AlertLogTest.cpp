// The general and the generator alert logs: file names, roots and their
// fallbacks, line formats, and failures that give False.
#include "services/AlertLog.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "services/GeneratorLog.h"
#include "services/LogFile.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace services_test {
namespace {

using namespace kqxr;

TEST(AlertLogNames, FileNamesByPeriodAndName) {
    const vcl::TDateTime march5 = vcl::EncodeDate(2024, 3, 5);
    struct Case {
        const char* name;
        const char* period;
        const char* expected;
    };
    // A period other than M or Y gives the daily name. A name with an extension of its own gets no
    // .log added: report.txt with Y becomes Alert_report.txt_2024.
    const Case cases[] = {
        {"libstrs", "D", "Alert_libstrs_20240305.log"},
        {"libstrs", "M", "Alert_libstrs_202403.log"},
        {"libstrs", "Y", "Alert_libstrs_2024.log"},
        {"libstrs", "Q", "Alert_libstrs_20240305.log"},
        {"libstrs", "", "Alert_libstrs_20240305.log"},
        {"libstrs", "m", "Alert_libstrs_20240305.log"}, // the period is exact
        {"report.txt", "D", "Alert_report.txt_20240305"},
        {"report.txt", "Y", "Alert_report.txt_2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.period);
        EXPECT_EQ(AlertLogFileName(c.name, c.period, march5), c.expected);
    }
    EXPECT_EQ(GeneratorLogFileName(march5), "Alert_QOLANGenerator_20240305.log");
}

struct AlertLog : ::testing::Test {
    TInstallation inst;
    // Gives the daily name for the current date, so it finds files written on the same day with
    // period D.
    std::string Today(const std::string& name) const {
        return AlertLogFileName(name, "D", vcl::Date());
    }
    void Registry(std::map<std::string, std::string> values) const { inst.SetRegistry(values); }
};

TEST_F(AlertLog, LinesAreAppendedWithTheirTimestamp) {
    inst.SetStandardRegistry();
    ASSERT_TRUE(WriteAlertLog("libstrs", "first", "D"));
    ASSERT_TRUE(WriteAlertLog("libstrs", "second 中文", "D"));
    const std::string text = ReadWholeFile(inst.Client() + "Log/" + Today("libstrs"));
    // regex_match has to cover the whole text, so this also proves that the second call appended
    // to the first line and that nothing else was written. Each line ends with CR LF.
    const std::regex lines(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d:\d{3}\] first\r\n)"
                           R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d:\d{3}\] second 中文\r\n)");
    EXPECT_TRUE(std::regex_match(text, lines)) << text;

    ASSERT_TRUE(WriteGeneratorAlert("generated"));
    const std::string gen = ReadWholeFile(inst.Client() + "Log/" + GeneratorLogFileName(vcl::Date()));
    // The generator's timestamp stops at the seconds, while the general log adds milliseconds.
    EXPECT_TRUE(std::regex_match(gen, std::regex(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] generated\r\n)")))
        << gen;
}

TEST_F(AlertLog, AnIgnoredFailureIsLoggedWithWhereAndWhat) {
    inst.SetStandardRegistry();
    try {
        throw std::runtime_error("the list is gone");
    } catch (const std::exception&) {
        // The call is given no exception, so it has to stand inside the catch block, where the
        // exception being handled can still be reached for its text.
        LogIgnoredFailure("BaseOpt", "BuildCycleInfo");
    }
    EXPECT_EQ(ReadWholeFile(inst.Client() + "Log/" + Today("BaseOpt")),
              "[2024/03/05 08:30:15:000] BuildCycleInfo: the list is gone\r\n");
}

TEST_F(AlertLog, TimestampsFollowTheFormatSettings) {
    inst.SetStandardRegistry();
    vcl::TFormatSettings& settings = vcl::FormatSettings();
    // The settings are shared by the whole process. They are put back before the first assertion,
    // because a failing ASSERT leaves the test at once and would carry the changed separators into
    // later tests.
    const vcl::TFormatSettings saved = settings;
    settings.SetDateSeparator('-');
    settings.SetTimeSeparator('.');
    bool written = WriteAlertLog("sep", "x", "D");
    settings = saved;
    ASSERT_TRUE(written);
    const std::string text = ReadWholeFile(inst.Client() + "Log/" + Today("sep"));
    // The milliseconds are set off by the time separator too, so a dot stands there in place of
    // the usual colon.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.\d{3}\] x\r\n)")))
        << text;
}

TEST_F(AlertLog, RootsAndTheirFallbacks) {
    // No client path: below the server installation, for both writers.
    Registry({{"ServerPath", inst.Server()}});
    EXPECT_EQ(GetRelvanePath(), inst.Server());
    EXPECT_EQ(GetLogRootPath(), inst.Server());
    ASSERT_TRUE(WriteAlertLog("fallback", "x", "D"));
    EXPECT_TRUE(std::filesystem::exists(inst.Server() + "Log/" + Today("fallback")));

    // Neither: the general log below the program, the generator log below
    // the temporary folder.
    Registry({{"ProfileType", "0"}});
    // The two roots part here: GetRelvanePath gives an empty text, while GetLogRootPath goes on to
    // the temporary folder.
    EXPECT_EQ(GetRelvanePath(), "");
    EXPECT_EQ(GetLogRootPath(), inst.Temp());
    ASSERT_TRUE(WriteGeneratorAlert("x"));
    EXPECT_TRUE(std::filesystem::exists(inst.Temp() + "Log/" + GeneratorLogFileName(vcl::Date())));

    // This log lands beside the running program, outside the test installation. The process ID
    // keeps parallel runs apart, and the file is removed by hand below.
    const std::string name = "kqxr_services_test_" + std::to_string(::getpid());
    const std::string hostFile = HostProgramFolder() + "Log/" + Today(name);
    // With an empty folder the path would be relative to the current directory, so the test stops
    // before it writes.
    ASSERT_FALSE(HostProgramFolder().empty());
    ASSERT_TRUE(WriteAlertLog(name, "x", "D"));
    EXPECT_TRUE(std::filesystem::exists(hostFile));
    std::filesystem::remove(hostFile);

    // No key at all is no failure either.
    inst.SetRegistry(std::nullopt);
    EXPECT_EQ(GetLogRootPath(), inst.Temp());
    // A temporary folder name too long to be taken: the last resort.
    ScopedEnv longTemp("TMPDIR", "/" + std::string(300, 'd') + "/");
    EXPECT_EQ(GetLogRootPath(), "/tmp/");
}

TEST_F(AlertLog, UnwritablePlacesGiveFalse) {
    inst.SetStandardRegistry();
    // "Log" is a file, so the folder cannot be made.
    inst.Write("client/Log", "not a folder");
    EXPECT_FALSE(WriteAlertLog("libstrs", "x", "D"));
    EXPECT_FALSE(WriteGeneratorAlert("x"));
    // The blocking file is removed so that the next case can make the folder and fails for its own
    // reason.
    std::filesystem::remove(inst.Client() + "Log");

    // The log file's name is taken by a folder.
    std::filesystem::create_directories(inst.Client() + "Log/" + Today("busy"));
    EXPECT_FALSE(WriteAlertLog("busy", "x", "D"));

    // A root below a file.
    inst.Write("plain.txt", "x");
    Registry({{"ClientPath", inst.Root() + "plain.txt/sub"}});
    EXPECT_FALSE(WriteAlertLog("libstrs", "x", "D"));
}

TEST_F(AlertLog, ALogNameNeverChoosesAFolder) {
    inst.SetStandardRegistry();
    // The folder itself is writable under the standard registry, so the False comes from the name:
    // a slash, a backslash or a line break in it is refused.
    for (const char* name : {"../escape", "a/b", "a\\b", "line\nbreak"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteAlertLog(name, "x", "D"));
    }
    // Counts the regular files anywhere below the root, apart from the registry file, so a log
    // that landed outside Log would be noticed too.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(inst.Root()))
        files += entry.is_regular_file() && entry.path().filename() != "registry.ini";
    EXPECT_EQ(files, 0);
}

TEST_F(AlertLog, APlantedLinkIsNotFollowed) {
    inst.SetStandardRegistry();
    const std::string target = inst.Write("victim.txt", "untouched");
    std::filesystem::create_directories(inst.Client() + "Log");
    // The link bears the exact name the writer will use today, and its target is an ordinary
    // existing file. Opening the log through the link would add a line to that file, so both the
    // False and the unchanged text are checked.
    std::filesystem::create_symlink(target, inst.Client() + "Log/" + Today("linked"));
    EXPECT_FALSE(WriteAlertLog("linked", "x", "D"));
    EXPECT_EQ(ReadWholeFile(target), "untouched");
}

} // namespace
} // namespace services_test
