/*
 * Expands a format text in one pass from left to right. Literal stretches are copied; at each '%'
 * Specifier reads the optional parts and the type letter, takes an argument, lets Convert turn it
 * into text and hands that to Pad, which appends it to the output. One cursor runs through the
 * format text and another through the arguments, so the order in which the parts are read decides
 * which argument each "*" and each value gets. A fault throws at once and the partial output is
 * dropped. Both public overloads end in a formatter that serves one call.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Unicode.h"

#include <cstdint>
#include <optional>

namespace vcl {

namespace {

constexpr int kMaxField = 65535;

using TKind = TVarRec::TKind;

// Writes one format text; every fault ends in the one EConvertError.
class TFormatter {
public:
    // Keeps views of the format and the arguments and a reference to the settings, so all three
    // must outlive the formatter.
    TFormatter(std::string_view format, std::span<const TVarRec> args,
               const TFormatSettings& settings)
        : FFormat(format), FArgs(args), FSettings(settings) {}

    std::string Run() {
        while (FPos < FFormat.size()) {
            const std::size_t next = FFormat.find('%', FPos);
            if (next == std::string_view::npos) {
                FOut.append(FFormat.substr(FPos));
                break;
            }
            FOut.append(FFormat.substr(FPos, next - FPos));
            FPos = next + 1;
            // FPos stands just past the '%' here. Specifier leaves it past the last character it
            // used, so text produced from an argument is never scanned for '%' again.
            Specifier();
        }
        // Moves the result out of the member, so a formatter can run only once.
        return std::move(FOut);
    }

private:
    [[noreturn]] void Fail() const {
        throw EConvertError("Format '" + std::string(FFormat) +
                            "' invalid or incompatible with argument");
    }

    // The '\0' at the end matches none of the characters the callers test for, which spares them a
    // bounds check.
    char Peek() const { return FPos < FFormat.size() ? FFormat[FPos] : '\0'; }

    const TVarRec& NextArg() {
        if (FArg >= FArgs.size())
            Fail();
        return FArgs[FArg++];
    }

    // A number or "*" (the next argument, an Integer); nothing when neither.
    std::optional<Int64> Number() {
        // The argument is taken as soon as the "*" is read. "%*.*f" with 8, 2 and 3.14159
        // therefore uses 8 as width, 2 as precision and then the value, giving "3.14" behind four
        // spaces.
        if (Peek() == '*') {
            ++FPos;
            const TVarRec& arg = NextArg();
            if (arg.Kind() != TKind::Integer)
                Fail();
            return arg.AsInt64();
        }
        if (Peek() < '0' || Peek() > '9')
            return std::nullopt;
        Int64 value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (FFormat[FPos++] - '0');
            // Tested after each digit, so the value cannot overflow however long the digit run is.
            // A "*" value skips this test, and Specifier checks it instead.
            if (value > kMaxField)
                Fail();
        }
        return value;
    }

    void Specifier() {
        if (Peek() == '%') {
            ++FPos;
            FOut += '%';
            return;
        }
        // The first number may be an index or a width, and only a ':' after it tells which. "%5d"
        // has width 5, "%1:5d" has index 1 and width 5.
        std::optional<Int64> width = Number();
        if (width && Peek() == ':') { // it was the index
            ++FPos;
            if (*width < 0)
                Fail();
            // The index counts from 0 and is not compared with the argument count here; NextArg
            // does that when an argument is taken. "%0:s %0:s" writes the first argument twice.
            FArg = static_cast<std::size_t>(*width);
            width.reset();
        }
        bool left = false;
        // With a width already read there can be no '-' before it. After an index, or when Number
        // found nothing, the '-' and the width are still to come.
        if (!width) {
            if (Peek() == '-') {
                left = true;
                ++FPos;
            }
            width = Number();
        }
        if (width && *width < 0) { // a negative width from the arguments
            left = true;
            // A width of -8 from an argument acts like "-8" in the text: 8 columns, aligned left.
            width = -*width;
        }
        if (width && *width > kMaxField)
            Fail();
        // -1 stands for "no precision", for which Convert chooses a default by type.
        Int64 precision = -1;
        if (Peek() == '.') {
            ++FPos;
            // "." alone is precision 0; a negative one from the arguments is none
            precision = Number().value_or(0);
            if (precision < 0)
                precision = -1;
            if (precision > kMaxField)
                Fail();
        }
        if (FPos >= FFormat.size())
            Fail();
        const char type = FFormat[FPos++];
        // The value comes after the arguments used up by "*", so this call must stay behind both
        // Number steps.
        const TVarRec& arg = NextArg();
        std::string text = Convert(type, arg, static_cast<int>(precision));
        Pad(std::move(text), static_cast<int>(width.value_or(0)), left);
    }

    std::string Convert(char type, const TVarRec& arg, int precision) {
        const TKind kind = arg.Kind();
        const bool integer = kind == TKind::Integer || kind == TKind::Int64;
        const bool real = kind == TKind::Extended || kind == TKind::Currency;
        // Setting bit 0x20 turns 'D' (0x44) into 'd' (0x64) and leaves lower-case letters as they
        // are.
        switch (type | 0x20) { // either case
        case 'd':
            if (!integer)
                Fail();
            // The sign is split off so that the zeros go between it and the digits: -5 with
            // precision 3 gives "-005".
            return Digits(arg.AsInt64() < 0, Magnitude(arg.AsInt64()), precision, 10);
        case 'u':
            if (!integer)
                Fail();
            return Digits(false, Bits(arg), precision, 10);
        case 'x':
            if (!integer)
                Fail();
            return Digits(false, Bits(arg), precision, 16);
        case 'e':
            if (!real)
                Fail();
            return Decimal(arg).ToText(ffExponent, precision < 0 ? 15 : precision, 3, FSettings);
        case 'f':
        case 'n':
        case 'm': {
            if (!real)
                Fail();
            const TFloatFormat format =
                (type | 0x20) == 'f' ? ffFixed : (type | 0x20) == 'n' ? ffNumber : ffCurrency;
            const int fallback = format == ffCurrency ? FSettings.CurrencyDecimals() : 2;
            // The precision of these types is the number of decimals, so the significant digits
            // are set to the maximum. ToText clamps decimals above 18.
            return Decimal(arg).ToText(format, TFloatDecimal::MaxDigits,
                                       precision < 0 ? fallback : precision, FSettings);
        }
        case 'g':
            if (!real)
                Fail();
            return Decimal(arg).ToText(ffGeneral, precision < 0 ? 15 : precision, 0, FSettings);
        case 'p':
            if (kind != TKind::Pointer)
                Fail();
            // Two digits per byte give a fixed length, 16 on a 64-bit system. A precision is
            // accepted but not used.
            return BitsToHex(reinterpret_cast<std::uintptr_t>(arg.AsPointer()),
                             static_cast<int>(2 * sizeof(void*)));
        case 's':
            return Text(arg, precision);
        default:
            Fail();
        }
    }

    static UInt64 Magnitude(Int64 v) {
        // Negating as unsigned also works for the most negative Int64, whose magnitude 2^63 does
        // not fit in Int64.
        return v < 0 ? UInt64{0} - static_cast<UInt64>(v) : static_cast<UInt64>(v);
    }

    // The value's bits in its own width: 32 for Integer, 64 for Int64.
    static UInt64 Bits(const TVarRec& arg) {
        const auto bits = static_cast<UInt64>(arg.AsInt64());
        // Widening an Integer of -1 sets all 64 bits. The mask keeps the lower 32, so "%x" writes
        // FFFFFFFF and "%u" 4294967295.
        return arg.Kind() == TKind::Integer ? (bits & 0xFFFFFFFFu) : bits;
    }

    static std::string Digits(bool negative, UInt64 magnitude, int precision, int base) {
        std::string digits = base == 16 ? BitsToHex(magnitude, 0) : UInt64ToStr(magnitude);
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }

    static TFloatDecimal Decimal(const TVarRec& arg) {
        // A Currency argument delivers its amount in ten-thousandths, 125000 for 12.5, and avoids
        // the detour through double.
        return arg.Kind() == TKind::Currency ? TFloatDecimal::FromScaled(arg.AsInt64(), 4)
                                             : TFloatDecimal::FromDouble(arg.AsDouble());
    }

    std::string Text(const TVarRec& arg, int precision) {
        std::string text;
        switch (arg.Kind()) {
        case TKind::String:
        case TKind::Char:
            text = arg.AsString();
            break;
        case TKind::WideString:
            if (!TryWideToUtf8(arg.AsWideString(), text))
                Fail();
            break;
        default:
            Fail();
        }
        // The precision counts code points and is turned into a byte length before the cut.
        // Without a precision the text stays whole.
        if (precision >= 0)
            text.resize(Utf8PrefixBytes(text, static_cast<std::size_t>(precision)));
        return text;
    }

    void Pad(std::string text, int width, bool left) {
        // Characters are counted only when there is a width. The comparison below keeps the
        // unsigned subtraction from wrapping when the text is longer than the field; such text is
        // written uncut.
        const std::size_t length = width > 0 ? Utf8CharCount(text) : 0;
        const std::size_t fill =
            static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
        if (!left)
            FOut.append(fill, ' ');
        FOut += text;
        if (left)
            FOut.append(fill, ' ');
    }

    std::string_view FFormat;
    std::span<const TVarRec> FArgs;
    const TFormatSettings& FSettings;
    std::size_t FPos = 0;
    std::size_t FArg = 0;
    std::string FOut;
};

} // namespace

std::string Format(std::string_view format, std::span<const TVarRec> args,
                   const TFormatSettings& settings) {
    return TFormatter(format, args, settings).Run();
}

std::string Format(std::string_view format, std::initializer_list<TVarRec> args,
                   const TFormatSettings& settings) {
    // The list's array lives until the caller's full expression ends, so the span stays valid
    // during the call.
    return Format(format, std::span<const TVarRec>(args.begin(), args.size()), settings);
}

} // namespace vcl
