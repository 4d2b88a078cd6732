/*
 * Writes a date and time as text by walking a format string token by token. TDateWriter decodes
 * the value once, then Append adds the text for each token to a single output string. Tokens that
 * stand for a whole configured format go through Nested, which calls Append again up to a fixed
 * depth. Names, separators and those formats come from the TFormatSettings passed in, and the
 * ToStr functions are fixed formats handed to FormatDateTime.
 */
#include "platform/rtl/DateFormat.h"

#include "platform/rtl/DateTime.h"

namespace vcl {

namespace {

// A configured format may contain the token that refers to itself, such as "ddddd" within the
// short date format; without a limit that would recurse forever.
constexpr int kMaxNesting = 2;

// Changes ASCII letters only, so the bytes of UTF-8 characters pass unaltered.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    // pos must not exceed the text's size, or this unsigned subtraction would wrap around.
    if (text.size() - pos < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Upper(text[pos + i]) != Upper(word[i]))
            return false;
    return true;
}

// Whether the format (outside quotes) has a 12-hour marker.
bool HasAmPm(std::string_view format) {
    // Holds the quote character that opened the current literal, or 0 outside one. The other kind
    // of quote inside it is plain text, and an unclosed quote hides the rest, as it does in
    // Append.
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (StartsWithNoCase(format, i, "am/pm") || StartsWithNoCase(format, i, "a/p") ||
                   StartsWithNoCase(format, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Pads with zeros on the left and does not shorten: 7 at width 2 gives "07", while a longer number
// keeps all its digits.
std::string Number(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

class TDateWriter {
public:
    // Only a reference to the settings is kept, so they must outlive the writer.
    TDateWriter(TDateTime value, const TFormatSettings& settings) : FSettings(settings) {
        DecodeDateTime(value, FYear, FMonth, FDay, FHour, FMin, FSec, FMSec);
        FDayOfWeek = DayOfWeek(value);
    }

    std::string Write(std::string_view format) {
        Append(format.empty() ? std::string_view("c") : format, 0);
        // The output is moved out, so a writer is meant for one call.
        return std::move(FOut);
    }

private:
    void Append(std::string_view format, int depth) {
        // Found before the walk because the marker usually follows the hour, as in "h:nn am/pm".
        // Each nested format is scanned on its own, so a marker outside it does not change its
        // hours.
        const bool twelveHour = HasAmPm(format);
        bool afterHour = false; // an m right after an hour token is the minute
        std::size_t i = 0;
        while (i < format.size()) {
            const char c = format[i];
            const char u = Upper(c);
            std::size_t count = 1;
            // Counts a run of the same letter in either case, so "dD" is a token of length 2.
            while (i + count < format.size() && Upper(format[i + count]) == u)
                ++count;
            switch (u) {
            case '"':
            case '\'': {
                // The search starts just after the opening quote and ignores count, so an empty
                // pair of quotes writes nothing. Without a closing quote the rest of the format is
                // literal.
                const std::size_t end = format.find(c, i + 1);
                const std::size_t stop = end == std::string_view::npos ? format.size() : end;
                FOut.append(format.substr(i + 1, stop - i - 1));
                i = end == std::string_view::npos ? format.size() : end + 1;
                // Skips the afterHour update below, so in h"h"mm the last token is still the
                // minute.
                continue;
            }
            case 'A':
                if (StartsWithNoCase(format, i, "am/pm")) {
                    // The number is the slash's position within the token, where Marker splits it.
                    Marker(format.substr(i, 5), 2);
                    i += 5;
                } else if (StartsWithNoCase(format, i, "a/p")) {
                    Marker(format.substr(i, 3), 1);
                    i += 3;
                } else if (StartsWithNoCase(format, i, "ampm")) {
                    // This form takes its text from the settings, not from the format.
                    FOut += FHour < 12 ? FSettings.TimeAMString() : FSettings.TimePMString();
                    i += 4;
                } else {
                    FOut += c;
                    ++i;
                }
                continue;
            case 'C':
                Nested(FSettings.ShortDateFormat(), depth);
                // At exactly midnight, to the millisecond, only the date is written.
                if (FHour || FMin || FSec || FMSec) {
                    FOut += ' ';
                    Nested(FSettings.LongTimeFormat(), depth);
                }
                // Each c is a token of its own, so the run counted above is cut back to one.
                count = 1;
                break;
            case 'Y':
                // Up to two letters give the last two digits, so 2024 becomes "24"; three or more
                // give at least four digits.
                FOut += count <= 2 ? Number(FYear % 100, 2) : Number(FYear, 4);
                break;
            case 'M':
                // In "hh:mm" the m means minutes, because the colon leaves afterHour set. Three or
                // more letters are a month name even there.
                if (afterHour && count <= 2) {
                    FOut += Number(FMin, count == 2 ? 2 : 1);
                } else if (count <= 2) {
                    FOut += Number(FMonth, static_cast<int>(count));
                } else {
                    FOut += count == 3 ? FSettings.ShortMonthName(FMonth)
                                       : FSettings.LongMonthName(FMonth);
                }
                break;
            case 'D':
                switch (count) {
                case 1:
                case 2:
                    FOut += Number(FDay, static_cast<int>(count));
                    break;
                case 3:
                    FOut += FSettings.ShortDayName(FDayOfWeek);
                    break;
                case 4:
                    FOut += FSettings.LongDayName(FDayOfWeek);
                    break;
                case 5:
                    Nested(FSettings.ShortDateFormat(), depth);
                    break;
                // Six or more letters select the long date format.
                default:
                    Nested(FSettings.LongDateFormat(), depth);
                    break;
                }
                break;
            case 'H': {
                int hour = FHour;
                // Maps 0 to 12, 12 to 12 and 13 to 1.
                if (twelveHour)
                    hour = hour % 12 == 0 ? 12 : hour % 12;
                FOut += Number(hour, count >= 2 ? 2 : 1);
                break;
            }
            case 'N':
                FOut += Number(FMin, count >= 2 ? 2 : 1);
                break;
            case 'S':
                FOut += Number(FSec, count >= 2 ? 2 : 1);
                break;
            case 'Z':
                // Two letters already pad to three digits: 7 milliseconds give "007" for "zz" and
                // "7" for "z".
                FOut += Number(FMSec, count >= 2 ? 3 : 1);
                break;
            case 'T':
                Nested(count == 1 ? FSettings.ShortTimeFormat() : FSettings.LongTimeFormat(),
                       depth);
                break;
            case '/':
                // One separator per character, so "//" writes two.
                FOut += FSettings.DateSeparator();
                count = 1;
                break;
            case ':':
                FOut += FSettings.TimeSeparator();
                count = 1;
                break;
            default:
                // Copies one byte as written, so longer UTF-8 sequences come through piece by
                // piece. The continue keeps afterHour, so in "h mm" the space does not turn the
                // minute into a month.
                FOut += c;
                ++i;
                continue;
            }
            // the letters of a token are case-insensitive repeats; a separator is one
            if (u == 'H')
                afterHour = true;
            else if (u != '/' && u != ':')
                afterHour = false;
            i += count;
        }
    }

    void Nested(std::string_view format, int depth) {
        // Write starts at depth 0, so formats are expanded at depths 1 and 2; one requested from
        // depth 2 is written as literal text, its letters not interpreted.
        if (depth >= kMaxNesting)
            FOut.append(format);
        else
            Append(format, depth + 1);
    }

    // "am/pm" or "a/p" as written: the part before the slash before noon,
    // the part after it from noon on.
    void Marker(std::string_view token, std::size_t slash) {
        // The case is kept as written: at 15 hours "AM/PM" gives "PM" and "a/p" gives "p".
        FOut.append(FHour >= 12 ? token.substr(slash + 1) : token.substr(0, slash));
    }

    const TFormatSettings& FSettings;
    Word FYear, FMonth, FDay, FHour, FMin, FSec, FMSec;
    int FDayOfWeek;
    std::string FOut;
};

} // namespace

std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings) {
    return TDateWriter(value, settings).Write(format);
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
    // Five letters stand for the short date format of the settings.
    return FormatDateTime("ddddd", value, settings);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
    // Two letters stand for the long time format.
    return FormatDateTime("tt", value, settings);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
    // This form leaves out the time at exactly midnight.
    return FormatDateTime("c", value, settings);
}

} // namespace vcl
