/*
 * Turns the page's query into a request whose stored values have each passed a check of form, or
 * raises EReportViewRequest at the first one that fails. Values are fetched through One, which
 * settles missing and repeated parameters, and Plain adds the name test. The job number and its
 * report key are not parameters of their own: FromQuery cuts them out of MainTable, so ReportID
 * and ExtName have to be read and checked before it.
 */
#include "standins/ReportWeb/ReportViewRequest.h"

#include "standins/ReportWeb/ReportWebErrors.h"

namespace reportweb {

namespace {

// Letters, digits, "_" and "-": a name that can be neither a path nor markup.
bool IsPlainName(const std::string& text, std::size_t longest) {
    // Refusing an empty text here is also how Plain catches a required parameter that was sent
    // without a value.
    if (text.empty() || text.size() > longest) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

// An optional parameter that is absent comes back as "", so callers cannot tell it from one sent
// empty.
std::string One(const std::multimap<std::string, std::string>& query, const char* name,
                bool required) {
    const auto range = query.equal_range(name);
    if (range.first == range.second) {
        if (required) throw EReportViewRequest(std::string("The parameter ") + name + " is missing");
        return std::string();
    }
    // The map keeps every value of a repeated name; picking one silently would hide that the query
    // is ambiguous.
    if (std::next(range.first) != range.second)
        throw EReportViewRequest(std::string("The parameter ") + name + " is given twice");
    return range.first->second;
}

std::string Plain(const std::multimap<std::string, std::string>& query, const char* name,
                  std::size_t longest) {
    const std::string value = One(query, name, true);
    if (!IsPlainName(value, longest))
        throw EReportViewRequest(std::string("The parameter ") + name +
                                 " must be a plain name (letters, digits, \"_\", \"-\")");
    return value;
}

} // namespace

std::string ReportKeyOfJob(const std::string& JobNo) {
    return JobNo.substr(0, 8) + "0001";
}

TReportViewRequest TReportViewRequest::FromQuery(
    const std::multimap<std::string, std::string>& Query) {
    TReportViewRequest r;
    r.UserID = Plain(Query, "UserID", 64);
    r.CompanyID = Plain(Query, "CompanyID", 64);
    r.DbName = Plain(Query, "DbName", 64);
    r.Culture = One(Query, "Culture", true);
    if (r.Culture != "en" && r.Culture != "zh-CHS" && r.Culture != "zh-CHT")
        throw EReportViewRequest("The parameter Culture must be en, zh-CHS or zh-CHT");
    r.ReportID = Plain(Query, "ReportID", 32);
    r.ExtName = One(Query, "ExtName", false);
    if (!r.ExtName.empty() && !IsPlainName(r.ExtName, 10))
        throw EReportViewRequest("The parameter ExtName must be a plain name of at most 10");
    const std::string main = One(Query, "MainTable", true);
    // IsPageBreak and SendKey are only checked, not kept in the request. The single quotes are
    // part of the IsPageBreak value.
    const std::string page = One(Query, "IsPageBreak", false);
    if (!page.empty() && page != "'N'" && page != "'Y'")
        throw EReportViewRequest("The parameter IsPageBreak must be 'N' or 'Y'");
    const std::string sent = One(Query, "SendKey", false);
    if (!sent.empty() && (sent.size() != 14 || sent.find_first_not_of("0123456789") != std::string::npos))
        throw EReportViewRequest("The parameter SendKey must be a moment YYYYMMDDHHMMSS");

    // MainTable = ReportID + job number + report key + ExtName, where the
    // key is the number's first eight characters and "0001".
    if (main.size() <= r.ReportID.size() + r.ExtName.size() || main.rfind(r.ReportID, 0) != 0 ||
        main.compare(main.size() - r.ExtName.size(), r.ExtName.size(), r.ExtName) != 0)
        throw EReportViewRequest("The parameter MainTable must be ReportID, the job and its "
                                 "report key, and ExtName");
    // The size test above keeps this length from wrapping below zero. With ReportID "ABC", no
    // ExtName and MainTable "ABC20240101001202401010001", the rest is "20240101001202401010001".
    const std::string jobAndKey =
        main.substr(r.ReportID.size(), main.size() - r.ReportID.size() - r.ExtName.size());
    // In that example split 11 gives job "20240101001" and key "202401010001", which match. At
    // most one split can match: a job of n characters takes 2n+4 in all when n is below 8 (under
    // 20), and n+12 otherwise (20 or more).
    for (std::size_t split = 1; split < jobAndKey.size(); ++split) {
        const std::string job = jobAndKey.substr(0, split), key = jobAndKey.substr(split);
        if (key == ReportKeyOfJob(job)) {
            r.JobNo = job;
            r.ReportKey = key;
            break;
        }
    }
    if (r.JobNo.empty())
        throw EReportViewRequest("The parameter MainTable holds no job number with its report key");
    // The middle of MainTable has had no character check until here, and the key later becomes
    // part of a file name.
    if (!IsPlainName(r.JobNo, 32) || !IsPlainName(r.ReportKey, 36))
        throw EReportViewRequest("The report key \"" + r.ReportKey +
                                 "\" must be a plain name (letters, digits, \"_\", \"-\")");
    return r;
}

} // namespace reportweb
