// TfrmBaseGene: the base condition form of every report program.
//
// It owns what all condition forms share: the scheme list on the left, the
// option pages, the start-up with the shell's parameter array (InitForm),
// the shell's automation object and its three services, the connection to
// the application server, the company's system options, the program's code
// and name, keyboard navigation and help. Subclasses add their conditions
// through the 25 virtual operations below (slot order is part of the
// design: keep it).
//
// Life: the controller creates the form (vcl::CreateForm, which loads
// TVKForm.form and TfrmBaseGene.form), sets FHostObject and the module path,
// and calls InitForm; the form never shows itself during start-up. A
// failed start-up posts a close request; closing frees the form.
//
// The fields the controller and the later layers share are public; the
// components of the form file are found by name once it is loaded.
#pragma once

#include "localization/VKForm.h"
#include "platform/classes/Events.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/VarRec.h"
#include "platform/ui/Messages.h"
#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace vcl {
enum class TCallWait; // platform/remote/RemoteChannel.h
class TBitBtn;
class TControl;
class TImageList;
class TLabel;
class TListItem;
class TListView;
class TMaskEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSplitter;
class TStringList;
class TStrings;
class TTabSheet;
class TToolBar;
class TToolButton;
class TWinControl;
} // namespace vcl

namespace kqxr {

class TDBLabel;
class TDispatchConnection;
class TExtPageControl;
class TF2Button;
class TSelectPanel;
class TSimpleObjectBroker;
class TSocketConnection;
class TwwClientDataSet;

class TfrmBaseGene : public TVKForm {
    VCL_CLASS(TfrmBaseGene, TVKForm)

public:
    explicit TfrmBaseGene(vcl::TComponent* owner);
    ~TfrmBaseGene() override;

    // ------------------------------------------------------------ fields
    // Declaration order as designed. Services are automation objects held
    // in Variants (Unassigned when not reachable).
    vcl::Variant FHostObject;         // the shell's automation object
    vcl::Variant FLookupService;      // "Com_F2Window"
    vcl::Variant FValidatorService;   // "Com_Validator"
    vcl::Variant FCounterService;     // "Com_Counter"
    int FDateStyle = 1;               // last "Sys001" read (1..5)
    vcl::Byte FServiceFlags = 0;      // bit value 4: connect the lookup service
    std::string FUserID;              // parameter 0; also the scheme creator
    std::string FCompanyID;           // parameter 1; empty until InitForm ran
    std::string FCompanyName;         // system option "VKR002"
    std::string FDBName;              // parameter 2
    std::string FFrameworkVersion;    // always FrameworkVersionText
    vcl::TStringList* FSysOptions = nullptr; // Name=Value cache; nil before InitForm
    std::string FServerClass;         // FProgramCode + "S.Class1"
    int FEnvCount = 0;
    std::string FCaptionText;
    int FConditionCount = 0;
    std::string FProgramCode;         // upper case, from the module file name
    std::string FProgramName;         // from the program master
    // Controls after which Enter moves to the next page (compared, never
    // dereferenced, so a control freed meanwhile does no harm).
    std::vector<vcl::TControl*> FPageEndControls;
    std::string FProgramKind;
    int FFixedConditionCount = 0;
    vcl::Variant FResult;             // the job record
    std::string FMessageSpecs;        // message ids with arguments reported, each + "; "
    std::string FMessageTexts;        // distinct texts reported, each + "; "
    bool FAutoRun = false;
    vcl::HWND FHostWindow = 0;        // parameter 3
    vcl::TStringList* FSavedColours = nullptr;
    std::string FDateFields;          // comma list of date field names
    vcl::TStringList* FSavedDateEvents = nullptr;
    vcl::TNotifyEvent FOnDateFieldEnter;
    vcl::TNotifyEvent FOnDateFieldExit;
    vcl::TStringList* FSavedClickEvents = nullptr;
    vcl::TNotifyEvent FOnRequiredExit;
    bool FCheckFailed = false;
    bool FLookupFlag1 = false;
    bool FLookupFlag2 = false;
    vcl::TWinControl* FLastFocused = nullptr;
    bool FPageChanging = false;
    vcl::Variant FResultData;         // handed to the controller
    int FResultCode = 0;              // 0 nothing, 1 submitted, 2 cancelled
    bool FSystemPageReady = false;
    vcl::Variant FAppServer;          // the application server object
    int FProductID = 3;
    bool FShowResultMessage = true;
    std::string FSchemeFields;
    bool FWantLog = false;
    bool FDirectRun = false;
    vcl::WideString FBaseLimits;
    std::string FModulePath;
    bool FIsLocalServer = false;
    bool FAppServerBusy = false; // the last OpenAppServer met a busy server
    std::vector<std::pair<std::string, int>> FServers; // the configured list, host and port
    class TfrmCallWait* FCallWait = nullptr;
    std::string FRequiredSpec;
    vcl::TStrings* FDateRules = nullptr;

