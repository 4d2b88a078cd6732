/*
 * Lays the report out on landscape A4 pages with cairo and pango, in two runs of the same code. A
 * writer made with zero total pages has no drawing context: texts and rules do nothing, yet FY and
 * FPage advance as usual, which yields the page count. The second writer is given that count and
 * draws. FY is the top of the next free line; Need starts a new page when a block does not fit,
 * and NewPage repeats the headings FTable asks for. Heights must not depend on drawing, or the two
 * runs would disagree.
 */
#include "standins/KQXR52S/ReceivablePdf.h"

#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/KQXR52S/ReportText.h"

#include <dlfcn.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace kqxr52s {

namespace {

// A4 landscape in points, and the page's frame.
constexpr double PageWidth = 841.89, PageHeight = 595.28;
// Y grows downwards from the top of the page, so Bottom is 573.28; the usable width Right - Left
// is 785.89.
constexpr double Left = 28, Right = PageWidth - 28, Top = 22, Bottom = PageHeight - 22;
// Leaves room for the running header, whose rule lies at Top + 30 = 52.
constexpr double BodyTop = 62;
// GoodsRowHeight must stay below RowHeight: Cells knows a goods row by its smaller height and
// gives it the small type, grey outside the headings.
constexpr double RowHeight = 13, GoodsRowHeight = 12, FactHeight = 12, HeadingHeight = 15;
constexpr double BodySize = 8, SmallSize = 7.5;
const char* const FontFamily = "Noto Sans CJK SC";

// GLib's type system cannot forget the types pango registers, nor free
// what it allocated: once this library (and with it pango and GLib) were
// unloaded and loaded again, the next layout would wait forever for a type
// registration of the first load. Pango's cairo binding is pinned, with all
// it needs, when this library loads.
void* const PinnedPango = ::dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_NODELETE);

} // namespace

// A heading row prints Heading and any other row prints Value. Heading must not be null in a
// heading row, because Cells builds a string from it.
struct TPdfReportWriter::TCell {
    const char* Heading;
    double Width;
    bool Right;
    std::string Value;
    bool Bold = false;
};

namespace {

// The nine widths add up to 688 points, and the remark column takes the rest of the 785.89, about
// 97.9. Widening a column here narrows the remark.
constexpr double DocumentWidths[] = {62, 56, 94, 96, 76, 34, 90, 90, 90};
constexpr const char* DocumentHeadings[] = {"账款日期", "单据性质", "单据编号",
                                            "部门",     "业务员",   "币种",
                                            "单据金额", "已核销",   "未收余额"};
// The indent equals the first document column, so the goods table starts under the second one.
constexpr double GoodsIndent = 62, GoodsWidths[] = {34, 70, 150, 70, 92, 92};
constexpr const char* GoodsHeadings[] = {"行号", "商品编号", "品名", "数量", "单价", "金额"};
// Adds up to 775 points, which leaves about 11 spare inside the frame.
constexpr double CustomerWidths[] = {70, 110, 200, 60, 110, 90, 40, 95};
constexpr const char* CustomerHeadings[] = {"客户编号", "客户简称", "客户全称", "地区",
                                            "部门",     "业务员",   "币种",     "信用额度"};
// Label, currency, open balance and four aging columns. BalanceBlock puts bucket b in column 3 +
// b, so AgingBuckets may not exceed four.
constexpr double BalanceWidths[] = {62, 56, 100, 96, 96, 96, 96};

double Sum(const double* widths, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += widths[i];
    return sum;
}

} // namespace

