// kqxr-shell's command line: --summary and the rules it comes with.
#include "standins/shell/app/ShellOptions.h"
#include "standins/shell/app/ScriptError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kqxr::shell {
namespace {

// Builds an argument list as main would get it, with the program name first.
TShellOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kqxr-shell");
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // parse is done.
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseShellOptions(static_cast<int>(argv.size()), argv.data());
}

// Gives the message of the refusal, or "" when the options are accepted. A case that is wrongly
// accepted therefore fails, since no expected text is found in an empty string.
std::string Refusal(std::vector<std::string> args) {
    try {
        Parse(std::move(args));
    } catch (const EScriptError& e) {
        return e.Message();
    }
    return "";
}

TEST(ShellOptionsTest, SummaryGoesWithATranscriptFile) {
    const TShellOptions options =
        Parse({"--install", "/tmp/i", "--script", "s.json", "--transcript", "t.jsonl", "--summary", "--headless"});
    EXPECT_TRUE(options.Summary);
    EXPECT_TRUE(options.Headless);
    // The same options without the flag, so that Summary is shown to be off unless asked for.
    EXPECT_FALSE(Parse({"--install", "/tmp/i", "--script", "s.json"}).Summary);

    // Each case expects a piece of the message. The second has neither script nor transcript and
    // is still refused for the missing transcript. --create-db and --copy-company stand alone, so
    // any option beside them is refused. --copy-company takes exactly two values, and one is too
    // few.
    const struct {
        std::vector<std::string> Args;
        const char* Refusal;
    } cases[] = {
        {{"--install", "/tmp/i", "--script", "s.json", "--summary"}, "--summary needs --transcript"},
        {{"--install", "/tmp/i", "--summary"}, "--summary needs --transcript"},
        {{"--install", "/tmp/i", "--script", "s", "--transcript", "t", "--summary", "--summary"},
         "--summary given twice"},
        {{"--create-db", "x.sqlite", "--summary"}, "--create-db takes no other option"},
        {{"--copy-company", "a.sqlite"}, "--copy-company needs FROM and TO"},
        {{"--copy-company", "a.sqlite", "postgresql:dbname=b", "--install", "/tmp/i"},
         "--copy-company takes no other option"},
        {{"--copy-company", "a", "b", "--copy-company", "c", "d"}, "--copy-company given twice"},
    };
    for (const auto& c : cases) {
        const std::string refusal = Refusal(c.Args);
        EXPECT_NE(refusal.find(c.Refusal), std::string::npos) << refusal;
    }
}

TEST(ShellOptionsTest, CopyCompanyTakesTwoPlaces) {
    const TShellOptions options = Parse({"--copy-company", "a.sqlite", "postgresql:dbname=b"});
    // The first place is copied from and the second is copied to, so swapping them would turn the
    // copy round. Both reach the options as typed, whether file name or connection text.
    EXPECT_EQ(options.CopyFrom, "a.sqlite");
    EXPECT_EQ(options.CopyTo, "postgresql:dbname=b");
}

} // namespace
} // namespace kqxr::shell
