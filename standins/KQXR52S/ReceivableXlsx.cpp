#include "standins/KQXR52S/ReceivableXlsx.h"

#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/KQXR52S/ReportText.h"

#include <xlsxwriter.h>

#include <cstdio>

namespace kqxr52s {

namespace {

lxw_datetime DateOf(const std::string& date8) {
    lxw_datetime d{};
    d.year = std::stoi(date8.substr(0, 4));
    d.month = std::stoi(date8.substr(4, 2));
    d.day = std::stoi(date8.substr(6, 2));
    return d;
}

bool IsDate8(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

TXlsxReportWriter::TXlsxReportWriter(const std::string& FileName) : FFileName(FileName) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    FBook = workbook_new_opt(FileName.c_str(), &options);
    if (!FBook) throw EReceivableSite("The report file " + FileName + " cannot be written");
    FDocuments = workbook_add_worksheet(FBook, "单据");
    FGoods = workbook_add_worksheet(FBook, "商品明细");
    FAging = workbook_add_worksheet(FBook, "账龄");
    FFacts = workbook_add_worksheet(FBook, "报表信息");
    FBold = workbook_add_format(FBook);
    format_set_bold(FBold);
    FDate = workbook_add_format(FBook);
    format_set_num_format(FDate, "yyyy/mm/dd");
}

TXlsxReportWriter::~TXlsxReportWriter() {
    // Not closed by End (a failure on the way): the half-written file goes.
    if (FBook) {
        workbook_close(FBook);
        std::remove(FFileName.c_str());
    }
}

void TXlsxReportWriter::Check(int Error, const char* What) const {
    if (Error != LXW_NO_ERROR)
        throw EReceivableSite("The report file " + FFileName + ": " + What + " failed: " +
                              lxw_strerror(static_cast<lxw_error>(Error)));
}

lxw_format* TXlsxReportWriter::AmountFormat(int Decimals) {
    auto found = FAmounts.find(Decimals);
    if (found != FAmounts.end()) return found->second;
    // Thousands separators, the currency's decimals, a minus sign.
    std::string pattern = "#,##0";
    if (Decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(Decimals), '0');
    lxw_format* format = workbook_add_format(FBook);
    format_set_num_format(format, pattern.c_str());
    FAmounts.emplace(Decimals, format);
    return format;
}

void TXlsxReportWriter::Headings(lxw_worksheet* Sheet, std::initializer_list<const char*> Captions) {
    lxw_col_t col = 0;
    for (const char* caption : Captions) {
        Check(worksheet_write_string(Sheet, 0, col, caption, FBold), "a heading");
        worksheet_set_column(Sheet, col, col, 14, nullptr);
        ++col;
    }
    worksheet_freeze_panes(Sheet, 1, 0);
}

void TXlsxReportWriter::Begin(const TReportHeader& Header) {
    FHeader = Header;
    if (Header.HasDocuments)
        Headings(FDocuments, {"客户编号", "客户简称", "账款日期", "单据性质", "单据编号", "部门",
                              "业务员", "币种", "单据金额", "已核销", "未收余额", "账龄", "备注"});
    else
        Headings(FDocuments, {"客户编号", "客户简称", "客户全称", "地区", "部门", "业务员", "币种",
                              "信用额度"});
    Headings(FGoods, {"单据编号", "行号", "商品编号", "品名", "数量", "单价", "金额"});
    Headings(FAging, {"客户编号", "客户简称", "币种", "未收余额", AgingCaption(0),
                      AgingCaption(1), AgingCaption(2), AgingCaption(3)});
    worksheet_set_column(FFacts, 0, 0, 22, nullptr);
    worksheet_set_column(FFacts, 1, 1, 40, nullptr);
    lxw_row_t row = 0;
    auto fact = [&](const std::string& caption, const std::string& value) {
        Check(worksheet_write_string(FFacts, row, 0, caption.c_str(), FBold), "a fact");
        Check(worksheet_write_string(FFacts, row, 1, value.c_str(), nullptr), "a fact");
        ++row;
    };
    fact("公司", Header.CompanyName);
    fact("报表", Header.Title);
    fact("报表编号", Header.ReportKey);
    fact("作业编号", Header.JobNo);
    fact("制表人", Header.UserID);
    if (IsDate8(Header.ReportDate)) {
        Check(worksheet_write_string(FFacts, row, 0, "制表日期", FBold), "a fact");
        lxw_datetime d = DateOf(Header.ReportDate);
        Check(worksheet_write_datetime(FFacts, row, 1, &d, FDate), "a fact");
        ++row;
    }
    fact("制表时间", Header.RunMoment);
    fact("报表格式", Header.ReportFormat);
    for (const auto& [caption, words] : Header.Conditions)
        fact(caption, words);
    for (const std::string& line : Header.FooterLines)
        fact("页脚", line);
    for (const std::string& line : Header.SignOffLines)
        fact("签核", line);
}

void TXlsxReportWriter::BeginCustomer(const TCustomer& Customer) {
    FCustomer = Customer;
}

void TXlsxReportWriter::Document(const TReportRow& Row) {
    const TReceivableDocument& d = Row.Selected.Document;
    lxw_format* amount = AmountFormat(Row.Selected.Decimals);
    const lxw_row_t r = FDocumentRow++;
    Check(worksheet_write_string(FDocuments, r, 0, d.Customer.c_str(), nullptr), "a document");
    Check(worksheet_write_string(FDocuments, r, 1, FCustomer.ShortName.c_str(), nullptr), "a document");
    if (IsDate8(d.AccountDate)) {
        lxw_datetime date = DateOf(d.AccountDate);
        Check(worksheet_write_datetime(FDocuments, r, 2, &date, FDate), "a document");
    } else {
        Check(worksheet_write_string(FDocuments, r, 2, d.AccountDate.c_str(), nullptr), "a document");
    }
    Check(worksheet_write_string(FDocuments, r, 3, KindName(d.Kind), nullptr), "a document");
    Check(worksheet_write_string(FDocuments, r, 4, d.Number.c_str(), nullptr), "a document");
    Check(worksheet_write_string(FDocuments, r, 5, Row.DepartmentText.c_str(), nullptr), "a document");
    Check(worksheet_write_string(FDocuments, r, 6, Row.SalespersonText.c_str(), nullptr), "a document");
    Check(worksheet_write_string(FDocuments, r, 7, d.Currency.c_str(), nullptr), "a document");
    Check(worksheet_write_number(FDocuments, r, 8, d.Amount, amount), "a document");
    Check(worksheet_write_number(FDocuments, r, 9, d.WrittenOff, amount), "a document");
    Check(worksheet_write_number(FDocuments, r, 10, Row.Selected.Open, amount), "a document");
    Check(worksheet_write_string(FDocuments, r, 11,
                                 AgingCaption(AgingBucket(d.AccountDate, FHeader.ReportDate)), nullptr),
          "a document");
    if (!d.Remark.empty())
        Check(worksheet_write_string(FDocuments, r, 12, d.Remark.c_str(), nullptr), "a document");
    for (const TGoodsLine& g : Row.Goods) {
        const lxw_row_t gr = FGoodsRow++;
        Check(worksheet_write_string(FGoods, gr, 0, d.Number.c_str(), nullptr), "a goods line");
        Check(worksheet_write_number(FGoods, gr, 1, g.Line, nullptr), "a goods line");
        Check(worksheet_write_string(FGoods, gr, 2, g.Goods.c_str(), nullptr), "a goods line");
        Check(worksheet_write_string(FGoods, gr, 3, g.Name.c_str(), nullptr), "a goods line");
        Check(worksheet_write_number(FGoods, gr, 4, g.Quantity, AmountFormat(2)), "a goods line");
        Check(worksheet_write_number(FGoods, gr, 5, g.Price, amount), "a goods line");
        Check(worksheet_write_number(FGoods, gr, 6, g.Amount, amount), "a goods line");
    }
}

void TXlsxReportWriter::BalanceRows(const std::string& Code, const std::string& Name,
                                    const TBalances& Balances) {
    for (const auto& [currency, balance] : Balances) {
        const lxw_row_t r = FAgingRow++;
        lxw_format* amount = AmountFormat(balance.Decimals);
        Check(worksheet_write_string(FAging, r, 0, Code.c_str(), nullptr), "a balance");
        Check(worksheet_write_string(FAging, r, 1, Name.c_str(), nullptr), "a balance");
        Check(worksheet_write_string(FAging, r, 2, currency.c_str(), nullptr), "a balance");
        Check(worksheet_write_number(FAging, r, 3, balance.Open, amount), "a balance");
        for (int b = 0; b < AgingBuckets; ++b)
            Check(worksheet_write_number(FAging, r, static_cast<lxw_col_t>(4 + b),
                                         balance.Aging[static_cast<std::size_t>(b)], amount),
                  "a balance");
    }
}

void TXlsxReportWriter::EndCustomer(const TCustomer& Customer, const TBalances& Balances) {
    BalanceRows(Customer.Code, Customer.ShortName, Balances);
}

void TXlsxReportWriter::ListedCustomer(const TCustomer& c, const std::string& DepartmentText,
                                       const std::string& SalespersonText, int Decimals) {
    const lxw_row_t r = FDocumentRow++;
    const std::string* texts[] = {&c.Code, &c.ShortName, &c.FullName, &c.Region,
                                  &DepartmentText, &SalespersonText, &c.Currency};
    for (lxw_col_t col = 0; col < 7; ++col)
        Check(worksheet_write_string(FDocuments, r, col, texts[col]->c_str(), nullptr), "a customer");
    Check(worksheet_write_number(FDocuments, r, 7, c.CreditLimit, AmountFormat(Decimals)),
          "a customer");
}

void TXlsxReportWriter::End(const TReportSummary& Summary) {
    BalanceRows("合计", "", Summary.Totals);
    lxw_workbook* book = FBook;
    FBook = nullptr;
    Check(workbook_close(book), "closing the workbook");
}

} // namespace kqxr52s