    // -------------------------------------------------------- components
    vcl::TPanel* pnlCondition = nullptr;
    vcl::TLabel* lblCondition = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TToolButton* btnInsert = nullptr;
    vcl::TToolButton* btnOpen = nullptr;
    vcl::TToolButton* btnDelete = nullptr;
    vcl::TToolButton* ToolButton1 = nullptr;
    vcl::TListView* lstCondition = nullptr;
    vcl::TSplitter* Splitter1 = nullptr;
    TExtPageControl* pgOption = nullptr;
    vcl::TTabSheet* tsOption1 = nullptr;
    vcl::TTabSheet* tsOption2 = nullptr;
    TDBLabel* lblToday = nullptr;
    vcl::TMaskEdit* edPrintDate = nullptr;
    TF2Button* btnPrintDate = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TBitBtn* btnOk = nullptr;
    vcl::TBitBtn* btnCancel = nullptr;
    vcl::TPopupMenu* muOperation = nullptr;
    vcl::TMenuItem* N2 = nullptr;
    vcl::TMenuItem* N3 = nullptr;
    vcl::TPopupMenu* mnList = nullptr;
    vcl::TMenuItem* N7 = nullptr;
    vcl::TMenuItem* N8 = nullptr;
    vcl::TMenuItem* N9 = nullptr;
    vcl::TMenuItem* N10 = nullptr;
    TSocketConnection* MainMidas = nullptr;
    TSimpleObjectBroker* ObjBroker = nullptr;
    TwwClientDataSet* ClientDataSet1 = nullptr;
    vcl::TImageList* ImageList1 = nullptr;
    vcl::TImageList* ImageList2 = nullptr;

    // ------------------------------------------- virtual operations (slots)
    virtual void InitSystemPage();                                          // 1
    virtual bool CollectResult();                                           // 2
    virtual void InitProgramInfo();                                         // 3
    virtual void PickPhrase(vcl::TControl* Control);                        // 4
    virtual void SetRequiredControls(const std::string& Spec);              // 5
    virtual bool RunServerModule(const std::string& JobNo, const std::string& ProgramCode, // 6
                                 const std::string& ReportKey, bool Flag,
                                 const vcl::Variant& Values, const std::string& DBName,
                                 const std::string& ProgramKind, const std::string& ServerClass,
                                 const std::string& UserID, const std::string& CompanyID,
                                 const std::string& ReportFormat);
    virtual void PrepareDataSets();                                         // 7
    virtual void LoadEnvironment();                                         // 8
    virtual bool InitForm(const vcl::Variant& Params);                      // 9
    virtual void InitExtra();                                               // 10
    virtual bool GetConditionValues(vcl::Variant& Values, int Count);       // 11
    virtual bool SetConditionValues(const vcl::Variant& Values);            // 12
    virtual void ToggleDefaultOption();                                     // 13
    virtual bool GetEnvironment(vcl::Variant& Env);                         // 14
    virtual bool GetConditionTexts(vcl::Variant& Texts, int Count);         // 15
    virtual void JobSettingsApplied();                                      // 16
    virtual void QueryLookup(const std::string& TableCode, const std::string& QueryKind, // 17
                             const vcl::Variant& Keys, const std::string& Extra, bool Multi,
                             vcl::Variant& Data);
    virtual void SetupConnection(TDispatchConnection* Connection);          // 18
    virtual bool SaveCondition(const std::string& FieldList, const std::string& SchemeName, // 19
                               bool Replace);
    virtual bool LoadCondition(const std::string& FieldList, const std::string& Values); // 20
    virtual bool RefreshConditionList();                                    // 21
    virtual bool AfterConditionLoaded();                                    // 22
    virtual bool ExecuteMode(int Mode);                                     // 23
    virtual void BeforeApplyValue(vcl::TComponent* Component, const std::string& Value); // 24
    virtual void AfterApplyValue(vcl::TComponent* Component, const std::string& Value);  // 25

    // Further overridable operations, in this order.
    virtual void F2KeyPressed(vcl::Word Key, vcl::TControl* Control);
    virtual void ConnectHostServices();
    virtual void ConnectLookupService();

