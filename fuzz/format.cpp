// Feeds arbitrary format texts to Format (and FormatDateTime) with a few
// arguments chosen by the first bytes of the input. Only EConvertError may
// leave either routine.
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct FuzzCurrency {
    vcl::Int64 Scaled;
};

vcl::TVarRec Argument(std::uint8_t choice) {
    static const int kPointee = 0;
    switch (choice % 14) {
    case 0: return 42;
    case 1: return -7;
    case 2: return std::numeric_limits<int>::min();
    case 3: return std::numeric_limits<vcl::Int64>::max();
    case 4: return 3.14159;
    case 5: return -1e300;
    case 6: return std::numeric_limits<double>::quiet_NaN();
    case 7: return "text";
    case 8: return std::string("中文\xFF");
    case 9: return vcl::WideString(u"宽\xD800");
    case 10: return 'c';
    case 11: return true;
    case 12: return static_cast<const void*>(&kPointee);
    default: return FuzzCurrency{std::numeric_limits<vcl::Int64>::min()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t count = data[0] % 5;
    if (size < 1 + count)
        return 0;
    std::vector<vcl::TVarRec> args;
    for (std::size_t i = 0; i < count; ++i)
        args.push_back(Argument(data[1 + i]));
    const std::string_view format(reinterpret_cast<const char*>(data + 1 + count),
                                  size - 1 - count);
    try {
        vcl::Format(format, args);
    } catch (const vcl::EConvertError&) {
    }
    // a date from the arguments' bytes; values outside the calendar raise
    const double date = count > 0 ? (data[1] - 128) * 30000.0 + data[0] / 7.0 : 45356.5;
    try {
        vcl::FormatDateTime(format, date);
    } catch (const vcl::EConvertError&) {
    }
    return 0;
}
