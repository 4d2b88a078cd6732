// The receivable report's content: the documents (or, without document
// table, the customers) the request's conditions select, grouped by
// customer, with balances per currency.
//
// A document is selected when its customer, department, salesperson and
// currency match the conditions and its account date lies in the range.
// Receivables (kind 1) always count; advance receipts (kind 2) only with
// "include advance receipts", receipts (kind 3) only with "include received
// amounts not yet written off"; a document whose open amount is zero
// (fully written off) only with "include fully written-off documents".
// The open amount of a receivable is positive, that of a receipt negative.
#pragma once

#include "standins/KQXR52S/ReceivableData.h"
#include "standins/KQXR52S/ReceivableRequest.h"

#include <map>
#include <string>
#include <vector>

namespace kqxr52s {

struct TReportLine {
    TReceivableDocument Document;
    double Open = 0;               // signed: receipts negative
    std::vector<TGoodsLine> Goods; // only when goods details were asked for
};

struct TCustomerSection {
    TCustomer Customer;
    std::vector<TReportLine> Lines;
    std::map<std::string, double> OpenByCurrency;
};

struct TReceivableReport {
    TReceivableRequest Request;
    std::string CompanyName;
    bool HasDocuments = false;
    std::vector<TCustomerSection> Sections; // by customer code
    std::map<std::string, double> TotalByCurrency;
    int DocumentCount = 0;
    std::map<std::string, std::string> DepartmentNames, StaffNames;
    std::map<std::string, TCurrency> Currencies;

    static TReceivableReport Build(const TReceivableRequest& Request, const TReceivableData& Data);
    // Decimals of a currency's amounts (2 for an unknown one).
    int DecimalsOf(const std::string& Currency) const;
};

} // namespace kqxr52s
