// Integers and floating-point numbers to and from text.
//
// Reading: StrToInt and StrToInt64 accept leading blanks, a sign, decimal
// digits or hexadecimal digits after "$" or "0x"; a hexadecimal literal may
// use all 32 (64) bits ("$FFFFFFFF" is -1). StrToFloat accepts blanks at both
// ends, a sign, digits with the settings' decimal separator and an exponent.
// Conversion errors raise EConvertError with the platform's texts.
#pragma once

#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace vcl {

template <class T>
concept IntegerValue = std::integral<T> && !std::same_as<T, bool>;

std::string Int64ToStr(Int64 value);
std::string UInt64ToStr(UInt64 value);
// Upper-case hexadecimal of the value's bits, at least `digits` digits.
std::string BitsToHex(UInt64 bits, int digits);

template <IntegerValue T>
std::string IntToStr(T value) {
    if constexpr (std::is_signed_v<T>)
        return Int64ToStr(static_cast<Int64>(value));
    else
        return UInt64ToStr(static_cast<UInt64>(value));
}

// Negative values are written as their two's complement in the type's width
// (32 bits for int, 64 for Int64).
template <IntegerValue T>
std::string IntToHex(T value, int digits) {
    using U = std::make_unsigned_t<T>;
    return BitsToHex(static_cast<UInt64>(static_cast<U>(value)), digits);
}

int StrToInt(std::string_view text);
Int64 StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int defaultValue);
Int64 StrToInt64Def(std::string_view text, Int64 defaultValue);
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, Int64& value);

double StrToFloat(std::string_view text, const TFormatSettings& settings = FormatSettings());
double StrToFloatDef(std::string_view text, double defaultValue,
                     const TFormatSettings& settings = FormatSettings());
bool TryStrToFloat(std::string_view text, double& value,
                   const TFormatSettings& settings = FormatSettings());

// The general format with 15 significant digits: no trailing zeros, the
// exponent form ("1E20", "1.5E-7") when the integer part has more than 15
// digits or the value is below 0.00001; NAN, INF and -INF.
std::string FloatToStr(double value, const TFormatSettings& settings = FormatSettings());
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings = FormatSettings());

} // namespace vcl
