// TfrmBaseOpt: the submission of the job to the application server, the OK
// menu (close after processing or stay) and Cancel.
#include "scheduling/BaseOpt.h"

#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PopupMenu.h"
#include "scheduling/WideRecord.h"

namespace kqxr {

using namespace vcl;

namespace {

// The code page of the module's texts on the way to the server.
constexpr int kJobCodePage = 936;
const char* const kRefused = "ERROR";

} // namespace

void TfrmBaseOpt::btnOkClick(TObject* Sender) {
    TfrmBaseGene::btnOkClick(Sender);
    if (!CollectResult()) return;
    std::string answer;
    std::string callError;
    bool asked = false;
    try {
        FResult = RecordTextsFromCodePage(FResult, kJobCodePage);
        asked = true;
        answer = VarToStr(FAppServer.Call("Request", FResult));
    } catch (const std::exception& e) {
        answer = kRefused;
        callError = e.what();
    }
    if (SameText(answer, kRefused)) {
        // A record that could not be prepared never reached the server.
        ShowMsg("E;000013;" + (asked ? ServerErrorText(callError) : callError));
        return;
    }
    ShowMsg((FShowResultMessage ? "I;000004;" : "I;-000004;") + answer);
    FResultCode = 1;
    FResultData = answer;
    if (FCloseAfterSubmit) Close();
}

// A server that cannot be reached cannot describe the refusal either: the
// user then sees why the call failed.
std::string TfrmBaseOpt::ServerErrorText(const std::string& CallError) {
    try {
        // A call that failed on its way (a time-out, a lost connection) is
        // asked about on a new connection, whose object knows nothing of it.
        const std::string text = VarToStr(FAppServer.Get("ErrorDescript"));
        return text.empty() ? CallError : text;
    } catch (const std::exception& e) {
        return CallError.empty() ? std::string(e.what()) : CallError;
    }
}

void TfrmBaseOpt::btnSpdClick(TObject* Sender) {
    TPoint corner = btnOk->ClientToScreen(TPoint{0, btnOk->Height()});
    pmOKExit->Popup(corner.X, corner.Y);
}

void TfrmBaseOpt::miOKExitClick(TObject* Sender) {
    btnOk->SetGlyph(btnOK02->Glyph());
    FCloseAfterSubmit = true;
    btnOk->Click();
}

void TfrmBaseOpt::miOKNoExitClick(TObject* Sender) {
    btnOk->SetGlyph(btnOK02->Glyph());
    FCloseAfterSubmit = false;
    btnOk->Click();
}

void TfrmBaseOpt::btnCancelClick(TObject* Sender) {
    TfrmBaseGene::btnCancelClick(Sender);
    FResultCode = 2;
}

} // namespace kqxr
