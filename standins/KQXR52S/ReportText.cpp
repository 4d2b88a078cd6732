#include "standins/KQXR52S/ReportText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace kqxr52s {

void AppendAmount(std::string& Out, double Value, int Decimals) {
    if (Decimals < 0) Decimals = 0;
    // to_chars with a precision gives printf's "%.*f" digits (exactly
    // rounded) without its locale and format parsing: a report writes
    // several amounts per row. printf only for digits beyond the buffer.
    char buffer[400];
    std::string wide;
    const char* begin = buffer;
    const char* end = buffer;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, Decimals);
    if (result.ec == std::errc()) {
        end = result.ptr;
    } else {
        wide.resize(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", Decimals, Value)));
        std::snprintf(wide.data(), wide.size() + 1, "%.*f", Decimals, Value);
        begin = wide.data();
        end = begin + wide.size();
    }
    bool negative = *begin == '-';
    if (negative) ++begin;
    // "-0.00": an amount that rounds to zero shows without its sign.
    if (negative && std::all_of(begin, end, [](char c) { return c == '0' || c == '.'; })) negative = false;
    if (negative) Out += '-';
    const char* point = std::find(begin, end, '.');
    const std::size_t whole = static_cast<std::size_t>(point - begin);
    for (std::size_t i = 0; i < whole; ++i) {
        if (i && (whole - i) % 3 == 0) Out += ',';
        Out += begin[i];
    }
    Out.append(point, end);
}

std::string FormatAmount(double Value, int Decimals) {
    std::string text;
    AppendAmount(text, Value, Decimals);
    return text;
}

std::string ShowDate(const std::string& Date8) {
    if (Date8.size() != 8) return Date8;
    return Date8.substr(0, 4) + "/" + Date8.substr(4, 2) + "/" + Date8.substr(6, 2);
}

const char* KindName(TDocumentKind Kind) {
    switch (Kind) {
    case TDocumentKind::Receivable:
        return "应收账款";
    case TDocumentKind::AdvanceReceipt:
        return "预收款";
    case TDocumentKind::Receipt:
        return "收款";
    }
    return "";
}

} // namespace kqxr52s
