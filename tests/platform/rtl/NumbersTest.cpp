/*
 * Checks the conversions between numbers and text in both directions. Reading comes in three
 * forms, one that raises, one that returns false and one that returns a default, and the tables of
 * bad texts run all three on the same input so that they cannot drift apart. Writing a double in
 * the general format rounds to 15 significant digits and moves to an exponent for very large or
 * small values. The decimal separator comes from TFormatSettings, for reading as well as writing.
 */
#include "platform/rtl/Numbers.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vcl {
namespace {

TEST(Numbers, WritesIntegers) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    // The smallest Int64 has no positive counterpart, so a writer that first negates the value
    // would overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The second argument is a minimum number of digits and never cuts: -1 as an int needs eight,
    // as an Int64 sixteen. Zero with a minimum of 0 still writes one digit.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64{-1}, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST(Numbers, ReadsIntegers) {
    struct Case {
        const char* Text;
        int Expected;
    };
    // Hexadecimal digits may fill all 32 bits, so $FFFFFFFF is read as -1, while a decimal text
    // must stay within the signed range.
    const Case cases[] = {
        {"123", 123},       {" 42", 42},          {"+7", 7},
        {"-0", 0},          {"$FF", 255},         {"0x1f", 31},
        {"-$10", -16},      {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"$FFFFFFFF", -1},  {"007", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToInt(c.Text), c.Expected) << c.Text;
        // The default 99 is not the expected value of any row, so a text wrongly refused cannot
        // pass unnoticed.
        EXPECT_EQ(StrToIntDef(c.Text, 99), c.Expected) << c.Text;
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<Int64>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    // This is 2 to the power of 32, which would come out as 0 if the value passed through 32 bits.
    EXPECT_EQ(StrToInt64("4294967296"), Int64{4294967296});
}

TEST(Numbers, RejectsBadIntegersWithThePlatformText) {
    // A blank in front is accepted, as in " 42", but one behind is not. 2147483648 and -2147483649
    // are one past the limits, and $1FFFFFFFF needs 33 bits.
    for (const char* text : {"", "abc", "12 ", "1.5", "2147483648", "-2147483649", "$", "0x",
                             "$1FFFFFFFF", "--1", "1e3", " "}) {
        int value = 77;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
        EXPECT_EQ(value, 77);
        EXPECT_EQ(StrToIntDef(text, -3), -3);
        try {
            StrToInt(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

TEST(Numbers, ReadsFloats) {
    struct Case {
        const char* Text;
        double Expected;
    };
    // Floats allow blanks on both sides, unlike integers. A value too small for a double, 1E-400,
    // is read as 0, whereas the overflowing 1e400 is refused in the next table.
    const Case cases[] = {
        {"1.5", 1.5}, {" -2.5e3 ", -2500}, {".5", 0.5}, {"5.", 5},
        {"+3", 3},    {"1E-400", 0},       {"1e+2", 100}, {"0.1", 0.1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToFloat(c.Text), c.Expected) << c.Text;

    // The whole text has to form a number: an exponent without digits, a second point or a
    // grouping blank spoils it. The comma fails because the default separator is a point.
    for (const char* text : {"1,5", "x", "", " ", "1e", "1e400", "1.5.5", "inf", "nan", "e5", ".",
                             "1 000", "$10"}) {
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
        EXPECT_EQ(value, 7);
        EXPECT_EQ(StrToFloatDef(text, 2.5), 2.5);
        try {
            StrToFloat(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }

    TFormatSettings comma;
    comma.SetDecimalSeparator(',');
    EXPECT_EQ(StrToFloat("1,5", comma), 1.5);
    // The separator replaces the point and is not an alternative to it.
    EXPECT_THROW(StrToFloat("1.5", comma), EConvertError);
}

TEST(Numbers, WritesFloatsInTheGeneralFormat) {
    struct Case {
        double Value;
        const char* Expected;
    };
    // With 15 digits 0.1 + 0.2 loses its error and reads 0.3. 999999999999999 just fits, 1e15
    // needs a sixteenth digit and gets an exponent, and 9999999999999999 rounds up to 1E16.
    // Negative zero loses its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {9999999999999999.0, "1E16"},
        {0.00001, "0.00001"},
        {1.5e-7, "1.5E-7"},
        {1e300, "1E300"},
        {-1e-300, "-1E-300"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.Value), c.Expected) << c.Value;

    TFormatSettings comma;
    comma.SetDecimalSeparator(',');
    EXPECT_EQ(FloatToStr(1.5, comma), "1,5");
}

TEST(Numbers, WritesFloatsInTheOtherFormats) {
    // The last two arguments are precision and digits. For ffFixed, ffNumber and ffCurrency the
    // digits are decimals; for ffExponent the precision gives the significant digits and the
    // digits argument the length of the exponent: 4 and 2 make 1.235E+03.
    EXPECT_EQ(FloatToStrF(1234.5, ffFixed, 15, 2), "1234.50");
    EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 0), "1,235");
    EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 4, 2), "1.235E+03");
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 1), "￥-1,234.5");
    EXPECT_EQ(FloatToStrF(1e16, ffFixed, 15, 2), "1E16"); // more integer digits than precision
    // Rounding starts from the exact double, about 2.67499999999999982. Going through the 15-digit
    // text 2.675 first would give 2.68.
    EXPECT_EQ(FloatToStrF(2.675, ffFixed, 15, 2), "2.67");  // the double is below 2.675
}

} // namespace
} // namespace vcl
