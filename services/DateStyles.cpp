/*
 * Writes dates in five numbered styles and reads them back. Both formatting routines go through
 * Compose, which splits the date, lines up its fields in the style's order and joins them with the
 * separator. ParseDateByStyle works the other way, cutting three numbers off the text and
 * assigning them to year, month and day by style. Both directions reduce the separator to its
 * first character, so they agree on where fields end.
 */
#include "services/DateStyles.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <string_view>

namespace kqxr {

namespace {

constexpr int RocYearOffset = 1911;

// The separator character: the first UTF-8 character of the text.
std::string SeparatorChar(const std::string& separator) {
    if (separator.empty()) return separator;
    std::size_t n = 1;
    unsigned char lead = static_cast<unsigned char>(separator[0]);
    // The lead byte tells how many bytes the UTF-8 character takes. Cutting after one byte would
    // split a multi-byte separator.
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    return separator.substr(0, n);
}

// Appends value as "%.<digits>d" does: at least `digits` digits, a "-"
// before them for a negative value.
void AppendNumber(std::string& out, int value, int digits) {
    char buffer[16];
    int len = 0;
    // The magnitude is computed as unsigned because the lowest int has no positive counterpart in
    // int.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        buffer[len++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The buffer holds the digits last first, so zeros added here end up in front: 7 with three
    // digits is stored as "700" and written as "007". The value digits must stay within the 16
    // places of the buffer.
    while (len < digits)
        buffer[len++] = '0';
    if (value < 0) out += '-';
    while (len > 0)
        out += buffer[--len];
}

struct TParts {
    int Year;
    int Month;
    int Day;
};

bool Decode(vcl::TDateTime date, TParts& parts) {
    if (date == 0) return false;
    try {
        vcl::Word y, m, d;
        vcl::DecodeDate(date, y, m, d);
        parts = {y, m, d};
        return true;
    } catch (...) {
        return false; // outside the calendar
    }
}

struct TField {
    int Value;
    int Digits;
};

// The style's fields in writing order; withDay false leaves the day out.
std::string Compose(int style, const std::string& separator, vcl::TDateTime date, bool withDay) {
    if (style < 1 || style > 5) return std::string();
    TParts p;
    if (!Decode(date, p)) return std::string();
    const TField year{p.Year, 4}, month{p.Month, 2}, day{p.Day, 2};
    // Years before 1912 give zero or a negative number: 1900 is written "-11" in style 4 and
    // "-011" in style 5.
    const TField roc{p.Year - RocYearOffset, style == 4 ? 2 : 3};
    TField fields[3];
    int count = 0;
    auto add = [&](TField f) { fields[count++] = f; };
    switch (style) {
    case 1:
        add(year), add(month);
        if (withDay) add(day);
        break;
    case 2:
        add(month);
        if (withDay) add(day);
        add(year);
        break;
    case 3:
        if (withDay) add(day);
        add(month), add(year);
        break;
    // The check at the top leaves styles 4 and 5 for this branch; they differ in the digits of roc
    // alone.
    default:
        add(roc), add(month);
        if (withDay) add(day);
        break;
    }
    const std::string sep = SeparatorChar(separator);
    std::string out;
    out.reserve(16);
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += sep;
        AppendNumber(out, fields[i].Value, fields[i].Digits);
    }
    return out;
}

// Cuts blanks and control characters. The bytes are compared as unsigned, since the bytes of
// non-ASCII UTF-8 characters could otherwise count as negative and be cut too.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Cuts the first item off `rest` as CutFirstItem does (without copying) and
// reads it trimmed as an integer; -1 when it is no number.
int ItemNumber(std::string_view& rest, std::string_view separator) {
    std::size_t found = separator.empty() ? std::string_view::npos : rest.find(separator);
    std::string_view item = rest.substr(0, found);
    // After the last item rest is empty, so a further call reads an empty item and returns -1.
    // That is how a missing item shows up.
    rest = found == std::string_view::npos ? std::string_view() : rest.substr(found + separator.size());
    int value;
    return vcl::TryStrToInt(TrimView(item), value) ? value : -1;
}

} // namespace

std::string FormatDateByStyle(int Style, const std::string& Separator, vcl::TDateTime Date) {
    return Compose(Style, Separator, Date, true);
}

std::string FormatYearMonthByStyle(int Style, const std::string& Separator, vcl::TDateTime Date) {
    return Compose(Style, Separator, Date, false);
}

vcl::TDateTime ParseDateByStyle(const std::string& Text, int Style, const std::string& Separator) {
    if (Style < 1 || Style > 5) return 0;
    const std::string sep = SeparatorChar(Separator);
    std::string_view rest = TrimView(Text);
    // Each call takes its item off rest, so these three calls must stay in this order.
    int first = ItemNumber(rest, sep);
    int second = ItemNumber(rest, sep);
    int third = ItemNumber(rest, sep);
    if (first <= 0 || second <= 0 || third <= 0) return 0;
    int year, month, day;
    switch (Style) {
    case 1: year = first, month = second, day = third; break;
    case 2: year = third, month = first, day = second; break;
    case 3: year = third, month = second, day = first; break;
    default:
        // Checked before the addition, so that a huge number cannot overflow; 8088 is the highest
        // year accepted and becomes 9999.
        if (first > 9999 - RocYearOffset) return 0;
        year = first + RocYearOffset, month = second, day = third;
        break;
    }
    vcl::TDateTime monthStart;
    if (!vcl::TryEncodeDate(year, month, 1, monthStart)) return 0;
    // The day is added to the first of the month instead of being encoded, which lets it roll
    // over: 113/02/30 in style 4 is 1 February 2024 plus 29 days, 1 March 2024.
    vcl::TDateTime date = monthStart + (day - 1);
    // A roll-over past the calendar's last day is no date either.
    if (date > vcl::MaxDateTime) return 0;
    return date;
}

} // namespace kqxr
