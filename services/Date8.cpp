#include "services/Date8.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"
#include "services/ReleaseLine.h"

#include <cstdint>

namespace kqxr {

const char* const MinDate8 = "17530101";
const char* const MaxDate8 = "99991231";

namespace {

// The caller must make sure that the range lies inside text; Date8ToDateTime does so by checking
// the size first. Signs and blanks are refused like any other non-digit.
bool ReadDigits(const std::string& text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string Date8Text(int year, int month, int day) {
    std::string out(8, '0');
    // The year is filled in from its last digit, so a year below 1000 keeps leading zeros: 987
    // becomes "0987".
    for (int i = 3; i >= 0; --i, year /= 10)
        out[static_cast<std::size_t>(i)] = static_cast<char>('0' + year % 10);
    out[4] = static_cast<char>('0' + month / 10);
    out[5] = static_cast<char>('0' + month % 10);
    out[6] = static_cast<char>('0' + day / 10);
    out[7] = static_cast<char>('0' + day % 10);
    return out;
}

// The date a Variant stands for; 0 when it is of another type or no date.
vcl::TDateTime VariantDate(const vcl::Variant& v) {
    switch (vcl::VarType(v)) {
    case vcl::varString:
    case vcl::varOleStr: {
        std::string text;
        try {
            text = v.AsString();
        } catch (...) {
            return 0; // a wide text that is not valid UTF-16
        }
        return Date8ToDateTime(text);
    }
    case vcl::varDate: return v.AsDate();
    default: return 0;
    }
}

} // namespace

vcl::TDateTime Date8ToDateTime(const std::string& Text) {
    if (Text.size() != 8) return 0;
    int year, month, day;
    if (!ReadDigits(Text, 0, 4, year) || !ReadDigits(Text, 4, 2, month) ||
        !ReadDigits(Text, 6, 2, day))
        return 0;
    vcl::TDateTime date;
    if (year == 0 || !vcl::TryEncodeDate(year, month, day, date)) return 0;
    return date;
}

bool IsValidDate8(const std::string& Text) {
    if (Text.empty()) return true;
    if (Date8ToDateTime(Text) == 0) return false;
    return !ReleaseLine().LimitedDateRange || (Text >= MinDate8 && Text <= MaxDate8);
}

std::string ShiftDate8(const vcl::Variant& Date, const std::string& DateUnit, int Amount) {
    try {
        vcl::TDateTime date = VariantDate(Date);
        if (date == 0) return std::string();
        const std::string unit = vcl::UpperCase(DateUnit);
        vcl::Word y, m, d;
        if (unit == "D") {
            vcl::TDateTime shifted = date + Amount;
            // The limits are checked before DecodeDate, so a shift beyond the calendar ends here
            // with an empty text.
            if (shifted < vcl::MinDateTime || shifted > vcl::MaxDateTime) return std::string();
            vcl::DecodeDate(shifted, y, m, d);
            return Date8Text(y, m, d);
        }
        if (unit != "M") return std::string();
        vcl::DecodeDate(date, y, m, d);
        // Months are counted in one 64-bit number, so a large Amount cannot overflow. For 20241115
        // plus 1 month, total is 2024 * 12 + 12 = 24300; the remainder 0 stands for December and
        // the quotient 2025 is lowered to 2024, which gives 20241215.
        std::int64_t total = std::int64_t{y} * 12 + m + Amount;
        std::int64_t month = total % 12;
        std::int64_t year = total / 12;
        if (month == 0) month = 12, year -= 1;
        if (year < 1 || year > 9999) return std::string();
        int day = d;
        int last = DaysOfMonth(static_cast<int>(year), static_cast<int>(month));
        // Because the day is cut to the month's length, shifting back need not restore the date:
        // 20240131 plus 1 month is 20240229, and minus 1 month is then 20240129.
        if (day > last) day = last;
        return Date8Text(static_cast<int>(year), static_cast<int>(month), day);
    } catch (...) {
        return std::string(); // a Date Variant outside the calendar
    }
}

int DaysOfMonth(int Year, int Month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12) return 0;
    if (Month != 2) return days[Month - 1];
    bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return leap ? 29 : 28;
}

} // namespace kqxr