    // ------------------------------------------------------ static operations
    void SetModulePath(const std::string& Path) { FModulePath = Path; }
    std::string GetSysOption(const std::string& Key);
    int DateStyle();
    std::string DateSeparator();
    bool CheckValue(const std::string& Table, const std::string& Kind, bool Query,
                    vcl::Variant& Data, const vcl::Variant& Keys);
    void ConvertDBToUI(const vcl::Variant& V, vcl::Variant& R) const;
    void ConvertDesignToUI(const vcl::Variant& V, vcl::Variant& R) const;
    void SetConditionCount(int Count);
    void SetCaptionText(const std::string& Text);
    void FlattenF2Buttons();
    bool ConfigureConnection(TSocketConnection* Connection, TSimpleObjectBroker* Broker);
    bool OpenAppServer();
    // The configured servers in order until one answers (a busy one answers).
    bool OpenFirstAnsweringServer();
    // The connection's wait hook: the waiting window (TfrmCallWait) shows
    // from Begin to End and is repainted meanwhile.
    void ShowCallWait(vcl::TCallWait What);
    class TfrmCallWait* CallWaitWindow() const { return FCallWait; }

    // Keyboard navigation, pages and help.
    bool IsPageEndControl(vcl::TWinControl* Control) const;
    bool ShowHelp();
    void ShowModuleProperties(const std::string& Path);

    // Scheme list.
    void BuildConditionColumns();

    // Condition capture, restore and schemes (BaseGeneCapture.cpp, BaseGeneSchemes.cpp).
    // SaveCondition, LoadCondition (slots 19, 20) and the hooks 22, 24, 25
    // above; docs/condition-schemes.md. An item of a field list is
    // "component.property"; false without a "." or with a blank part.
    static bool SplitFieldSpec(const std::string& Item, std::string& ComponentName,
                               std::string& PropertyName);
    // The panel's rows: caption, each sub-item after #1, each row ended by #4.
    static std::string ListItemsToText(TSelectPanel* Panel);
    // Fills the panel's list from #3-part Part (from 1) of Line; false when
    // adding failed (the list is cleared first in any case).
    static bool TextToListItems(const std::string& Line, TSelectPanel* Panel, int Part);
    // The value a scheme stores for a date field (an edit: "YYYYMMDD"; a
    // range panel: from #3 to), moved by the first of Rules that names the
    // control when that rule is on; a field without a rule stores its date
    // as shown (docs/condition-schemes.md).
    std::string ApplySchemeDateRule(vcl::TStrings* Rules, vcl::TComponent* Control);
    // The value text of the field list's items, one CR LF-ended line each.
    std::string BuildConditionValues(const std::string& FieldList);
    // The record of the selected scheme in ClientDataSet1; false when none
    // is selected or the data set does not hold it.
    bool FindSelectedScheme(std::string& Name);
    // A scheme name the database takes: at most 20 bytes in the database
    // code page (a Chinese character counts 2). The rename and the save
    // dialog both apply it.
    bool SchemeNameFits(const std::string& Name) const;
    // End of condition capture, restore and schemes.

    // Message catalogue and message boxes.
    std::string GetMessageText(const std::string& MsgType, const std::string& MsgId);
    void ShowMsg(const std::string& MsgSpec);
    void ReportError(const std::string& Text);
    int ShowMsgFmt(const std::string& MsgType, const std::string& MsgId, vcl::Word Buttons,
                   const std::vector<vcl::TVarRec>& Args);
    int ShowMessageBox(const std::string& Text, vcl::Byte Kind, vcl::Word Buttons);