TPdfReportWriter::TPdfReportWriter(const std::string& FileName, int TotalPages)
    : FFileName(FileName), FTotalPages(TotalPages) {
    // The counting run stops here, before a file or a font is touched; the drawing methods then
    // test FCr and do nothing.
    if (TotalPages <= 0) return;
    if (!PinnedPango) throw EReceivableSite("The PDF writer cannot keep pango loaded");
    FSurface = cairo_pdf_surface_create(FileName.c_str(), PageWidth, PageHeight);
    // cairo reports a failure through the surface's status, not through a null pointer. The
    // destructor does not run when a constructor throws, so the surface is released here.
    if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_surface_status(FSurface));
        cairo_surface_destroy(FSurface);
        FSurface = nullptr;
        throw EReceivableSite("The report file " + FileName + " cannot be written: " + why);
    }
    FCr = cairo_create(FSurface);
    // A font map of the writer's own, shut down with it: the host may end
    // fontconfig at exit, which fails while any font map still holds fonts.
    FFontMap = pango_cairo_font_map_new();
    FContext = pango_font_map_create_context(FFontMap);
    // Matches the context to the PDF surface's transformation and font options before a text is
    // measured.
    pango_cairo_update_context(FCr, FContext);
    FLayout = pango_layout_new(FContext);
    FFont = pango_font_description_new();
    pango_font_description_set_family(FFont, FontFamily);
    // Every text is a single line: a value wider than its cell ends in an ellipsis, and a line
    // break inside it starts no new line. The fixed row heights rely on this.
    pango_layout_set_ellipsize(FLayout, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(FLayout, TRUE);
}

TPdfReportWriter::~TPdfReportWriter() {
    // The layout and the context hold on to the font map, so they go before it. FCr is null here
    // when End has finished the file or the writer only counted.
    if (FFont) pango_font_description_free(FFont);
    if (FLayout) g_object_unref(FLayout);
    if (FContext) g_object_unref(FContext);
    if (FFontMap) {
        pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(FFontMap));
        g_object_unref(FFontMap);
    }
    if (FCr) cairo_destroy(FCr);
    if (FSurface) cairo_surface_destroy(FSurface);
}

