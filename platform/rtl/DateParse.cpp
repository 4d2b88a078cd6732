/*
 * Turns text into TDateTime values with a small left-to-right scanner. Each Try function puts a
 * TScanner on the text, lets ScanDate, ScanTime or both consume it, and demands that nothing is
 * left over. The StrTo functions run the Try functions through OrRaise, which turns a false result
 * into EConvertError. The scanner does not step back after a failed number, so a failed scan has
 * to end the whole attempt. The caller's value is written only on success.
 */
#include "platform/rtl/DateParse.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <string>

namespace vcl {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Reads a text from left to right.
class TScanner {
public:
    // Keeps a view, not a copy, so the text must outlive the scanner.
    explicit TScanner(std::string_view text) : FText(text) {}

    bool AtEnd() const { return FPos == FText.size(); }

    bool Blanks() {
        const std::size_t start = FPos;
        while (FPos < FText.size() && FText[FPos] == ' ')
            ++FPos;
        return FPos > start;
    }

    bool Char(char c) {
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // Up to maxDigits digits; digits receives how many were read.
    bool Number(int& value, int& digits, int maxDigits = 9) {
        value = 0;
        digits = 0;
        while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
            // One digit too many fails instead of starting a new number, so "123" is not read as a
            // two-digit hour. The default of nine digits keeps the value within a 32-bit int.
            if (++digits > maxDigits)
                return false;
            value = value * 10 + (FText[FPos++] - '0');
        }
        return digits > 0;
    }

