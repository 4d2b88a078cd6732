// TfrmBaseOpt: the condition form with the generation options: when the
// background job runs (job queue, real time, a given moment, periodic), who
// is told when it finishes, and the submission of the job to the
// application server.
//
// The system page gets the generation-time group, the notice check box and
// its recipient button; the bottom panel gets the periodic toggle and the
// small arrow button that opens the OK menu (close after processing, or
// stay). The last page, tsPeriodOption, holds the periodic schedule.
//
// Required controls: this class owns the share of the form's required list
// that lies on the system page and on the periodic page; whoever else sets
// the list owns the rest (SetRequiredControls merges the two).
//
// The job record FResult leaves the module through btnOkClick: every text in
// it is made wide (from code page 936) and handed to the server's "Request";
// "ERROR" (any case) or a failing call is a refusal, anything else is the
// answer shown to the user and kept as the result data.
#pragma once

#include "framework/BaseGene.h"
#include "scheduling/GeneConditionCFRules.h"

#include <string>

namespace vcl {
class TComboBox;
class TGroupBox;
class TSpeedButton;
class TSpinEdit;
} // namespace vcl

namespace kqxr {

class TBitCheckBox;
class TVkEdit;
class TVkRadioButton;
class TVkSpinEdit;

class TfrmBaseOpt : public TfrmBaseGene {
    VCL_CLASS(TfrmBaseOpt, TfrmBaseGene)

public:
    explicit TfrmBaseOpt(vcl::TComponent* owner);
    ~TfrmBaseOpt() override;

    // The report forms' application server.
    static constexpr const char* AppServerName = "ReveveVovuzavA.dmReportCounter";

    // ------------------------------------------------------------ fields
    // Declaration order as designed.
    vcl::TStringList* FPeriodDateRules = nullptr; // made on first use of the periodic page
    std::string FRequiredBase;    // FRequiredSpec when the periodic option was first switched on
    std::string FTimeFields;      // "edDate" while a given moment is chosen, else ""
    std::string FCycleFields;     // controls the chosen cycle mode needs
    std::string FRangeFields;     // control the chosen cycle range needs
    vcl::Variant FCycleInfo;      // [mode, parameters]; Unassigned until built
    bool FRuleEditing = false;
    bool FBuildingRequired = false; // set while this class itself sets the required list
    bool FPeriodFirstUse = false;
    std::string FFirstRunDate;    // "YYYYMMDD" of a periodic job's first run
    bool FShowOkMenu = false;     // show btnSpd (True from FormCreate on)
    bool FCloseAfterSubmit = true; // close the form after a successful submission
    std::string FNotifyXml;       // recipients of the completion notice
    std::string FPortalAddress;
    std::string FPortalStartup;

