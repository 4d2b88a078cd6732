/*
 * Holds a number as decimal digits with an exponent and writes it in the styles of TFloatFormat.
 * The value is 0.DIGITS times ten to FExponent, without trailing zeros, so 123.45 is "12345" with
 * exponent 3. FromDouble and FromScaled build this form, and ToText rounds a copy and hands it to
 * Scientific, Plain, General or Currency. Scientific and Plain do not round and write no sign for
 * the number, so the caller has to do both.
 */
#include "platform/rtl/FloatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

} // namespace

// Lets to_chars produce MaxDigits significant digits and takes its output apart. The sign is kept
// aside first, so only the magnitude is converted.
TFloatDecimal TFloatDecimal::FromDouble(double value) {
    TFloatDecimal d;
    d.FNegative = std::signbit(value);
    if (std::isnan(value)) {
        d.FNaN = true;
        return d;
    }
    if (std::isinf(value)) {
        d.FInfinite = true;
        return d;
    }
    if (value == 0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, MaxDigits - 1);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    // d.ddddddddddddddddde[+-]xx
    const std::size_t e = text.find('e');
    d.FDigits.assign(1, text[0]);
    // Skips the point at index 1 and stops before the 'e'.
    d.FDigits.append(text.substr(2, e - 2));
    int exponent = 0;
    const char* first = text.data() + e + 1;
    // from_chars accepts a minus but not a plus, so the plus has to be stepped over.
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    // to_chars puts the point after the first digit, this form before it: 1.2345e+02 gets exponent
    // 3.
    d.FExponent = exponent + 1;
    StripTrailingZeros(d.FDigits);
    return d;
}

// Reads scaled as an integer with scale decimals: 12345 with scale 2 is 123.45.
TFloatDecimal TFloatDecimal::FromScaled(Int64 scaled, int scale) {
    TFloatDecimal d;
    d.FNegative = scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest Int64, whose magnitude does not
    // fit a signed one.
    const UInt64 magnitude =
        scaled < 0 ? UInt64{0} - static_cast<UInt64>(scaled) : static_cast<UInt64>(scaled);
    if (magnitude == 0)
        return d;
    d.FDigits = std::to_string(magnitude);
    // The exponent must be taken before the zeros are stripped: 1200 with scale 2 has four digits,
    // so exponent 2, and then keeps "12".
    d.FExponent = static_cast<int>(d.FDigits.size()) - scale;
    StripTrailingZeros(d.FDigits);
    return d;
}

// Keeps the first keep digits and rounds halves away from zero, looking at the first dropped digit
// only. 9.96 is "996" with exponent 1; keeping two turns "99" into "00", puts a 1 in front and
// raises the exponent, which gives 10.
void TFloatDecimal::RoundToDigits(int keep) {
    if (keep >= static_cast<int>(FDigits.size()))
        return;
    // The first digit lies more than one place beyond the last kept one, so the value is below
    // half a unit and becomes zero.
    if (keep < 0) {
        FDigits.clear();
        FExponent = 0;
        return;
    }
    const bool up = FDigits[static_cast<std::size_t>(keep)] >= '5';
    FDigits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // With keep 0 the loop does not run and i is -1, so 0.6 rounds to a single "1" with
        // exponent 1.
        int i = keep - 1;
        while (i >= 0 && FDigits[static_cast<std::size_t>(i)] == '9')
            FDigits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            FDigits.insert(FDigits.begin(), '1');
            ++FExponent;
        } else {
            ++FDigits[static_cast<std::size_t>(i)];
        }
    }
    StripTrailingZeros(FDigits);
    if (FDigits.empty())
        FExponent = 0;
}

// A value that rounded to zero loses its minus: -0.004 with two decimals is written as 0.00.
std::string TFloatDecimal::Signed(std::string magnitude) const {
    return (FNegative && !IsZero()) ? "-" + magnitude : magnitude;
}

std::string TFloatDecimal::Scientific(int mantissaDigits, int expDigits, bool plusSign,
                                      const TFormatSettings& settings) const {
    std::string out(1, IsZero() ? '0' : FDigits[0]);
    std::string rest = IsZero() ? std::string() : FDigits.substr(1);
    // Pads with zeros up to mantissaDigits. Passing 0, as General does, leaves the digits as they
    // are.
    if (static_cast<int>(rest.size()) < mantissaDigits - 1)
        rest.append(static_cast<std::size_t>(mantissaDigits - 1) - rest.size(), '0');
    if (!rest.empty())
        out.append(1, settings.DecimalSeparator()).append(rest);
    const int exponent = IsZero() ? 0 : FExponent - 1;
    out += 'E';
    if (exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < expDigits)
        e.insert(0, static_cast<std::size_t>(expDigits) - e.size(), '0');
    return out + e;
}

