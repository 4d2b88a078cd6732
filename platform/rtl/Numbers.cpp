/*
 * Converts between text and numbers. Integer texts go through ParseInteger, which yields an
 * unsigned magnitude and a sign, and TryParse fits these into the wanted type. Float texts are
 * checked and rewritten by TryStrToFloat and then read by from_chars, so the decimal separator
 * comes from the settings and not from the C locale. Of each family the Try form does the work,
 * the plain form throws EConvertError and the Def form returns a default. Floats are written by
 * TFloatDecimal.
 */
#include "platform/rtl/Numbers.h"

#include "platform/rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vcl {

namespace {

// Reads [blanks][sign]digits as a magnitude and sign. Hexadecimal literals
// may fill `bits` bits; decimal ones go up to positiveLimit, one more when
// negative (the most negative value).
bool ParseInteger(std::string_view text, int bits, UInt64 positiveLimit, UInt64& magnitude,
                  bool& negative) {
    // Blanks are skipped only in front; one behind the digits fails the digit test below.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches texts without digits, such as "", "-", "$" and "0x".
    if (i == text.size())
        return false;
    // Shifting by 64 is undefined, hence the separate case for 64 bits. For 32 bits, hexadecimal
    // goes up to FFFFFFFF and decimal up to 2147483647, or 2147483648 after a '-'.
    const UInt64 limit = base == 16 ? (bits == 64 ? ~UInt64{0} : (UInt64{1} << bits) - 1)
                                    : positiveLimit + (negative ? 1 : 0);
    magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // Tested before multiplying so that nothing can wrap. With limit 2147483647 and magnitude
        // 214748364, digit 7 gives 2147483640 / 10 = 214748364 and passes; digit 8 gives 214748363
        // and fails.
        if (magnitude > (limit - digit) / static_cast<unsigned>(base))
            return false;
        magnitude = magnitude * static_cast<unsigned>(base) + digit;
    }
    return true;
}

template <class T>
bool TryParse(std::string_view text, T& value) {
    // digits leaves out the sign bit, so int gives 31 + 1 = 32.
    constexpr int bits = std::numeric_limits<T>::digits + 1;
    using U = std::make_unsigned_t<T>;
    UInt64 magnitude;
    bool negative;
    if (!ParseInteger(text, bits, static_cast<UInt64>(std::numeric_limits<T>::max()), magnitude,
                      negative))
        return false;
    U bitsValue = static_cast<U>(magnitude);
    // Negation is done in the unsigned type, where it is defined for every value: 2147483648
    // becomes the most negative int. A hexadecimal text that sets the top bit comes out negative,
    // so "$FFFFFFFF" reads as -1.
    if (negative)
        bitsValue = static_cast<U>(U{0} - bitsValue);
    value = static_cast<T>(bitsValue);
    return true;
}

[[noreturn]] void InvalidInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

} // namespace

std::string Int64ToStr(Int64 value) { return std::to_string(value); }
std::string UInt64ToStr(UInt64 value) { return std::to_string(value); }

std::string BitsToHex(UInt64 bits, int digits) {
    // 64 bits need at most 16 hexadecimal digits, so to_chars cannot run out of room.
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    // digits is a minimum: 255 with 4 gives "00FF", and a longer number is never cut.
    if (static_cast<int>(out.size()) < digits)
        out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
    return out;
}

bool TryStrToInt(std::string_view text, int& value) { return TryParse(text, value); }
bool TryStrToInt64(std::string_view text, Int64& value) { return TryParse(text, value); }

int StrToInt(std::string_view text) {
    int value;
    // value is set only on success, so the throw must come before it is read.
    if (!TryStrToInt(text, value))
        InvalidInteger(text);
    return value;
}

Int64 StrToInt64(std::string_view text) {
    Int64 value;
    if (!TryStrToInt64(text, value))
        InvalidInteger(text);
    return value;
}

int StrToIntDef(std::string_view text, int defaultValue) {
    int value;
    // The default also stands in for a number that is out of range, not just for a malformed one.
    return TryStrToInt(text, value) ? value : defaultValue;
}

Int64 StrToInt64Def(std::string_view text, Int64 defaultValue) {
    Int64 value;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings) {
    // Unlike for integers, spaces are dropped at both ends, while a tab makes the text invalid.
    std::size_t first = 0, last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    // Rewrite into the form from_chars reads: '.' as the decimal point, no '+'.
    std::string plain;
    // The sign is kept apart and applied at the end, so "-0" gives a negative zero.
    bool negative = false;
    std::size_t i = first;
    if (i < last && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // mantissaDigits counts digits on both sides of the separator, so ".5" and "5." pass and "."
    // fails. integerDigits leaves out leading zeros ("00120" has 3) and is used only to judge a
    // range error.
    int mantissaDigits = 0, integerDigits = 0;
    bool seenNonZero = false;
    for (; i < last && text[i] >= '0' && text[i] <= '9'; ++i, ++mantissaDigits) {
        seenNonZero = seenNonZero || text[i] != '0';
        integerDigits += seenNonZero ? 1 : 0;
        plain += text[i];
    }
    if (i < last && text[i] == settings.DecimalSeparator()) {
        plain += '.';
        for (++i; i < last && text[i] >= '0' && text[i] <= '9'; ++i, ++mantissaDigits)
            plain += text[i];
    }
    if (mantissaDigits == 0)
        return false;
    long exponent = 0;
    if (i < last && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < last && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain += text[i++];
        }
        const std::size_t digitsStart = i;
        for (; i < last && text[i] >= '0' && text[i] <= '9'; ++i) {
            plain += text[i];
            // Stops growing once it reaches 100000, so a long exponent cannot overflow; its size
            // is enough to judge the range. plain still receives every digit.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == digitsStart)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over is an error. Thousands separators are not skipped, so "1,234" fails when
    // the decimal separator is '.'.
    if (i != last)
        return false;
    double result = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (res.ptr != plain.data() + plain.size())
        return false;
    // from_chars reports both directions with the same code, so the size is estimated here:
    // "1e400" gives 1 + 400 and fails, "1e-400" gives 1 - 400 and becomes zero.
    if (res.ec == std::errc::result_out_of_range) {
        // too large fails; too small is zero
        if (integerDigits + exponent > 0)
            return false;
        result = 0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    // Written only here, so the caller's variable keeps its value when the text is rejected.
    value = negative ? -result : result;
    return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    double value;
    if (!TryStrToFloat(text, value, settings))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

double StrToFloatDef(std::string_view text, double defaultValue, const TFormatSettings& settings) {
    double value;
    return TryStrToFloat(text, value, settings) ? value : defaultValue;
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
    // 15 significant digits hide the rounding noise of a double: 0.1 + 0.2 is written as 0.3.
    // Reading the text back may therefore give a slightly different double.
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings) {
    return TFloatDecimal::FromDouble(value).ToText(format, precision, digits, settings);
}

} // namespace vcl