    // Lookups and host services (BaseGeneLookups.cpp).
    // QueryLookup and PickPhrase are slots 17 and 4 above. Every text goes
    // out through the converter's UIToDB and comes back through
    // ConvertDBToUI once the form is converted; a missing service (Empty or
    // Null) makes each call answer nothing.
    //
    // The 19-element request of the lookup service's "F2GetData".
    vcl::Variant BuildLookupRequest(const std::string& TableCode, const std::string& QueryKind,
                                    const vcl::Variant& Keys, const std::string& Extra,
                                    bool Multi);
    // Control is a selection panel's ListView (rows added from a
    // multi-selection), BeginEdit or EndEdit (the text of a single choice);
    // any other control is left alone.
    void LookupIntoPanel(vcl::TWinControl* Control, const std::string& TableCode,
                         bool AllColumns, const std::string& Extra, const vcl::Variant& Keys,
                         const std::string& QueryKind);
    // The date picker ("ShowInputDay"), starting at Text when it is eight
    // characters long, else today; the answer in the form's date style, or
    // Text when nothing was chosen; "" without a lookup service.
    std::string PickDate(const std::string& Text);
    // Without a window ("F2MatchData", for type-ahead): the records of the
    // lookup that match Text, best first, at most Most; Empty for none or
    // without a service. Raises what the service raises (an older shell has
    // no such member).
    vcl::Variant MatchLookup(const std::string& TableCode, const std::string& QueryKind,
                             const vcl::Variant& Keys, const std::string& Text, int Most);
    // Checks Keys with CheckValue (the query call when Index is -2) and
    // reports a failure for MsgType "E" or "W". Data: column Index of the
    // record, or the whole record when Index is outside it.
    bool ValidateCode(const vcl::Variant& TableCode, const vcl::Variant& Kind,
                      const std::string& MsgType, int Index, vcl::Variant& Data,
                      const vcl::Variant& Keys);
    // The counter Name (upper-cased) of the system-information service.
    void GetCounter(const std::string& Name, const vcl::Variant& Keys, vcl::Variant& Value);
    // Rights answer of the user: element 1 (comma list; the 7th and 8th
    // characters of its 4th item are the two lookup flags), elements 4 and
    // 5 the data-access limits. Then JobSettingsApplied.
    void ApplyUserPower(const vcl::Variant& Power);
    // End of lookups and host services.

    // Field checks and event chaining (BaseGeneChecks.cpp).
    // Required controls are painted in this colour (a light yellow).
    static constexpr int RequiredColour = 0xAFFFFF;
    // Colours of the windowed controls without children under Root (a
    // selection panel as its three parts), as Name=Colour lines in
    // FSavedColours; restored from there.
    void SaveControlColours(vcl::TComponent* Root);
    void RestoreControlColours(vcl::TComponent* Root);
    // Date fields (a comma list of names) are checked on leaving them: their
    // OnEnter/OnExit run the form's handlers, which call the saved ones only
    // after the check passed.
    void AddDateFields(const std::string& Names);
    void HookDateFields(const std::string& Names);
    void UnhookDateFields(const std::string& Names);
    void RunFieldEvent(vcl::TWinControl* Control, const std::string& EventName);
    // Prepare: set the date mask (entering); else check the date (leaving):
    // "E;000005" and the focus on the failing edit when it is no date.
    bool CheckDateControl(vcl::TWinControl* Control, bool Prepare);
    // Runs Control's current handler of EventName (the panel's for a part
    // of a selection panel) with FCheckFailed cleared first.
    void RunExitCheck(vcl::TWinControl* Control, const std::string& EventName);
    // The run buttons (btnOk, btnQuery, btnDesign, btnPeriod) check the
    // required controls before their own OnClick.
    void HookRunButtons();
    void UnhookRunButtons();
    // True when a required control of Spec is blank ("E;000037", its page
    // shown and the focus on it).
    bool CheckRequiredControls(const std::string& Spec);
    bool IsBlankControl(vcl::TComponent* Control);
    // The date texts of the current date style and separator.
    // The date mask and texts of the form's date fields. Shown: the latest
    // date the field is to show (today counts as well), which decides the
    // year places of style 4 (DateFieldText.h).
    std::string DateEditMask(vcl::TDateTime Shown = 0);
    std::string EmptyDateText();
    std::string DateFieldText(vcl::TDateTime Day, vcl::TDateTime Shown = 0);
    std::string DisplayToDate8(const std::string& Text);
    // End of field checks and event chaining.

    // Result assembly and run parameters (BaseGeneResult.cpp, docs/result-assembly.md).
    // Run parameters from the shell: [0] mode, [1] optional [by-name flag,
    // values]. Takes the values, converts the form once, then runs mode 3+
    // through ExecuteMode or presses btnOk when the run is automatic.
    void ApplyRunParams(const vcl::Variant& Params);
    // Values = [names, data]; True when every named component exists and
    // takes values (a selection panel, a combo box, or a published ItemIndex,
    // Checked, Text or Lines). The controls keep what they show. On failure
    // "W;000014".
    bool SetValuesByName(const vcl::Variant& Values);
    // Values[Index] := the panel's range [#4, begin, end] or list
    // [#5, rows...]; in list mode a negative Index replaces Values itself.
    void PutRangeValue(TSelectPanel* Panel, vcl::Variant& Values, int Index);
    // Values[Index] := [#4, from, to] of the two display dates as
    // "YYYYMMDD", in order.
    void PutDateRange(const std::string& FromText, const std::string& ToText, int Index,
                      vcl::Variant& Values);
    // End of result assembly and run parameters.

