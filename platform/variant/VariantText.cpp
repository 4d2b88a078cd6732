/*
 * Turns floating-point numbers, Currency amounts, dates and Booleans into text, and reads such
 * texts and integers back, independently of the process-wide format settings. The parsers trim the
 * text first. The numeric ones then test its shape, which lets them tell a malformed number
 * (Invalid) from a well-formed one that does not fit (Overflow). Currency travels as an integer
 * scaled by 10000 and is read digit by digit, passing through double only when there is an
 * exponent. Dates and times are read by helpers that advance a common position, and ParseDate must
 * check that nothing is left over.
 */
#include "platform/variant/VariantText.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vcl::vartext {

namespace {

// Fixed settings, so that a Variant reads and writes the same text whatever
// the process-wide settings are.
const TFormatSettings& Settings() {
    // Built once, on first use; C++ makes the initialisation of a local static thread-safe.
    static const TFormatSettings settings = [] {
        TFormatSettings s;
        s.SetDecimalSeparator('.');
        s.SetThousandSeparator('\0');
        s.SetDateSeparator('/');
        s.SetTimeSeparator(':');
        s.SetShortDateFormat("yyyy/mm/dd");
        s.SetLongTimeFormat("hh:nn:ss");
        return s;
    }();
    return settings;
}

// Strips control characters as well as spaces. The unsigned cast matters where char is signed:
// bytes of 0x80 and above would be negative and be trimmed as blanks. The result points into the
// caller's text.
std::string_view TrimView(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// [sign] digits, or [sign] "$"/"0x" hex digits: an integer literal whatever its size.
bool IsIntegerLiteral(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool hex = false;
    if (i < t.size() && t[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Rejects texts without digits: "", "-", "$" and "0x".
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i)
        if (!(hex ? IsHexDigit(t[i]) : IsDigit(t[i])))
            return false;
    return true;
}

// [sign] mantissa with "." [exponent]: a decimal literal whatever its size.
bool IsDecimalLiteral(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // fails.
    int digits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i)
        ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && IsDigit(t[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t start = i;
        for (; i < t.size() && IsDigit(t[i]); ++i) {
        }
        // An exponent needs a digit of its own, so "1e" and "1e+" are malformed.
        if (i == start)
            return false;
    }
    return i == t.size();
}

// Reads 1..maxDigits digits at pos.
bool ReadNumber(std::string_view t, std::size_t& pos, int maxDigits, int& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < t.size() && IsDigit(t[pos]) && static_cast<int>(pos - start) < maxDigits)
        value = value * 10 + (t[pos++] - '0');
    // A longer run of digits is refused, not cut: "123" with maxDigits 2 fails instead of reading
    // 12. pos has moved even on failure, so callers give up at once.
    return pos > start && (pos == t.size() || !IsDigit(t[pos]));
}

// Reads h:mm with optional seconds and milliseconds, and leaves pos behind the last character
// used. The ranges of the parts are left to TryEncodeTime, and trailing text to the caller.
bool ParseTime(std::string_view t, std::size_t& pos, TDateTime& time) {
    int hour, min, sec = 0, msec = 0;
    if (!ReadNumber(t, pos, 2, hour) || pos >= t.size() || t[pos] != ':')
        return false;
    ++pos;
    if (!ReadNumber(t, pos, 2, min))
        return false;
    if (pos < t.size() && t[pos] == ':') {
        ++pos;
        if (!ReadNumber(t, pos, 2, sec))
            return false;
        if (pos < t.size() && t[pos] == '.') {
            ++pos;
            const std::size_t start = pos;
            if (!ReadNumber(t, pos, 3, msec))
                return false;
            // Scales by the number of digits read: ".05" has two, so 5 becomes 50 ms. Four digits
            // or more have already failed in ReadNumber.
            for (std::size_t n = pos - start; n < 3; ++n)
                msec *= 10; // ".5" is 500 ms
        }
    }
    return TryEncodeTime(hour, min, sec, msec, time);
}

} // namespace

std::string FloatText(double value, int precision) {
    return FloatToStrF(value, ffGeneral, precision, 0, Settings());
}

std::string CurrencyText(Int64 scaled) {
    // Negating in unsigned arithmetic also works for the smallest Int64, whose magnitude of 2^63
    // has no signed form.
    const std::uint64_t magnitude =
        scaled < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(scaled)
                   : static_cast<std::uint64_t>(scaled);
    std::string text = scaled < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction != 0) {
        // The fraction is padded to four digits and loses its trailing zeros: -12050 gives "2050",
        // then "205", and the text "-1.205". As the fraction is not zero, the loop below stops
        // before the start of digits.
        char digits[5] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10),
                          char('0' + fraction / 10 % 10), char('0' + fraction % 10), 0};
        int length = 4;
        while (digits[length - 1] == '0')
            --length;
        text += '.';
        text.append(digits, static_cast<std::size_t>(length));
    }
    return text;
}

std::string DateText(TDateTime value) { return DateTimeToStr(value, Settings()); }

const char* BooleanText(bool value) { return value ? "True" : "False"; }

// value is left unchanged when neither word matches.
bool ParseBoolean(std::string_view text, bool& value) {
    const std::string_view t = TrimView(text);
    if (SameText(t, "true")) {
        value = true;
        return true;
    }
    if (SameText(t, "false")) {
        value = false;
        return true;
    }
    return false;
}

