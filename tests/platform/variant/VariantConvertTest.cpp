// Conversions between Variant types: one table of from-value x to-type cases,
// successes given by the result's text, failures by the message.
#include "platform/variant/Variant.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace vcl {
namespace {

// A row fills either Text or Error and leaves the other null. The table test looks at Error first:
// when it is set, Text isn't read, and when it is null, Text must point to a string.
struct TConvertCase {
    Variant From;
    TVarType To;
    const char* Text;  // VarToStr of the result, or
    const char* Error; // the EVariantError message
};

// The serial counts days from 1899/12/30 and its fraction is the time of day. Below zero the
// fraction still runs forward from midnight: -1.25 is one day back, 1899/12/29, at a quarter of
// the day, 06:00.
Variant Date(double serial) { return Variant::FromDate(serial); }

std::string Describe(const TConvertCase& c) {
    std::string from;
    // Some rows hold values that have no text, such as an array or a lone surrogate. Turning them
    // into text may raise, and letting that out would end the test before the row is tried.
    try {
        from = VarToStr(c.From);
    } catch (const Exception&) {
        from = "?";
    }
    return VarTypeAsText(c.From.Type()) + " '" + from + "' -> " + VarTypeAsText(c.To);
}

const char* const kStrToInt = "Could not convert variant of type (String) into type (Integer)";

// Two kinds of failure are kept apart: a value with no meaning in the target type could not be
// converted, while a number outside its range overflows. So NaN to Integer is the first kind and
// 1e10 the second. Currency rounds at the fourth decimal, half to even: 0.00005 is half a unit and
// goes to 0, 0.00015 is one and a half and goes to 0.0002, 0.000051 is over half and goes to
// 0.0001.
const TConvertCase kCases[] = {
    // texts to integers
    {"42", varInteger, "42", nullptr},
    {" -7 ", varInteger, "-7", nullptr},
    {"$FF", varInteger, "255", nullptr},
    {"1.5", varInteger, "2", nullptr},   // half to even
    {"2.5", varInteger, "2", nullptr},
    {"-2.5", varInteger, "-2", nullptr},
    {"1e3", varInteger, "1000", nullptr},
    {"True", varInteger, "-1", nullptr},
    {"false", varInteger, "0", nullptr},
    {"abc", varInteger, nullptr, kStrToInt},
    {"", varInteger, nullptr, kStrToInt},
    {"12abc", varInteger, nullptr, kStrToInt},
    {"1,5", varInteger, nullptr, kStrToInt},
    {"3000000000", varInteger, nullptr,
     "Overflow while converting variant of type (String) into type (Integer)"},
    {"3000000000", varInt64, "3000000000", nullptr},
    {"99999999999999999999", varInt64, nullptr,
     "Overflow while converting variant of type (String) into type (Int64)"},
    {u"12", varInteger, "12", nullptr},
    {u"x", varInteger, nullptr, "Could not convert variant of type (OleStr) into type (Integer)"},
    // Boolean: true is all bits set
    {true, varInteger, "-1", nullptr},
    {false, varInteger, "0", nullptr},
    {true, varInt64, "-1", nullptr},
    {true, varDouble, "-1", nullptr},
    {true, varString, "True", nullptr},
    {false, varOleStr, "False", nullptr},
    {"TRUE", varBoolean, "True", nullptr},
    {" false ", varBoolean, "False", nullptr},
    {"0", varBoolean, "False", nullptr},
    {"-3.5", varBoolean, "True", nullptr},
    {"yes", varBoolean, nullptr, "Could not convert variant of type (String) into type (Boolean)"},
    {2, varBoolean, "True", nullptr},
    {0.0, varBoolean, "False", nullptr},
    // floating point, "." as the decimal point
    {0.1, varString, "0.1", nullptr},
    {1.5, varString, "1.5", nullptr},
    {-100.0, varString, "-100", nullptr},
    {1e20, varString, "1E20", nullptr},
    {1.5e-7, varString, "1.5E-7", nullptr},
    {"1.25", varDouble, "1.25", nullptr},
    {" .5 ", varDouble, "0.5", nullptr},
    {"-2E-3", varDouble, "-0.002", nullptr},
    {"1,5", varDouble, nullptr, "Could not convert variant of type (String) into type (Double)"},
    {"inf", varDouble, nullptr, "Could not convert variant of type (String) into type (Double)"},
    {"1e400", varDouble, nullptr,
     "Overflow while converting variant of type (String) into type (Double)"},
    {2.5, varInteger, "2", nullptr},
    {3.5, varInteger, "4", nullptr},
    {-0.5, varInteger, "0", nullptr},
    {1e10, varInteger, nullptr,
     "Overflow while converting variant of type (Double) into type (Integer)"},
    {std::numeric_limits<double>::quiet_NaN(), varInteger, nullptr,
     "Could not convert variant of type (Double) into type (Integer)"},
    {1.0 / 3, varSingle, "0.3333333", nullptr},
    {1e300, varSingle, nullptr,
     "Overflow while converting variant of type (Double) into type (Single)"},
    // Currency: exact, four decimals, half to even
    {Currency{12345}, varString, "1.2345", nullptr},
    {Currency{-5000}, varString, "-0.5", nullptr},
    {Currency{std::numeric_limits<Int64>::min()}, varString, "-922337203685477.5808", nullptr},
    {"12.34567", varCurrency, "12.3457", nullptr},
    {"0.00005", varCurrency, "0", nullptr},
    {"0.00015", varCurrency, "0.0002", nullptr},
    {"0.000051", varCurrency, "0.0001", nullptr},
    {"922337203685477.5807", varCurrency, "922337203685477.5807", nullptr},
    {"922337203685477.5808", varCurrency, nullptr,
     "Overflow while converting variant of type (String) into type (Currency)"},
    {"1.5e2", varCurrency, "150", nullptr},
    {"x1", varCurrency, nullptr, "Could not convert variant of type (String) into type (Currency)"},
    {Currency{25000}, varInteger, "2", nullptr},
    {Currency{35000}, varInteger, "4", nullptr},
    {Currency{-25000}, varInteger, "-2", nullptr},
    {0.1, varCurrency, "0.1", nullptr},
    {7, varCurrency, "7", nullptr},
    {1e300, varCurrency, nullptr,
     "Overflow while converting variant of type (Double) into type (Currency)"},
    {Int64{1} << 62, varCurrency, nullptr,
     "Overflow while converting variant of type (Int64) into type (Currency)"},
    // dates
    {Date(45000), varString, "2023/03/15", nullptr},
    {Date(45000.5), varString, "2023/03/15 12:00:00", nullptr},
    {Date(-1.25), varString, "1899/12/29 06:00:00", nullptr},
    {Date(0), varString, "1899/12/30", nullptr},
    {"2024-02-29", varDate, "2024/02/29", nullptr},
    {"2024/2/9 7:05", varDate, "2024/02/09 07:05:00", nullptr},
    {"2024-02-29T23:59:59", varDate, "2024/02/29 23:59:59", nullptr},
    {"12:30", varDate, "1899/12/30 12:30:00", nullptr},
    {"2023-02-29", varDate, nullptr, "Could not convert variant of type (String) into type (Date)"},
    {"2024-13-01", varDate, nullptr, "Could not convert variant of type (String) into type (Date)"},
    {"25:00", varDate, nullptr, "Could not convert variant of type (String) into type (Date)"},
    {"20240101", varDate, nullptr, "Could not convert variant of type (String) into type (Date)"},
    {45351, varDate, "2024/02/29", nullptr},
    {1e9, varDate, nullptr, "Overflow while converting variant of type (Double) into type (Date)"},
    {Date(45000.75), varDouble, "45000.75", nullptr},
    // texts
    {u"汉字", varString, "汉字", nullptr},
    {"汉字", varOleStr, "汉字", nullptr},
    {std::string("\xff"), varOleStr, nullptr,
     "Could not convert variant of type (String) into type (OleStr)"},
    {WideString(1, u'\xD800'), varString, nullptr,
     "Could not convert variant of type (OleStr) into type (String)"},
    {12, varString, "12", nullptr},
    {Int64{-9000000000}, varOleStr, "-9000000000", nullptr},
    // Empty reads 0 / ""; Null raises where a value is required
    {Variant(), varInteger, "0", nullptr},
    {Variant(), varDouble, "0", nullptr},
    {Variant(), varBoolean, "False", nullptr},
    {Variant(), varString, "", nullptr},
    {Variant(), varDate, "1899/12/30", nullptr},
    {Null(), varInteger, nullptr, "Could not convert variant of type (Null) into type (Integer)"},
    {Null(), varString, nullptr, "Could not convert variant of type (Null) into type (String)"},
    {Null(), varBoolean, nullptr, "Could not convert variant of type (Null) into type (Boolean)"},
    {Null(), varDate, nullptr, "Could not convert variant of type (Null) into type (Date)"},
    // the smaller integer types are range checked
    {70000, varSmallint, nullptr,
     "Overflow while converting variant of type (Integer) into type (Smallint)"},
    {255, varByte, "255", nullptr},
    {-1, varByte, nullptr, "Overflow while converting variant of type (Integer) into type (Byte)"},
    {"65535", varWord, "65535", nullptr},
    {-129, varShortInt, nullptr,
     "Overflow while converting variant of type (Integer) into type (ShortInt)"},
    {4294967295u, varInteger, nullptr,
     "Overflow while converting variant of type (LongWord) into type (Integer)"},
    // arrays and objects are not scalars
    {VarArrayOf({1, 2}), varInteger, nullptr,
     "Could not convert variant of type (Array of Variant) into type (Integer)"},
    {VarArrayOf({1}), varString, nullptr,
     "Could not convert variant of type (Array of Variant) into type (String)"},
    {7, varDispatch, nullptr, "Could not convert variant of type (Integer) into type (Dispatch)"},
    {7, varUnknown, nullptr, "Could not convert variant of type (Integer) into type (Unknown)"},
};

TEST(VariantConvert, Table) {
    // The table is built before main runs, so an exception from a Variant constructor in one of
    // its rows would end the program before the first test.
    for (const TConvertCase& c : kCases) {
        // Describe runs for each row, passing ones too, so a label that raised would fail a good
        // row.
        SCOPED_TRACE(Describe(c));
        if (c.Error) {
            try {
                // An exception other than EVariantError isn't caught in this branch: it leaves the
                // loop and fails the test without trying the remaining rows.
                Variant result = VarAsType(c.From, c.To);
                ADD_FAILURE() << "no error; got " << VarTypeAsText(result.Type());
            } catch (const EVariantError& e) {
                EXPECT_EQ(e.Message(), c.Error);
            }
        } else {
            try {
                const Variant result = VarAsType(c.From, c.To);
                // The text alone would not show a wrong type: 42 prints the same as Integer, Int64
                // or String.
                EXPECT_EQ(result.Type(), c.To);
                EXPECT_EQ(VarToStr(result), c.Text);
            } catch (const Exception& e) {
                // Catching the base class turns an unexpected conversion error into a failure of
                // this row, with its class name, and the loop goes on.
                ADD_FAILURE() << e.ClassName() << ": " << e.Message();
            }
        }
    }
}

// The As... readers share the rules of VarAsType; these are the values the
// module relies on at the controller boundary.
TEST(VariantConvert, Readers) {
    // True is all bits set, which as a signed number is -1, not the 1 of a C++ bool.
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant("17").AsInt64(), 17);
    EXPECT_DOUBLE_EQ(Variant("0.25").AsDouble(), 0.25);
    EXPECT_TRUE(Variant(-1).AsBoolean());
    EXPECT_EQ(Variant(u"宽").AsString(), "宽");
    EXPECT_EQ(Variant("宽").AsWideString(), u"宽");
    EXPECT_EQ(Variant("1.5").AsCurrency().Scaled, 15000);
    EXPECT_DOUBLE_EQ(Variant("2024-02-29 12:00").AsDate(), 45351.5);
    EXPECT_EQ(Variant().AsDispatch(), nullptr);
    // VarToStr lets Null through as empty text, while VarAsType to varString raises on it in the
    // table above. Code that must notice Null can't rely on VarToStr for that.
    EXPECT_EQ(VarToStr(Null()), "");
    EXPECT_EQ(VarToWideStr(Null()), u"");
    EXPECT_THROW(Variant("x").AsInteger(), EVariantError);
    EXPECT_THROW(Null().AsDouble(), EVariantError);
    // FromDate checks the range when the value is made, before any conversion: 3000000 lies past
    // day 2958465, which is 9999/12/31.
    EXPECT_THROW(Variant::FromDate(3e6), EVariantError);
}

