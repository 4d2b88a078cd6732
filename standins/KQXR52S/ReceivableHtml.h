// Writes the receivable report as one HTML page (UTF-8, every text
// escaped) as the rows come, with a print style sheet: A4 landscape, the
// company, title and page X of Y in the page margins, column headings
// repeated on every page, no row split across pages, a new page per
// customer when asked; amounts right-aligned, negative ones red.
#pragma once

#include "standins/KQXR52S/ReportWriter.h"

#include <ostream>
#include <string>

namespace kqxr52s {

class THtmlReportWriter : public IReportWriter {
public:
    explicit THtmlReportWriter(std::ostream& Out) : FOut(Out) {}

    void Begin(const TReportHeader& Header) override;
    void BeginCustomer(const TCustomer& Customer) override;
    void Document(const TReportRow& Row) override;
    void EndCustomer(const TCustomer& Customer, const TBalances& Balances) override;
    void ListedCustomer(const TCustomer& Customer, const std::string& DepartmentText,
                        const std::string& SalespersonText, int Decimals) override;
    void End(const TReportSummary& Summary) override;

private:
    void Balances(const char* Label, const TBalances& Balances, const char* RowClass);

    std::ostream& FOut;
    TReportHeader FHeader;
    bool FFirstCustomer = true;
    bool FListOpen = false;
    std::string FRow; // the row being written, kept for its capacity
};

// "&<>\"'" escaped.
std::string HtmlEscape(const std::string& Text);
// The same, added to the end of Out.
void AppendHtmlEscaped(std::string& Out, const std::string& Text);

} // namespace kqxr52s
