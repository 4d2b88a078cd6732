// TfrmBaseRpt: the condition form of a report: the report options page
// (outputs, date style, footer and sign-off texts, report font) and the run
// buttons.
//
// What it adds to the job: condition items Count+1 .. Count+f (f = 4, or 7
// for a form-printing program of kind "F"): the font name, size and
// printable width (kind "F" only), the sign-off block, the footer block and
// the date style, then the print date of the base form; environment items
// 13 (the outputs: 1 report file, 2 web page, 4 direct print) and 14 (the
// report format code).
//
// The page's components are found by name once the form file is loaded
// (TfrmBaseRpt.form); the run buttons sit on the bottom panel.
#pragma once

#include "scheduling/BaseOpt.h"

#include <string>

namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
class TGroupBox;
} // namespace vcl

namespace kqxr {

class TBitCheckBox;

class TfrmBaseRpt : public TfrmBaseOpt {
    VCL_CLASS(TfrmBaseRpt, TfrmBaseOpt)

public:
    explicit TfrmBaseRpt(vcl::TComponent* owner);
    ~TfrmBaseRpt() override;

    // Output bits of ReportOutputs.
    static constexpr vcl::Byte OutputReportFile = 1;
    static constexpr vcl::Byte OutputWebPage = 2;
    static constexpr vcl::Byte OutputDirectPrint = 4;
    // Longest report format code kept.
    static constexpr std::size_t ReportFormatLength = 10;

    // -------------------------------------------------------- components
    // The report options on the system page.
    TDBLabel* lblDateType = nullptr;
    vcl::TComboBox* cboDateType = nullptr;
    vcl::TGroupBox* grpGenType = nullptr;
    TBitCheckBox* chkView = nullptr;
    TBitCheckBox* chkHTML = nullptr;
    TBitCheckBox* chkDirectPrint = nullptr;
    // Footer block.
    vcl::TGroupBox* grpNote = nullptr;
    TDBLabel* lblNoteID = nullptr;
    TDBLabel* lblNote1 = nullptr;
    TDBLabel* lblNote2 = nullptr;
    TDBLabel* lblNote3 = nullptr;
    vcl::TEdit* edNoteID = nullptr;
    TF2Button* btnNote = nullptr;
    vcl::TEdit* edNote1 = nullptr;
    vcl::TEdit* edNote2 = nullptr;
    vcl::TEdit* edNote3 = nullptr;
    TBitCheckBox* chkNoteEPPrint = nullptr;
    // Sign-off block.
    vcl::TGroupBox* grpSignIn = nullptr;
    TDBLabel* lblSignInID = nullptr;
    TDBLabel* lblSignIn1 = nullptr;
    TDBLabel* lblSignIn2 = nullptr;
    TDBLabel* lblSignIn3 = nullptr;
    vcl::TEdit* edSignInID = nullptr;
    TF2Button* btnSignIn = nullptr;
    vcl::TEdit* edSignIn1 = nullptr;
    vcl::TEdit* edSignIn2 = nullptr;
    vcl::TEdit* edSignIn3 = nullptr;
    TBitCheckBox* chkSignInEPPrint = nullptr;
    // Run buttons on the bottom panel (beside btnOk, btnCancel, btnPeriod).
    vcl::TBitBtn* btnQuery = nullptr;
    vcl::TBitBtn* btnDesign = nullptr;
    vcl::TBitBtn* btnWebDesign = nullptr;

    // --------------------------------------------- overrides (slot order)
    void InitSystemPage() override;
    void InitProgramInfo() override;
    bool InitForm(const vcl::Variant& Params) override;
    bool GetConditionValues(vcl::Variant& Values, int Count) override;
    void ToggleDefaultOption() override;
    bool GetEnvironment(vcl::Variant& Env) override;
    bool GetConditionTexts(vcl::Variant& Texts, int Count) override;
    void BuildSchemeFieldList() override;
    void F2KeyPressed(vcl::Word Key, vcl::TControl* Control) override;

    // ------------------------------------------------ own operations
    // Upper-cased, trimmed, at most ReportFormatLength characters.
    void SetReportFormat(const std::string& Code);
    // The program's footer and sign-off defaults (table "CMSMT") and which
    // of the two blocks the user may change.
    void LoadPrintSettings();
    // Checks a footer code (table "CMSMS", kind "1") and fills the footer
    // lines; an unknown code clears them and, with Report, warns and fails.
    bool ValidateFooter(const std::string& Code, bool Report);
    // The same for a sign-off code (kind "2").
    bool ValidateSignOff(const std::string& Code, bool Report);
    // The report font by the user-interface convert mode.
    void ChooseReportFont();

    vcl::Byte ReportOutputs() const { return FReportOutputs; }
    const std::string& ReportFormat() const { return FReportFormat; }
    const std::string& ReportFontName() const { return FReportFontName; }
    int ReportFontSize() const { return FReportFontSize; }
    int ReportWidth() const { return FReportWidth; }

    // ------------------------------------------------ published methods
    void FormCreate(vcl::TObject* Sender) override;
    void FormShow(vcl::TObject* Sender) override;
    virtual void chkViewClick(vcl::TObject* Sender);
    virtual void edNoteIDEnter(vcl::TObject* Sender);
    virtual void edNoteIDExit(vcl::TObject* Sender);
    virtual void edSignInIDExit(vcl::TObject* Sender);

