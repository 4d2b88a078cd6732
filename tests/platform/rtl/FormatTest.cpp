/*
 * Exercises Format, which expands percent specifiers from a list of TVarRec arguments. The C++
 * type of a value fixes its kind, and a conversion accepts just the kinds that suit it, so the
 * table of refusals matters as much as the table of results. Separators and currency placement
 * come from a TFormatSettings passed as the last argument. The closing tests look at TVarRec
 * itself: that it keeps its own copy of a text, and which kind it picks.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vcl {
namespace {

// An amount in ten-thousandths, so 12345 stands for 1.2345. TVarRec takes this local type as a
// Currency, so its constructor must not depend on one named currency class.
struct TestCurrency {
    Int64 Scaled;
};

// One table row. Expected stays null in the table of refusals, where no result is compared.
struct FormatCase {
    const char* Format;
    std::vector<TVarRec> Args;
    const char* Expected;
};

TEST(Format, WritesEveryConversion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A leading zero in the width does not pad with zeros; the precision does: %05d gives blanks,
    // %.3d gives 005. Width and precision count characters, not bytes, so 中文 in %4s gets two
    // blanks. After an explicit index the next specifier carries on from there: %1:s %0:s %s
    // writes items 1, 0, 1. A negative star width aligns left, and a negative star precision means
    // the default. Halves round away from zero, so 2.5 gives 3. A double too large for fixed
    // notation falls back to an exponent, while a Currency keeps all its digits.
    const FormatCase cases[] = {
        {"%d", {5}, "5"},
        {"%d", {-5}, "-5"},
        {"%.3d", {5}, "005"},
        {"%.3d", {-5}, "-005"},
        {"%5d", {42}, "   42"},
        {"%-5d|", {42}, "42   |"},
        {"%05d", {42}, "   42"},
        {"%D", {7}, "7"},
        {"%d", {Int64{1} << 40}, "1099511627776"},
        {"%d", {std::numeric_limits<Int64>::min()}, "-9223372036854775808"},
        {"%u", {-1}, "4294967295"},
        {"%u", {Int64{-1}}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {Int64{-1}}, "FFFFFFFFFFFFFFFF"},
        {"%s", {"abc"}, "abc"},
        {"%s", {std::string("std")}, "std"},
        {"%s", {u"中文"}, "中文"},
        {"%s", {WideString(u"宽")}, "宽"},
        {"%s", {'c'}, "c"},
        {"%s", {static_cast<const char*>(nullptr)}, ""},
        {"%.2s", {"abc"}, "ab"},
        {"%.1s", {"中文"}, "中"},
        {"%4s", {"中文"}, "  中文"},
        {"%-4s|", {"中文"}, "中文  |"},
        {"%s-%.3d", {"KQ", 5}, "KQ-005"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d", {5, 42}, "   42"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%*d|", {-4, 7}, "7   |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"%.*f", {-1, 2.25}, "2.25"},
        {"%*:s", {1, "x", "y"}, "x"},
        {"%%", {}, "%"},
        {"100%% %s", {"sure"}, "100% sure"},
        {"a%sb", {""}, "ab"},
        {"%f", {1.5}, "1.50"},
        {"%.0f", {2.5}, "3"},
        {"%.2f", {0.125}, "0.13"},
        {"%.2f", {-0.001}, "0.00"},
        {"%.2f", {1e20}, "1E20"},
        {"%.1f", {TestCurrency{12345}}, "1.2"},
        {"%.4f", {TestCurrency{std::numeric_limits<Int64>::max()}}, "922337203685477.5807"},
        {"%8.2f|", {-1.5}, "   -1.50|"},
        {"%e", {1.5}, "1.50000000000000E+000"},
        {"%.3e", {-123456.0}, "-1.23E+005"},
        {"%.2e", {1e-10}, "1.0E-010"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%g", {1.5}, "1.5"},
        {"%g", {0.1 + 0.2}, "0.3"},
        {"%g", {1e20}, "1E20"},
        {"%g", {0.00001}, "0.00001"},
        {"%g", {0.000001}, "1E-6"},
        {"%g", {123456789012345678.0}, "1.23456789012346E17"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%g", {nan}, "NAN"},
        {"%g", {-inf}, "-INF"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {-1234.5}, "-1,235"},
        {"%n", {999.999}, "1,000.00"},
        {"%m", {1234.5}, "￥1,234.50"},
        {"%m", {-1234.5}, "￥-1,234.50"},
        {"%m", {TestCurrency{100}}, "￥0.01"},
        {"%.0m", {0.4}, "￥0"},
        {"%p", {reinterpret_cast<const void*>(0x1234)}, "0000000000001234"},
        {"%p", {nullptr}, "0000000000000000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Format(c.Format, c.Args), c.Expected) << c.Format;
}

TEST(Format, RejectsBadSpecifiersAndArguments) {
    // Kinds are not converted into each other: %f refuses the integer 5, %d refuses 1.5, and a
    // Boolean suits neither %s nor %d. A star needs an Integer, so even Int64{2} is refused as a
    // width. The other rows cover missing arguments, an index past the end, specifiers cut short,
    // oversized widths and precisions, and a lone surrogate, which has no valid UTF-8 form.
    const FormatCase cases[] = {
        {"%d", {"x"}, nullptr},       {"%d", {1.5}, nullptr},
        {"%d", {TestCurrency{1}}, nullptr},
        {"%s", {5}, nullptr},         {"%f", {5}, nullptr},
        {"%e", {"1"}, nullptr},       {"%d", {}, nullptr},
        {"%d %d", {1}, nullptr},      {"abc%", {1}, nullptr},
        {"%y", {1}, nullptr},         {"%3", {1}, nullptr},
        {"%-", {1}, nullptr},         {"%p", {5}, nullptr},
        {"%s", {true}, nullptr},      {"%d", {true}, nullptr},
        {"%*d", {1.5, 2}, nullptr},   {"%*d", {Int64{2}, 2}, nullptr},
        {"%2:d", {1, 2}, nullptr},    {"%.99999d", {1}, nullptr},
        {"%*d", {100000, 1}, nullptr},
        {"%s", {WideString(u"\xD800")}, nullptr},
    };
    for (const FormatCase& c : cases) {
        try {
            Format(c.Format, c.Args);
            ADD_FAILURE() << c.Format << " did not raise";
        } catch (const EConvertError& e) {
            // The message quotes the whole format string, not just the specifier that failed.
            EXPECT_EQ(e.Message(), "Format '" + std::string(c.Format) +
                                       "' invalid or incompatible with argument");
        }
    }
}

TEST(Format, UsesTheGivenSettings) {
    TFormatSettings settings;
    settings.SetDecimalSeparator(',');
    settings.SetThousandSeparator('.');
    settings.SetCurrencyString("EUR");
    // Format 3 puts the currency text after the amount with a blank between them, as in 1.234,50
    // EUR.
    settings.SetCurrencyFormat(3);
    EXPECT_EQ(Format("%n|%m|%g", {1234.5, 1234.5, 0.5}, settings), "1.234,50|1.234,50 EUR|0,5");
    // A zero character switches grouping off; it must not end up in the text.
    settings.SetThousandSeparator('\0');
    EXPECT_EQ(Format("%n", {1234.5}, settings), "1234,50");
}

TEST(Format, PlacesTheCurrencyByTheNegativeFormat) {
    // The position in this array is the format number, so the order of the rows must stay. Numbers
    // 8 to 15 are the ones with a blank between the symbol and the rest.
    const char* const expected[] = {"($1.00)", "-$1.00", "$-1.00", "$1.00-", "(1.00$)", "-1.00$",
                                    "1.00-$",  "1.00$-", "-1.00 $", "-$ 1.00", "1.00 $-",
                                    "$ 1.00-", "$ -1.00", "1.00- $", "($ 1.00)", "(1.00 $)"};
    TFormatSettings settings;
    settings.SetCurrencyString("$");
    for (int i = 0; i < 16; ++i) {
        settings.SetNegCurrFormat(i);
        EXPECT_EQ(Format("%m", {-1.0}, settings), expected[i]) << i;
    }
    EXPECT_THROW(settings.SetNegCurrFormat(16), EConvertError);
}

TEST(Format, ArgumentListsOwnTheirTexts) {
    // The list outlives the strings it was filled from: name and the temporary are gone when the
    // block ends, before Format runs. A TVarRec that kept just a pointer would read freed memory
    // here.
    std::vector<TVarRec> args;
    {
        std::string name = "temporary";
        args.emplace_back(name);
        args.emplace_back(std::string("also"));
    }
    EXPECT_EQ(Format("%s %s", args), "temporary also");
}

TEST(VarRec, TakesTheKindOfTheValue) {
    using K = TVarRec::TKind;
    const int dummy = 0;
    // An unsigned int goes to Int64 because its upper half, up to 4294967295, does not fit an
    // Integer. A const char pointer is taken as text, while a pointer to int stays a Pointer.
    const std::pair<TVarRec, K> cases[] = {
        {TVarRec(5), K::Integer},
        {TVarRec(static_cast<short>(5)), K::Integer},
        {TVarRec(5u), K::Int64},
        {TVarRec(std::size_t{5}), K::Int64},
        {TVarRec(Int64{5}), K::Int64},
        {TVarRec(true), K::Boolean},
        {TVarRec('c'), K::Char},
        {TVarRec(1.5f), K::Extended},
        {TVarRec("x"), K::String},
        {TVarRec(u"x"), K::WideString},
        {TVarRec(&dummy), K::Pointer},
        {TVarRec(TestCurrency{1}), K::Currency},
    };
    // The kinds are compared as ints so that a failure prints plain numbers.
    for (const auto& [value, kind] : cases)
        EXPECT_EQ(static_cast<int>(value.Kind()), static_cast<int>(kind));
    EXPECT_EQ(TVarRec(5u).AsInt64(), 5);
}

} // namespace
} // namespace vcl
