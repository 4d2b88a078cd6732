// Writes the receivable report as a spreadsheet (XLSX, libxlsxwriter in
// constant-memory mode: rows go to disk as they come). Sheet "单据": one
// row per document with typed dates and amounts (or the customers in scope
// without document table); sheet "商品明细": the goods lines by document
// number; sheet "账龄": the open amount and its age per customer and
// currency, then the totals; sheet "报表信息": the header facts and the
// conditions.
#pragma once

#include "standins/KQXR52S/ReportWriter.h"

#include <map>
#include <string>

typedef struct lxw_workbook lxw_workbook;
typedef struct lxw_worksheet lxw_worksheet;
typedef struct lxw_format lxw_format;

namespace kqxr52s {

class TXlsxReportWriter : public IReportWriter {
public:
    explicit TXlsxReportWriter(const std::string& FileName);
    ~TXlsxReportWriter() override;
    TXlsxReportWriter(const TXlsxReportWriter&) = delete;
    TXlsxReportWriter& operator=(const TXlsxReportWriter&) = delete;

    void Begin(const TReportHeader& Header) override;
    void BeginCustomer(const TCustomer& Customer) override;
    void Document(const TReportRow& Row) override;
    void EndCustomer(const TCustomer& Customer, const TBalances& Balances) override;
    void ListedCustomer(const TCustomer& Customer, const std::string& DepartmentText,
                        const std::string& SalespersonText, int Decimals) override;
    void End(const TReportSummary& Summary) override;

private:
    lxw_format* AmountFormat(int Decimals);
    void Headings(lxw_worksheet* Sheet, std::initializer_list<const char*> Captions);
    void Check(int Error, const char* What) const;
    void BalanceRows(const std::string& Code, const std::string& Name, const TBalances& Balances);

    std::string FFileName;
    lxw_workbook* FBook = nullptr;
    lxw_worksheet *FDocuments = nullptr, *FGoods = nullptr, *FAging = nullptr, *FFacts = nullptr;
    lxw_format *FBold = nullptr, *FDate = nullptr;
    std::map<int, lxw_format*> FAmounts;
    unsigned FDocumentRow = 1, FGoodsRow = 1, FAgingRow = 1;
    TReportHeader FHeader;
    TCustomer FCustomer;
};

} // namespace kqxr52s