    // -------------------------------------------------------- components
    // System page.
    vcl::TGroupBox* grpGenTime = nullptr;
    TVkRadioButton* rdoRealTime = nullptr;
    TVkRadioButton* rdoQueue = nullptr;
    TVkRadioButton* rdoExceptTime = nullptr;
    vcl::TPanel* pnlTime = nullptr;
    vcl::TMaskEdit* edDate = nullptr;
    TF2Button* btnDate = nullptr;
    vcl::TSpinEdit* edHour = nullptr;
    vcl::TSpinEdit* edMin = nullptr;
    vcl::TSpinEdit* edSec = nullptr;
    vcl::TLabel* lalHour = nullptr;
    vcl::TLabel* lblMin = nullptr;
    vcl::TLabel* lblSec = nullptr;
    TBitCheckBox* chkNotify = nullptr;
    TF2Button* btnNotify = nullptr;
    vcl::TGroupBox* grpAlarm = nullptr;
    TBitCheckBox* chkAlarm = nullptr;
    TBitCheckBox* chkVkPager = nullptr;
    // Bottom panel and the OK menu.
    vcl::TSpeedButton* btnPeriod = nullptr;
    vcl::TSpeedButton* btnSpd = nullptr;
    vcl::TBitBtn* btnOK01 = nullptr;
    vcl::TBitBtn* btnOK02 = nullptr;
    vcl::TPopupMenu* pmOKExit = nullptr;
    vcl::TMenuItem* miOKExit = nullptr;
    vcl::TMenuItem* miOKNoExit = nullptr;
    // Periodic page.
    vcl::TTabSheet* tsPeriodOption = nullptr;
    vcl::TSpinEdit* sePeriodHour = nullptr;
    vcl::TSpinEdit* sePeriodMin = nullptr;
    vcl::TGroupBox* gbCycleStyle = nullptr;
    TVkRadioButton* rdoEveryday = nullptr;
    TVkRadioButton* rdoEveryWeek = nullptr;
    TVkRadioButton* rdoEveryMonth = nullptr;
    TVkRadioButton* rbEveryHour = nullptr;
    vcl::TPanel* pnDay = nullptr;
    TVkSpinEdit* meDay = nullptr;
    vcl::TPanel* pnWeek = nullptr;
    TVkSpinEdit* meWeek = nullptr;
    vcl::TComboBox* cboDayofWeek = nullptr;
    vcl::TPanel* pnMonth = nullptr;
    TVkRadioButton* rdomonth_1 = nullptr;
    TVkSpinEdit* meMonth_M1 = nullptr;
    TVkSpinEdit* meMonth_D = nullptr;
    TVkRadioButton* rdomonth_2 = nullptr;
    TVkSpinEdit* meMonth_M2 = nullptr;
    vcl::TComboBox* cbo1Month_M2 = nullptr;
    vcl::TComboBox* cbo2Month_M2 = nullptr;
    vcl::TPanel* pnEveryHour = nullptr;
    TVkEdit* edEveryHour = nullptr;
    vcl::TGroupBox* gbCycleRang = nullptr;
    vcl::TMaskEdit* meStartDate = nullptr;
    vcl::TLabel* lblPeriod11 = nullptr;
    TF2Button* btnStartDate = nullptr;
    TVkRadioButton* rbCycleRang_1 = nullptr;
    TVkRadioButton* rbCycleRang_2 = nullptr;
    TVkSpinEdit* meCycleRang_2 = nullptr;
    TVkRadioButton* rbCycleRang_3 = nullptr;
    vcl::TMaskEdit* meEndDate = nullptr;
    TF2Button* btnEndDate = nullptr;
    vcl::TGroupBox* gbDynamicFields = nullptr;

    // ------------------------------------------- virtual operations (slots)
    // Asks the application server for the user's rights on this program
    // ("GetPower") and applies them.
    virtual void GetUserPower();                                            // 1
    // Prepares the periodic page each time the option is switched on:
    // defaults and the rule list on the first use, the start date today,
    // the checked cycle mode applied again.
    virtual void InitPeriodOptions();                                       // 2
    // FCycleInfo := [mode, parameters] from the checked cycle mode; an
    // unreadable hour count leaves the parameters unassigned.
    virtual void BuildCycleInfo();                                          // 3
    // Writes the rule editor back into the selected rule of
    // FPeriodDateRules.
    virtual void SaveDateRule();                                            // 4
    // FSchemeFields := the controls of the option pages (not the system
    // and periodic pages) with the property a scheme stores, each as
    // "name.property;".
    virtual void BuildSchemeFieldList();                                    // 5

    // -------------------------------------------------- inherited slots
    void InitSystemPage() override;
    void InitProgramInfo() override;
    void SetRequiredControls(const std::string& Spec) override;
    bool InitForm(const vcl::Variant& Params) override;
    // Items 9 to 12 after the inherited ones; False when the moment of a
    // job at a given time cannot be read (message E;000005).
    bool GetEnvironment(vcl::Variant& Env) override;
    void JobSettingsApplied() override;
    void SetupConnection(TDispatchConnection* Connection) override;
    void F2KeyPressed(vcl::Word Key, vcl::TControl* Control) override;

    // Periodic extension: a periodic job's record gets element 3 (the
    // schedule) and element 4 (the date rules); its condition values are
    // moved by the rules to the first run.
    bool CollectResult() override;

