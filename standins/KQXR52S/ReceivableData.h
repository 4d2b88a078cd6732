// What the receivable report reads from the company database.
//
// Masters: companies (ADMCP), customers (COPMA), departments (CMSME), staff
// (CMSMK), currencies (CMSMF). Receivable documents live in ACRTA and their
// goods lines in ACRTB (docs/server-module.md gives both tables); a
// database without ACRTA has no documents, and the report then lists the
// customers in scope only.
#pragma once

#include "standins/KQXR52S/ReportDatabase.h"

#include <map>
#include <string>

namespace kqxr52s {

struct TCustomer {
    std::string Code, ShortName, FullName, Region, Department, Salesperson, Currency;
    double CreditLimit = 0;
};

struct TCurrency {
    std::string Code, Name;
    int Decimals = 2;
};

// ACRTA kinds.
enum class TDocumentKind { Receivable = 1, AdvanceReceipt = 2, Receipt = 3 };

struct TReceivableDocument {
    TDocumentKind Kind = TDocumentKind::Receivable;
    std::string Number, AccountDate, Customer, Department, Salesperson, Currency, Remark;
    double Amount = 0;
    double WrittenOff = 0;
};

struct TGoodsLine {
    int Line = 0;
    std::string Goods, Name;
    double Quantity = 0, Price = 0, Amount = 0;
};

class TReceivableData {
public:
    explicit TReceivableData(const TReportDatabase& Db) : FDb(Db) {}

    // The company's name; raises EReceivableSite when the company does not
    // live in that database.
    std::string CompanyName(const std::string& Company, const std::string& Database) const;
    // By code, in code order.
    std::map<std::string, TCustomer> Customers() const;
    std::map<std::string, TCurrency> Currencies() const;

    bool HasDocuments() const { return FDb.HasTable("ACRTA"); }
    // The documents themselves are read by TReceivableQuery.
    const TReportDatabase& Database() const { return FDb; }

private:
    const TReportDatabase& FDb;
};

} // namespace kqxr52s
