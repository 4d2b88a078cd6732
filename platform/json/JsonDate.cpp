/*
 * Converts between a date-time value and its fixed-width JSON text. Reading checks the shape
 * first, then the digits, then whether the date and time exist, and stores a result only when all
 * three hold.
 */
#include "platform/json/JsonDate.h"

#include "platform/rtl/DateTime.h"

#include <cstdio>

namespace vcl {

std::string FormatJsonDate(TDateTime value) {
    Word y, m, d, h, n, s, z;
    DecodeDateTime(value, y, m, d, h, n, s, z);
    char text[80];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", unsigned{y},
                  unsigned{m}, unsigned{d}, unsigned{h}, unsigned{n}, unsigned{s}, unsigned{z});
    return text;
}

namespace {

// The caller must keep pos + count within text. Signs and blanks are refused; "07" gives 0 * 10 +
// 7 = 7.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

bool TryParseJsonDate(std::string_view text, TDateTime& value) {
    // The length test comes first because the indexing after it relies on 23 characters.
    if (text.size() != 23 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.')
        return false;
    int y, m, d, h, n, s, z;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, n) || !Digits(text, 17, 2, s) ||
        !Digits(text, 20, 3, z))
        return false;
    TDateTime date, time;
    // Digits alone prove little: month 13 passes the checks above and is left to the encoders.
    if (!TryEncodeDate(y, m, d, date) || !TryEncodeTime(h, n, s, z, time))
        return false;
    value = ComposeDateTime(date, time);
    return true;
}

} // namespace vcl
