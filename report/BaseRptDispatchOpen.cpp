// TfrmBaseRpt: opening the report once it is prepared: the queue manager
// (design), the web report's page and the browser, the system's opener,
// the waiting window.
#include "report/BaseRpt.h"

#include "platform/os/SystemInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/ui/FormCreation.h"
#include "platform/variant/ComObj.h"
#include "report/RunningWinCF.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Hands a prepared report to whatever displays it, by one of two routes. OpenReportDesign passes
// the job to the queue manager object and judges the number it answers. OpenWebReport looks up the
// site address, builds the URL, requests it once and then opens the same URL in a browser, where
// OpenInBrowser falls back to ShellOpen and an external program. Both routes hold a TWaiting for
// their whole run, so the window kept in FRunningWin is freed only after their own error boxes
// have been answered.
extern char** environ;

namespace kqxr {

using namespace vcl;

namespace {

const char* const kNoSite = "WebReportSiteUrl not Exists, Please Check the table WebReportConfig";
const char* const kSiteUnreachable = "web报表网址配置不正确或无法访问！";
const char* const kFailedOpenRep = "开启报表失败! ";
const char* const kFailedRunJobQ = "启动队列管理员失败! ";
const char* const kDefaultOpener = "xdg-open";

// Closes the waiting window on every way out once it was shown.
class TWaiting {
public:
    // If showing the window throws, the constructor has not finished and the destructor does not
    // run.
    explicit TWaiting(TfrmBaseRpt& form) : FForm(form) { FForm.ShowRunningWindow(true); }
    ~TWaiting() {
        try {
            FForm.ShowRunningWindow(false);
        } catch (const std::exception&) {
            // Freeing the window must not hide the path's own outcome.
        }
    }
    TWaiting(const TWaiting&) = delete;
    TWaiting& operator=(const TWaiting&) = delete;

private:
    TfrmBaseRpt& FForm;
};

} // namespace

void TfrmBaseRpt::OpenReportDesign(const std::string& JobNo) {
    TWaiting waiting(*this);
    Variant queue;
    try {
        queue = CreateOleObject(QueueManagerProgID);
    } catch (const std::exception&) {
        ShowError(LangText("sFailedRunJobQ", true, kFailedRunJobQ));
        return;
    }
    // Only 0 counts as opened; -1 stands for a call that threw before it could answer.
    int answer = -1;
    try {
        // The job record travels as one nested array in front of the user and the flag, so
        // OpenReport receives three arguments, not six.
        const Variant job = VarArrayOf({Variant(JobNo), Variant(ReportKeyOf(JobNo)), Variant(FUserID),
                                        Variant(FProductID)});
        answer = queue.Call("OpenReport", VarArrayOf({job, Variant(FUserID), Variant(true)})).AsInteger();
    } catch (const std::exception&) {
        answer = -1;
    }
    // Drops this reference to the queue manager before the error box can keep the method waiting.
    queue = Unassigned();
    if (answer != 0) ShowError(LangText("sFailedOpenRep", true, kFailedOpenRep));
}

// Every code page other than 437 and 936, an empty one included, gets the traditional Chinese
// culture.
std::string TfrmBaseRpt::CultureOf(const std::string& UICodePage) {
    if (UICodePage == "437") return "en";
    if (UICodePage == "936") return "zh-CHS";
    return "zh-CHT";
}

std::string TfrmBaseRpt::WebReportUrl(const std::string& Address, const std::string& JobNo,
                                      TDateTime At) {
    // For program ABC and job 1234567890 the key is 123456780001, and MainTable becomes ABC,
    // 1234567890, 123456780001 and the format, joined without separators.
    const std::string key = ReportKeyOf(JobNo);
    const std::string mainTable = FProgramCode + JobNo + key + FReportFormat;
    // The site takes the values as they are: nothing is escaped.
    return Address + "/Server/ReportView.aspx" + "?" + "UserID=" + FUserID + "&" +
           "CompanyID=" + FCompanyID + "&" + "DbName=" + FDBName + "&" +
           "Culture=" + CultureOf(GetUICodePage()) + "&" + "ReportID=" + FProgramCode + "&" +
           "ExtName=" + FReportFormat + "&" + "MainTable=" + mainTable + "&" +
           "IsPageBreak='N'" + "&" + "SendKey=" + FormatDateTime("yyyymmddhhnnss", At);
}

void TfrmBaseRpt::OpenWebReport(const std::string& JobNo) {
    TWaiting waiting(*this);
    bool failed = false;
    try {
        Variant site;
        std::string address;
        // The array and bounds tests must come before the element is read; a blank address ends up
        // in the same branch as a missing record.
        if (ValidateCode(Variant("CMSMA"), Variant("02"), "", -1, site, VarArrayOf({Variant("")})) &&
            VarIsArray(site) && VarArrayHighBound(site, 1) >= VarArrayLowBound(site, 1))
            address = Trim(VarToStr(site[VarArrayLowBound(site, 1)]));
        if (address.empty()) {
            // No record, or one without an address: no page to ask for.
            ShowError(kNoSite);
            // This case shows two messages: the missing address here and the general failure at
            // the end. An unreachable site shows only its own, because failed stays false there.
            failed = true;
        } else {
            const std::string url = WebReportUrl(address, JobNo, Now());
            bool reached = true;
            try {
                Variant request = CreateOleObject(HttpRequestProgID);
                // The last argument asks for a synchronous request, so send has finished or thrown
                // before reached is tested.
                request.Call("open", "Get", url, false);
                request.Call("send");
            } catch (const std::exception&) {
                reached = false;
            }
            if (reached)
                OpenInBrowser(url);
            else
                ShowError(LangText("sFailedReason", false, kSiteUnreachable) + "\r" + FMessageTexts);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) ShowError(LangText("sFailedOpenRep", true, kFailedOpenRep));
}

void TfrmBaseRpt::OpenInBrowser(const std::string& URL) {
    try {
        Variant browser = CreateOleObject(BrowserProgID);
        browser.Set("Visible", Variant(true));
        browser.Set("left", Variant(0));
        browser.Set("top", Variant(0));
        browser.Set("height", Variant(720));
        browser.Set("width", Variant(1024));
        browser.Set("menubar", Variant(0));
        browser.Set("addressbar", Variant(0));
        browser.Set("toolbar", Variant(0));
        browser.Call("Navigate", URL);
    } catch (const std::exception&) {
        // Also taken when a property or Navigate fails after the object was created. An exception
        // from ShellOpen leaves this handler and reaches the catch in OpenWebReport.
        ShellOpen(URL);
    }
}

void TfrmBaseRpt::ShellOpen(const std::string& URL) {
    std::string opener = Trim(GetEnvironmentVariable("VKR_OPENER"));
    if (opener.empty()) opener = kDefaultOpener;
    // An argument vector, never a command line: the address reaches the
    // opener as one argument whatever it holds.
    std::vector<char*> argv{opener.data(), const_cast<char*>(URL.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, so rc is reported here and
    // not errno.
    const int rc = ::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        throw EWin32Error("ShellOpen: " + opener + " cannot be started: " + std::strerror(rc),
                          static_cast<unsigned>(rc));
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so EINTR repeats it; other
    // errors end the method.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw EWin32Error("ShellOpen: waiting for " + opener + ": " + std::strerror(errno),
                              static_cast<unsigned>(errno));
    // A child killed by a signal has no exit code and is reported as 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw EWin32Error("ShellOpen: " + opener + " failed to open " + URL,
                          WIFEXITED(status) ? static_cast<unsigned>(WEXITSTATUS(status)) : 1u);
}

void TfrmBaseRpt::ShowRunningWindow(bool Show) {
    // Hiding frees the form and clears the pointer, so a second hide does nothing and the next
    // show creates a new form. Shows are not counted: one hide ends them all.
    if (!Show) {
        delete FRunningWin;
        FRunningWin = nullptr;
        return;
    }
    if (FRunningWin == nullptr) FRunningWin = CreateForm<TfrmRunningWin>(this);
    FRunningWin->Show();
    FRunningWin->Invalidate();
    FRunningWin->SetAnimating(true);
}

} // namespace kqxr