    // A word, compared without regard to ASCII case.
    bool Keyword(std::string_view word) {
        // FPos never passes the end, so the subtraction cannot wrap. An empty word is refused
        // because a blank marker string in the settings would otherwise match everywhere.
        if (word.empty() || FText.size() - FPos < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (Upper(FText[FPos + i]) != Upper(word[i]))
                return false;
        FPos += word.size();
        return true;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

int CurrentYear() {
    Word y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

// Places a year of one or two digits in the hundred years that start at the pivot. With current
// year 2024 and window 50 the pivot is 1974: 80 gives 1980, while 10 first gives 1910, lies before
// the pivot and becomes 2010. Longer input is taken literally, so "0080" stays year 80.
int ExpandYear(int year, int digits, const TFormatSettings& settings) {
    if (digits > 2)
        return year;
    const int current = CurrentYear();
    const int window = settings.TwoDigitYearCenturyWindow();
    // Window 0 means the current century with no sliding: in 2024, 80 gives 2080.
    if (window == 0)
        return current / 100 * 100 + year;
    const int pivot = current - window;
    int full = pivot / 100 * 100 + year;
    if (full < pivot)
        full += 100;
    return full;
}

// The order of year, month and day in the short date format, as "YMD" etc.
std::string DateOrder(const TFormatSettings& settings) {
    std::string order;
    char quote = 0;
    // A letter counts at its first appearance, so "dd.mm.yyyy" gives "DMY". Quoted text is
    // skipped, or its letters would be taken for fields.
    for (const char c : settings.ShortDateFormat()) {
        if (quote) {
            quote = c == quote ? 0 : quote;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        const char u = Upper(c);
        if ((u == 'Y' || u == 'M' || u == 'D') && order.find(u) == std::string::npos)
            order += u;
    }
    // The fallback guarantees three different letters, which ScanDate relies on when it indexes
    // the order and searches it.
    return order.size() == 3 ? order : "YMD";
}

bool ScanDate(TScanner& in, TDateTime& value, const TFormatSettings& settings) {
    int numbers[3], digits[3], count = 0;
    in.Blanks();
    while (count < 3) {
        if (!in.Number(numbers[count], digits[count]))
            return false;
        ++count;
        in.Blanks();
        // Without a separator after the second number the date ends there, which leaves "3/4
        // 10:30" ready for ScanTime. A separator with no number behind it fails in the next round.
        if (count == 3 || !in.Char(settings.DateSeparator()))
            break;
        in.Blanks();
    }
    if (count < 2)
        return false;
    const std::string order = DateOrder(settings);
    int year = 0, month = 0, day = 0;
    if (count == 3) {
        for (int i = 0; i < 3; ++i) {
            if (order[static_cast<std::size_t>(i)] == 'Y')
                year = ExpandYear(numbers[i], digits[i], settings);
            else if (order[static_cast<std::size_t>(i)] == 'M')
                month = numbers[i];
            else
                day = numbers[i];
        }
    } else { // month and day in the format's order, this year
        const bool monthFirst = order.find('M') < order.find('D');
        month = numbers[monthFirst ? 0 : 1];
        day = numbers[monthFirst ? 1 : 0];
        year = CurrentYear();
    }
    // TryEncodeDate rejects days such as 31 April, so the scan needs no range checks of its own.
    return TryEncodeDate(year, month, day, value);
}

// 0 none, 1 before noon, 2 after noon
int ScanMarker(TScanner& in, const TFormatSettings& settings) {
    // "AM" must be tried before "A", which would match its first letter and leave an "M" that
    // spoils the rest of the scan.
    if (in.Keyword(settings.TimeAMString()) || in.Keyword("AM") || in.Keyword("A"))
        return 1;
    if (in.Keyword(settings.TimePMString()) || in.Keyword("PM") || in.Keyword("P"))
        return 2;
    return 0;
}

bool ScanTime(TScanner& in, TDateTime& value, const TFormatSettings& settings) {
    in.Blanks();
    int marker = ScanMarker(in, settings);
    in.Blanks();
    int hour, min, sec = 0, msec = 0, digits;
    if (!in.Number(hour, digits, 2) || !in.Char(settings.TimeSeparator()) ||
        !in.Number(min, digits, 2))
        return false;
    if (in.Char(settings.TimeSeparator())) {
        if (!in.Number(sec, digits, 2))
            return false;
        if (in.Char(settings.DecimalSeparator())) {
            if (!in.Number(msec, digits, 3))
                return false;
            // Scales a short fraction to milliseconds: ".5" has one digit, so 5 becomes 50 and
            // then 500.
            for (; digits < 3; ++digits)
                msec *= 10;
        }
    }
    in.Blanks();
    // A marker after the time is read only if none came before it, so "AM 10:30 AM" leaves text
    // over and fails.
    if (marker == 0)
        marker = ScanMarker(in, settings);
    in.Blanks();
    if (marker != 0) {
        if (hour < 1 || hour > 12)
            return false;
        // Hour 12 counts as 0 before the offset is added: 12 AM becomes 0, 12 PM becomes 12 and 1
        // PM becomes 13.
        hour = hour % 12 + (marker == 2 ? 12 : 0);
    }
    return TryEncodeTime(hour, min, sec, msec, value);
}

// Default arguments do not travel with a function pointer, so scan must be given the settings
// explicitly.
template <class Scan>
TDateTime OrRaise(std::string_view text, const TFormatSettings& settings, Scan scan,
                  const char* what) {
    TDateTime value;
    if (!scan(text, value, settings))
        throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
    return value;
}

} // namespace

bool TryStrToDate(std::string_view text, TDateTime& value, const TFormatSettings& settings) {
    TScanner in(text);
    TDateTime date;
    if (!ScanDate(in, date, settings) || !in.AtEnd())
        return false;
    value = date;
    return true;
}

bool TryStrToTime(std::string_view text, TDateTime& value, const TFormatSettings& settings) {
    TScanner in(text);
    TDateTime time;
    if (!ScanTime(in, time, settings) || !in.AtEnd())
        return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value, const TFormatSettings& settings) {
    TScanner in(text);
    // A date with no time after it means midnight. Blanks between the two are already consumed by
    // ScanDate.
    TDateTime date, time = 0;
    if (!ScanDate(in, date, settings))
        return false;
    if (!in.AtEnd() && !ScanTime(in, time, settings))
        return false;
    if (!in.AtEnd())
        return false;
    value = ComposeDateTime(date, time);
    return true;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& settings) {
    return OrRaise(text, settings, TryStrToDate, "date");
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& settings) {
    return OrRaise(text, settings, TryStrToTime, "time");
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings) {
    return OrRaise(text, settings, TryStrToDateTime, "date and time");
}

} // namespace vcl
