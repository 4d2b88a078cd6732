/*
 * Builds the edit mask, the blank text and the shown text of a date field, and reads a shown date
 * back. DateYearPlacesOf sets the year width and Layout the order of the parts for both mask and
 * blank text, so the two agree place by place. One field therefore needs the same Style, Separator
 * and Latest in each call. Reading back cuts at the separator instead of counting places, so it
 * needs no Latest.
 */
#include "framework/DateFieldText.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "services/DateStyles.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace kqxr {

namespace {

// The first day of Republic-of-China year 100.
vcl::TDateTime RocYear100() {
    static const vcl::TDateTime first = vcl::EncodeDate(2011, 1, 1);
    return first;
}

bool YearLast(int Style) { return Style == 2 || Style == 3; }

// Characters the mask reads as pictures or field marks.
bool IsPictureChar(char c) {
    return std::string_view("09#LlAaCc<>\\!;").find(c) != std::string_view::npos;
}

std::string MaskLiteral(const std::string& Separator) {
    std::string out;
    // Escapes character by character: a separator ";" becomes "\;", while "-" passes unchanged.
    for (char c : Separator) {
        if (IsPictureChar(c)) out += '\\';
        out += c;
    }
    return out;
}

std::string Layout(int Style, const std::string& Year, const std::string& Two,
                   const std::string& Sep) {
    return YearLast(Style) ? Two + Sep + Two + Sep + Year : Year + Sep + Two + Sep + Two;
}

// The first three items of Text cut at Separator, trimmed; missing ones empty.
void CutThree(const std::string& Text, const std::string& Separator, std::string (&parts)[3]) {
    // A start of npos means the text is used up, so the remaining parts come out empty. Text after
    // a third separator is dropped: 1/2/3/4 gives 1, 2 and 3. An empty separator puts everything
    // in the first part.
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start == std::string::npos) {
            parts[i].clear();
            continue;
        }
        std::size_t at = Separator.empty() ? std::string::npos : Text.find(Separator, start);
        parts[i] = vcl::Trim(std::string_view(Text).substr(start, at == std::string::npos ? std::string::npos : at - start));
        start = at == std::string::npos ? std::string::npos : at + Separator.size();
    }
}

} // namespace

int DateYearPlacesOf(int Style, vcl::TDateTime Latest) {
    switch (Style) {
    case 1:
    case 2:
    case 3: return 4;
    case 4: return Latest >= RocYear100() ? 3 : 2;
    case 5: return 3;
    default: return 0;
    }
}

std::string DateEditMaskOf(int Style, const std::string& Separator, vcl::TDateTime Latest) {
    return Layout(Style, std::string(static_cast<std::size_t>(DateYearPlacesOf(Style, Latest)), '9'), "99",
                  MaskLiteral(Separator)) +
           ";1; ";
}

std::string EmptyDateTextOf(int Style, const std::string& Separator, vcl::TDateTime Latest) {
    return Layout(Style, std::string(static_cast<std::size_t>(DateYearPlacesOf(Style, Latest)), ' '), "  ",
                  Separator);
}

// Style 4 in a field of three year places writes as style 5 does; every
// other style already fills its places.
std::string DateFieldTextOf(int Style, const std::string& Separator, vcl::TDateTime Date,
                            vcl::TDateTime Latest) {
    if (Style == 4 && DateYearPlacesOf(Style, Latest) == 3) Style = 5;
    return FormatDateByStyle(Style, Separator, Date);
}

std::string DisplayToDate8Of(const std::string& Text, int Style, const std::string& Separator) {
    std::string text = vcl::Trim(Text);
    try {
        // Trimming both sides removes the year blanks, so "  /  /  " and "   /  /  " both compare
        // as "/  /" and the style-4 width does not matter.
        if (text.empty() || text == vcl::Trim(EmptyDateTextOf(Style, Separator))) return "";
        std::string parts[3];
        CutThree(text, Separator, parts);
        int n[3];
        for (int i = 0; i < 3; ++i) {
            // -1 marks a part that is empty or no number; a typed -1 is refused the same way.
            n[i] = vcl::StrToIntDef(parts[i], -1);
            if (n[i] == -1) return text;
        }
        int year, month, day;
        switch (Style) {
        case 1: year = n[0], month = n[1], day = n[2]; break;
        case 2: month = n[0], day = n[1], year = n[2]; break;
        case 3: day = n[0], month = n[1], year = n[2]; break;
        case 4:
        case 5:
            // Republic-of-China years; a sum past the integer range is no date anyway.
            if (n[0] > 2147483647 - 1911) return text;
            // Year 100 becomes 2011, so 100/1/5 ends as 20110105.
            year = n[0] + 1911, month = n[1], day = n[2];
            break;
        default: return "";
        }
        // Three int values take at most 33 characters, so 48 bytes hold them with the terminator.
        // Month and day are padded but not range-checked.
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%d%.2d%.2d", year, month, day);
        return buffer;
    } catch (const std::exception&) {
        return text;
    }
}

} // namespace kqxr
