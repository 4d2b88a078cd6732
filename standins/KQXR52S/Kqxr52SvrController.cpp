#include "standins/KQXR52S/Kqxr52SvrController.h"

#include "platform/os/Files.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "standins/KQXR52S/ReceivableData.h"
#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/KQXR52S/ReceivableHtml.h"
#include "standins/KQXR52S/ReceivablePdf.h"
#include "standins/KQXR52S/ReceivableXlsx.h"
#include "standins/KQXR52S/ReceivableReport.h"
#include "standins/KQXR52S/ReceivableRequest.h"
#include "standins/KQXR52S/ReportConnectionCache.h"
#include "standins/KQXR52S/ReportDatabase.h"
#include "standins/KQXR52S/ReportSite.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace kqxr52s {

namespace {

const char* const ProgramCode = "KQXR52";
const char* const Version = "870401-0.00.00";
const std::size_t HtmlBufferBytes = 256 * 1024;

// The report key becomes a file name: it must not reach outside the folder.
bool IsSafeKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

// The report files' common stem: the report key for a job, else the
// moment of the direct query (numbered when a file of that stem exists).
std::string ReportStem(const TReceivableRequest& r, const std::string& folder) {
    if (!r.JobNo.empty()) {
        if (!IsSafeKey(r.ReportKey))
            throw EReceivableRequest("The report key \"" + r.ReportKey +
                                     "\" may hold only letters, digits, \"_\" and \"-\"");
        return folder + r.ReportKey;
    }
    const std::string stem =
        folder + ProgramCode + "_" + vcl::FormatDateTime("yyyymmddhhnnsszzz", vcl::Now());
    auto taken = [](const std::string& s) {
        for (const char* ext : {".pdf", ".html", ".xlsx"})
            if (vcl::FileExists(s + ext)) return true;
        return false;
    };
    std::string name = stem;
    for (int i = 2; taken(name); ++i)
        name = stem + "-" + std::to_string(i);
    return name;
}

// Each file is written beside its target and renamed over it, so that a
// reader never sees half a report; what was written is removed when the
// run fails.
class TReportFiles {
public:
    std::string Part(const std::string& name) {
        FNames.push_back(name);
        return name + ".part";
    }
    void Commit() {
        for (const std::string& name : FNames)
            if (std::rename((name + ".part").c_str(), name.c_str()) != 0)
                throw EReceivableSite("The report file " + name + " cannot be written");
        FNames.clear();
    }
    ~TReportFiles() {
        for (const std::string& name : FNames)
            std::remove((name + ".part").c_str());
    }

private:
    std::vector<std::string> FNames;
};

std::string FileNameOnly(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
    FLastMessage.clear();
    FLastReportFile.clear();
    const TReceivableRequest request = TReceivableRequest::FromVariant(Request);
    const TReportSite site = TReportSite::Locate();
    const std::string stem = ReportStem(request, site.ReportFolder);
    // The connection (and its prepared statements) of an earlier run, when
    // the file is as it was then (a SQLite company).
    const TReportConnectionCache::TLease connection =
        TReportConnectionCache::Process().Acquire(site.Database);
    const TReportDatabase& db = connection.Database();
    // Both passes of the PDF read the same state of the database.
    TReadTransaction transaction(db);
    const TReceivableData data(db);
    const TReceivableReport report(request, data,
                                   vcl::FormatDateTime("yyyy/mm/dd hh:nn:ss", vcl::Now()));
    TReportFiles files;
    // The web report ("CR") is a page; every other run leaves the report
    // file (PDF), its spreadsheet and the page beside them.
    const bool webOnly = vcl::UpperCase(request.ProgramKind) == "CR";
    TReportSummary summary;
    {
        // The page goes to the file in large pieces (set before the file is opened).
        std::vector<char> htmlBuffer(HtmlBufferBytes);
        std::ofstream html;
        html.rdbuf()->pubsetbuf(htmlBuffer.data(), static_cast<std::streamsize>(htmlBuffer.size()));
        html.open(files.Part(stem + ".html"), std::ios::binary | std::ios::trunc);
        if (!html) throw EReceivableSite("The report file " + stem + ".html cannot be written");
        THtmlReportWriter htmlWriter(html);
        std::unique_ptr<TXlsxReportWriter> spreadsheet;
        TPdfReportWriter pages("", 0);
        if (webOnly) {
            summary = report.Stream({&htmlWriter});
        } else {
            spreadsheet = std::make_unique<TXlsxReportWriter>(files.Part(stem + ".xlsx"));
            summary = report.Stream({&htmlWriter, spreadsheet.get(), &pages});
        }
        html.close();
        if (!html) throw EReceivableSite("The report file " + stem + ".html cannot be written");
        // The report file comes last: it is the newest of the three.
        if (!webOnly) {
            TPdfReportWriter pdf(files.Part(stem + ".pdf"), pages.Pages());
            report.Stream({&pdf});
        }
    }
    files.Commit();
    FLastReportFile = stem + (webOnly ? ".html" : ".pdf");
    FLastMessage = "报表已生成：" + FLastReportFile + "（客户 " + std::to_string(summary.Customers) +
                   " 位";
    FLastMessage += report.Header().HasDocuments
                        ? "，单据 " + std::to_string(summary.Documents) + " 笔"
                        : "；数据库中没有应收单据";
    if (!webOnly)
        FLastMessage += "；另有 " + FileNameOnly(stem) + ".xlsx、" + FileNameOnly(stem) + ".html";
    FLastMessage += "）";
}

} // namespace kqxr52s