// Text written for a value reads back as the same value.
TEST(VariantConvert, TextRoundTrip) {
    for (double d : {0.0, -1.5, 123456.789, 1e-10, 6.02214076e23, 0.1 + 0.2}) {
        SCOPED_TRACE(d);
        const double back = VarAsType(Variant(d).AsString(), varDouble).AsDouble();
        // The allowance is relative, 1e-14 of the value, which leaves room for a text of about 15
        // significant digits. For 0.0 it shrinks to zero and the result must be exact.
        EXPECT_NEAR(back, d, std::abs(d) * 1e-14);
    }
    // These are ten-thousandths, so 1 is the text 0.0001. The largest has 19 digits, more than a
    // double can carry, so the exact comparison would fail if either direction went through
    // floating point.
    for (Int64 s : {Int64{0}, Int64{1}, Int64{-123456789}, std::numeric_limits<Int64>::max()}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Variant(Variant(Currency{s}).AsString()).AsCurrency().Scaled, s);
    }
    // -693593 and 2958465 are the first and last days of the calendar, 0001/01/01 and 9999/12/31,
    // the last with noon added. -700.75 is 18:00 on day -700; splitting it with a plain floor
    // would give day -701 at 06:00, whose serial is -701.25, and the value would not come back.
    for (double t : {45000.0, 45000.25, -693593.0, 2958465.5, -700.75}) {
        SCOPED_TRACE(t);
        EXPECT_DOUBLE_EQ(Variant(Variant::FromDate(t).AsString()).AsDate(), t);
    }
}

