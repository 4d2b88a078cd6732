// One argument of Format: a small tagged value built implicitly from the
// usual C++ values, so that calls read Format("%s-%.3d", {name, 5}).
//
// Arguments own their texts, so a list of them may be kept and formatted
// later. Integers that fit 32 bits are Integer, wider or unsigned 32-bit ones
// Int64; a type with an Int64 member `Scaled` (value * 10000) is Currency.
#pragma once

#include "platform/rtl/Types.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace vcl {

template <class T>
concept ScaledCurrency = requires(const T& c) {
    { c.Scaled } -> std::convertible_to<Int64>;
};

template <class T>
concept PlainInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
    !std::same_as<T, wchar_t>;

class TVarRec {
public:
    enum class TKind { Integer, Int64, Extended, Boolean, Char, String, WideString, Pointer, Currency };

    template <PlainInteger T>
    TVarRec(T value) : FInt(static_cast<Int64>(value)) {
        constexpr bool fits32 = sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>);
        FKind = fits32 ? TKind::Integer : TKind::Int64;
    }
    TVarRec(double value) : FKind(TKind::Extended), FFloat(value) {}
    TVarRec(float value) : TVarRec(static_cast<double>(value)) {}
    TVarRec(long double value) : TVarRec(static_cast<double>(value)) {}
    TVarRec(bool value) : FKind(TKind::Boolean), FInt(value ? 1 : 0) {}
    TVarRec(char value) : FKind(TKind::Char), FText(1, value) {}
    TVarRec(char16_t value) : FKind(TKind::WideString), FWide(1, value) {}
    TVarRec(const char* value) : FKind(TKind::String), FText(value ? value : "") {}
    TVarRec(std::string value) : FKind(TKind::String), FText(std::move(value)) {}
    TVarRec(std::string_view value) : FKind(TKind::String), FText(value) {}
    TVarRec(const char16_t* value) : FKind(TKind::WideString), FWide(value ? value : u"") {}
    TVarRec(WideString value) : FKind(TKind::WideString), FWide(std::move(value)) {}
    TVarRec(std::u16string_view value) : FKind(TKind::WideString), FWide(value) {}
    TVarRec(const void* value) : FKind(TKind::Pointer), FPointer(value) {}
    TVarRec(std::nullptr_t) : FKind(TKind::Pointer) {}
    template <ScaledCurrency C>
    TVarRec(const C& value) : FKind(TKind::Currency), FInt(static_cast<Int64>(value.Scaled)) {}

    static TVarRec FromCurrency(Int64 scaled) {
        TVarRec r(scaled);
        r.FKind = TKind::Currency;
        return r;
    }

    TKind Kind() const { return FKind; }
    // Integer, Int64, Boolean (0/1) and Currency (scaled) values.
    Int64 AsInt64() const { return FInt; }
    double AsDouble() const { return FFloat; }
    const std::string& AsString() const { return FText; } // String and Char
    const WideString& AsWideString() const { return FWide; }
    const void* AsPointer() const { return FPointer; }

private:
    TKind FKind = TKind::Integer;
    Int64 FInt = 0;
    double FFloat = 0;
    std::string FText;
    WideString FWide;
    const void* FPointer = nullptr;
};

} // namespace vcl