    // ------------------------------------------------------ periodic schedule
    // The first run of Cycle ([mode, parameters], see BuildCycleInfo) on or
    // after Start; both "YYYYMMDD". "" for the hourly mode; a step that
    // fails leaves the result computed so far.
    static std::string NextScheduleDate(const std::string& Start, const vcl::Variant& Cycle);
    // The periodic share of the required list: FRequiredBase, then the
    // generation-time share.
    std::string PeriodicFields() const;
    // Element 3 of a periodic job: ["Y", "hh:mm", FCycleInfo, range].
    vcl::Variant BuildScheduleArray();
    // Element 4 of a periodic job: [k, rule 1 + #3 + condition index, ...],
    // the index naming the condition of Texts (1-based) whose component the
    // rule moves (0 when none does).
    vcl::Variant BuildDateRuleArray(const vcl::Variant& Texts) const;
    // The condition values with each rule of Rules (the element-4 array)
    // applied from BaseDate ("YYYYMMDD"; its year and month for a
    // year-and-month field). Raises when a rule names no condition or a
    // date cannot be formed.
    virtual vcl::Variant MoveConditionDates(const vcl::Variant& Values, const vcl::Variant& Rules,
                                            const std::string& BaseDate);
    // Base ("YYYYMMDD", or "YYYYMM": then only N months) moved by a rule:
    // N weeks (DateUnit "0") or months (other), then Mode "0" Days days,
    // "1" the first, "2" the last day of that week (Sunday .. Saturday) or
    // month. Raises when a date cannot be formed.
    static std::string MoveDateByRule(const std::string& Base, const std::string& N,
                                      const std::string& DateUnit, const std::string& Days,
                                      const std::string& Mode);

    // ------------------------------------------------------ static operations
    // The generation-time share of the required list: the cycle, range and
    // time fields, comma separated, empty parts left out.
    std::string GenerationTimeFields() const;
    // The machine's name (at most 15 characters), "Unknown" when it cannot
    // be read.
    static void GetComputerNameText(std::string& Name);
    // The recipient XML of the completion notice naming just this user.
    static std::string DefaultRecipientXml(const std::string& UserID);

    // ------------------------------------------------------ published methods
    void FormCreate(vcl::TObject* Sender) override;
    void FormShow(vcl::TObject* Sender) override;
    void FormDestroy(vcl::TObject* Sender) override;
    void btnOkClick(vcl::TObject* Sender) override;
    void btnCancelClick(vcl::TObject* Sender) override;
    virtual void rdoQueueClick(vcl::TObject* Sender);
    virtual void rdoExceptTimeClick(vcl::TObject* Sender);
    virtual void edDateEnter(vcl::TObject* Sender);
    virtual void edDateExit(vcl::TObject* Sender);
    virtual void chkNotifyClick(vcl::TObject* Sender);
    virtual void btnSpdClick(vcl::TObject* Sender);
    virtual void miOKExitClick(vcl::TObject* Sender);
    virtual void miOKNoExitClick(vcl::TObject* Sender);

    // Notification recipients (BaseOptNotify.cpp).
    // Reads the portal settings anew (a setting that cannot be read keeps
    // its value), then runs the recipient dialog over FNotifyXml and keeps
    // what it answers.
    virtual void btnNotifyClick(vcl::TObject* Sender);
    // The first value of a VKRINTMA setting query through the shell's
    // "SimpleSQL"; false, Value unchanged, when there is none or the call fails.
    bool ReadPortalSetting(const std::string& Sql, std::string& Value);
    // End of notification recipients.
    void pgOptionChange(vcl::TObject* Sender) override;
    // Periodic page.
    virtual void btnPeriodClick(vcl::TObject* Sender);
    virtual void tsPeriodOptionShow(vcl::TObject* Sender);
    virtual void rdoEverydayClick(vcl::TObject* Sender);
    virtual void rdoEveryWeekClick(vcl::TObject* Sender);
    virtual void rdoEveryMonthClick(vcl::TObject* Sender);
    virtual void rbEveryHourClick(vcl::TObject* Sender);
    virtual void rdomonth_1Click(vcl::TObject* Sender);
    virtual void rdomonth_2Click(vcl::TObject* Sender);
    virtual void rbCycleRang_1Click(vcl::TObject* Sender);
    virtual void rbCycleRang_2Click(vcl::TObject* Sender);
    virtual void rbCycleRang_3Click(vcl::TObject* Sender);
    virtual void meCycleRang_2Change(vcl::TObject* Sender);
    virtual void meEndDateChange(vcl::TObject* Sender);
    virtual void meDayExit(vcl::TObject* Sender);
    virtual void meMonth_DExit(vcl::TObject* Sender);
    virtual void sePeriodHourExit(vcl::TObject* Sender);
    virtual void edEveryHourExit(vcl::TObject* Sender);
    virtual void edEveryHourKeyPress(vcl::TObject* Sender, char16_t& Key);
    virtual void meEndDateExit(vcl::TObject* Sender);

