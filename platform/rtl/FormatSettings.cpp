/*
 * Gives a settings object its default texts and names and guards the values that have a limited
 * range. The setters and name accessors here call CheckRange before they store or index, so a bad
 * value throws EConvertError and leaves the object unchanged. FormatSettings hands out the shared
 * instance.
 */
#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/Exception.h"

namespace vcl {

namespace {

// Both bounds are allowed values. Month 13 gives "Month 13 is out of range (1..12)".
void CheckRange(const char* what, int value, int low, int high) {
    if (value < low || value > high)
        throw EConvertError(std::string(what) + " " + std::to_string(value) +
                            " is out of range (" + std::to_string(low) + ".." +
                            std::to_string(high) + ")");
}

} // namespace

// The order of the names matters, since they are found by position: January and Sunday come first.
// Separators and numbers take their defaults from the class definition.
TFormatSettings::TFormatSettings()
    : FCurrencyString("￥"), FShortDateFormat("yyyy/mm/dd"),
      FLongDateFormat("yyyy'年'm'月'd'日'"), FShortTimeFormat("hh:nn"),
      FLongTimeFormat("hh:nn:ss"), FTimeAMString("上午"), FTimePMString("下午"),
      FShortMonthNames{"1月", "2月", "3月", "4月",  "5月",  "6月",
                       "7月", "8月", "9月", "10月", "11月", "12月"},
      FLongMonthNames{"一月", "二月", "三月", "四月",  "五月",   "六月",
                      "七月", "八月", "九月", "十月", "十一月", "十二月"},
      FShortDayNames{"周日", "周一", "周二", "周三", "周四", "周五", "周六"},
      FLongDayNames{"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"} {}

void TFormatSettings::SetCurrencyFormat(int value) {
    CheckRange("CurrencyFormat", value, 0, 3);
    FCurrencyFormat = value;
}

void TFormatSettings::SetNegCurrFormat(int value) {
    CheckRange("NegCurrFormat", value, 0, 15);
    FNegCurrFormat = value;
}

void TFormatSettings::SetCurrencyDecimals(int value) {
    // The upper limit equals TFloatDecimal::MaxDigits; Format uses this value as the number of
    // decimals for "%m" without a precision.
    CheckRange("CurrencyDecimals", value, 0, 18);
    FCurrencyDecimals = value;
}

void TFormatSettings::SetTwoDigitYearCenturyWindow(int value) {
    CheckRange("TwoDigitYearCenturyWindow", value, 0, 99);
    FTwoDigitYearCenturyWindow = value;
}

const std::string& TFormatSettings::ShortMonthName(int month) const {
    CheckRange("Month", month, 1, 12);
    // Months count from 1 and the array from 0, so the check must come first. The reference points
    // into this object, and a later SetShortMonthName changes the text behind it.
    return FShortMonthNames[month - 1];
}

void TFormatSettings::SetShortMonthName(int month, std::string value) {
    CheckRange("Month", month, 1, 12);
    FShortMonthNames[month - 1] = std::move(value);
}

const std::string& TFormatSettings::LongMonthName(int month) const {
    CheckRange("Month", month, 1, 12);
    return FLongMonthNames[month - 1];
}

void TFormatSettings::SetLongMonthName(int month, std::string value) {
    CheckRange("Month", month, 1, 12);
    FLongMonthNames[month - 1] = std::move(value);
}

const std::string& TFormatSettings::ShortDayName(int day) const {
    // Day 1 is Sunday at index 0 and day 7 is Saturday at index 6.
    CheckRange("Day of the week", day, 1, 7);
    return FShortDayNames[day - 1];
}

void TFormatSettings::SetShortDayName(int day, std::string value) {
    CheckRange("Day of the week", day, 1, 7);
    FShortDayNames[day - 1] = std::move(value);
}

const std::string& TFormatSettings::LongDayName(int day) const {
    CheckRange("Day of the week", day, 1, 7);
    return FLongDayNames[day - 1];
}

void TFormatSettings::SetLongDayName(int day, std::string value) {
    CheckRange("Day of the week", day, 1, 7);
    FLongDayNames[day - 1] = std::move(value);
}

TFormatSettings& FormatSettings() {
    // Created on the first call and returned as a changeable reference, so a change reaches every
    // later call that relies on the default settings.
    static TFormatSettings settings;
    return settings;
}

} // namespace vcl
