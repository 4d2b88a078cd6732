#include "platform/rtl/Collation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace vcl {
namespace {

// The built-in order with a chosen system code page; restores both after.
class BuiltInOrder : public ::testing::Test {
protected:
    void SetUp() override {
        const char* acp = std::getenv("VKR_ACP");
        FSavedAcp = acp ? std::optional<std::string>(acp) : std::nullopt;
        FSavedLocale = CollationLocale();
        EXPECT_FALSE(SetCollationLocale(""));
    }
    void TearDown() override {
        if (FSavedAcp)
            setenv("VKR_ACP", FSavedAcp->c_str(), 1);
        else
            unsetenv("VKR_ACP");
        SetCollationLocale(FSavedLocale);
    }

private:
    std::optional<std::string> FSavedAcp;
    std::string FSavedLocale;
};

TEST_F(BuiltInOrder, ComparesLettersWithoutCaseFirst) {
    struct Case {
        const char *A, *B;
        int Str, Text;
    };
    const Case cases[] = {
        {"abc", "ABC", -1, 0}, // lower case first, but the same text
        {"ABC", "abc", 1, 0},
        {"a", "B", -1, -1},    // by the letter, not the byte
        {"B", "a", 1, 1},
        {"Äb", "äB", 1, 0},
        {"apple", "Banana", -1, -1},
        {"ab", "abc", -1, -1},
        {"same", "same", 0, 0},
        {"", "a", -1, -1},
        {"a1", "a2", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiCompareStr(c.A, c.B), c.Str) << c.A << " " << c.B;
        EXPECT_EQ(AnsiCompareText(c.A, c.B), c.Text) << c.A << " " << c.B;
        EXPECT_EQ(AnsiSameText(c.A, c.B), c.Text == 0);
    }
}

TEST_F(BuiltInOrder, SortsHanByTheSystemCodePage) {
    // 阿 (a) < 北 (bei) < 中 (zhong) in GBK; by strokes 中 (4) < 北 (5) < 阿 (8) in Big5;
    // by code point 中 U+4E2D < 北 U+5317 < 阿 U+963F otherwise.
    struct Case {
        const char* Acp;
        const char* Order[3];
    };
    const Case cases[] = {
        {"936", {"阿", "北", "中"}},
        {"950", {"中", "北", "阿"}},
        {"1252", {"中", "北", "阿"}},
    };
    for (const Case& c : cases) {
        setenv("VKR_ACP", c.Acp, 1);
        EXPECT_LT(AnsiCompareStr(c.Order[0], c.Order[1]), 0) << c.Acp;
        EXPECT_LT(AnsiCompareStr(c.Order[1], c.Order[2]), 0) << c.Acp;
        EXPECT_GT(AnsiCompareText(c.Order[2], c.Order[0]), 0) << c.Acp;
    }
    setenv("VKR_ACP", "936", 1);
    EXPECT_LT(AnsiCompareStr("Z", "阿"), 0); // Han after Latin
}

TEST_F(BuiltInOrder, RefusesLocalesThatDoNotCollate) {
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_XX.UTF-8"}) {
        EXPECT_FALSE(SetCollationLocale(name)) << name;
        EXPECT_EQ(CollationLocale(), "");
    }
}

TEST_F(BuiltInOrder, UsesAnInstalledLocale) {
    if (!SetCollationLocale("en_US.UTF-8"))
        GTEST_SKIP() << "en_US.UTF-8 is not installed";
    EXPECT_EQ(CollationLocale(), "en_US.UTF-8");
    EXPECT_LT(AnsiCompareStr("a", "B"), 0);
    EXPECT_EQ(AnsiCompareText("abc", "ABC"), 0);
    EXPECT_NE(AnsiCompareStr("abc", "ABC"), 0);
}

} // namespace
} // namespace vcl