    // Moving date rules and the scheme dialog (BaseOptRules.cpp). The periodic page's rule editor: one rule of
    // FPeriodDateRules per entry of cbocondition (the entry is the field's
    // caption); entering a rule control starts editing, so that loading a
    // rule does not write it back.
    virtual void cboconditionChange(vcl::TObject* Sender);
    virtual void edChangeDateClick(vcl::TObject* Sender);
    virtual void spChangeDate_BClick(vcl::TObject* Sender);
    virtual void spChangeDate_EClick(vcl::TObject* Sender);
    virtual void cboDay2Change(vcl::TObject* Sender);
    virtual void cboDay_B2Change(vcl::TObject* Sender);
    virtual void cboDay_E2Change(vcl::TObject* Sender);
    virtual void seDay1Change(vcl::TObject* Sender);
    virtual void seDay_B1Change(vcl::TObject* Sender);
    virtual void seDay1Enter(vcl::TObject* Sender);
    virtual void seDay_B1Enter(vcl::TObject* Sender);
    virtual void seDay_B1Exit(vcl::TObject* Sender);
    // The period presets beside the editor: the chosen period's rule is put
    // into the selected field's rule, from the cycle's start date.
    virtual void cboDatePresetChange(vcl::TObject* Sender);
    // The preview of the next runs (gbNextRuns: seNextRuns runs, 1..20, in
    // lvNextRuns), computed by the server's own routines: the runs by
    // NextScheduledRun from the first run, each rule's dates by
    // MoveConditionDates from the run's day. Every change of the time, the
    // cycle, the range or a rule refreshes it; a schedule that cannot be
    // read leaves the list empty.
    virtual void PeriodPreviewChange(vcl::TObject* Sender);
    void RefreshRunPreview();
    // The scheme panel's save button: the scheme dialog, then the scheme
    // stored with its date fields moved by the dialog's rules.
    void btnInsertClick(vcl::TObject* Sender) override;
    // The periodic editor's controls (looked up by name).
    TDateRuleEditor PeriodRuleEditor();
    // Fills FPeriodDateRules and cbocondition from the report's own date
    // fields (FDateFields without the framework's last four); Texts are
    // the condition texts (1-based, [caption, component name]).
    void BuildPeriodDateRules(const vcl::Variant& Texts);
    // End of moving date rules.

    void Loaded() override;

protected:
    // Sets the required list from this class's own composition.
    void ApplyOwnRequired(const std::string& Spec);
    // The run date of a periodic job: builds FCycleInfo, sets FFirstRunDate
    // and the time boxes from the periodic page. Raises when the first run
    // is no date (an unreadable start date), except in the hourly mode,
    // which runs from the moment of submission (0 then).
    virtual vcl::TDateTime PeriodicRunDate();

    // FCycleInfo[0]; -1 before it is built.
    int CycleMode() const;
    // Sets the required list to the periodic share.
    void ApplyPeriodicRequired();
    // Shows Panel (pnDay, pnWeek, pnMonth, or none) at (110, 13), hides the
    // others and the hourly panel.
    void ShowCyclePanel(vcl::TPanel* Panel);
    // What the release line offers: the notice's controls (recipients, or
    // the earlier line's message and pager boxes) and the cycle modes.
    void PrepareNoticeControls();
    void PrepareCycleModes();
    // Environment item 12: the recipient XML when the notice is on, else
    // empty; on the earlier release line 1 (no notice), 2 (on-screen
    // message), 3 (pager) or 4 (both).
    vcl::Variant NoticeItem() const;

private:
    void BindOptComponents();
    // The text of the server's last refusal; the call's own error when the
    // server cannot be asked.
    std::string ServerErrorText(const std::string& CallError);
};

} // namespace kqxr