TParse ParseInteger(std::string_view text, Int64& value) {
    const std::string_view t = TrimView(text);
    if (TryStrToInt64(t, value))
        return TParse::Ok;
    // The shape is examined only after the conversion has failed: "9223372036854775808" is
    // Overflow, "12a" is Invalid.
    return IsIntegerLiteral(t) ? TParse::Overflow : TParse::Invalid;
}

TParse ParseFloat(std::string_view text, double& value) {
    const std::string_view t = TrimView(text);
    // With the shape settled here, a failed conversion below can be reported as Overflow. Words
    // such as "nan" and "inf" are turned away as Invalid too.
    if (!IsDecimalLiteral(t))
        return TParse::Invalid;
    return TryStrToFloat(t, value, Settings()) ? TParse::Ok : TParse::Overflow;
}

// scaled is written only on success. "1.5" gives 15000.
TParse ParseCurrency(std::string_view text, Int64& scaled) {
    const std::string_view t = TrimView(text);
    if (!IsDecimalLiteral(t))
        return TParse::Invalid;
    if (t.find_first_of("eE") != std::string_view::npos) {
        double value;
        if (!TryStrToFloat(t, value, Settings()))
            return TParse::Overflow;
        const double x = value * 10000.0;
        // Written as a negated range test so that NaN is refused as well. The upper bound is 2^63,
        // the first value too large for Int64, and the cast below is defined only inside the
        // range.
        if (!(x > -9223372036854775808.0 && x < 9223372036854775808.0))
            return TParse::Overflow;
        scaled = static_cast<Int64>(std::nearbyint(x));
        return TParse::Ok;
    }
    std::size_t i = 0;
    bool negative = false;
    // t[i] exists because IsDecimalLiteral has required at least one digit.
    if (t[i] == '+' || t[i] == '-')
        negative = t[i++] == '-';
    // 2^63 * 10 still fits, so one digit past the limit is detected.
    constexpr unsigned __int128 limit = static_cast<unsigned __int128>(1) << 63;
    // Holds the number without its sign. The whole part is at most 2^63 after the loop, and four
    // more decimal places stay below 2^77, well within 128 bits.
    unsigned __int128 magnitude = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<unsigned>(t[i] - '0');
        if (magnitude > limit)
            return TParse::Overflow;
    }
    int decimals = 0;
    int roundDigit = 0;   // the fifth decimal
    bool restNonZero = false; // any decimal after the fifth
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size(); ++i) {
            const int digit = t[i] - '0';
            if (decimals < 4) {
                magnitude = magnitude * 10 + static_cast<unsigned>(digit);
                ++decimals;
            } else if (decimals == 4) {
                roundDigit = digit;
                ++decimals;
            } else if (digit != 0) {
                restNonZero = true;
            }
        }
    }
    // Short fractions are filled up to four places: "1.5" has reached 15 here and becomes 15000.
    for (int d = decimals; d < 4; ++d)
        magnitude *= 10;
    // Rounds half to even: "0.00015" goes from 1 to 2, while "0.00005" stays 0. "0.000051" lies
    // above the half and becomes 1.
    if (roundDigit > 5 || (roundDigit == 5 && (restNonZero || (magnitude & 1) != 0)))
        ++magnitude;
    // Tested after rounding, which may itself pass the limit. The negative side reaches one
    // further, to 2^63.
    if (magnitude > (negative ? limit : limit - 1))
        return TParse::Overflow;
    // The unsigned subtraction yields the two's complement pattern, so a magnitude of 2^63 becomes
    // the smallest Int64 without signed overflow.
    scaled = negative ? static_cast<Int64>(std::uint64_t{0} - static_cast<std::uint64_t>(magnitude))
                      : static_cast<Int64>(magnitude);
    return TParse::Ok;
}

// Accepts a time alone, or year, month and day in that order with an optional time. value is
// written only on success.
bool ParseDate(std::string_view text, TDateTime& value) {
    const std::string_view t = TrimView(text);
    std::size_t pos = 0;
    TDateTime date = 0, time = 0;
    // A time alone: the first number is followed by ':'.
    std::size_t firstEnd = 0;
    while (firstEnd < t.size() && IsDigit(t[firstEnd]))
        ++firstEnd;
    if (firstEnd < t.size() && t[firstEnd] == ':') {
        if (!ParseTime(t, pos, time) || pos != t.size())
            return false;
        value = time;
        return true;
    }
    int year, month, day;
    if (!ReadNumber(t, pos, 4, year) || pos >= t.size() || (t[pos] != '/' && t[pos] != '-'))
        return false;
    const char separator = t[pos++];
    // The second separator must repeat the first, so "2024-03/05" is refused.
    if (!ReadNumber(t, pos, 2, month) || pos >= t.size() || t[pos] != separator)
        return false;
    ++pos;
    if (!ReadNumber(t, pos, 2, day) || !TryEncodeDate(year, month, day, date))
        return false;
    if (pos < t.size()) {
        if (t[pos] == 'T' || t[pos] == 't') {
            ++pos;
        } else if (t[pos] == ' ' || t[pos] == '\t') {
            // Any run of blanks may precede the time. Trailing blanks were trimmed earlier, so a
            // time has to follow.
            while (pos < t.size() && (t[pos] == ' ' || t[pos] == '\t'))
                ++pos;
        } else {
            return false;
        }
        // Requiring pos at the end refuses anything after the time, such as a zone suffix.
        if (!ParseTime(t, pos, time) || pos != t.size())
            return false;
    }
    value = ComposeDateTime(date, time);
    return true;
}

} // namespace vcl::vartext
