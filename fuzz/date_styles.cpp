// Feeds arbitrary date texts to ParseDateByStyle and the date-text routines.
// The first byte picks the style (0 to 6, so that the invalid ones are
// tried too), the second the separator; the rest is the text, as a user
// types it into a date field. Nothing may raise; a date that was read must
// lie in the calendar, show in its style and read back as the same day, and
// its "YYYYMMDD" text must read back too.
#include "platform/rtl/DateTime.h"
#include "platform/variant/Variant.h"
#include "services/Date8.h"
#include "services/DateStyles.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string Date8Of(vcl::TDateTime date) {
    vcl::Word y, m, d;
    vcl::DecodeDate(date, y, m, d);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, d);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int style = data[0] % 7;
    const std::string separator(1, static_cast<char>(data[1]));
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    const vcl::TDateTime date = kqxr::ParseDateByStyle(text, style, separator);
    if (date != 0) {
        Check(style >= 1 && style <= 5);
        Check(date >= vcl::EncodeDate(1, 1, 1) && date <= vcl::MaxDateTime && date == std::floor(date));
        const std::string shown = kqxr::FormatDateByStyle(style, separator, date);
        Check(!shown.empty());
        // A digit as separator runs into the numbers; any other reads back.
        if (separator[0] < '0' || separator[0] > '9')
            Check(kqxr::ParseDateByStyle(shown, style, separator) == date);
        const std::string date8 = Date8Of(date);
        Check(kqxr::Date8ToDateTime(date8) == date);
        Check(kqxr::IsValidDate8(date8) == (date8 >= "17530101"));
    }

    // The raw text as a date text, and shifted by the style byte.
    const vcl::TDateTime raw = kqxr::Date8ToDateTime(text);
    Check(raw == 0 || text.size() == 8);
    Check(!kqxr::IsValidDate8(text) || text.empty() || raw != 0);
    const std::string shifted = kqxr::ShiftDate8(vcl::Variant(text), style % 2 ? "M" : "D",
                                                 static_cast<int>(data[0]) - 128);
    Check(shifted.empty() || kqxr::Date8ToDateTime(shifted) != 0);
    return 0;
}