TEST(VariantConvert, TypesAndNames) {
    EXPECT_EQ(VarType(Variant()), varEmpty);
    EXPECT_EQ(VarType(Null()), varNull);
    EXPECT_EQ(VarType(Variant(1)), varInteger);
    EXPECT_EQ(VarType(Variant(Int64{1})), varInt64);
    EXPECT_EQ(VarType(Variant(1.0)), varDouble);
    EXPECT_EQ(VarType(Variant("a")), varString);
    EXPECT_EQ(VarType(Variant(u"a")), varOleStr);
    EXPECT_EQ(VarType(Variant(Currency{1})), varCurrency);
    // The same number passed to the constructor as 1.0 is a Double, so only the type code tells a
    // date from a plain number.
    EXPECT_EQ(VarType(Variant::FromDate(1)), varDate);
    // An empty list is still an array of Variants: the array flag is combined with the element
    // type, and both must be there.
    EXPECT_EQ(VarType(VarArrayOf({})), varArray | varVariant);
    EXPECT_TRUE(VarIsEmpty(Unassigned()));
    EXPECT_TRUE(VarIsNull(Null()));
    EXPECT_TRUE(VarIsStr(Variant(u"")));
    EXPECT_FALSE(VarIsArray(Variant(1)));
    EXPECT_EQ(VarTypeAsText(varArray | varInteger), "Array of Integer");
    // A code without a name is written as $ and four hexadecimal digits, with the leading zero
    // kept.
    EXPECT_EQ(VarTypeAsText(0x0FF0), "$0FF0");
}

} // namespace
} // namespace vcl