std::string TFloatDecimal::Plain(int decimals, char thousands,
                                 const TFormatSettings& settings) const {
    const int len = static_cast<int>(FDigits.size());
    // Places outside the stored digits read as 0. This supplies the stripped zeros of 1200 and the
    // zero after the point in 0.05.
    const auto digitAt = [&](int i) { return (i >= 0 && i < len) ? FDigits[i] : '0'; };
    // A lone "0" when there is no integer part (built without assigning a
    // literal: g++ 12 reports a false -Wrestrict for that at -O2).
    std::string integer(FExponent <= 0 ? 1 : 0, '0');
    // Digits written forwards, a separator before every group of three.
    for (int i = 0; i < FExponent; ++i) {
        // FExponent - i is the number of integer digits still to write: for 1234567 it is 6 at i =
        // 1 and 3 at i = 4, giving 1,234,567.
        if (thousands != '\0' && i > 0 && (FExponent - i) % 3 == 0)
            integer += thousands;
        integer += digitAt(i);
    }
    if (decimals > 0) {
        integer += settings.DecimalSeparator();
        for (int i = 0; i < decimals; ++i)
            integer += digitAt(FExponent + i);
    }
    return integer;
}

std::string TFloatDecimal::General(int precision, int expDigits,
                                   const TFormatSettings& settings) const {
    TFloatDecimal d = *this;
    // Rounding comes before the choice of notation because it can raise the exponent: 999.9 at
    // precision 3 becomes 1000, no longer fits and is written as 1E3.
    d.RoundToDigits(precision);
    if (d.IsZero())
        return "0";
    // fixed notation while the integer digits fit the precision and the value
    // is at least 0.00001
    if (d.FExponent > precision || d.FExponent < -4)
        return d.Signed(d.Scientific(0, expDigits, false, settings));
    // Writes just the decimals that hold digits: 0.00001 is "1" with exponent -4 and needs five,
    // while 120 needs none.
    const int decimals = std::max(0, static_cast<int>(d.FDigits.size()) - d.FExponent);
    return d.Signed(d.Plain(decimals, '\0', settings));
}

// Fills a pattern in which 1 stands for the number and $ for the currency string. The pattern
// brings its own minus or brackets, so the magnitude must come without a sign.
std::string TFloatDecimal::Currency(const std::string& magnitude,
                                    const TFormatSettings& settings) const {
    static const char* const kPositive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const kNegative[] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$",
                                            "1-$",  "1$-", "-1 $", "-$ 1", "1 $-", "$ 1-",
                                            "$ -1", "1- $", "($ 1)", "(1 $)"};
    // The settings index the tables directly, so CurrencyFormat must lie in 0..3 and NegCurrFormat
    // in 0..15.
    const char* pattern = (FNegative && !IsZero()) ? kNegative[settings.NegCurrFormat()]
                                                   : kPositive[settings.CurrencyFormat()];
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '1')
            out += magnitude;
        else if (*p == '$')
            out += settings.CurrencyString();
        else
            out += *p;
    }
    return out;
}

std::string TFloatDecimal::ToText(TFloatFormat format, int precision, int digits,
                                  const TFormatSettings& settings) const {
    if (FNaN)
        return "NAN";
    if (FInfinite)
        return FNegative ? "-INF" : "INF";
    precision = std::clamp(precision, 1, MaxDigits);
    switch (format) {
    case ffGeneral:
        return General(precision, std::clamp(digits, 0, 4), settings);
    case ffExponent: {
        TFloatDecimal d = *this;
        d.RoundToDigits(precision);
        return d.Signed(d.Scientific(precision, std::clamp(digits, 0, 4), true, settings));
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        // Too many integer digits for the precision: General then switches to an exponent, without
        // grouping or currency string. 12345 at precision 3 gives 1.23E4.
        if (FExponent > precision)
            return General(precision, 0, settings);
        const int decimals = std::clamp(digits, 0, MaxDigits);
        TFloatDecimal d = *this;
        // Integer digits plus decimals is the number of digits to keep: 123.456 with two decimals
        // keeps 3 + 2 and gives 123.46.
        d.RoundToDigits(d.FExponent + decimals);
        if (format == ffFixed)
            return d.Signed(d.Plain(decimals, '\0', settings));
        const std::string magnitude = d.Plain(decimals, settings.ThousandSeparator(), settings);
        return format == ffNumber ? d.Signed(magnitude) : d.Currency(magnitude, settings);
    }
    }
    return {};
}

} // namespace vcl