    // Server module runner (BaseGeneServerModule.cpp, docs/server-module.md).
    // RunServerModule is slot 6 above: it searches the server configuration's
    // work-library folders, loads "<ProgramCode>S.so", hands its controller
    // the request and records the controller's message (ReportError).
    //
    // The search: the first folder holding the library whose file the update
    // allows gives Path; with none, the first folder containing "S_PKG" (else
    // the first folder) is offered to the update, which may fetch the file
    // there, and its answer is the result. Folders end in "/". False for an
    // empty or nil list.
    bool FindServerModule(const std::string& ProgramCode, vcl::TStringList* Folders,
                          std::string& Path);
    // The controller's request, bounds 0..11 (TServerRequestItem).
    vcl::Variant BuildServerRequest(const std::string& JobNo, const std::string& ReportKey,
                                    bool Flag, const vcl::Variant& Values,
                                    const std::string& DBName, const std::string& ProgramKind,
                                    const std::string& UserID, const std::string& CompanyID,
                                    const std::string& ReportFormat);
    // The update the search asks before a file is used; nullptr (the start)
    // means DefaultServerModuleUpdate(). Not owned: it must outlive its use.
    void SetServerModuleUpdate(class IServerModuleUpdate* Update) { FServerModuleUpdate = Update; }
    class IServerModuleUpdate* FServerModuleUpdate = nullptr;
    // End of server module runner.

    // ----------------------------------------------------- published properties
    vcl::TNotifyEvent OnDateFieldEnter() const { return FOnDateFieldEnter; }
    vcl::TNotifyEvent OnDateFieldExit() const { return FOnDateFieldExit; }
    vcl::TNotifyEvent OnRequiredExit() const { return FOnRequiredExit; }
    bool WantLog() const { return FWantLog; }
    void SetWantLog(bool value) { FWantLog = value; }

    // ------------------------------------------------------ published methods
    void FormCreate(vcl::TObject* Sender) override;
    void FormShow(vcl::TObject* Sender) override;
    virtual void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    virtual void FormDestroy(vcl::TObject* Sender);
    virtual void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    virtual void FormKeyPress(vcl::TObject* Sender, char16_t& Key);
    virtual void FormResize(vcl::TObject* Sender);
    virtual void btnInsertClick(vcl::TObject* Sender);
    virtual void btnOpenClick(vcl::TObject* Sender);
    virtual void btnDeleteClick(vcl::TObject* Sender);
    virtual void ToolButton1Click(vcl::TObject* Sender);
    virtual void lstConditionEdited(vcl::TObject* Sender, vcl::TListItem* Item, std::string& S);
    virtual void lstConditionKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    virtual void pgOptionChange(vcl::TObject* Sender);
    virtual void pgOptionChanging(vcl::TObject* Sender, bool& AllowChange);
    virtual void tsOption2Show(vcl::TObject* Sender);
    virtual void btnOkClick(vcl::TObject* Sender);
    virtual void btnCancelClick(vcl::TObject* Sender);
    virtual void ViewIconExecute(vcl::TObject* Sender);
    virtual void ViewSmallIconExecute(vcl::TObject* Sender);
    virtual void ViewListExecute(vcl::TObject* Sender);
    virtual void ViewReportExecute(vcl::TObject* Sender);
    // The own handlers the published events are bound to (field checks).
    virtual void DateFieldEnter(vcl::TObject* Sender);
    virtual void DateFieldExit(vcl::TObject* Sender);
    virtual void RequiredExit(vcl::TObject* Sender);

    void Loaded() override;
    // Then every lookup button of the form is made flat.
    void AfterConstruction() override;

protected:
    void Dispatch(vcl::TMessage& message) override;
    void CMFocusChanged(vcl::TMessage& message) override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    // Asks for a close request to the form's own window, posted when the
    // start-up ends.
    void PostCloseRequest();
    // True once the start-up asked for the close (the form is going away).
    bool CloseRequested() const { return FCloseAfterStartup; }
    // Runs the exit check of the active control (RunExitCheck with
    // "OnExit"); FCheckFailed tells whether it failed.
    virtual void CheckActiveControl();
    // Repaints FHostWindow at once.
    void RepaintHostWindow();

private:
    bool FCloseAfterStartup = false;
    // Messages and checks stay silent while the Cancel button is active.
    bool CancelIsActive() const;
    void BindComponents();
    void SetViewMode(int Mode);
    void FreeStartupLists();
};

} // namespace kqxr
