// Writes the receivable report as a PDF (cairo's PDF surface, pango text in
// the Noto CJK face the installation ships): A4 landscape; on every page a
// running header (company, title, page X of Y, report date, the run's date
// and time) and the column headings of the table in progress (with the
// customer's heading marked "（续）" on a continuation); no row, document
// block or balance block split across pages; a new page per customer when
// the request asks for it; amounts right-aligned with thousands separators.
//
// Every line has a fixed height and a cell's text is cut to its column, so
// the layout does not depend on measuring text: a first pass with
// TotalPages 0 draws nothing and only counts the pages (Pages()), the
// second draws them knowing the total.
#pragma once

#include "standins/KQXR52S/ReportWriter.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace kqxr52s {

class TPdfReportWriter : public IReportWriter {
public:
    // TotalPages 0: the counting pass, FileName is not touched.
    TPdfReportWriter(const std::string& FileName, int TotalPages);
    ~TPdfReportWriter() override;
    TPdfReportWriter(const TPdfReportWriter&) = delete;
    TPdfReportWriter& operator=(const TPdfReportWriter&) = delete;

    void Begin(const TReportHeader& Header) override;
    void BeginCustomer(const TCustomer& Customer) override;
    void Document(const TReportRow& Row) override;
    void EndCustomer(const TCustomer& Customer, const TBalances& Balances) override;
    void ListedCustomer(const TCustomer& Customer, const std::string& DepartmentText,
                        const std::string& SalespersonText, int Decimals) override;
    void End(const TReportSummary& Summary) override;

    int Pages() const { return FPage; }

private:
    enum class TTable { None, Documents, Balances, Customers };
    struct TCell;

    void NewPage();
    void FinishPage();
    // Starts a new page when Height does not fit on this one.
    void Need(double Height);
    void TableHeadings();
    void Text(const std::string& Text, double X, double Y, double Width, bool Right, bool Bold,
              double Size, bool Grey = false);
    void Cells(const TCell* Cells, int Count, double X, double Y, double Height, bool Headings);
    void Rule(double X1, double X2, double Y, double Width);
    void BalanceBlock(const char* Label, const TBalances& Balances);
    double BalanceHeight(const TBalances& Balances) const;
    void Lines(const std::vector<std::string>& Lines, double Y);
    double BottomReserve() const;

    std::string FFileName;
    int FTotalPages;
    int FPage = 0;
    double FY = 0;
    TReportHeader FHeader;
    TTable FTable = TTable::None;
    std::string FCustomerHeading;
    bool FFirstCustomer = true;
    cairo_surface_t* FSurface = nullptr;
    cairo_t* FCr = nullptr;
    PangoFontMap* FFontMap = nullptr;
    PangoContext* FContext = nullptr;
    PangoLayout* FLayout = nullptr;
    PangoFontDescription* FFont = nullptr;
};

} // namespace kqxr52s
