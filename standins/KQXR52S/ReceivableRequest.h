// The request the condition form hands the receivable report's server
// library, read into plain fields.
//
// The request is the array 0..11 of interfaces/ServerModuleController.h; its
// element 5 holds the condition values 1..14 of the receivable form:
// customers, departments, salespeople (code conditions), the currency code,
// the account-date range [#4, YYYYMMDD, YYYYMMDD], the five "Y"/"N" boxes,
// then the sign-off and footer blocks [every-page caption, checked, code,
// line 1..3], the date type and the print date (items 11..14 may be
// missing).
#pragma once

#include "standins/KQXR52S/CodeCondition.h"

#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace kqxr52s {

struct TReceivableRequest {
    std::string JobNo, ReportFormat, CompanyID, UserID, DBName, ProgramKind, ReportKey, UICodePage;
    bool Flag = false;
    bool DirectRun = false;
    int ProductID = 0;

    TCodeCondition Customers, Departments, Salespeople;
    std::string Currency;           // empty: every currency
    std::string DateFrom, DateTo;   // "YYYYMMDD"; empty: open
    bool AdvanceReceipts = false;   // item 6: include advance receipts
    bool UnappliedReceipts = false; // item 7: include received amounts not yet written off
    bool SettledDocuments = false;  // item 8: include fully written-off documents
    bool PagePerCustomer = false;   // item 9
    bool GoodsDetails = false;      // item 10
    std::vector<std::string> SignOffLines, FooterLines; // non-empty lines only
    bool SignOffEveryPage = false, FooterEveryPage = false; // the blocks' "每页打印" boxes
    std::string PrintDate;                              // "YYYYMMDD" or empty

    // Raises EReceivableRequest naming the element or condition at fault.
    static TReceivableRequest FromVariant(const vcl::Variant& Request);
};

} // namespace kqxr52s
