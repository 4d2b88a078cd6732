// How the receivable report's outputs show numbers, dates and codes.
#pragma once

#include "standins/KQXR52S/ReceivableData.h"

#include <string>

namespace kqxr52s {

// "1,234,567.89", "-1,234.50"; no "-0.00" for an amount that rounds to zero.
std::string FormatAmount(double Value, int Decimals);
// The same text added to the end of Out.
void AppendAmount(std::string& Out, double Value, int Decimals);
// "2024/01/05" for "20240105"; anything else as it is.
std::string ShowDate(const std::string& Date8);
const char* KindName(TDocumentKind Kind);

} // namespace kqxr52s
