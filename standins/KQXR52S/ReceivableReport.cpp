/*
 * Turns the selected receivable documents into a fixed sequence of calls on each report writer:
 * Begin, then per customer BeginCustomer, its Documents and EndCustomer, and last End with the
 * totals. The constructor prepares the header once, and its report date is also the date from
 * which documents are aged. Stream reads rows on the calling thread and passes them through a
 * queue to a callback that groups them, adds up balances and drives the writers. That callback
 * relies on the query's customer order, since a change of code is its sign that a customer is
 * complete. Without document data the report falls back to a plain list of matching customers.
 */
#include "standins/KQXR52S/ReceivableReport.h"

#include "standins/KQXR52S/ReportRowQueue.h"
#include "standins/KQXR52S/ReportText.h"

#include <algorithm>

namespace kqxr52s {

namespace {

const char* YesNo(bool value) {
    return value ? "是" : "否";
}

std::vector<std::pair<std::string, std::string>> ConditionWords(const TReceivableRequest& r) {
    // An open end is shown by a word in place of the date, so a request with no dates at all reads
    // as "（起） ~ （止）".
    const std::string dates = (r.DateFrom.empty() ? "（起）" : ShowDate(r.DateFrom)) + " ~ " +
                              (r.DateTo.empty() ? "（止）" : ShowDate(r.DateTo));
    return {{"客户编号", r.Customers.Describe()},
            {"部门编号", r.Departments.Describe()},
            {"业务员编号", r.Salespeople.Describe()},
            {"币种", r.Currency.empty() ? "全部" : r.Currency},
            {"账款日期", dates},
            {"包含预收款", YesNo(r.AdvanceReceipts)},
            {"包含已收款未核销部分", YesNo(r.UnappliedReceipts)},
            {"包含已核销完毕的单据", YesNo(r.SettledDocuments)},
            {"客户不同自动分页", YesNo(r.PagePerCustomer)},
            {"打印商品明细", YesNo(r.GoodsDetails)}};
}

// Days since 0000-03-01 of a YYYYMMDD date (civil calendar).
long DayNumber(const std::string& date8) {
    // A date that is not eight characters long counts as day 0, so an empty account date lands in
    // the oldest bucket against a present-day report date.
    if (date8.size() != 8) return 0;
    long y, m, d;
    if (std::all_of(date8.begin(), date8.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        auto digits = [&](std::size_t at, std::size_t count) {
            long value = 0;
            for (std::size_t i = at; i < at + count; ++i)
                value = value * 10 + (date8[i] - '0');
            return value;
        };
        y = digits(0, 4);
        m = digits(4, 2);
        d = digits(6, 2);
    } else {
        // stol's reading (and its refusal) for anything but eight digits.
        y = std::stol(date8.substr(0, 4));
        m = std::stol(date8.substr(4, 2));
        d = std::stol(date8.substr(6, 2));
    }
    // January and February belong to the year before, which puts the leap day at the very end of a
    // year: 20240229 gives 739250 and 20240301 gives 739251.
    if (m <= 2) --y;
    const long era = y / 400, yoe = y - era * 400;
    // Months count from March as 0, and (153 * month + 2) / 5 is the number of days before that
    // month: 0 for March, 31 for April, 61 for May.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

// Open is signed, so receipts lower both the balance and their own bucket: a receivable of 1000 in
// bucket 0 and a receipt of 300 in bucket 2 give Open 700 with buckets 1000, 0, -300, 0.
// Currencies are never mixed, and bucket must be a valid index because it is not checked here.
void Add(TBalances& balances, const TSelectedDocument& s, int bucket) {
    TBalance& b = balances[s.Document.Currency];
    b.Decimals = s.Decimals;
    b.Open += s.Open;
    b.Aging[static_cast<std::size_t>(bucket)] += s.Open;
}

} // namespace

const char* AgingCaption(int Bucket) {
    static const char* const captions[AgingBuckets] = {"0–30天", "31–60天", "61–90天", "90天以上"};
    return Bucket >= 0 && Bucket < AgingBuckets ? captions[Bucket] : "";
}

// Upper limits are inclusive: 30 days is still bucket 0, 31 is bucket 1, 91 is bucket 3. An
// account date after the report date gives a negative age and also falls in bucket 0.
int AgingBucket(const std::string& AccountDate, const std::string& ReportDate) {
    const long age = DayNumber(ReportDate) - DayNumber(AccountDate);
    return age <= 30 ? 0 : age <= 60 ? 1 : age <= 90 ? 2 : 3;
}

TReceivableReport::TReceivableReport(const TReceivableRequest& Request,
                                     const TReceivableData& Data, const std::string& RunMoment)
    : FRequest(Request), FData(Data),
      FDepartmentNames(Data.Database(), TReportMasterNames::TMaster::Departments),
      FStaffNames(Data.Database(), TReportMasterNames::TMaster::Staff) {
    TReportHeader& h = FHeader;
    h.CompanyName = Data.CompanyName(Request.CompanyID, Request.DBName);
    h.Title = "应收账款明细表";
    h.ReportKey = Request.JobNo.empty() ? std::string() : Request.ReportKey;
    // A direct query without log has no job: say so rather than leave it blank.
    h.JobNo = Request.JobNo.empty() ? std::string("（直接查询）") : Request.JobNo;
    h.UserID = Request.UserID;
    h.ReportFormat = Request.ReportFormat;
    h.RunMoment = RunMoment;
    // Without a print date the day is cut out of RunMoment by position, skipping the separators:
    // "2024-05-17 ..." becomes "20240517", the eight-digit form DayNumber needs.
    h.ReportDate = !Request.PrintDate.empty()
                       ? Request.PrintDate
                       : RunMoment.substr(0, 4) + RunMoment.substr(5, 2) + RunMoment.substr(8, 2);
    h.Conditions = ConditionWords(Request);
    h.HasDocuments = Data.HasDocuments();
    h.PagePerCustomer = Request.PagePerCustomer;
    h.GoodsDetails = Request.GoodsDetails;
    h.FooterLines = Request.FooterLines;
    h.SignOffLines = Request.SignOffLines;
    h.FooterEveryPage = Request.FooterEveryPage;
    h.SignOffEveryPage = Request.SignOffEveryPage;
}

// Only Summary.Customers is counted here; document count and totals stay as they were. A currency
// absent from the master is shown with 2 decimals, as in the document query.
void TReceivableReport::StreamCustomerList(const std::vector<IReportWriter*>& Writers,
                                           TReportSummary& Summary) const {
    const TReceivableRequest& r = FRequest;
    const std::map<std::string, TCurrency> currencies = FData.Currencies();
    for (const auto& [code, customer] : FData.Customers()) {
        if (!r.Customers.Matches(code) || !r.Departments.Matches(customer.Department) ||
            !r.Salespeople.Matches(customer.Salesperson) ||
            !(r.Currency.empty() || customer.Currency == r.Currency))
            continue;
        auto currency = currencies.find(customer.Currency);
        const int decimals = currency == currencies.end() ? 2 : currency->second.Decimals;
        for (IReportWriter* w : Writers)
            w->ListedCustomer(customer, FDepartmentNames.CodeAndName(customer.Department),
                              FStaffNames.CodeAndName(customer.Salesperson), decimals);
        ++Summary.Customers;
    }
}

TReportSummary TReceivableReport::Stream(const std::vector<IReportWriter*>& Writers) const {
    TReportSummary summary;
    for (IReportWriter* w : Writers)
        w->Begin(FHeader);
    if (!FHeader.HasDocuments) {
        StreamCustomerList(Writers, summary);
        for (IReportWriter* w : Writers)
            w->End(summary);
        return summary;
    }
    const TReceivableQuery query(FData.Database(), FRequest);
    TCustomer customer;
    TBalances balances;
    bool open = false;
    // Does nothing while no customer is open, so a run that selects no documents sends no
    // EndCustomer.
    auto closeCustomer = [&] {
        if (!open) return;
        for (IReportWriter* w : Writers)
            w->EndCustomer(customer, balances);
        open = false;
    };
    // The outputs are written on a second thread while this one reads on;
    // only this thread uses the connection (the master names too).
    TReportRowQueue rows([&](TReportRow& row) {
        const TSelectedDocument& s = row.Selected;
        const TReceivableDocument& d = s.Document;
        // The open flag is tested as well as the code, since a first document with an empty
        // customer code would otherwise equal the blank initial customer and never be begun.
        if (!open || d.Customer != customer.Code) {
            closeCustomer();
            // A document of a customer the master lacks still counts, under its code.
            customer = TCustomer{};
            customer.Code = d.Customer;
            customer.ShortName = s.CustomerShortName;
            balances.clear();
            open = true;
            ++summary.Customers;
            for (IReportWriter* w : Writers)
                w->BeginCustomer(customer);
        }
        // Receipts are aged by their own account date, just like receivables.
        const int bucket = AgingBucket(d.AccountDate, FHeader.ReportDate);
        Add(balances, s, bucket);
        Add(summary.Totals, s, bucket);
        ++summary.Documents;
        for (IReportWriter* w : Writers)
            w->Document(row);
    });
    // The texts made last: a customer's documents mostly share their
    // department and salesperson.
    const std::string* departmentText = nullptr;
    const std::string* salespersonText = nullptr;
    std::string department, salesperson;
    std::vector<TGoodsLine> goods;
    query.ForEach([&](const TSelectedDocument& s) {
        const TReceivableDocument& d = s.Document;
        // The null pointer marks that nothing has been looked up yet; comparing codes alone would
        // miss a first document whose department is empty.
        if (!departmentText || d.Department != department) {
            department = d.Department;
            departmentText = &FDepartmentNames.CodeAndName(d.Department);
        }
        if (!salespersonText || d.Salesperson != salesperson) {
            salesperson = d.Salesperson;
            salespersonText = &FStaffNames.CodeAndName(d.Salesperson);
        }
        // The vector is reused from row to row, so it must be cleared for advance receipts and
        // receipts, or they would carry the goods of an earlier receivable.
        if (FRequest.GoodsDetails && s.Document.Kind == TDocumentKind::Receivable)
            query.GoodsLines(s.Document.Number, goods);
        else
            goods.clear();
        rows.Push(s, *departmentText, *salespersonText, goods);
    });
    // The queue has to be finished before the customer is closed: no later row follows to close
    // the last one, and customer, balances and summary belong to the callback until then.
    rows.Finish();
    closeCustomer();
    for (IReportWriter* w : Writers)
        w->End(summary);
    return summary;
}

} // namespace kqxr52s
