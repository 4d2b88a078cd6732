// TfrmBaseRpt: the run buttons' paths (direct query, report design, web
// report), the job request and module run they share, the automatic run.
#include "report/BaseRpt.h"

#include "platform/os/Files.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialog.h"
#include "scheduling/WideRecord.h"
#include "services/CodePageVar.h"
#include "services/ReleaseLine.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

namespace {

// The code page of the job's texts on the way to and from the server.
constexpr int kJobCodePage = 936;
const char* const kRefused = "ERROR";
const char* const kLangFile = "TfrmBaseRpt";
const char* const kFailedReason = "产生报表失败! 原因: ";
const char* const kFailedOpenRep = "开启报表失败! ";

// Disables a button while its path runs and gives it back its state on
// every way out: enabled after a click, and still disabled after an
// automatic run pressed a button the rules had turned off.
class TButtonBusy {
public:
    explicit TButtonBusy(TControl* button)
        : FButton(button), FWasEnabled(button != nullptr && button->Enabled()) {
        if (FButton != nullptr) FButton->SetEnabled(false);
    }
    ~TButtonBusy() {
        if (FButton != nullptr) FButton->SetEnabled(FWasEnabled);
    }
    TButtonBusy(const TButtonBusy&) = delete;
    TButtonBusy& operator=(const TButtonBusy&) = delete;

private:
    TControl* FButton;
    bool FWasEnabled;
};

// Only ";" and blanks: the message record holds nothing to show.
bool HoldsMessages(const std::string& texts) {
    for (char c : texts)
        if (c != ';' && c != ' ' && c != '\t' && c != '\r' && c != '\n') return true;
    return false;
}

// The report file a server library names when it is done: its message
// begins "报表已生成：" followed by the file, up to "（" (the counts) or
// the record's ";". Empty when the message names no file that exists.
std::string ReportFileOf(const std::string& texts) {
    static const std::string prefix = "报表已生成：";
    const std::size_t at = texts.find(prefix);
    if (at == std::string::npos) return std::string();
    const std::size_t start = at + prefix.size();
    std::size_t end = texts.find("（", start);
    end = std::min(end, texts.find(';', start));
    const std::string file = Trim(texts.substr(start, end == std::string::npos ? end : end - start));
    return !file.empty() && file[0] == '/' && FileExists(file) ? file : std::string();
}

} // namespace

// ------------------------------------------------------- shared steps

std::string TfrmBaseRpt::LangText(const std::string& Id, bool ConvertDefault,
                                  const std::string& Default) {
    std::string text;
    GetLangText(kLangFile, Id, text, ConvertDefault, Default);
    return text;
}

std::string TfrmBaseRpt::MessagesForDisplay() {
    Variant shown;
    ConvertDesignToUI(Variant(FMessageTexts), shown);
    return VarToStr(shown);
}

void TfrmBaseRpt::ShowError(const std::string& Text) {
    ShowMessageBox(Text, static_cast<Byte>(mtError), static_cast<Word>(TMsgDlgButtons{mbOK}.Bits()));
}

void TfrmBaseRpt::ShowInformation(const std::string& Text) {
    ShowMessageBox(Text, static_cast<Byte>(mtInformation),
                   static_cast<Word>(TMsgDlgButtons{mbOK}.Bits()));
}

std::string TfrmBaseRpt::ReportKeyOf(const std::string& JobNo) {
    // Eight characters, not bytes: a lead byte never ends the cut.
    std::size_t end = 0;
    for (int count = 0; end < JobNo.size() && count < 8; ++count) {
        ++end;
        while (end < JobNo.size() && (static_cast<unsigned char>(JobNo[end]) & 0xC0) == 0x80) ++end;
    }
    return JobNo.substr(0, end) + "0001";
}

bool TfrmBaseRpt::RequestJob(std::string& JobNo) {
    if (!CollectResult()) return false;
    std::string computer;
    GetComputerNameText(computer);
    std::string callError;
    bool asked = false;
    try {
        FResult = RecordTextsFromCodePage(FResult, kJobCodePage);
        asked = true;
        JobNo = VarToStr(FAppServer.Call("Request1", FResult, computer));
    } catch (const std::exception& e) {
        JobNo = kRefused;
        callError = e.what();
    }
    if (SameText(JobNo, kRefused)) {
        std::string description = callError;
        if (asked) {
            try {
                // A call that failed on its way (a time-out, a lost
                // connection) is asked about on a new connection, whose
                // object knows nothing of it: then the call's own error.
                const std::string text = VarToStr(FAppServer.Get("ErrorDescript"));
                if (!text.empty() || description.empty()) description = text;
            } catch (const std::exception&) {
                // A server that cannot be asked: the call's own error.
            }
        }
        ShowMsg("E;000013;" + description);
        return true;
    }
    FResultCode = 1;
    FResultData = JobNo;
    FResult = VarToCodePage(FResult, kJobCodePage);
    return true;
}

