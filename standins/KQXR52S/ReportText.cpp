#include "standins/KQXR52S/ReportText.h"

#include <cstdio>

namespace kqxr52s {

std::string FormatAmount(double Value, int Decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", Decimals < 0 ? 0 : Decimals, Value);
    std::string text = buffer;
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    if (text.find_first_not_of("0.") == std::string::npos) negative = false;
    const std::size_t point = text.find('.');
    std::size_t digits = point == std::string::npos ? text.size() : point;
    std::string grouped;
    for (std::size_t i = 0; i < digits; ++i) {
        if (i && (digits - i) % 3 == 0) grouped += ',';
        grouped += text[i];
    }
    if (point != std::string::npos) grouped += text.substr(point);
    return negative ? "-" + grouped : grouped;
}

std::string ShowDate(const std::string& Date8) {
    if (Date8.size() != 8) return Date8;
    return Date8.substr(0, 4) + "/" + Date8.substr(4, 2) + "/" + Date8.substr(6, 2);
}

std::string CodeAndName(const std::map<std::string, std::string>& Names, const std::string& Code) {
    auto found = Names.find(Code);
    return found == Names.end() ? Code : Code + " " + found->second;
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
