/*
 * Renders a finished report as one HTML string without going back to the database.
 * ReceivableReportHtml writes the head and the identification, then the conditions, then either
 * the document sections or the plain customer list, and last the footer and sign-off lines. The
 * helpers append to one shared stream, so the order of the calls is the order on the page. Table
 * cells are escaped in Row; text written straight to the stream has to go through HtmlEscape
 * first.
 */
#include "standins/KQXR52S/ReceivableHtml.h"

#include <cstdio>
#include <sstream>

namespace kqxr52s {

namespace {

// Rounds to the given number of decimals: 1234.5 with 2 gives "1234.50". A value of -0.004 prints
// as "-0.00", which holds nothing but "-", "0" and ".", so the sign is dropped; -0.006 prints as
// "-0.01" and keeps it.
std::string Amount(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // No "-0.00" for an amount that rounds to zero.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    return text;
}

// "20240131" becomes "2024/01/31". A text of another length, the empty one included, is shown as
// it is.
std::string ShowDate(const std::string& date8) {
    if (date8.size() != 8) return date8;
    return date8.substr(0, 4) + "/" + date8.substr(4, 2) + "/" + date8.substr(6, 2);
}

// A code without a name in the master is shown alone, so the reader still sees which code the
// document carries.
std::string NameOf(const std::map<std::string, std::string>& names, const std::string& code) {
    auto found = names.find(code);
    return found == names.end() ? code : code + " " + found->second;
}

const char* KindName(TDocumentKind kind) {
    switch (kind) {
    case TDocumentKind::Receivable:
        return "应收账款";
    case TDocumentKind::AdvanceReceipt:
        return "预收款";
    case TDocumentKind::Receipt:
        return "收款";
    }
    return "";
}

std::string YesNo(bool value) {
    return value ? "是" : "否";
}

// Callers pass raw text, because the cells are escaped here; text escaped beforehand would show
// its entities on the page. The class name is written unescaped, so it should stay a literal.
void Row(std::ostringstream& out, std::initializer_list<std::string> cells,
         const char* cls = nullptr) {
    out << (cls ? std::string("<tr class=\"") + cls + "\">" : std::string("<tr>"));
    for (const std::string& c : cells)
        out << "<td>" << HtmlEscape(c) << "</td>";
    out << "</tr>\n";
}

void Conditions(std::ostringstream& out, const TReceivableReport& report) {
    const TReceivableRequest& r = report.Request;
    // An open bound is shown by its own marker, so a range without a start still reads as a range.
    // The dates come from the parsed request, where reversed bounds have already been put in
    // order.
    std::string dates = (r.DateFrom.empty() ? "（起）" : ShowDate(r.DateFrom)) + " ~ " +
                        (r.DateTo.empty() ? "（止）" : ShowDate(r.DateTo));
    out << "<table class=\"conditions\">\n";
    Row(out, {"客户编号", r.Customers.Describe()});
    Row(out, {"部门编号", r.Departments.Describe()});
    Row(out, {"业务员编号", r.Salespeople.Describe()});
    Row(out, {"币种", r.Currency.empty() ? "全部" : r.Currency});
    Row(out, {"账款日期", dates});
    Row(out, {"包含预收款", YesNo(r.AdvanceReceipts)});
    Row(out, {"包含已收款未核销部分", YesNo(r.UnappliedReceipts)});
    Row(out, {"包含已核销完毕的单据", YesNo(r.SettledDocuments)});
    Row(out, {"客户不同自动分页", YesNo(r.PagePerCustomer)});
    Row(out, {"打印商品明细", YesNo(r.GoodsDetails)});
    out << "</table>\n";
}

// Stands in for Documents when there is no document table. The sections then carry customers
// without lines or balances, so the columns come from the customer master, and the credit limit
// takes the decimals of the customer's own currency.
void CustomerList(std::ostringstream& out, const TReceivableReport& report) {
    out << "<p class=\"notice\">公司数据库中没有应收单据（表 ACRTA），本报表仅列出符合条件的客户；"
           "账款日期与包含选项不适用。</p>\n"
        << "<table class=\"customers\">\n<tr><th>客户编号</th><th>客户简称</th><th>客户全称</th>"
           "<th>地区</th><th>部门</th><th>业务员</th><th>币种</th><th>信用额度</th></tr>\n";
    for (const TCustomerSection& s : report.Sections) {
        const TCustomer& c = s.Customer;
        Row(out,
            {c.Code, c.ShortName, c.FullName, c.Region,
             NameOf(report.DepartmentNames, c.Department), NameOf(report.StaffNames, c.Salesperson),
             c.Currency, Amount(c.CreditLimit, report.DecimalsOf(c.Currency))});
    }
    out << "</table>\n<p class=\"count\">客户数：" << report.Sections.size() << "</p>\n";
}

void Documents(std::ostringstream& out, const TReceivableReport& report) {
    bool first = true;
    for (const TCustomerSection& s : report.Sections) {
        out << "<section class=\"customer\""
            << (report.Request.PagePerCustomer && !first ? " style=\"page-break-before: always\""
                                                         : "")
            << ">\n<h2>" << HtmlEscape(s.Customer.Code + " " + s.Customer.ShortName) << "</h2>\n"
            << "<table "
               "class=\"documents\">\n<tr><th>账款日期</th><th>单据性质</th><th>单据编号</th>"
               "<th>部门</th><th>业务员</th><th>币种</th><th>单据金额</th><th>已核销</th>"
               "<th>未收余额</th></tr>\n";
        // Cleared after the opening tag has used it; clearing it earlier would put a page break
        // before the first customer as well.
        first = false;
        for (const TReportLine& l : s.Lines) {
            const TReceivableDocument& d = l.Document;
            // Looked up per line, since one customer may have documents in several currencies.
            const int dec = report.DecimalsOf(d.Currency);
            Row(out, {ShowDate(d.AccountDate), KindName(d.Kind), d.Number,
                      NameOf(report.DepartmentNames, d.Department),
                      NameOf(report.StaffNames, d.Salesperson), d.Currency, Amount(d.Amount, dec),
                      Amount(d.WrittenOff, dec), Amount(l.Open, dec)});
            // Goods rows share the nine document columns: the line number stands under the
            // document number, goods code and name under department and salesperson, and quantity,
            // price and amount under the three amount columns. A change to the header columns must
            // be carried over here and to the subtotal row. Quantities have a fixed two decimals,
            // whatever the currency.
            for (const TGoodsLine& g : l.Goods)
                Row(out,
                    {"", "", std::to_string(g.Line), g.Goods, g.Name, "", Amount(g.Quantity, 2),
                     Amount(g.Price, dec), Amount(g.Amount, dec)},
                    "goods");
        }
        // One row per currency in code order; amounts of different currencies are not added
        // together or converted.
        for (const auto& [currency, open] : s.OpenByCurrency)
            Row(out,
                {"", "", "", "", "", currency, "", "小计",
                 Amount(open, report.DecimalsOf(currency))},
                "subtotal");
        out << "</table>\n</section>\n";
    }
    out << "<table class=\"totals\">\n";
    for (const auto& [currency, open] : report.TotalByCurrency)
        Row(out, {"合计", currency, Amount(open, report.DecimalsOf(currency))}, "total");
    out << "</table>\n<p class=\"count\">客户数：" << report.Sections.size() << "；单据数："
        << report.DocumentCount << "</p>\n";
}

} // namespace

std::string HtmlEscape(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    // Each character is looked at once, so the "&" of an entity just written is not escaped again.
    // Bytes of multi-byte UTF-8 characters never equal one of these five ASCII characters and pass
    // through unchanged.
    for (char c : Text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ReceivableReportHtml(const TReceivableReport& Report) {
    const TReceivableRequest& r = Report.Request;
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << HtmlEscape(Report.CompanyName) << " 应收账款报表</title>\n"
        << "<style>table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px}"
           "tr.subtotal td,tr.total td{font-weight:bold}tr.goods td{color:#555}</style>\n"
        << "</head>\n<body>\n<h1>" << HtmlEscape(Report.CompanyName)
        << "</h1>\n<h2>应收账款报表</h2>\n"
        << "<table class=\"identity\">\n";
    Row(out, {"报表编号", r.ReportKey});
    Row(out, {"作业编号", r.JobNo});
    Row(out, {"制表人", r.UserID});
    Row(out, {"制表日期", ShowDate(r.PrintDate)});
    Row(out, {"报表格式", r.ReportFormat});
    out << "</table>\n";
    Conditions(out, Report);
    if (Report.HasDocuments)
        Documents(out, Report);
    else
        CustomerList(out, Report);
    for (const std::string& line : r.FooterLines)
        out << "<p class=\"footer\">" << HtmlEscape(line) << "</p>\n";
    for (const std::string& line : r.SignOffLines)
        out << "<p class=\"signoff\">" << HtmlEscape(line) << "</p>\n";
    out << "</body>\n</html>\n";
    return out.str();
}

} // namespace kqxr52s