bool TfrmBaseRpt::RunModuleFor(const std::string& JobNo, const std::string& ProgramKind,
                               const std::string& FailedDefault) {
    bool ran = false;
    try {
        ran = RunServerModule(JobNo, FProgramCode, ReportKeyOf(JobNo), true, FResult[2], FDBName,
                              ProgramKind, FServerClass, FUserID, FCompanyID, FReportFormat);
    } catch (const std::exception& e) {
        if (!HoldsMessages(FMessageTexts)) ReportError(e.what());
        ran = false;
    }
    // A module that could not be found or loaded answers False without a
    // word: that too is a report that was not produced. The header is
    // designed in GB like every default text and is shown converted.
    if (!ran) ShowError(LangText("sFailedReason", true, FailedDefault) + "\r" + MessagesForDisplay());
    return ran;
}

void TfrmBaseRpt::UpdateJobStatus(const std::string& JobNo) {
    try {
        FAppServer.Call("UpdateStatus1", JobNo, FMessageTexts, Variant::FromDate(Now()));
    } catch (const std::exception&) {
        // The status is a courtesy to the queue; the report goes on.
    }
}

// ------------------------------------------------------- the three paths

void TfrmBaseRpt::btnQueryClick(TObject* Sender) {
    TButtonBusy busy(btnQuery);
    if (!CollectResult()) return;
    std::string jobNo;
    if (WantLog()) {
        std::string computer;
        GetComputerNameText(computer);
        try {
            FResult = RecordTextsFromCodePage(FResult, kJobCodePage);
            jobNo = VarToStr(FAppServer.Call("Request1", FResult, computer));
        } catch (const std::exception&) {
            jobNo = kRefused;
        }
        FResult = VarToCodePage(FResult, kJobCodePage);
    }
    if (!RunModuleFor(jobNo, FProgramKind, kFailedReason)) return;
    // The report opens with the user's viewer; the message still names the
    // file, and says so when it could not be opened.
    std::string notOpened;
    const std::string file = ReportFileOf(FMessageTexts);
    if (!file.empty()) {
        try {
            ShellOpen(file);
        } catch (const std::exception& e) {
            notOpened = std::string("\r报表未能自动开启：") + e.what();
        }
    }
    if (HoldsMessages(FMessageTexts)) ShowInformation(MessagesForDisplay() + notOpened);
}

void TfrmBaseRpt::btnDesignClick(TObject* Sender) {
    TButtonBusy busy(btnDesign);
    std::string jobNo;
    if (!RequestJob(jobNo) || SameText(jobNo, kRefused)) return;
    FDirectRun = false;
    if (!RunModuleFor(jobNo, FProgramKind, kFailedReason)) return;
    UpdateJobStatus(jobNo);
    OpenReportDesign(jobNo);
}

void TfrmBaseRpt::btnWebDesignClick(TObject* Sender) {
    // The earlier release line has no web report.
    if (!ReleaseLine().WebReport) return;
    TButtonBusy busy(btnWebDesign);
    try {
        std::string jobNo;
        if (RequestJob(jobNo) && !SameText(jobNo, kRefused)) {
            FDirectRun = false;
            FProgramKind = WebProgramKind;
            if (RunModuleFor(jobNo, FProgramKind, kFailedReason)) {
                UpdateJobStatus(jobNo);
                OpenWebReport(jobNo);
            }
        }
    } catch (const std::exception&) {
        ShowError(LangText("sFailedOpenRep", true, kFailedOpenRep));
    }
    FProgramKind = "R";
}

// ------------------------------------------------------- automatic run

bool TfrmBaseRpt::ExecuteMode(int Mode) {
    const bool result = TfrmBaseOpt::ExecuteMode(Mode);
    // The host waits for the form to go away: it closes even when the run
    // itself failed on the way.
    try {
        if (Mode == 3)
            btnDesign->Click();
        else if (Mode == 4)
            btnQuery->Click();
    } catch (const std::exception&) {
        Application->HandleException(this);
    }
    Close();
    return result;
}

} // namespace kqxr
