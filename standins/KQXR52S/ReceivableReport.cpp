/*
 * Selects and totals what the report shows, leaving a self-contained result for the HTML writer.
 * Build loads the masters, then takes one of two paths: without a document table it filters the
 * customers themselves, otherwise it filters the documents, works out each signed open amount and
 * groups them by customer. Each accepted document is added to its section's balance and to the
 * report total in the same step, so the two agree.
 */
#include "standins/KQXR52S/ReceivableReport.h"

#include <cmath>

namespace kqxr52s {

namespace {

// Anything under half of the smallest unit counts as zero, which absorbs the residue of
// floating-point subtraction. With 2 decimals the limit is 0.005, so 0.004 is settled and 0.01 is
// not.
bool IsSettled(double open, int decimals) {
    return std::fabs(open) < 0.5 * std::pow(10.0, -decimals);
}

bool KindWanted(TDocumentKind kind, const TReceivableRequest& r) {
    switch (kind) {
    case TDocumentKind::Receivable:
        return true;
    case TDocumentKind::AdvanceReceipt:
        return r.AdvanceReceipts;
    case TDocumentKind::Receipt:
        return r.UnappliedReceipts;
    }
    return false;
}

} // namespace

int TReceivableReport::DecimalsOf(const std::string& Currency) const {
    auto found = Currencies.find(Currency);
    return found == Currencies.end() ? 2 : found->second.Decimals;
}

TReceivableReport TReceivableReport::Build(const TReceivableRequest& Request,
                                           const TReceivableData& Data) {
    TReceivableReport report;
    report.Request = Request;
    report.CompanyName = Data.CompanyName(Request.CompanyID, Request.DBName);
    report.DepartmentNames = Data.DepartmentNames();
    report.StaffNames = Data.StaffNames();
    // Must be loaded before the document loop, because DecimalsOf reads it when deciding whether a
    // document is settled.
    report.Currencies = Data.Currencies();
    report.HasDocuments = Data.HasDocuments();
    const std::map<std::string, TCustomer> customers = Data.Customers();
    auto currencyWanted = [&](const std::string& code) {
        return Request.Currency.empty() || code == Request.Currency;
    };

    if (!report.HasDocuments) {
        // Here the customer's own department, salesperson and currency are tested; with documents,
        // those of the document are.
        for (const auto& [code, customer] : customers)
            if (Request.Customers.Matches(code) &&
                Request.Departments.Matches(customer.Department) &&
                Request.Salespeople.Matches(customer.Salesperson) &&
                currencyWanted(customer.Currency))
                report.Sections.push_back(TCustomerSection{customer, {}, {}});
        return report;
    }

    // Keyed by customer code, which gives the sections their final order.
    std::map<std::string, TCustomerSection> sections;
    for (TReceivableDocument& d : Data.Documents(Request.DateFrom, Request.DateTo)) {
        if (!Request.Customers.Matches(d.Customer) || !Request.Departments.Matches(d.Department) ||
            !Request.Salespeople.Matches(d.Salesperson) || !currencyWanted(d.Currency) ||
            !KindWanted(d.Kind, Request))
            continue;
        double open = d.Amount - d.WrittenOff;
        // A receivable of 1000 with 400 written off leaves 600; an advance receipt of 500 with 200
        // written off leaves -300, so together they come to 300.
        if (d.Kind != TDocumentKind::Receivable) open = -open;
        if (IsSettled(open, report.DecimalsOf(d.Currency))) {
            if (!Request.SettledDocuments) continue;
            // Drops the rounding residue so that it cannot build up in the totals.
            open = 0;
        }
        auto [it, inserted] = sections.try_emplace(d.Customer);
        TCustomerSection& section = it->second;
        if (inserted) {
            // A document of a customer the master lacks still counts, under its code.
            auto known = customers.find(d.Customer);
            if (known != customers.end())
                section.Customer = known->second;
            else
                section.Customer.Code = d.Customer;
        }
        TReportLine line{d, open, {}};
        // Costs one query per document, so it is made after the filters have passed.
        if (Request.GoodsDetails && d.Kind == TDocumentKind::Receivable)
            line.Goods = Data.GoodsLines(d.Number);
        section.OpenByCurrency[d.Currency] += open;
        report.TotalByCurrency[d.Currency] += open;
        section.Lines.push_back(std::move(line));
        ++report.DocumentCount;
    }
    for (auto& [code, section] : sections)
        report.Sections.push_back(std::move(section));
    return report;
}

} // namespace kqxr52s
