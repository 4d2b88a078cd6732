/*
 * Checks conversion between UTF-8, UTF-16 and code page bytes, the ways it can fail, and how the
 * system code page is chosen. Failure takes two forms: the Try functions return false, while the
 * plain ones throw EConvertError unless told to replace. Replacement puts "?" for a character the
 * page lacks or for bytes that do not decode, but it does not rescue malformed UTF-8 given as the
 * source text. The last fixture changes the environment of the process, so it saves the variables
 * first and restores them afterwards.
 */
#include "platform/rtl/CodePage.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

namespace vcl {
namespace {

TEST(CodePage, CountsBytesAsStored) {
    struct Case {
        const char* Text;
        int CodePage, Bytes;
    };
    // A Han character takes two bytes in 936 and 950 and three in UTF-8, so "a中b" is 1 + 2 + 1 =
    // 4. A character the page lacks counts as the single byte of its "?", even an emoji, which
    // takes two units in UTF-16.
    const Case cases[] = {
        {"abc", 936, 3},  {"中文", 936, 4},   {"中文", 950, 4}, {"中文", 65001, 6},
        {"報表", 950, 4}, {"报表", 936, 4},   {"é", 1252, 1},   {"é", 437, 1},
        {"", 936, 0},     {"€", 936, 1},      {"a中b", 936, 4}, {"中", 1252, 1}, // stored as "?"
        {"们", 950, 1},   {"😀", 936, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePageByteLength(c.Text, c.CodePage), c.Bytes) << c.Text << " " << c.CodePage;
}

TEST(CodePage, ConvertsAtTheEdges) {
    struct Case {
        const char* Text;
        int CodePage;
        const char* Bytes;
    };
    const Case cases[] = {
        {"中", 936, "\xD6\xD0"}, {"中", 950, "\xA4\xA4"}, {"é", 1252, "\xE9"},
        {"é", 437, "\x82"},      {"€", 1252, "\x80"},     {"abc", 65001, "abc"},
        {"", 950, ""},
    };
    // Every row is converted both ways, so a new row needs a character that survives the round
    // trip.
    for (const Case& c : cases) {
        EXPECT_EQ(ToCodePageBytes(c.Text, c.CodePage), c.Bytes) << c.Text;
        EXPECT_EQ(FromCodePageBytes(c.Bytes, c.CodePage), c.Text) << c.Text;
    }
}

TEST(CodePage, FailsOrReplacesWhatTheCodePageLacks) {
    try {
        ToCodePageBytes("a中", 1252);
        // Reached only if nothing was thrown. An exception of another type passes the handler and
        // fails the test too.
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Character U+4E2D has no code in code page 1252");
    }
    // Filled beforehand to show that a failed call clears the output and does not leave the old
    // value.
    std::string bytes = "old";
    EXPECT_FALSE(TryToCodePageBytes("们", 950, bytes)); // simplified: no Big5 code
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ToCodePageBytes("a中b", 1252, TUnmappable::Replace), "a?b");

    std::string text;
    EXPECT_FALSE(TryFromCodePageBytes("\xD6", 936, text)); // cut off
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is one
    // of them.
    EXPECT_FALSE(TryFromCodePageBytes("a\xFF" "b", 936, text));
    EXPECT_EQ(FromCodePageBytes("a\xFF" "b", 936, TUnmappable::Replace), "a?b");
    // A lead byte with nothing after it becomes one "?", and the complete pair before it is kept.
    EXPECT_EQ(FromCodePageBytes("\xD6\xD0\xD6", 936, TUnmappable::Replace), "中?");
    EXPECT_EQ(FromCodePageBytes("a\x80" "b", 65001, TUnmappable::Replace), "a?b");
    EXPECT_THROW(FromCodePageBytes("a\x80", 65001), EConvertError);

    EXPECT_FALSE(IsCodePageSupported(12345));
    EXPECT_TRUE(IsCodePageSupported(936));
    try {
        // Even plain ASCII fails with an unknown page: the page is refused whatever the text.
        ToCodePageBytes("a", 12345);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Code page 12345 is not supported");
    }
}

TEST(CodePage, TreatsMalformedUtf8AsAFailure) {
    struct Case {
        const char* Text;
        int BadByte;
    };
    // BadByte counts from 1 and names where the bad sequence starts, not where it breaks off:
    // "ab\xC3" gives 3, and a three-byte character cut after two bytes gives 1.
    const Case cases[] = {
        {"\xFF", 1},              {"ab\xC3", 3},            // truncated
        {"\xC0\xAF", 1},          {"\xE0\x80\xAF", 1},      // overlong
        {"\xED\xA0\x80", 1},      {"\xF4\x90\x80\x80", 1},  // surrogate, above U+10FFFF
        {"a\x80" "b", 2},         {"\xE4\xB8", 1},          // stray continuation, cut off
    };
    for (const Case& c : cases) {
        WideString wide = u"old";
        EXPECT_FALSE(TryUtf8ToWide(c.Text, wide)) << c.BadByte;
        EXPECT_EQ(wide, u"");
        const std::string message = "Malformed UTF-8 text at byte " + std::to_string(c.BadByte);
        try {
            Utf8ToWide(c.Text);
            ADD_FAILURE() << message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), message);
        }
        int length = 0;
        EXPECT_FALSE(TryCodePageByteLength(c.Text, 936, length));
        try {
            // Replace covers characters the page lacks. Malformed input still throws, with the
            // same message as Utf8ToWide.
            ToCodePageBytes(c.Text, 936, TUnmappable::Replace);
            ADD_FAILURE() << message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(CodePage, ConvertsBetweenUtf8AndUtf16) {
    EXPECT_EQ(Utf8ToWide("a中😀"), u"a中😀");
    EXPECT_EQ(WideToUtf8(u"a中😀"), "a中😀");
    EXPECT_EQ(Utf8ToWide(""), u"");
    std::string narrow = "old";
    // Surrogates without their partner: a high one in the middle, then a low one alone, then a
    // high one at the end. D83D is the first half of the emoji used above.
    EXPECT_FALSE(TryWideToUtf8(u"x\xD800y", narrow));
    EXPECT_EQ(narrow, "");
    EXPECT_FALSE(TryWideToUtf8(u"\xDC00", narrow));
    EXPECT_THROW(WideToUtf8(u"ab\xD83D"), EConvertError);
}

TEST(CodePage, ConvertsOnSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed. The counts are read only after
    // the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&wrong, t] {
            // All four characters have codes in 936, which makes 8 bytes. In 950 one of them is
            // missing and becomes "?", which makes 3 * 2 + 1 = 7.
            for (int i = 0; i < 500; ++i)
                if (ToCodePageBytes("中文报表", t % 2 ? 936 : 950, TUnmappable::Replace).size() !=
                    8u - (t % 2 ? 0 : 1))
                    ++wrong[static_cast<std::size_t>(t)];
        });
    // A thread object that is still joinable ends the program when it is destroyed, so the joins
    // are needed for more than the counts.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// Sets the locale variables for one case and puts the old values back.
class SystemCodePage : public ::testing::Test {
protected:
    // FSaved is filled in this order, and TearDown pairs the two by index.
    static constexpr const char* kVariables[] = {"VKR_ACP", "LC_ALL", "LC_CTYPE", "LANG"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from an empty one, so that it is removed again and
            // not restored as "".
            FSaved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < FSaved.size(); ++i)
            Put(kVariables[i], FSaved[i] ? FSaved[i]->c_str() : nullptr);
    }
    // A null value removes the variable; any other value overwrites what is there.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> FSaved;
};

TEST_F(SystemCodePage, ComesFromVkrAcpOrTheLocale) {
    struct Case {
        const char *Acp, *LcAll, *LcCtype, *Lang;
        int Expected;
    };
    // A usable number in VKR_ACP beats any locale. In a locale the language and territory decide,
    // in either case and with "_" or "-", while the encoding and modifier are ignored. "zh"
    // without a territory falls to 1252 like the other languages.
    const Case cases[] = {
        {"936", nullptr, nullptr, nullptr, 936},
        {"950", "en_US.UTF-8", nullptr, nullptr, 950},
        {"437", "zh_CN.UTF-8", nullptr, nullptr, 437},
        {nullptr, "zh_CN.UTF-8", nullptr, nullptr, 936},
        {nullptr, nullptr, "zh_TW.Big5", nullptr, 950},
        {nullptr, nullptr, nullptr, "zh_HK.UTF-8", 950},
        {nullptr, nullptr, nullptr, "zh_SG", 936},
        {nullptr, nullptr, nullptr, "zh_MO.UTF-8", 950},
        {nullptr, nullptr, nullptr, "zh_CN.GB18030@stroke", 936},
        {nullptr, nullptr, nullptr, "ZH-cn", 936},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", 1252},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", 1252},
        {nullptr, nullptr, nullptr, "zh", 1252},
        {nullptr, nullptr, nullptr, "C", 1252},
        {nullptr, nullptr, nullptr, nullptr, 1252},
        {nullptr, "en_US.UTF-8", nullptr, "zh_CN.UTF-8", 1252}, // LC_ALL comes first
        {nullptr, "", "zh_TW.UTF-8", "zh_CN.UTF-8", 950},       // empty counts as unset
        {"abc", nullptr, nullptr, "zh_CN.UTF-8", 936},          // not a number: ignored
        {"", nullptr, nullptr, "zh_TW.UTF-8", 950},
        {"70000", nullptr, nullptr, nullptr, 1252},
    };
    for (const Case& c : cases) {
        // All four are set or removed for each row, so nothing is left from the row before or from
        // the shell that started the tests. GetACP has to read them afresh on each call for the
        // rows to differ.
        Put("VKR_ACP", c.Acp);
        Put("LC_ALL", c.LcAll);
        Put("LC_CTYPE", c.LcCtype);
        Put("LANG", c.Lang);
        EXPECT_EQ(GetACP(), c.Expected)
            << (c.Acp ? c.Acp : "-") << " " << (c.LcAll ? c.LcAll : "-") << " "
            << (c.LcCtype ? c.LcCtype : "-") << " " << (c.Lang ? c.Lang : "-");
    }
}

} // namespace
} // namespace vcl
