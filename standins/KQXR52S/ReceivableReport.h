// The receivable report: its header facts, built once, and its rows,
// streamed from the database to every output in one pass.
//
// A document is selected when its customer, department, salesperson and
// currency match the conditions and its account date lies in the range
// (ReceivableQuery.h does the selecting in SQL). Receivables (kind 1)
// always count; advance receipts (kind 2) only with "include advance
// receipts", receipts (kind 3) only with "include received amounts not yet
// written off"; a document whose open amount is zero (fully written off)
// only with "include fully written-off documents". The open amount of a
// receivable is positive, that of a receipt negative. Each customer and
// the totals carry the open amount per currency and by age.
#pragma once

#include "standins/KQXR52S/ReceivableData.h"
#include "standins/KQXR52S/ReceivableRequest.h"
#include "standins/KQXR52S/ReportMasterNames.h"
#include "standins/KQXR52S/ReportWriter.h"

#include <map>
#include <string>
#include <vector>

namespace kqxr52s {

class TReceivableReport {
public:
    // RunMoment: the run's date and time as "YYYY/MM/DD HH:MM:SS".
    TReceivableReport(const TReceivableRequest& Request, const TReceivableData& Data,
                      const std::string& RunMoment);

    const TReportHeader& Header() const { return FHeader; }
    const TReceivableRequest& Request() const { return FRequest; }

    // Reads the rows once and hands them to every writer in order.
    TReportSummary Stream(const std::vector<IReportWriter*>& Writers) const;

private:
    void StreamCustomerList(const std::vector<IReportWriter*>& Writers,
                            TReportSummary& Summary) const;

    TReceivableRequest FRequest;
    const TReceivableData& FData;
    TReportHeader FHeader;
    // Read as the rows ask for them, on the thread that reads the rows.
    mutable TReportMasterNames FDepartmentNames, FStaffNames;
};

} // namespace kqxr52s
