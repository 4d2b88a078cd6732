// Writes a receivable report as one HTML page (UTF-8, every text escaped).
//
// Layout: the company and the title, the report's identification (report
// key, job, user, print date, format code), the conditions, then one
// section per customer (with a page break before each but the first when
// the request asks for a new page per customer): its documents, their goods
// lines when asked for, and the open amount per currency; finally the
// totals per currency, the footer and the sign-off lines. Without a
// document table the page lists the customers in scope and says why.
#pragma once

#include "standins/KQXR52S/ReceivableReport.h"

#include <string>

namespace kqxr52s {

std::string ReceivableReportHtml(const TReceivableReport& Report);

// "&<>\"'" escaped.
std::string HtmlEscape(const std::string& Text);

} // namespace kqxr52s
