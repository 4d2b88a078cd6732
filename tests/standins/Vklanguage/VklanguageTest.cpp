// The language library through its C exports, as the translator calls it:
// texts go in and come out as code-page bytes.
#include "localization/TranslatorApi.h"
#include "platform/os/DynLib.h"
#include "platform/rtl/CodePage.h"
#include "standins/Vklanguage/lib/ScriptConverter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Loads the language library once for the suite, looks up its two conversion functions by export
// name and calls them through the static pointers that the tests share. The pointers are valid
// only between SetUpTestSuite and TearDownTestSuite, which unloads the module behind them. The
// phrase test goes through Call, which asks for the length first and then converts. The tests for
// empty input, short buffers and failures use the pointers directly, because there the return code
// and the untouched buffer are the result.
class Vklanguage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FModule = vcl::LoadLibrary(KQXR_LIBRARY_PATH);
        ASSERT_NE(FModule, nullptr) << vcl::GetLastLibraryError();
        FToBig5 = reinterpret_cast<TLanguageConvertFn>(vcl::GetProcAddress(FModule, "GBtoBIG5"));
        FToGB = reinterpret_cast<TLanguageConvertFn>(vcl::GetProcAddress(FModule, "BIG5toGB"));
    }
    static void TearDownTestSuite() { vcl::FreeLibrary(FModule); }

    // Calls fn with a buffer of exactly the needed size; the result code
    // when it fails.
    static int Call(TLanguageConvertFn fn, const std::string& in, std::string& out) {
        // With a null buffer of size 0 the function only reports the byte length it needs. A
        // negative value is an error code and must be returned before the cast below, which would
        // turn it into a huge size.
        int needed = fn(in.data(), static_cast<int>(in.size()), nullptr, 0);
        if (needed < 0) return needed;
        out.assign(static_cast<std::size_t>(needed), '\0');
        return fn(in.data(), static_cast<int>(in.size()), out.data(), needed);
    }

    static vcl::HMODULE FModule;
    static TLanguageConvertFn FToBig5;
    static TLanguageConvertFn FToGB;
};

vcl::HMODULE Vklanguage::FModule = nullptr;
TLanguageConvertFn Vklanguage::FToBig5 = nullptr;
TLanguageConvertFn Vklanguage::FToGB = nullptr;

TEST_F(Vklanguage, ExportsBothConversions) {
    EXPECT_NE(FToBig5, nullptr);
    EXPECT_NE(FToGB, nullptr);
}

TEST_F(Vklanguage, ConvertsByPhraseBetweenTheCodePages) {
    struct {
        const char* Simplified;
        const char* Traditional;
    } toBig5[] = {
        {"头发", "頭髮"}, {"干部", "幹部"},
        {"软件", "軟件"},         // characters, not vocabulary
        {"着", "著"},             // the Taiwan form, which Big5 encodes
        {"镕", "鎔"},             // no Big5 code before the script step
        {"应收账款 OK 1", "應收帳款 OK 1"}, // the suite's phrase table first
    };
    for (const auto& c : toBig5) {
        std::string out;
        ASSERT_GE(Call(FToBig5, vcl::ToCodePageBytes(c.Simplified, 936), out), 0) << c.Simplified;
        EXPECT_EQ(vcl::FromCodePageBytes(out, 950), c.Traditional);
    }
    struct {
        const char* Traditional;
        const char* Simplified;
    } toGB[] = {{"頭髮", "头发"}, {"軟體", "软体"}, {"應收賬款", "应收账款"}, {"應收帳款", "应收账款"}, {"ABC", "ABC"}};
    for (const auto& c : toGB) {
        std::string out;
        ASSERT_GE(Call(FToGB, vcl::ToCodePageBytes(c.Traditional, 950), out), 0) << c.Traditional;
        EXPECT_EQ(vcl::FromCodePageBytes(out, 936), c.Simplified);
    }
}

TEST_F(Vklanguage, EmptyTextGivesAnEmptyResult) {
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(FToBig5("", 0, out, sizeof out), 0);
    EXPECT_EQ(FToGB(nullptr, 0, nullptr, 0), 0);
    // The 'x' is still there, so an empty result writes no terminator either.
    EXPECT_EQ(out[0], 'x');
}

