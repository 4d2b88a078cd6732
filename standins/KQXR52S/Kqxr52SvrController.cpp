/*
 * Carries one report request from the caller's variant array to a finished HTML file.
 * ExecuteRequest parses the request, locates the installation, settles the file name, opens the
 * database, builds the report, renders it and writes it, in that order, so a malformed request or
 * report key fails before the database is opened. Failures leave as exceptions. The last message
 * and the last file name are the state kept between calls, and both are set after the file is in
 * place.
 */
#include "standins/KQXR52S/Kqxr52SvrController.h"

#include "platform/os/Files.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
#include "standins/KQXR52S/ReceivableData.h"
#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/KQXR52S/ReceivableHtml.h"
#include "standins/KQXR52S/ReceivableReport.h"
#include "standins/KQXR52S/ReceivableRequest.h"
#include "standins/KQXR52S/ReportDatabase.h"
#include "standins/KQXR52S/ReportSite.h"

#include <cstdio>
#include <fstream>

namespace kqxr52s {

namespace {

const char* const ProgramCode = "KQXR52";
const char* const Version = "870401-0.00.00";

// The report key becomes a file name: it must not reach outside the folder.
bool IsSafeKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

std::string ReportFileName(const TReceivableRequest& r, const std::string& folder) {
    // With a job number the key alone names the file, so running the same key again replaces the
    // earlier report. The folder is joined without a separator and has to end with one.
    if (!r.JobNo.empty()) {
        if (!IsSafeKey(r.ReportKey))
            throw EReceivableRequest("The report key \"" + r.ReportKey +
                                     "\" may hold only letters, digits, \"_\" and \"-\"");
        return folder + r.ReportKey + ".html";
    }
    const std::string stem =
        folder + ProgramCode + "_" + vcl::FormatDateTime("yyyymmddhhnnsszzz", vcl::Now());
    std::string name = stem + ".html";
    // Queries within the same millisecond share a stem: the first gets
    // "KQXR52_20240131093005123.html", the next ends in "-2.html", then "-3.html".
    for (int i = 2; vcl::FileExists(name); ++i)
        name = stem + "-" + std::to_string(i) + ".html";
    return name;
}

// Written beside the target and renamed over it, so that a reader never
// sees half a report.
void WriteReportFile(const std::string& name, const std::string& text) {
    const std::string temporary = name + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffered text, so the test below also catches a disk that fills up
        // at the very end. Testing before the close could let a cut-off file replace a good one.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            throw EReceivableSite("The report file " + temporary + " cannot be written");
        }
    }
    if (std::rename(temporary.c_str(), name.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw EReceivableSite("The report file " + name + " cannot be written");
    }
}

} // namespace

void TKqxr52SvrController::GetProgramCode(vcl::WideString& Code) {
    Code = vcl::Utf8ToWide(ProgramCode);
}

void TKqxr52SvrController::GetVersion(vcl::WideString& V) {
    V = vcl::Utf8ToWide(Version);
}

void TKqxr52SvrController::GetLastMessage(vcl::WideString& Msg) {
    Msg = vcl::Utf8ToWide(FLastMessage);
}

void TKqxr52SvrController::ExecuteRequest(const vcl::Variant& Request) {
    // Cleared before anything can raise, so a failed run does not keep the previous run's result.
    FLastMessage.clear();
    FLastReportFile.clear();
    const TReceivableRequest request = TReceivableRequest::FromVariant(Request);
    const TReportSite site = TReportSite::Locate();
    const std::string fileName = ReportFileName(request, site.ReportFolder);
    TReportDatabase db(site.DatabaseFile);
    const TReceivableReport report = TReceivableReport::Build(request, TReceivableData(db));
    WriteReportFile(fileName, ReceivableReportHtml(report));
    FLastReportFile = fileName;
    FLastMessage =
        "报表已生成：" + fileName + "（客户 " + std::to_string(report.Sections.size()) + " 位";
    FLastMessage += report.HasDocuments ? "，单据 " + std::to_string(report.DocumentCount) + " 笔）"
                                        : "；数据库中没有应收单据）";
}

} // namespace kqxr52s
