// The format settings that numbers, money and dates are written and read
// with: one object per set of settings and one process-wide instance.
//
// The defaults are those of a simplified-Chinese system with the year first:
// "yyyy/mm/dd", "/", ":", ".", "," and "￥". The process-wide instance is not
// synchronised: set it up before threads that format start.
#pragma once

#include <array>
#include <string>

namespace vcl {

class TFormatSettings {
public:
    TFormatSettings();

    char DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(char value) { FDecimalSeparator = value; }
    // '\0' writes no thousands separator.
    char ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(char value) { FThousandSeparator = value; }

    const std::string& CurrencyString() const { return FCurrencyString; }
    void SetCurrencyString(std::string value) { FCurrencyString = std::move(value); }
    // Placement of the currency string for positive amounts: 0 "￥1", 1 "1￥",
    // 2 "￥ 1", 3 "1 ￥".
    int CurrencyFormat() const { return FCurrencyFormat; }
    void SetCurrencyFormat(int value);
    // Negative amounts, 0 to 15: 0 "(￥1)", 1 "-￥1", 2 "￥-1", 3 "￥1-", 4 "(1￥)",
    // 5 "-1￥", 6 "1-￥", 7 "1￥-", 8 "-1 ￥", 9 "-￥ 1", 10 "1 ￥-", 11 "￥ 1-",
    // 12 "￥ -1", 13 "1- ￥", 14 "(￥ 1)", 15 "(1 ￥)".
    int NegCurrFormat() const { return FNegCurrFormat; }
    void SetNegCurrFormat(int value);
    int CurrencyDecimals() const { return FCurrencyDecimals; }
    void SetCurrencyDecimals(int value);

    char DateSeparator() const { return FDateSeparator; }
    void SetDateSeparator(char value) { FDateSeparator = value; }
    char TimeSeparator() const { return FTimeSeparator; }
    void SetTimeSeparator(char value) { FTimeSeparator = value; }
    const std::string& ShortDateFormat() const { return FShortDateFormat; }
    void SetShortDateFormat(std::string value) { FShortDateFormat = std::move(value); }
    const std::string& LongDateFormat() const { return FLongDateFormat; }
    void SetLongDateFormat(std::string value) { FLongDateFormat = std::move(value); }
    const std::string& ShortTimeFormat() const { return FShortTimeFormat; }
    void SetShortTimeFormat(std::string value) { FShortTimeFormat = std::move(value); }
    const std::string& LongTimeFormat() const { return FLongTimeFormat; }
    void SetLongTimeFormat(std::string value) { FLongTimeFormat = std::move(value); }
    const std::string& TimeAMString() const { return FTimeAMString; }
    void SetTimeAMString(std::string value) { FTimeAMString = std::move(value); }
    const std::string& TimePMString() const { return FTimePMString; }
    void SetTimePMString(std::string value) { FTimePMString = std::move(value); }

    // Month 1..12, day of the week 1 (Sunday) .. 7; out of range raises.
    const std::string& ShortMonthName(int month) const;
    void SetShortMonthName(int month, std::string value);
    const std::string& LongMonthName(int month) const;
    void SetLongMonthName(int month, std::string value);
    const std::string& ShortDayName(int day) const;
    void SetShortDayName(int day, std::string value);
    const std::string& LongDayName(int day) const;
    void SetLongDayName(int day, std::string value);

    // Two-digit years read by StrToDate fall into the hundred years that
    // start this many years before the current one; 0 keeps the current century.
    int TwoDigitYearCenturyWindow() const { return FTwoDigitYearCenturyWindow; }
    void SetTwoDigitYearCenturyWindow(int value);

private:
    char FDecimalSeparator = '.';
    char FThousandSeparator = ',';
    std::string FCurrencyString;
    int FCurrencyFormat = 0;
    int FNegCurrFormat = 2;
    int FCurrencyDecimals = 2;
    char FDateSeparator = '/';
    char FTimeSeparator = ':';
    std::string FShortDateFormat;
    std::string FLongDateFormat;
    std::string FShortTimeFormat;
    std::string FLongTimeFormat;
    std::string FTimeAMString;
    std::string FTimePMString;
    std::array<std::string, 12> FShortMonthNames;
    std::array<std::string, 12> FLongMonthNames;
    std::array<std::string, 7> FShortDayNames;
    std::array<std::string, 7> FLongDayNames;
    int FTwoDigitYearCenturyWindow = 50;
};

// The process-wide settings every routine uses unless given others.
TFormatSettings& FormatSettings();

} // namespace vcl
