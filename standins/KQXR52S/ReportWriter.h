// What the receivable report hands its outputs, in reading order: the
// header once, then per customer its documents and its balances, then the
// totals. The report is read from the database once and each output
// writes as the rows come (ReceivableReport.h); no output sees the whole
// result at once.
#pragma once

#include "standins/KQXR52S/ReceivableQuery.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kqxr52s {

// Open amount by age of the account date as of the report date: 0-30,
// 31-60, 61-90 and over 90 days.
enum { AgingBuckets = 4 };
const char* AgingCaption(int Bucket);
// The bucket of a document dated AccountDate on ReportDate (both
// YYYYMMDD); a date after the report date counts as 0-30.
int AgingBucket(const std::string& AccountDate, const std::string& ReportDate);

struct TBalance {
    double Open = 0;
    std::array<double, AgingBuckets> Aging{};
    int Decimals = 2;
};
using TBalances = std::map<std::string, TBalance>; // by currency code

// The facts printed once, at the top.
struct TReportHeader {
    std::string CompanyName;
    std::string Title;        // "应收账款明细表"
    std::string ReportKey, JobNo, UserID, ReportFormat;
    std::string ReportDate;   // 制表日期, YYYYMMDD: the print date, else the run's date
    std::string RunMoment;    // the run's date and time, "YYYY/MM/DD HH:MM:SS"
    std::vector<std::pair<std::string, std::string>> Conditions; // caption, in words
    bool HasDocuments = false;
    bool PagePerCustomer = false, GoodsDetails = false;
    std::vector<std::string> FooterLines, SignOffLines;
    bool FooterEveryPage = false, SignOffEveryPage = false;
};

struct TReportRow {
    TSelectedDocument Selected;
    std::string DepartmentText, SalespersonText; // "D01 业务一部"
    std::vector<TGoodsLine> Goods;               // with goods details only
};

struct TReportSummary {
    int Customers = 0, Documents = 0;
    TBalances Totals;
};

class IReportWriter {
public:
    virtual ~IReportWriter() = default;
    virtual void Begin(const TReportHeader& Header) = 0;
    virtual void BeginCustomer(const TCustomer& Customer) = 0;
    virtual void Document(const TReportRow& Row) = 0;
    virtual void EndCustomer(const TCustomer& Customer, const TBalances& Balances) = 0;
    // Without document table: one customer in scope per call, no balances.
    virtual void ListedCustomer(const TCustomer& Customer, const std::string& DepartmentText,
                                const std::string& SalespersonText, int Decimals) = 0;
    virtual void End(const TReportSummary& Summary) = 0;
};

} // namespace kqxr52s