    void Loaded() override;

protected:
    // This layer's condition items (Count+1 .. Count+f-1) into arrays the
    // inherited operations have filled; GetConditionTexts and
    // GetConditionValues call them once the inherited part succeeded.
    void PutReportTexts(vcl::Variant& Texts, int Count);
    void PutReportValues(vcl::Variant& Values, int Count);
    // Appends "name.text;" for every edit and "name.checked;" for every
    // check box directly inside Group, in the group's control order.
    void AppendGroupSchemeFields(vcl::TWinControl* Group);

private:
    // One footer or sign-off block: its code edit, three lines, lookup button.
    struct TTextBlock {
        vcl::TEdit* Code;
        vcl::TEdit* Lines[3];
        TF2Button* Button;
    };
    TTextBlock FooterBlock() const;
    TTextBlock SignOffBlock() const;
    bool ValidateBlock(const TTextBlock& Block, const char* Kind, const char* TextId,
                       const std::string& Code, bool Report);
    void LookupBlock(const TTextBlock& Block, const char* Kind);
    void BindComponents();

    vcl::Byte FReportOutputs = OutputReportFile;
    std::string FReportFormat;
    std::string FReportFontName;
    int FReportFontSize = 0;
    int FReportWidth = 0;
    std::string FEnteredCode;

    // Report dispatch (BaseRptDispatch.cpp).
    // The three run buttons besides btnOk: the direct query runs the
    // report's server module here; the design registers a job, lets the
    // server module prepare it and has the queue manager open it; the web
    // report does the same for the web and opens the report page in a
    // browser. Outside objects are automation classes found by ProgID.
public:
    static constexpr const char* QueueManagerProgID = "VuzezEzodadiD.Class1";
    static constexpr const char* BrowserProgID = "InternetExplorer.Application";
    // The synchronous HTTP request object (open, send).
    static constexpr const char* HttpRequestProgID = "Msxml2.XMLHTTP.3.0";
    // The program kind handed to the server module while the web report runs.
    static constexpr const char* WebProgramKind = "CR";

    // After the inherited part: mode 3 presses btnDesign, mode 4 btnQuery;
    // then the form closes, whatever the mode.
    bool ExecuteMode(int Mode) override;
    virtual void btnQueryClick(vcl::TObject* Sender);
    virtual void btnDesignClick(vcl::TObject* Sender);
    virtual void btnWebDesignClick(vcl::TObject* Sender);
    // Shows (made on first use, owned by the form, animated) or frees the
    // waiting window.
    void ShowRunningWindow(bool Show);
    // The browser's "Navigate"; when the browser cannot be driven, the
    // system's opener gets the URL.
    void OpenInBrowser(const std::string& URL);
    // The waiting window while it is shown, else nullptr.
    class TfrmRunningWin* RunningWindow() const { return FRunningWin; }

    // Which run buttons are usable. After InitForm: btnQuery and btnDesign
    // by FIsLocalServer, then the program-master rule. After the periodic
    // toggle: all three off while btnPeriod is down. The program-master
    // rule: an "ADMMB" entry with "Y" in column 3 disables btnQuery.
    void EnableRunButtons();
    void PeriodToggled();
    void ApplyProgramMasterRule();
    // btnWebDesign is visible unless the system option "SYS181" is "N".
    void ShowWebButtonByOption();

    // The first 8 characters of JobNo followed by "0001".
    static std::string ReportKeyOf(const std::string& JobNo);
    // "en" for UI code page 437, "zh-CHS" for 936, "zh-CHT" otherwise.
    static std::string CultureOf(const std::string& UICodePage);
    // The web report page of the job at the site Address, stamped At.
    std::string WebReportUrl(const std::string& Address, const std::string& JobNo,
                             vcl::TDateTime At);
    // Opens a document or address with the configured opener (VKR_OPENER,
    // else xdg-open), the URL its only argument; raises EWin32Error when
    // the opener cannot be started or ends with a failure.
    static void ShellOpen(const std::string& URL);

protected:
    // The job request of the design and web paths: CollectResult, the job
    // through "Request1" as wide text; False when nothing was collected.
    // JobNo is "ERROR" when the server refused (E;000013 shown).
    bool RequestJob(std::string& JobNo);
    // RunServerModule with the arguments every path passes; False (the
    // error shown) when it raised or reported that nothing ran.
    bool RunModuleFor(const std::string& JobNo, const std::string& ProgramKind,
                      const std::string& FailedDefault);
    // "UpdateStatus1" with the job number, the messages and now; errors
    // are ignored.
    void UpdateJobStatus(const std::string& JobNo);
    // The steps of the two paths after the job request and the module run.
    void OpenReportDesign(const std::string& JobNo);
    void OpenWebReport(const std::string& JobNo);
    // Error and information boxes with an OK button.
    void ShowError(const std::string& Text);
    void ShowInformation(const std::string& Text);
    std::string LangText(const std::string& Id, bool ConvertDefault, const std::string& Default);
    std::string MessagesForDisplay();
    // Loads the pictures of the run buttons and puts PeriodToggled behind
    // btnPeriod's own handler (Loaded).
    void PrepareRunButtons();

private:
    void PeriodClick(vcl::TObject* Sender);
    TfrmRunningWin* FRunningWin = nullptr;
    vcl::TNotifyEvent FPeriodOwnClick; // btnPeriod's handler before PeriodClick
    // End of report dispatch.
};

} // namespace kqxr
