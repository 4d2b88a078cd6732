/*
 * Streams the report as one HTML page while the rows arrive, holding no more than the header and
 * the current row. Begin writes the head, the styles, the facts and the conditions; then either
 * each customer opens a section, adds its documents and closes with its balances, or a plain
 * customer list grows row by row; End writes the totals and closes the page. Elements opened in
 * one call are closed in a later one, so the calls must come in that order. Shared helpers escape
 * texts and build the amount cells.
 */
#include "standins/KQXR52S/ReceivableHtml.h"

#include "standins/KQXR52S/ReportText.h"

namespace kqxr52s {

namespace {

// Class names here must match those the methods below write; the classes of the subtotal and total
// rows and tables come from RowClass in Balances. The print rules keep each document body, balance
// table and goods table whole and repeat a table's thead on every page it covers.
const char* const Style = R"css(
body{font-family:"Noto Sans CJK SC","Noto Sans",sans-serif;font-size:10pt;color:#000;margin:16px}
h1{font-size:15pt;margin:0}h2{font-size:13pt;margin:2px 0 8px}
tr.customer th{background:none;border:none;text-align:left;font-size:10.5pt;padding:10px 0 3px}
table{border-collapse:collapse;margin:0 0 6px}
th,td{border:1px solid #888;padding:2px 6px;vertical-align:top;white-space:nowrap}
thead th{background:#e8e8e8;font-weight:bold}
table.identity td,table.conditions td{border-color:#bbb}
table.facts{border:none}table.facts>tbody>tr>td{border:none;padding:0 24px 0 0}
td.num,th.num{text-align:right;font-variant-numeric:tabular-nums}
td.neg{color:#c00000}
tr.goods>td{border-top:none;padding:0 6px 4px 40px}
table.goods th,table.goods td{border-color:#bbb;font-size:9pt;color:#333}
tr.subtotal th,tr.subtotal td,tr.total th,tr.total td{font-weight:bold}
table.totals{margin-top:14px}
p.count{margin:4px 0}p.notice{font-weight:bold}
div.footer,div.signoff{margin-top:10px}
@page{size:A4 landscape;margin:18mm 10mm 12mm}
@media print{body{margin:0;font-size:8.5pt}
  thead{display:table-header-group}
  tr,tbody.document,table.balances,table.goods{break-inside:avoid;page-break-inside:avoid}
  section.break{break-before:page;page-break-before:always}}
)css";

// A CSS string literal of a text (for the page-margin boxes).
std::string CssString(const std::string& text) {
    // A quote or a backslash gets a backslash before it. A line break becomes a space because it
    // would end the CSS string early, so A"B followed by <C comes out as "A\"B C".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '<' || c == '\n') {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// "<td class="num">1,234.50</td>", with " neg" for a negative amount.
void AppendAmountCell(std::string& out, double value, int decimals) {
    out += "<td class=\"num";
    // Remembers the place just before the closing quote, because the sign is known only once the
    // amount is formatted. A text starting with "-" then gets " neg" inserted there, which makes
    // the class "num neg". The sign is tested before the insertion, which would shift the position
    // held in text.
    const std::size_t classEnd = out.size();
    out += "\">";
    const std::size_t text = out.size();
    AppendAmount(out, value, decimals);
    if (out[text] == '-') out.insert(classEnd, " neg");
    out += "</td>";
}

// String form for the tables that are streamed cell by cell; Document appends to its row buffer
// instead.
std::string AmountCell(double value, int decimals) {
    std::string cell;
    AppendAmountCell(cell, value, decimals);
    return cell;
}

// Ten columns, as the colspan of the customer heading and of the goods row expects. The closing
// thead tag belongs to the one BeginCustomer opens.
const char* const DocumentHeadings =
    "<tr><th>账款日期</th><th>单据性质</th><th>单据编号</th><th>部门</th><th>业务员</th>"
    "<th>币种</th><th class=\"num\">单据金额</th><th class=\"num\">已核销</th>"
    "<th class=\"num\">未收余额</th><th>备注</th></tr></thead>\n";

} // namespace

// Copies plain characters in runs: plain is the first character not yet written, and each special
// character first flushes the run before it. For a<b, "a" goes out at i = 1, then the entity,
// plain becomes 2, and the final append adds "b". Bytes of multi-byte UTF-8 characters never equal
// one of the five, so such characters stay whole. Text must not be Out itself, since the loop
// reads it while Out grows.
void AppendHtmlEscaped(std::string& Out, const std::string& Text) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char* entity = nullptr;
        switch (Text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = "&#39;";
            break;
        default:
            // Goes on with the for loop, so only a special character reaches the flush below.
            continue;
        }
        Out.append(Text, plain, i - plain);
        Out += entity;
        plain = i + 1;
    }
    // When the text ends in a special character, plain equals the size, and the append adds
    // nothing.
    Out.append(Text, plain, std::string::npos);
}

std::string HtmlEscape(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    AppendHtmlEscaped(out, Text);
    return out;
}

void THtmlReportWriter::Begin(const TReportHeader& Header) {
    // Copied because the later calls still need the page-break choice, the document flag and the
    // closing lines.
    FHeader = Header;
    const TReportHeader& h = FHeader;
    FOut << "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
         << HtmlEscape(h.CompanyName + " " + h.Title) << "</title>\n<style>" << Style
         // The running header in the page margins (raw CSS text: CssString keeps
         // "<" out of it, so the style element cannot be closed early).
         << "@page{@top-left{content:" << CssString(h.CompanyName)
         << ";font-size:9pt}@top-center{content:" << CssString(h.Title)
         << ";font-size:9pt}@top-right{content:\"第 \" counter(page) \" 页 / 共 \" "
            "counter(pages) \" 页\";font-size:9pt}@bottom-right{content:"
         << CssString("制表时间 " + h.RunMoment) << ";font-size:8pt}}\n"
         << "</style>\n</head>\n<body>\n<h1>" << HtmlEscape(h.CompanyName) << "</h1>\n<h2>"
         << HtmlEscape(h.Title) << "</h2>\n<table class=\"facts\"><tr><td>\n"
         << "<table class=\"identity\">\n";
    const std::pair<const char*, std::string> facts[] = {
        {"报表编号", h.ReportKey},          {"作业编号", h.JobNo},
        {"制表人", h.UserID},               {"制表日期", ShowDate(h.ReportDate)},
        {"制表时间", h.RunMoment},          {"报表格式", h.ReportFormat}};
    for (const auto& [caption, value] : facts)
        FOut << "<tr><td>" << caption << "</td><td>" << HtmlEscape(value) << "</td></tr>\n";
    FOut << "</table>\n</td><td>\n<table class=\"conditions\">\n";
    for (const auto& [caption, words] : h.Conditions)
        FOut << "<tr><td>" << HtmlEscape(caption) << "</td><td>" << HtmlEscape(words)
             << "</td></tr>\n";
    FOut << "</table>\n</td></tr></table>\n";
    if (!h.HasDocuments)
        FOut << "<p class=\"notice\">公司数据库中没有应收单据（表 ACRTA），本报表仅列出符合条件的"
                "客户；账款日期与包含选项不适用。</p>\n";
}

void THtmlReportWriter::BeginCustomer(const TCustomer& Customer) {
    // The first customer follows the facts on the same page; only later ones get the break class.
    const bool pageBreak = FHeader.PagePerCustomer && !FFirstCustomer;
    FFirstCustomer = false;
    // The customer heads the table: the browser repeats it with the column
    // headings on every page the customer's documents go on.
    FOut << "<section class=\"customer" << (pageBreak ? " break" : "") << "\">\n"
         << "<table class=\"documents\">\n<thead><tr class=\"customer\"><th colspan=\"10\">客户："
         << HtmlEscape(Customer.Code + " " + Customer.ShortName) << "</th></tr>\n"
         << DocumentHeadings;
}

void THtmlReportWriter::Document(const TReportRow& Row) {
    const TReceivableDocument& d = Row.Selected.Document;
    const int dec = Row.Selected.Decimals;
    // The row is put together in one buffer and written at once: a stream
    // insertion per cell costs more than the text.
    std::string& o = FRow;
    o.clear();
    // A document and its goods lines are one block: never split by a page.
    o += "<tbody class=\"document\">\n<tr class=\"doc\"><td>";
    o += ShowDate(d.AccountDate);
    o += "</td><td>";
    o += KindName(d.Kind);
    o += "</td><td>";
    AppendHtmlEscaped(o, d.Number);
    o += "</td><td>";
    AppendHtmlEscaped(o, Row.DepartmentText);
    o += "</td><td>";
    AppendHtmlEscaped(o, Row.SalespersonText);
    o += "</td><td>";
    AppendHtmlEscaped(o, d.Currency);
    o += "</td>";
    AppendAmountCell(o, d.Amount, dec);
    AppendAmountCell(o, d.WrittenOff, dec);
    AppendAmountCell(o, Row.Selected.Open, dec);
    o += "<td>";
    AppendHtmlEscaped(o, d.Remark);
    o += "</td></tr>\n";
    // Without goods the block ends after its single row. Otherwise a second row, spanning all ten
    // columns, holds the goods table, and the tbody is closed after it so that both rows stay one
    // unit in print.
    if (Row.Goods.empty()) {
        o += "</tbody>\n";
        FOut.write(o.data(), static_cast<std::streamsize>(o.size()));
        return;
    }
    o += "<tr class=\"goods\"><td colspan=\"10\"><table class=\"goods\">\n<thead><tr>"
         "<th class=\"num\">行号</th><th>商品编号</th><th>品名</th><th class=\"num\">数量</th>"
         "<th class=\"num\">单价</th><th class=\"num\">金额</th></tr></thead>\n<tbody>\n";
    for (const TGoodsLine& g : Row.Goods) {
        o += "<tr><td class=\"num\">";
        o += std::to_string(g.Line);
        o += "</td><td>";
        AppendHtmlEscaped(o, g.Goods);
        o += "</td><td>";
        AppendHtmlEscaped(o, g.Name);
        o += "</td>";
        // Quantities show two decimals whatever the currency; price and amount use the document's
        // own decimals.
        AppendAmountCell(o, g.Quantity, 2);
        AppendAmountCell(o, g.Price, dec);
        AppendAmountCell(o, g.Amount, dec);
        o += "</tr>\n";
    }
    o += "</tbody></table></td></tr>\n</tbody>\n";
    FOut.write(o.data(), static_cast<std::streamsize>(o.size()));
}

// Writes one row per currency: the open balance, then a cell per aging bucket. RowClass names the
// rows and, with an "s" added, the table, so "total" gives a table of class "totals". Label and
// RowClass go out unescaped and are therefore literals at the calls below. An empty map leaves a
// table with headings only.
void THtmlReportWriter::Balances(const char* Label, const TBalances& Balances,
                                 const char* RowClass) {
    FOut << "<table class=\"balances " << RowClass << "s\">\n<thead><tr><th></th><th>币种</th>"
         << "<th class=\"num\">未收余额</th>";
    for (int b = 0; b < AgingBuckets; ++b)
        FOut << "<th class=\"num\">" << AgingCaption(b) << "</th>";
    FOut << "</tr></thead>\n<tbody>\n";
    for (const auto& [currency, balance] : Balances) {
        FOut << "<tr class=\"" << RowClass << "\"><th>" << Label << "</th><td>"
             << HtmlEscape(currency) << "</td>" << AmountCell(balance.Open, balance.Decimals);
        // The headings count up to AgingBuckets while the cells walk the Aging array, so both need
        // the same length for the columns to line up.
        for (double amount : balance.Aging)
            FOut << AmountCell(amount, balance.Decimals);
        FOut << "</tr>\n";
    }
    FOut << "</tbody></table>\n";
}

void THtmlReportWriter::EndCustomer(const TCustomer&, const TBalances& Balances) {
    // Closes the documents table from BeginCustomer; the balances have other columns and form a
    // table of their own inside the same section.
    FOut << "</table>\n";
    // The parameter Balances hides the method of that name, hence the explicit this.
    this->Balances("小计", Balances, "subtotal");
    FOut << "</section>\n";
}

void THtmlReportWriter::ListedCustomer(const TCustomer& c, const std::string& DepartmentText,
                                       const std::string& SalespersonText, int Decimals) {
    // No call announces the list, so its first row opens the table, and FListOpen tells End that
    // there is one to close. When no customer is listed, no table is written.
    if (!FListOpen) {
        FOut << "<table class=\"customers\">\n<thead><tr><th>客户编号</th><th>客户简称</th>"
                "<th>客户全称</th><th>地区</th><th>部门</th><th>业务员</th><th>币种</th>"
                "<th class=\"num\">信用额度</th></tr></thead>\n<tbody>\n";
        FListOpen = true;
    }
    FOut << "<tr><td>" << HtmlEscape(c.Code) << "</td><td>" << HtmlEscape(c.ShortName)
         << "</td><td>" << HtmlEscape(c.FullName) << "</td><td>" << HtmlEscape(c.Region)
         << "</td><td>" << HtmlEscape(DepartmentText) << "</td><td>"
         << HtmlEscape(SalespersonText) << "</td><td>" << HtmlEscape(c.Currency) << "</td>"
         << AmountCell(c.CreditLimit, Decimals) << "</tr>\n";
}

void THtmlReportWriter::End(const TReportSummary& Summary) {
    // With documents, EndCustomer has closed every customer's table and only the totals remain.
    // Without them the customer list may still be open, and it must be closed before the count
    // line.
    if (FHeader.HasDocuments) {
        Balances("合计", Summary.Totals, "total");
        FOut << "<p class=\"count\">客户数：" << Summary.Customers << "；单据数："
             << Summary.Documents << "</p>\n";
    } else {
        if (FListOpen) FOut << "</tbody></table>\n";
        FOut << "<p class=\"count\">客户数：" << Summary.Customers << "</p>\n";
    }
    // A browser has no running page footer of its own: both blocks close the page.
    if (!FHeader.FooterLines.empty()) {
        FOut << "<div class=\"footer\">\n";
        for (const std::string& line : FHeader.FooterLines)
            FOut << "<p class=\"footer\">" << HtmlEscape(line) << "</p>\n";
        FOut << "</div>\n";
    }
    if (!FHeader.SignOffLines.empty()) {
        FOut << "<div class=\"signoff\">\n";
        for (const std::string& line : FHeader.SignOffLines)
            FOut << "<p class=\"signoff\">" << HtmlEscape(line) << "</p>\n";
        FOut << "</div>\n";
    }
    // Write errors are not tested here: the controller closes the stream after the run and then
    // checks its state.
    FOut << "</body>\n</html>\n";
}

} // namespace kqxr52s
