// Texts through a code page and the conversion of Variants, with the
// "libstrs" log lines of a failed conversion.
#include "services/CodePageVar.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"
#include "services/AlertLog.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace services_test {
namespace {

using namespace kqxr;
using vcl::Variant;
using vcl::VarArrayOf;

// Narrow texts here are UTF-8 throughout. The code page only limits which characters survive; it
// does not set the bytes of the result.
TEST(CodePageText, TextsAreLimitedToTheCodePage) {
    ScopedEnv acp("VKR_ACP", std::string("936"));
    struct Case {
        const char16_t* wide;
        int codePage;
        const char* narrow;
    };
    const Case cases[] = {
        {u"简体 abc", 936, "简体 abc"},
        {u"简体 abc", 437, "?? abc"},
        {u"繁體", 950, "繁體"},
        {u"€", 1252, "€"},
        {u"😀", 936, "?"},            // outside GBK
        {u"简体", 65001, "简体"},
        {u"简体", 12345, "简体"},      // no such code page: the system's (936)
        {u"", 950, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + c.narrow);
        EXPECT_EQ(WideToCodePage(c.wide, c.codePage), c.narrow);
        // The opposite direction applies the same limit, so both functions share one table of
        // expected texts.
        EXPECT_EQ(CodePageToWide(vcl::WideToUtf8(c.wide), c.codePage), vcl::Utf8ToWide(c.narrow));
    }
    {
        ScopedEnv western("VKR_ACP", std::string("1252"));
        // The same unknown page now loses both characters, which shows that the fallback follows
        // the system's page and is not fixed at 936.
        EXPECT_EQ(WideToCodePage(u"简体", 12345), "??"); // the system's 1252
    }
    // Malformed input is an error, unlike a character the page lacks: half a surrogate pair here,
    // and bytes that are not UTF-8 below.
    EXPECT_THROW(WideToCodePage(vcl::WideString(1, u'\xD800'), 936), vcl::EConvertError);
    EXPECT_THROW(CodePageToWide("\xFF\xFE", 936), vcl::EConvertError);
}

struct CodePageVar : ::testing::Test {
    TInstallation inst;
    void SetUp() override { inst.SetStandardRegistry(); }
    // Gives an empty list when no log file exists, so a test can check that nothing was logged.
    std::vector<std::string> Logged() const {
        const std::string file = inst.Client() + "Log/" + AlertLogFileName("libstrs", "D", vcl::Date());
        return std::filesystem::exists(file) ? LogTexts(file) : std::vector<std::string>{};
    }
};

TEST_F(CodePageVar, ScalarsToAndFrom) {
    const Variant to = VarToCodePage(Variant(u"简体"), 437);
    EXPECT_EQ(vcl::VarType(to), vcl::varString);
    EXPECT_EQ(to.AsString(), "??");
    EXPECT_EQ(vcl::VarType(VarToCodePage(Variant("简体"), 936)), vcl::varString);
    // Values that are not texts, empty and null included, keep their type in both directions.
    for (const Variant& v : {Variant(), vcl::Null(), Variant(12), Variant(1.5)}) {
        EXPECT_EQ(vcl::VarType(VarToCodePage(v, 936)), vcl::VarType(v));
        EXPECT_EQ(vcl::VarType(VarFromCodePage(v, 936)), vcl::VarType(v));
    }

    const Variant from = VarFromCodePage(Variant("简体"), 936);
    EXPECT_EQ(vcl::VarType(from), vcl::varOleStr);
    EXPECT_EQ(from.AsWideString(), u"简体");
    // A wide text passes through the system code page first.
    {
        ScopedEnv western("VKR_ACP", std::string("1252"));
        // Both characters are already lost in 1252, so converting through 936 afterwards cannot
        // bring them back.
        EXPECT_EQ(VarFromCodePage(Variant(u"简体"), 936).AsWideString(), u"??");
    }
    EXPECT_EQ(VarFromCodePage(Variant(u"简体"), 936).AsWideString(), u"简体");
    // Losing characters to "?" is not a failure and leaves no log line.
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CodePageVar, ArraysConvertTheirWideTexts) {
    Variant nested = VarArrayOf({Variant(u"内层")});
    // Mixes wide, narrow, number and nested elements, so one call shows which are converted and
    // which are passed on.
    Variant one = VarArrayOf({Variant(u"简"), Variant("窄"), 7, nested});
    const Variant converted = VarToCodePage(one, 437);
    EXPECT_EQ(vcl::VarType(converted[0]), vcl::varString);
    EXPECT_EQ(converted[0].AsString(), "?");
    EXPECT_EQ(converted[1].AsString(), "窄"); // narrow elements stay as they are
    EXPECT_EQ(converted[2].AsInteger(), 7);
    EXPECT_EQ(vcl::VarType(converted[3][0]), vcl::varString);
    EXPECT_EQ(converted[3][0].AsString(), "??");
    EXPECT_EQ(vcl::VarType(std::as_const(one)[0]), vcl::varOleStr); // V itself unchanged

    // The second dimension runs from 1 to 2, so (0, 1) is the first element. This shows that lower
    // bounds other than zero are respected.
    Variant two = vcl::VarArrayCreate({0, 1, 1, 2});
    two(0, 1) = Variant(u"宽");
    two(1, 2) = Variant(u"x");
    two(0, 2) = nested; // nested arrays in two dimensions stay
    const Variant converted2 = VarToCodePage(two, 936);
    EXPECT_EQ(vcl::VarType(converted2(0, 1)), vcl::varString);
    EXPECT_EQ(converted2(0, 1).AsString(), "宽");
    EXPECT_EQ(vcl::VarType(converted2(0, 2)[0]), vcl::varOleStr);

    // The elements of this array became narrow above and stay so. A single narrow text would be
    // made wide, but inside an array only wide texts are touched.
    const Variant back = VarFromCodePage(converted, 936);
    EXPECT_EQ(vcl::VarType(back[0]), vcl::varString); // only wide elements are converted
    Variant wide = VarArrayOf({Variant(u"宽"), Variant("窄")});
    const Variant wideBack = VarFromCodePage(wide, 936);
    EXPECT_EQ(vcl::VarType(wideBack[0]), vcl::varOleStr);
    EXPECT_EQ(wideBack[0].AsWideString(), u"宽");
    EXPECT_EQ(vcl::VarType(wideBack[1]), vcl::varString);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CodePageVar, FailuresAreLoggedAndGiveTheUnconvertedCopy) {
    // The first element is sound and the second is a lone low surrogate. One bad element leaves
    // the whole array unconverted, the sound one included.
    const Variant bad = VarArrayOf({Variant(u"好"), Variant(vcl::WideString(1, u'\xDC00'))});
    const Variant to = VarToCodePage(bad, 936);
    EXPECT_EQ(vcl::VarType(to[0]), vcl::varOleStr); // nothing converted
    EXPECT_TRUE(to == bad);

    // \xC3 opens a two-byte UTF-8 sequence and "(" cannot continue it. The bytes come back
    // unchanged instead of an exception.
    const Variant malformed = VarFromCodePage(Variant(std::string("\xC3(")), 936);
    EXPECT_EQ(vcl::VarType(malformed), vcl::varString);
    EXPECT_EQ(malformed.AsString(), "\xC3(");

    Variant deep = VarArrayOf({Variant(u"x")});
    // With the array above this makes 71 levels. The nesting error is caught and logged like the
    // others, and the input is returned.
    for (int i = 0; i < 70; ++i)
        deep = VarArrayOf({deep});
    EXPECT_TRUE(VarToCodePage(deep, 936) == deep);

    // One line for each failure, in call order. The number in brackets tells the direction: 2735
    // for conversion to the code page and 115 for conversion from it.
    const std::vector<std::string> lines = Logged();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("LINE[2735] ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("LINE[115] ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("LINE[2735] ", 0), 0u) << lines[2];
    EXPECT_GT(lines[0].size(), std::string("LINE[2735] ").size()); // with the message
}

} // namespace
} // namespace services_test
