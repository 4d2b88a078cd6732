#include "standins/KQXR52S/ReceivableRequest.h"

#include "interfaces/ServerModuleController.h"
#include "standins/KQXR52S/ReceivableErrors.h"

#include <cctype>

namespace kqxr52s {

using vcl::Variant;

namespace {

// Indexed by condition number, so the order must follow the value array; the blank first entry
// fills the place of number 0, as conditions count from 1.
const char* const ItemLabels[] = {"",
                                  "客户编号",
                                  "部门编号",
                                  "业务员编号",
                                  "币种",
                                  "账款日期",
                                  "包含预收款",
                                  "包含已收款未核销部分",
                                  "包含已核销完毕的单据",
                                  "客户不同自动分页",
                                  "打印商品明细",
                                  "签核",
                                  "页脚",
                                  "日期类型",
                                  "制表日期"};

std::string ItemLabel(int item) {
    return "condition " + std::to_string(item) + " (" + ItemLabels[item] + ")";
}

// Arrays and Null are refused; another value, such as a number, is converted to text.
std::string RequestText(const Variant& request, int index) {
    const Variant& v = request[index];
    if (v.IsArray() || v.IsNull())
        throw EReceivableRequest("Request element " + std::to_string(index) + " must be a text");
    return vcl::VarToStr(v);
}

// Wraps a conversion failure so that the message tells which element was wrong, and keeps the
// original reason behind it.
int RequestInteger(const Variant& request, int index) {
    try {
        return request[index].AsInteger();
    } catch (const vcl::Exception& e) {
        throw EReceivableRequest("Request element " + std::to_string(index) +
                                 " must be an integer: " + e.Message());
    }
}

// Accepts real calendar days: "20240229" passes, "20230229" does not. The digit test comes first,
// so the conversions to numbers cannot fail.
bool IsDate8(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(4, 2)),
              day = std::stoi(text.substr(6, 2));
    // The month has to be checked before it is used as an index into the table of days.
    if (year < 1753 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool YesNo(const Variant& value, int item) {
    // An array cannot be read as text, so it is replaced by a text that ends in the same error as
    // any other wrong answer. The match is exact: "y" and the empty text are refused.
    const std::string text = value.IsArray() ? std::string("?") : vcl::VarToStr(value);
    if (text == "Y") return true;
    if (text == "N") return false;
    throw EReceivableRequest(ItemLabel(item) + ": \"Y\" or \"N\" expected");
}

// The non-empty lines 1..3 of a sign-off or footer block; a block of
// another shape (a form without those options) gives none.
std::vector<std::string> BlockLines(const Variant& values, int item, bool& everyPage) {
    std::vector<std::string> lines;
    everyPage = false;
    if (vcl::VarArrayHighBound(values, 1) < item) return lines;
    const Variant& block = values[item];
    if (!block.IsArray() || vcl::VarArrayDimCount(block) != 1) return lines;
    const int low = vcl::VarArrayLowBound(block, 1);
    if (vcl::VarArrayHighBound(block, 1) >= low + 1 && !block[low + 1].IsArray()) {
        try {
            everyPage = block[low + 1].AsBoolean();
        } catch (const vcl::Exception& e) {
            throw EReceivableRequest(ItemLabel(item) + ": the every-page box must be a Boolean: " +
                                     e.Message());
        }
    }
    for (int i = low + 3; i <= low + 5 && i <= vcl::VarArrayHighBound(block, 1); ++i) {
        if (block[i].IsArray()) continue;
        std::string line = vcl::VarToStr(block[i]);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

} // namespace

TReceivableRequest TReceivableRequest::FromVariant(const Variant& Request) {
    using namespace kqxr;
    if (!Request.IsArray() || vcl::VarArrayDimCount(Request) != 1 ||
        vcl::VarArrayLowBound(Request, 1) != 0 || vcl::VarArrayHighBound(Request, 1) != sriLast)
        throw EReceivableRequest("The request must be an array with the bounds 0..11");
    TReceivableRequest r;
    r.JobNo = RequestText(Request, sriJobNo);
    r.ReportFormat = RequestText(Request, sriReportFormat);
    r.CompanyID = RequestText(Request, sriCompanyID);
    r.UserID = RequestText(Request, sriUserID);
    r.DBName = RequestText(Request, sriDBName);
    r.Flag = RequestInteger(Request, sriFlag) != 0;
    r.ProgramKind = RequestText(Request, sriProgramKind);
    r.ReportKey = RequestText(Request, sriReportKey);
    r.ProductID = RequestInteger(Request, sriProductID);
    r.DirectRun = RequestInteger(Request, sriDirectRun) != 0;
    r.UICodePage = RequestText(Request, sriUICodePage);

    const Variant& values = Request[sriValues];
    if (!values.IsArray() || vcl::VarArrayDimCount(values) != 1 ||
        vcl::VarArrayLowBound(values, 1) != 1 || vcl::VarArrayHighBound(values, 1) < 10)
        throw EReceivableRequest(
            "Request element 5 must hold the condition values 1..10 at least (1-based)");
    r.Customers = TCodeCondition::FromValue(values[1], ItemLabel(1));
    r.Departments = TCodeCondition::FromValue(values[2], ItemLabel(2));
    r.Salespeople = TCodeCondition::FromValue(values[3], ItemLabel(3));
    if (values[4].IsArray() || values[4].IsNull())
        throw EReceivableRequest(ItemLabel(4) + ": a currency code text expected");
    r.Currency = vcl::VarToStr(values[4]);

    TCodeCondition dates = TCodeCondition::FromValue(values[5], ItemLabel(5));
    if (dates.Kind() == TCodeCondition::TKind::List)
        throw EReceivableRequest(ItemLabel(5) + ": a date range expected");
    r.DateFrom = dates.From();
    r.DateTo = dates.To();
    for (const std::string* d : {&r.DateFrom, &r.DateTo})
        if (!d->empty() && !IsDate8(*d))
            throw EReceivableRequest(ItemLabel(5) + ": \"" + *d + "\" is no YYYYMMDD date");
    if (!r.DateFrom.empty() && !r.DateTo.empty() && r.DateFrom > r.DateTo)
        std::swap(r.DateFrom, r.DateTo);

    r.AdvanceReceipts = YesNo(values[6], 6);
    r.UnappliedReceipts = YesNo(values[7], 7);
    r.SettledDocuments = YesNo(values[8], 8);
    r.PagePerCustomer = YesNo(values[9], 9);
    r.GoodsDetails = YesNo(values[10], 10);
    r.SignOffLines = BlockLines(values, 11, r.SignOffEveryPage);
    r.FooterLines = BlockLines(values, 12, r.FooterEveryPage);
    if (vcl::VarArrayHighBound(values, 1) >= 14 && !values[14].IsArray()) {
        r.PrintDate = vcl::VarToStr(values[14]);
        if (!r.PrintDate.empty() && !IsDate8(r.PrintDate))
            throw EReceivableRequest(ItemLabel(14) + ": \"" + r.PrintDate +
                                     "\" is no YYYYMMDD date");
    }
    return r;
}

} // namespace kqxr52s
