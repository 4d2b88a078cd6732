// A floating-point or currency value as a string of decimal digits, and the
// platform's float formats written from it.
//
// A double is taken with 18 significant digits (the precision of the
// platform's extended type) and then rounded half away from zero, so 0.125
// written with two decimals gives 0.13. Currency values are exact.
#pragma once

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

#include <string>

namespace vcl {

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

class TFloatDecimal {
public:
    static constexpr int MaxDigits = 18;

    static TFloatDecimal FromDouble(double value);
    // scaled / 10^scale, exactly (Currency: scale 4).
    static TFloatDecimal FromScaled(Int64 scaled, int scale);

    // precision: significant digits (1..18); digits: the minimum number of
    // exponent digits for ffGeneral and ffExponent (0..4), the number of
    // decimals for the fixed formats (0..18). Out-of-range values are clamped.
    // Fixed formats whose integer part has more digits than the precision are
    // written in the general format instead.
    std::string ToText(TFloatFormat format, int precision, int digits,
                       const TFormatSettings& settings) const;

    bool IsZero() const { return FDigits.empty(); }

private:
    void RoundToDigits(int keep);
    std::string General(int precision, int expDigits, const TFormatSettings& settings) const;
    std::string Scientific(int mantissaDigits, int expDigits, bool plusSign,
                           const TFormatSettings& settings) const;
    std::string Plain(int decimals, char thousands, const TFormatSettings& settings) const;
    std::string Signed(std::string magnitude) const;
    std::string Currency(const std::string& magnitude, const TFormatSettings& settings) const;

    bool FNegative = false;
    bool FNaN = false;
    bool FInfinite = false;
    std::string FDigits; // no trailing zeros; empty for zero
    int FExponent = 0;   // value = 0.FDigits * 10^FExponent
};

} // namespace vcl