void TPdfReportWriter::Text(const std::string& Value, double X, double Y, double Width,
                            bool AlignRight, bool Bold, double Size, bool Grey) {
    if (!FCr || Value.empty()) return;
    // One font description and one layout serve all texts, so each call sets size, weight, width
    // and alignment anew. Pango takes them as whole numbers scaled by PANGO_SCALE.
    pango_font_description_set_size(FFont, static_cast<gint>(Size * PANGO_SCALE));
    pango_font_description_set_weight(FFont, Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(FLayout, FFont);
    pango_layout_set_width(FLayout, static_cast<int>(Width * PANGO_SCALE));
    pango_layout_set_alignment(FLayout, AlignRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    pango_layout_set_text(FLayout, Value.data(), static_cast<int>(Value.size()));
    const double grey = Grey ? 0.3 : 0;
    cairo_set_source_rgb(FCr, grey, grey, grey);
    // Y is the top of the text's line: the baseline goes one font size
    // below it, whatever the face's own line spacing.
    const double baseline = pango_layout_get_baseline(FLayout) / double(PANGO_SCALE);
    // The position given is the top of the layout: with Size 8 and a baseline 9.5 below that top,
    // drawing starts 1.5 points above Y and the baseline lands at Y + 8.
    cairo_move_to(FCr, X, Y + Size - baseline);
    pango_cairo_show_layout(FCr, FLayout);
}

void TPdfReportWriter::Rule(double X1, double X2, double Y, double Width) {
    if (!FCr) return;
    cairo_set_source_rgb(FCr, 0.35, 0.35, 0.35);
    cairo_set_line_width(FCr, Width);
    cairo_move_to(FCr, X1, Y);
    cairo_line_to(FCr, X2, Y);
    cairo_stroke(FCr);
}

// Draws one row and leaves FY alone; the callers add the height themselves, in the counting run
// too.
void TPdfReportWriter::Cells(const TCell* C, int Count, double X, double Y, double Height,
                             bool Headings) {
    // The row's right edge is needed before the cells: the grey heading background has to be
    // painted first, or it would cover the texts.
    double right = X;
    for (int i = 0; i < Count; ++i)
        right += C[i].Width;
    if (Headings && FCr) {
        cairo_set_source_rgb(FCr, 0.91, 0.91, 0.91);
        cairo_rectangle(FCr, X, Y, right - X, Height);
        cairo_fill(FCr);
    }
    const double size = Height < RowHeight ? SmallSize : BodySize;
    double x = X;
    for (int i = 0; i < Count; ++i) {
        // Three points of padding on each side, and the type centred by its size: 8 point type in
        // a 13 point row starts 2.5 points below Y.
        Text(Headings ? std::string(C[i].Heading) : C[i].Value, x + 3, Y + (Height - size) / 2,
             C[i].Width - 6,
             C[i].Right, Headings || C[i].Bold, size, Height < RowHeight && !Headings);
        x += C[i].Width;
    }
    Rule(X, right, Y + Height, Headings ? 0.8 : 0.25);
}

// Space kept free above Bottom for the blocks printed on every page. Two footer lines and one
// sign-off line take 3 * 12 + 8 = 44 points, so the body ends at 529.28; without such lines
// nothing is reserved.
double TPdfReportWriter::BottomReserve() const {
    double lines = 0;
    if (FHeader.FooterEveryPage) lines += static_cast<double>(FHeader.FooterLines.size());
    if (FHeader.SignOffEveryPage) lines += static_cast<double>(FHeader.SignOffLines.size());
    return lines > 0 ? lines * FactHeight + 8 : 0;
}

// Y is a copy, so the callers move their own position past the lines.
void TPdfReportWriter::Lines(const std::vector<std::string>& L, double Y) {
    for (const std::string& line : L) {
        Text(line, Left, Y, Right - Left, false, false, BodySize);
        Y += FactHeight;
    }
}

void TPdfReportWriter::FinishPage() {
    // The first NewPage has no earlier page to close.
    if (FPage == 0) return;
    // The 8 points added in BottomReserve are the gap between the body and the first of these
    // lines.
    double y = Bottom - BottomReserve() + 8;
    if (FHeader.FooterEveryPage) {
        Lines(FHeader.FooterLines, y);
        y += FactHeight * static_cast<double>(FHeader.FooterLines.size());
    }
    if (FHeader.SignOffEveryPage) Lines(FHeader.SignOffLines, y);
    if (FCr) cairo_show_page(FCr);
}

void TPdfReportWriter::NewPage() {
    // The old page has to be closed first, since whatever is drawn before cairo_show_page still
    // lands on it.
    FinishPage();
    ++FPage;
    const std::string pages =
        "第 " + std::to_string(FPage) + " 页 / 共 " + std::to_string(FTotalPages) + " 页";
    Text(FHeader.CompanyName, Left, Top, 300, false, true, 10);
    // The title centred over the page: a left-aligned text as wide as itself.
    if (FCr) {
        pango_font_description_set_size(FFont, 13 * PANGO_SCALE);
        pango_font_description_set_weight(FFont, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(FLayout, FFont);
        // Lifts the width limit left by the last text, so that the natural width is measured. A
        // title 200 points wide then starts at about 320.9; Text gets two points more than
        // measured, so that rounding does not cut the title with an ellipsis.
        pango_layout_set_width(FLayout, -1);
        pango_layout_set_text(FLayout, FHeader.Title.data(), static_cast<int>(FHeader.Title.size()));
        int width = 0, height = 0;
        pango_layout_get_size(FLayout, &width, &height);
        Text(FHeader.Title, (PageWidth - width / double(PANGO_SCALE)) / 2, Top - 2,
             width / double(PANGO_SCALE) + 2, false, true, 13);
    }
    Text(pages, Right - 200, Top, 200, true, false, 9);
    Text("制表日期 " + ShowDate(FHeader.ReportDate), Left, Top + 16, 300, false, false, SmallSize);
    Text("制表时间 " + FHeader.RunMoment, Right - 300, Top + 16, 300, true, false, SmallSize);
    Rule(Left, Right, Top + 30, 1);
    FY = BodyTop;
    // A table interrupted by the page change gets its headings again. Callers that want none set
    // FTable to None beforehand.
    if (FTable != TTable::None) TableHeadings();
}

void TPdfReportWriter::TableHeadings() {
    // Only the customer's line is repeated here, because BalanceBlock writes the column headings
    // itself.
    if (FTable == TTable::Balances) {
        Text(FCustomerHeading, Left, FY, Right - Left, false, true, 9);
        FY += HeadingHeight;
    } else if (FTable == TTable::Documents) {
        Text(FCustomerHeading, Left, FY, Right - Left, false, true, 9);
        FY += HeadingHeight;
        TCell c[9];
        for (int i = 0; i < 9; ++i)
            c[i] = TCell{DocumentHeadings[i], DocumentWidths[i], i >= 6, {}};
        TCell all[10];
        for (int i = 0; i < 9; ++i)
            all[i] = c[i];
        all[9] = TCell{"备注", Right - Left - Sum(DocumentWidths, 9), false, {}};
        Cells(all, 10, Left, FY, RowHeight, true);
        FY += RowHeight;
    } else if (FTable == TTable::Customers) {
        TCell c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = TCell{CustomerHeadings[i], CustomerWidths[i], i == 7, {}};
        Cells(c, 8, Left, FY, RowHeight, true);
        FY += RowHeight;
    }
}

// Called with a block's full height before the block is drawn. With nothing reserved, a 13 point
// row still fits at FY = 560, ending at 573, but at 561 it moves to a new page. The continuation
// mark is added before NewPage, which prints the heading, and only once however many pages the
// customer takes.
void TPdfReportWriter::Need(double Height) {
    if (FY + Height > Bottom - BottomReserve()) {
        // A continuation names the customer it goes on with.
        if ((FTable == TTable::Documents || FTable == TTable::Balances) &&
            FCustomerHeading.find("（续）") == std::string::npos)
            FCustomerHeading += "（续）";
        NewPage();
    }
}

void TPdfReportWriter::Begin(const TReportHeader& Header) {
    // Has to be in place before NewPage, which prints the running header from it.
    FHeader = Header;
    NewPage();
    // The report's facts and its conditions side by side.
    const std::pair<const char*, std::string> facts[] = {
        {"报表编号", Header.ReportKey},           {"作业编号", Header.JobNo},
        {"制表人", Header.UserID},                {"制表日期", ShowDate(Header.ReportDate)},
        {"制表时间", Header.RunMoment},           {"报表格式", Header.ReportFormat}};
    double y = FY;
    for (const auto& [caption, value] : facts) {
        Text(caption, Left, y, 60, false, true, BodySize);
        Text(value, Left + 62, y, 200, false, false, BodySize);
        y += FactHeight;
    }
    double cy = FY;
    // Conditions stand in columns of five: i / 5 is a whole-number division, so entries 0 to 4 are
    // at x = 328, and entry 5 starts the next column at x = 573, back at the top.
    for (std::size_t i = 0; i < Header.Conditions.size(); ++i) {
        const double x = Left + 300 + static_cast<double>(i / 5) * 245;
        if (i == 5) cy = FY;
        Text(Header.Conditions[i].first, x, cy, 110, false, true, BodySize);
        Text(Header.Conditions[i].second, x + 112, cy, 130, false, false, BodySize);
        cy += FactHeight;
    }
    // A fixed height for the six facts and a gap, 80 points, which takes FY from 62 to 142.
    // Another fact needs a larger factor.
    FY += 6 * FactHeight + 8;
    Rule(Left, Right, FY - 4, 0.5);
    if (!Header.HasDocuments) {
        Text("公司数据库中没有应收单据（表 ACRTA），本报表仅列出符合条件的客户；账款日期与包含选项不适用。",
             Left, FY, Right - Left, false, true, BodySize);
        FY += RowHeight + 4;
    }
}

void TPdfReportWriter::BeginCustomer(const TCustomer& Customer) {
    // A page change before the new heading is set must not print table headings; TableHeadings
    // writes them once below.
    FTable = TTable::None;
    if (FHeader.PagePerCustomer && !FFirstCustomer) {
        FCustomerHeading.clear();
        NewPage();
    }
    FFirstCustomer = false;
    // The heading, the column headings and a first row stay together.
    Need(6 + HeadingHeight + 2 * RowHeight);
    FY += 6;
    FCustomerHeading = "客户：" + Customer.Code + " " + Customer.ShortName;
    // Selects what TableHeadings prints, and stays set while documents arrive so that a page
    // change repeats the same headings.
    FTable = TTable::Documents;
    TableHeadings();
}

void TPdfReportWriter::Document(const TReportRow& Row) {
    const TReceivableDocument& d = Row.Selected.Document;
    const int dec = Row.Selected.Decimals;
    // The extra row is the goods heading, and 3 is the gap below: three goods lines take 4 * 12 +
    // 3 = 51 points, 64 with the document's row. Asking for all of it at once changes the page
    // before the document rather than between it and its goods.
    const double goodsHeight =
        Row.Goods.empty() ? 0 : GoodsRowHeight * static_cast<double>(Row.Goods.size() + 1) + 3;
    Need(RowHeight + goodsHeight);
    TCell c[10] = {
        {"", DocumentWidths[0], false, ShowDate(d.AccountDate)},
        {"", DocumentWidths[1], false, KindName(d.Kind)},
        {"", DocumentWidths[2], false, d.Number},
        {"", DocumentWidths[3], false, Row.DepartmentText},
        {"", DocumentWidths[4], false, Row.SalespersonText},
        {"", DocumentWidths[5], false, d.Currency},
        {"", DocumentWidths[6], true, FormatAmount(d.Amount, dec)},
        {"", DocumentWidths[7], true, FormatAmount(d.WrittenOff, dec)},
        {"", DocumentWidths[8], true, FormatAmount(Row.Selected.Open, dec)},
        {"", Right - Left - Sum(DocumentWidths, 9), false, d.Remark},
    };
    Cells(c, 10, Left, FY, RowHeight, false);
    FY += RowHeight;
    if (Row.Goods.empty()) return;
    TCell h[6];
    for (int i = 0; i < 6; ++i)
        h[i] = TCell{GoodsHeadings[i], GoodsWidths[i], i == 0 || i >= 3, {}};
    Cells(h, 6, Left + GoodsIndent, FY, GoodsRowHeight, true);
    FY += GoodsRowHeight;
    for (const TGoodsLine& g : Row.Goods) {
        TCell l[6] = {{"", GoodsWidths[0], true, std::to_string(g.Line)},
                      {"", GoodsWidths[1], false, g.Goods},
                      {"", GoodsWidths[2], false, g.Name},
                      {"", GoodsWidths[3], true, FormatAmount(g.Quantity, 2)},
                      {"", GoodsWidths[4], true, FormatAmount(g.Price, dec)},
                      {"", GoodsWidths[5], true, FormatAmount(g.Amount, dec)}};
        Cells(l, 6, Left + GoodsIndent, FY, GoodsRowHeight, false);
        FY += GoodsRowHeight;
    }
    FY += 3;
}

// Must agree with what BalanceBlock uses up: the gap, the heading row and one row per currency.
// Two currencies take 4 + 3 * 13 = 43 points.
double TPdfReportWriter::BalanceHeight(const TBalances& Balances) const {
    return 4 + RowHeight * static_cast<double>(Balances.size() + 1);
}

// Does not ask for room itself; the callers first pass BalanceHeight to Need, so that the block is
// not split.
void TPdfReportWriter::BalanceBlock(const char* Label, const TBalances& Balances) {
    FY += 4;
    TCell h[7] = {{"", BalanceWidths[0], false, {}},          {"币种", BalanceWidths[1], false, {}},
                  {"未收余额", BalanceWidths[2], true, {}},   {"", BalanceWidths[3], true, {}},
                  {"", BalanceWidths[4], true, {}},           {"", BalanceWidths[5], true, {}},
                  {"", BalanceWidths[6], true, {}}};
    for (int b = 0; b < AgingBuckets; ++b)
        h[3 + b].Heading = AgingCaption(b);
    Cells(h, 7, Left, FY, RowHeight, true);
    FY += RowHeight;
    for (const auto& [currency, balance] : Balances) {
        TCell r[7] = {{"", BalanceWidths[0], false, Label, true},
                      {"", BalanceWidths[1], false, currency, true},
                      {"", BalanceWidths[2], true, FormatAmount(balance.Open, balance.Decimals), true}};
        for (int b = 0; b < AgingBuckets; ++b)
            r[3 + b] = TCell{"", BalanceWidths[3 + b], true,
                             FormatAmount(balance.Aging[static_cast<std::size_t>(b)], balance.Decimals)};
        Cells(r, 7, Left, FY, RowHeight, false);
        FY += RowHeight;
    }
}

void TPdfReportWriter::EndCustomer(const TCustomer&, const TBalances& Balances) {
    // Carried over alone, the balances keep the customer's heading only.
    FTable = TTable::Balances;
    Need(BalanceHeight(Balances));
    BalanceBlock("小计", Balances);
    // From here on a page change must not name this customer again.
    FTable = TTable::None;
    FCustomerHeading.clear();
}

void TPdfReportWriter::ListedCustomer(const TCustomer& C, const std::string& DepartmentText,
                                      const std::string& SalespersonText, int Decimals) {
    // The first listed customer writes the headings, with room for one row below them. FTable is
    // set only after this Need, since a page change would otherwise print the headings twice; once
    // set, the Need below repeats them on each new page.
    if (FTable != TTable::Customers) {
        Need(2 * RowHeight);
        FTable = TTable::Customers;
        TableHeadings();
    }
    Need(RowHeight);
    const std::string values[8] = {C.Code,        C.ShortName,     C.FullName,
                                   C.Region,      DepartmentText,  SalespersonText,
                                   C.Currency,    FormatAmount(C.CreditLimit, Decimals)};
    TCell c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = TCell{"", CustomerWidths[i], i == 7, values[i]};
    Cells(c, 8, Left, FY, RowHeight, false);
    FY += RowHeight;
}

void TPdfReportWriter::End(const TReportSummary& Summary) {
    // The closing parts belong to no table, so a page started for them carries no table headings.
    FTable = TTable::None;
    FCustomerHeading.clear();
    if (FHeader.HasDocuments) {
        Need(10 + BalanceHeight(Summary.Totals) + RowHeight);
        FY += 10;
        BalanceBlock("合计", Summary.Totals);
        Text("客户数：" + std::to_string(Summary.Customers) + "；单据数：" +
                 std::to_string(Summary.Documents),
             Left, FY + 3, 400, false, false, BodySize);
    } else {
        Need(RowHeight + 4);
        Text("客户数：" + std::to_string(Summary.Customers), Left, FY + 3, 400, false, false,
             BodySize);
    }
    FY += RowHeight + 4;
    // Blocks not printed on every page close the report once.
    for (const auto* block : {FHeader.FooterEveryPage ? nullptr : &FHeader.FooterLines,
                              FHeader.SignOffEveryPage ? nullptr : &FHeader.SignOffLines}) {
        // A null entry stands for a block that FinishPage already prints on every page.
        if (!block || block->empty()) continue;
        Need(8 + FactHeight * static_cast<double>(block->size()));
        FY += 8;
        Lines(*block, FY);
        FY += FactHeight * static_cast<double>(block->size());
    }
    // No NewPage follows to close the last page, so it is closed here, with its every-page lines.
    FinishPage();
    if (FCr) {
        // The PDF is completed only by finishing the surface, so the status is read after that,
        // when late write errors show too. FCr is cleared to keep the destructor from releasing it
        // again; the surface is left to the destructor, also when this raises.
        cairo_destroy(FCr);
        FCr = nullptr;
        cairo_surface_finish(FSurface);
        const cairo_status_t status = cairo_surface_status(FSurface);
        if (status != CAIRO_STATUS_SUCCESS)
            throw EReceivableSite("The report file " + FFileName +
                                  " cannot be written: " + cairo_status_to_string(status));
    }
}

} // namespace kqxr52s