TEST_F(Vklanguage, ShortBufferGetsTheLengthAndNothingWritten) {
    const std::string in = vcl::ToCodePageBytes("头发", 936);
    char out[3] = {'x', 'x', 'x'};
    // Two characters of two bytes each need 4 bytes, one more than the buffer holds.
    EXPECT_EQ(FToBig5(in.data(), static_cast<int>(in.size()), out, sizeof out), 4);
    EXPECT_EQ(std::string(out, 3), "xxx");
}

// Long texts go through in pieces; a piece boundary must not change the
// conversion (reference: the whole text converted at once in UTF-8), with
// line breaks, with blanks only, and with no byte below 0x40 at all.
TEST_F(Vklanguage, LongTextsConvertLikeTheWholeText) {
    const vklanguage::TScriptConverter whole(
        "/usr/share/opencc", vklanguage::TScript::Traditional,
        vklanguage::TPhraseTable::Load(KQXR_BUILD_DIR "/bin/Vklanguage.phrases"));
    const char* words[] = {"应收账款", "头发", "干部", "每页打印签核", "客户编号", "发票", "里程碑"};
    for (const char* separator : {"\r\n", " ", "，"}) {
        std::string utf8;
        for (int i = 0; utf8.size() < 300 * 1024; ++i) utf8 += std::string(words[i % 7]) + separator;
        std::string expected;
        whole.Convert(utf8, expected);
        std::string out;
        ASSERT_GT(Call(FToBig5, vcl::ToCodePageBytes(utf8, 936), out), 0) << separator;
        EXPECT_TRUE(vcl::FromCodePageBytes(out, 950) == expected) << separator;
    }
    // A buffer too short for a text of several pieces: the length, and
    // nothing written past the buffer.
    std::string utf8;
    while (utf8.size() < 200 * 1024) utf8 += "应收账款 ";
    const std::string in = vcl::ToCodePageBytes(utf8, 936);
    std::string out(in.size(), '\x7F');
    const int capacity = static_cast<int>(in.size()) - 1000;
    EXPECT_EQ(FToBig5(in.data(), static_cast<int>(in.size()), out.data(), capacity),
              static_cast<int>(in.size()));
    EXPECT_EQ(out.substr(static_cast<std::size_t>(capacity)), std::string(1000, '\x7F'));
}

// The phrase table is read beside the library: a copy of the library next
// to a malformed table converts nothing and says so.
TEST(VklanguagePhraseFile, AMalformedTableStopsTheConversions) {
    const std::string folder = testing::TempDir() + "kqxr_vklanguage_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(KQXR_LIBRARY_PATH, folder + "Vklanguage.so");
    std::ofstream(folder + "Vklanguage.phrases") << "签核 簽核\n"; // a blank, not a tab
    vcl::HMODULE module = vcl::LoadLibrary(folder + "Vklanguage.so");
    ASSERT_NE(module, nullptr) << vcl::GetLastLibraryError();
    auto fn = reinterpret_cast<TLanguageConvertFn>(vcl::GetProcAddress(module, "GBtoBIG5"));
    const std::string in = vcl::ToCodePageBytes("头发", 936);
    char out[16] = {};
    EXPECT_EQ(fn(in.data(), static_cast<int>(in.size()), out, sizeof out), kqxr::lrTablesMissing);
    vcl::FreeLibrary(module);
    std::filesystem::remove_all(folder);
}

TEST_F(Vklanguage, Failures) {
    const std::string noBig5 = vcl::ToCodePageBytes("ā〇", 936);
    struct {
        TLanguageConvertFn* Fn;
        std::string In;
        int Length;
        int Expected;
    } cases[] = {
        {&FToBig5, "\x81", 1, kqxr::lrUndecodable},          // a lead byte alone
        {&FToGB, "\xFF\xFF", 2, kqxr::lrUndecodable},
        {&FToBig5, noBig5, static_cast<int>(noBig5.size()), kqxr::lrUnmappable},
        {&FToBig5, "ab", -1, kqxr::lrBadArguments},
    };
    for (const auto& c : cases) {
        char out[16] = {};
        EXPECT_EQ((*c.Fn)(c.In.data(), c.Length, out, sizeof out), c.Expected) << c.In;
        EXPECT_EQ(out[0], '\0');
    }
    // A null text is accepted with length 0, as above, but not with a positive length.
    EXPECT_EQ(FToBig5(nullptr, 2, nullptr, 0), kqxr::lrBadArguments);
}

} // namespace
