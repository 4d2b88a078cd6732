// The script reader and the summary's transcript reader on outside text
// that would overflow the stack or the Double.
#include "standins/shell/app/RunSummary.h"
#include "standins/shell/app/ScriptError.h"
#include "standins/shell/app/ScriptRunner.h"

#include "standins/shell/CompanySampleData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kqxr::shell {
namespace {

TEST(ScriptReader, RefusesDeepNestingAndNumberOverflowAsScriptErrors) {
    // A reader that calls itself for each bracket would use up the stack on this text, so the
    // depth has to be limited while reading. The brackets are balanced, so depth is the only thing
    // wrong with them.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Part is a piece of the expected message. Nesting and number range are tried under both
    // "params" and "steps", as the limits hold for the whole text. A Double ends near 1.8e308, so
    // 1e999 and -1e400 are both past it.
    const struct {
        std::string Text;
        const char* Part;
    } cases[] = {
        {R"({"steps":)" + deep + "}", "nested deeper than 200 levels"},
        {R"({"params":)" + deep + R"(,"steps":[]})", "nested deeper than"},
        {R"({"params":[1e999],"steps":[]})", "a number past the Double range"},
        {R"({"steps":[{"text":"Edit1","value":-1e400}]})", "a number past the Double range"},
        {R"({"steps":[)", "malformed"},
    };
    for (const auto& c : cases) {
        // The nested texts are over 200000 characters long, so only the start of each is put into
        // a failure message.
        SCOPED_TRACE(c.Text.substr(0, 40));
        try {
            ParseScript(c.Text);
            // Reached only when ParseScript returns. An exception of another type passes the
            // handler below and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_NE(e.Message().find(c.Part), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(ParseScript(R"({"steps":[{"create":true}]})").Steps.size(), 1u);
}

// A line that overflows, nests too deep, is no object or lacks members.
TEST(ScriptReader, SummaryTakesAnOverflowingTranscriptLineAsUnreadable) {
    // The process id keeps the folders of test runs going on at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kqxr-summary-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string db = (folder / "company.sqlite").string();
    kqxr::CreateCompanyDatabase(db);
    const std::string transcript = (folder / "t.jsonl").string();
    // Five unreadable lines, then a good one. The stream is a temporary, so the file is written
    // out and closed at the end of this statement, before the summary reads it.
    std::ofstream(transcript) << R"({"event":"dialog","kind":"info","caption":"c","text":1e999})" "\n"
                              << std::string(5000, '[') << "\n"
                              << "[1]\n{\"no\":\"event\"}\n{\"event\":\"dialog\"}\n"
                              << R"({"event":"dialog","kind":"info","caption":"Two","text":"t"})" "\n";
    const TRunSummary summary(db);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_NO_THROW(summary.Write(out, transcript));
    std::rewind(out);
    std::string text(1 << 16, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    // "Two" stands only in the last line, so finding it shows that the bad lines before it did not
    // end the reading.
    EXPECT_NE(text.find("Two"), std::string::npos) << text;
    EXPECT_NE(text.find("1e999"), std::string::npos) << "the overflowing line is listed as unreadable:\n"
                                                     << text;
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kqxr::shell
