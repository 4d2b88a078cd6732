#include "standins/KQXR52S/ReceivableQuery.h"

#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/companydata/CompanyDialect.h"

#include <cmath>
#include <cstring>

namespace kqxr52s {

namespace {

TDocumentKind KindOf(const std::string& kind, const std::string& number) {
    if (kind == "1") return TDocumentKind::Receivable;
    if (kind == "2") return TDocumentKind::AdvanceReceipt;
    if (kind == "3") return TDocumentKind::Receipt;
    throw EReceivableSite("Receivable document " + number + " has the unknown kind \"" + kind +
                          "\" (1, 2 or 3 expected)");
}

// An open amount below this shows as zero in the currency's decimals.
double SettledBelow(int decimals) {
    return 0.5 * std::pow(10.0, -decimals);
}

} // namespace

TReceivableQuery::TReceivableQuery(const TReportDatabase& Db, const TReceivableRequest& Request)
    : FDb(Db) {
    // The masters are read apart: the currencies' decimals once, a
    // customer's short name once per customer (the rows come by customer),
    // rather than joined into every row. The settled filter needs the
    // decimals in the statement, so only it joins the currencies.
    FSql << "SELECT A.TA001, A.TA002, A.TA003, A.TA004, A.TA005, A.TA006, A.TA007, A.TA008, "
            "A.TA009, A.TA010 FROM ACRTA A";
    if (!Request.SettledDocuments) FSql << " LEFT JOIN CMSMF F ON F.MF001 = A.TA007";
    FSql << " WHERE 1 = 1";
    Condition(Request.Customers, "A.TA004");
    Condition(Request.Departments, "A.TA005");
    Condition(Request.Salespeople, "A.TA006");
    if (!Request.Currency.empty()) {
        FSql << " AND A.TA007 = ";
        FSql.Placeholder();
        FValues.push_back(Request.Currency);
    }
    if (!Request.DateFrom.empty()) {
        FSql << " AND A.TA003 >= ";
        FSql.Placeholder();
        FValues.push_back(Request.DateFrom);
    }
    if (!Request.DateTo.empty()) {
        FSql << " AND A.TA003 <= ";
        FSql.Placeholder();
        FValues.push_back(Request.DateTo);
    }
    // Kinds not asked for are left out; an unknown kind still comes through
    // so that it is refused rather than silently dropped.
    if (!Request.AdvanceReceipts && !Request.UnappliedReceipts)
        FSql << " AND A.TA001 NOT IN ('2', '3')";
    else if (!Request.AdvanceReceipts)
        FSql << " AND A.TA001 <> '2'";
    else if (!Request.UnappliedReceipts)
        FSql << " AND A.TA001 <> '3'";
    // Settled: the open amount rounds to zero in the currency's decimals.
    if (!Request.SettledDocuments)
        FSql << " AND ROUND(A.TA008 - A.TA009, COALESCE(F.MF005, 2)) <> 0";
    FSql << " ORDER BY A.TA004, A.TA003, A.TA002";

    {
        TReportStatement currencies(Db, "SELECT MF001, MF005 IS NULL, MF005 FROM CMSMF");
        while (currencies.Step())
            FDecimals.emplace(currencies.Text(0),
                              currencies.Integer(1) ? 2 : static_cast<int>(currencies.Integer(2)));
    }
    FCustomer = std::make_unique<TReportStatement>(Db, "SELECT MA002 FROM COPMA WHERE MA001 = ?1");
    if (Request.GoodsDetails && Db.HasTable("ACRTB"))
        FGoods = std::make_unique<TReportStatement>(
            Db, "SELECT TB002, TB003, TB004, TB005, TB006, TB007 FROM ACRTB WHERE TB001 = ?1 "
                "ORDER BY TB002");
}

void TReceivableQuery::Condition(const TCodeCondition& Codes, const char* Column) {
    // Column is one of the three fixed names of the constructor; it goes
    // into the text as a literal.
    auto appendColumn = [&] {
        if (std::strcmp(Column, "A.TA004") == 0)
            FSql << " AND A.TA004";
        else if (std::strcmp(Column, "A.TA005") == 0)
            FSql << " AND A.TA005";
        else
            FSql << " AND A.TA006";
    };
    switch (Codes.Kind()) {
    case TCodeCondition::TKind::All:
        return;
    case TCodeCondition::TKind::Range:
        if (!Codes.From().empty()) {
            appendColumn();
            FSql << " >= ";
            FSql.Placeholder();
            FValues.push_back(Codes.From());
        }
        if (!Codes.To().empty()) {
            appendColumn();
            FSql << " <= ";
            FSql.Placeholder();
            FValues.push_back(Codes.To());
        }
        return;
    case TCodeCondition::TKind::List:
        appendColumn();
        FSql << " IN (";
        for (std::size_t i = 0; i < Codes.Codes().size(); ++i) {
            if (i) FSql << ", ";
            FSql.Placeholder();
            FValues.push_back(Codes.Codes()[i]);
        }
        FSql << ")";
        return;
    }
}

void TReceivableQuery::BindAll(TReportStatement& Statement) const {
    for (std::size_t i = 0; i < FValues.size(); ++i)
        Statement.Bind(static_cast<int>(i + 1), FValues[i]);
}

std::vector<std::string> TReceivableQuery::Plan() const {
    TSqlText explain;
    if (FDb.Engine() == kqxr::TCompanyEngine::Sqlite)
        explain << "EXPLAIN QUERY PLAN ";
    else
        explain << "EXPLAIN ";
    explain.Append(FSql);
    std::vector<std::string> lines;
    TReportStatement s(FDb, explain);
    BindAll(s);
    while (s.Step())
        lines.push_back(s.Text(kqxr::PlanColumn(FDb.Engine())));
    return lines;
}

void TReceivableQuery::ForEach(const std::function<void(const TSelectedDocument&)>& Visit) const {
    TReportStatement s(FDb, FSql);
    BindAll(s);
    TSelectedDocument row;
    bool first = true;
    double settledBelow = 0; // of the row's currency, made when it changes
    while (s.Step()) {
        TReceivableDocument& d = row.Document;
        s.TextInto(1, d.Number);
        d.Kind = KindOf(s.Text(0), d.Number);
        s.TextInto(2, d.AccountDate);
        const bool newCustomer = first || !s.TextEquals(3, d.Customer);
        const bool newCurrency = first || !s.TextEquals(6, d.Currency);
        first = false;
        if (newCustomer) {
            s.TextInto(3, d.Customer);
            FCustomer->Reset();
            FCustomer->Bind(1, d.Customer);
            row.KnownCustomer = FCustomer->Step();
            row.CustomerShortName = row.KnownCustomer ? FCustomer->Text(0) : std::string();
        }
        s.TextInto(4, d.Department);
        s.TextInto(5, d.Salesperson);
        if (newCurrency) {
            s.TextInto(6, d.Currency);
            auto found = FDecimals.find(d.Currency);
            row.Decimals = found == FDecimals.end() ? 2 : found->second;
            settledBelow = SettledBelow(row.Decimals);
        }
        d.Amount = s.Number(7);
        d.WrittenOff = s.Number(8);
        s.TextInto(9, d.Remark);
        double open = d.Amount - d.WrittenOff;
        if (d.Kind != TDocumentKind::Receivable) open = -open;
        // What the statement let through as settled is shown as zero.
        if (std::fabs(open) < settledBelow) open = 0;
        row.Open = open;
        Visit(row);
    }
}

void TReceivableQuery::GoodsLines(const std::string& Number, std::vector<TGoodsLine>& Lines) const {
    // The lines already there are overwritten in place: their texts keep
    // their capacity from one document to the next.
    std::size_t count = 0;
    if (FGoods) {
        FGoods->Reset();
        FGoods->Bind(1, Number);
        while (FGoods->Step()) {
            if (count == Lines.size()) Lines.emplace_back();
            TGoodsLine& g = Lines[count++];
            g.Line = static_cast<int>(FGoods->Integer(0));
            FGoods->TextInto(1, g.Goods);
            FGoods->TextInto(2, g.Name);
            g.Quantity = FGoods->Number(3);
            g.Price = FGoods->Number(4);
            g.Amount = FGoods->Number(5);
        }
    }
    Lines.resize(count);
}

} // namespace kqxr52s
