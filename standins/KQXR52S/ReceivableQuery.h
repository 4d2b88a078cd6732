// The receivable documents a request selects, read in one pass: one
// statement built from the conditions (ranges, lists, currency, account
// dates, the include boxes) with every value bound, so that the database
// filters and orders by customer, date and number. The goods lines of a
// document come from one statement prepared once for the run.
#pragma once

#include "standins/KQXR52S/ReceivableData.h"
#include "standins/KQXR52S/ReceivableRequest.h"
#include "standins/KQXR52S/ReportDatabase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kqxr52s {

// One selected document with what its row needs besides the document.
struct TSelectedDocument {
    TReceivableDocument Document;
    std::string CustomerShortName; // empty for a customer the master lacks
    bool KnownCustomer = false;
    int Decimals = 2;               // of its currency (2 for an unknown one)
    double Open = 0;                // signed: receipts negative; 0 when settled
};

class TReceivableQuery {
public:
    TReceivableQuery(const TReportDatabase& Db, const TReceivableRequest& Request);

    // The documents statement as prepared (tests read its plan).
    const std::string& Sql() const { return FSql.Text(); }
    // The plan of that statement as the engine explains it, one text per line.
    std::vector<std::string> Plan() const;
    // Each selected document in customer, date, number order; raises
    // EReceivableSite for a document of an unknown kind.
    void ForEach(const std::function<void(const TSelectedDocument&)>& Visit) const;
    // The goods lines of a document into Lines, in line order; none without ACRTB.
    void GoodsLines(const std::string& Number, std::vector<TGoodsLine>& Lines) const;

private:
    void Condition(const TCodeCondition& Codes, const char* Column);
    void BindAll(TReportStatement& Statement) const;

    const TReportDatabase& FDb;
    TSqlText FSql;
    std::vector<std::string> FValues; // by placeholder number - 1
    std::unique_ptr<TReportStatement> FGoods;
    std::unique_ptr<TReportStatement> FCustomer; // a customer's short name
    std::map<std::string, int> FDecimals;        // of each currency of the master
};

} // namespace kqxr52s
