#include "framework/BaseGene.h"

#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "framework/BaseGeneImages.h"
#include "framework/BaseGeneU.h"
#include "framework/ClientDataSet.h"
#include "framework/FormComponent.h"
#include "framework/SimpleObjectBroker.h"
#include "framework/SocketConnection.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Keyboard.h"
#include "services/ReleaseLine.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmBaseGene::StaticClassInfo() {
    using C = TfrmBaseGene;
    // Built once, on the first call, and shared by all forms of the class. The strings are the
    // published names, so renaming a C++ method must leave its string as the form files know it.
    // The three event properties get a reader only; WantLog can also be written.
    static const TClassInfo info = TClassBuilder<C>("TfrmBaseGene")
        .Property<&C::OnDateFieldEnter>("OnDateFieldEnter")
        .Property<&C::OnDateFieldExit>("OnDateFieldExit")
        .Property<&C::OnRequiredExit>("OnRequiredExit")
        .Property<&C::WantLog, &C::SetWantLog>("WantLog")
        .Method<&C::FormClose>("FormClose")
        .Method<&C::FormDestroy>("FormDestroy")
        .Method<&C::FormKeyDown>("FormKeyDown")
        .Method<&C::FormKeyPress>("FormKeyPress")
        .Method<&C::FormResize>("FormResize")
        .Method<&C::btnInsertClick>("btnInsertClick")
        .Method<&C::btnOpenClick>("btnOpenClick")
        .Method<&C::btnDeleteClick>("btnDeleteClick")
        .Method<&C::ToolButton1Click>("ToolButton1Click")
        .Method<&C::lstConditionEdited>("lstConditionEdited")
        .Method<&C::lstConditionKeyDown>("lstConditionKeyDown")
        .Method<&C::pgOptionChange>("pgOptionChange")
        .Method<&C::pgOptionChanging>("pgOptionChanging")
        .Method<&C::tsOption2Show>("tsOption2Show")
        .Method<&C::btnOkClick>("btnOkClick")
        .Method<&C::btnCancelClick>("btnCancelClick")
        .Method<&C::ViewIconExecute>("ViewIconExecute")
        .Method<&C::ViewSmallIconExecute>("ViewSmallIconExecute")
        .Method<&C::ViewListExecute>("ViewListExecute")
        .Method<&C::ViewReportExecute>("ViewReportExecute")
        .Method<&C::DateFieldEnter>("DateFieldEnter")
        .Method<&C::DateFieldExit>("DateFieldExit")
        .Method<&C::RequiredExit>("RequiredExit")
        .Build();
    return info;
}

TfrmBaseGene::TfrmBaseGene(TComponent* owner) : TVKForm(owner) {}

// A form made without OnDestroy (plain construction) still frees its lists.
TfrmBaseGene::~TfrmBaseGene() {
    // After FormDestroy these pointers are already nil, and deleting nil does nothing, so both
    // paths may run on the same form.
    FreeStartupLists();
    delete FDateRules;
    FDateRules = nullptr;
}

void TfrmBaseGene::FreeStartupLists() {
    FreeAndNil(FSysOptions);
    FreeAndNil(FSavedColours);
    FreeAndNil(FSavedDateEvents);
    FreeAndNil(FSavedClickEvents);
    // The list only refers to controls and does not own them, so it is emptied without deleting
    // anything.
    FPageEndControls.clear();
}

void TfrmBaseGene::Loaded() {
    TVKForm::Loaded();
    // Comes after the inherited call because the components are looked up by name and must already
    // have been read.
    BindComponents();
}

// Each string must equal a component name in the form file, so a rename has to be made in both
// places. The pointers are borrowed: nothing in this class deletes them.
void TfrmBaseGene::BindComponents() {
    pnlCondition = NeedComponent<TPanel>(this, "pnlCondition");
    lblCondition = NeedComponent<TLabel>(this, "lblCondition");
    ToolBar1 = NeedComponent<TToolBar>(this, "ToolBar1");
    btnInsert = NeedComponent<TToolButton>(this, "btnInsert");
    btnOpen = NeedComponent<TToolButton>(this, "btnOpen");
    btnDelete = NeedComponent<TToolButton>(this, "btnDelete");
    ToolButton1 = NeedComponent<TToolButton>(this, "ToolButton1");
    lstCondition = NeedComponent<TListView>(this, "lstCondition");
    Splitter1 = NeedComponent<TSplitter>(this, "Splitter1");
    pgOption = NeedComponent<TExtPageControl>(this, "pgOption");
    tsOption1 = NeedComponent<TTabSheet>(this, "tsOption1");
    tsOption2 = NeedComponent<TTabSheet>(this, "tsOption2");
    lblToday = NeedComponent<TDBLabel>(this, "lblToday");
    edPrintDate = NeedComponent<TMaskEdit>(this, "edPrintDate");
    btnPrintDate = NeedComponent<TF2Button>(this, "btnPrintDate");
    Panel1 = NeedComponent<TPanel>(this, "Panel1");
    btnOk = NeedComponent<TBitBtn>(this, "btnOk");
    btnCancel = NeedComponent<TBitBtn>(this, "btnCancel");
    muOperation = NeedComponent<TPopupMenu>(this, "muOperation");
    N2 = NeedComponent<TMenuItem>(this, "N2");
    N3 = NeedComponent<TMenuItem>(this, "N3");
    mnList = NeedComponent<TPopupMenu>(this, "mnList");
    N7 = NeedComponent<TMenuItem>(this, "N7");
    N8 = NeedComponent<TMenuItem>(this, "N8");
    N9 = NeedComponent<TMenuItem>(this, "N9");
    N10 = NeedComponent<TMenuItem>(this, "N10");
    MainMidas = NeedComponent<TSocketConnection>(this, "MainMidas");
    ObjBroker = NeedComponent<TSimpleObjectBroker>(this, "ObjBroker");
    ClientDataSet1 = NeedComponent<TwwClientDataSet>(this, "ClientDataSet1");
    ImageList1 = NeedComponent<TImageList>(this, "ImageList1");
    ImageList2 = NeedComponent<TImageList>(this, "ImageList2");
}

void TfrmBaseGene::AfterConstruction() {
    TVKForm::AfterConstruction();
    FlattenF2Buttons();
}

bool TfrmBaseGene::CancelIsActive() const {
    // The earlier release line reports and checks whatever is active.
    return ReleaseLine().QuietWhileCancelActive && btnCancel != nullptr &&
           ActiveControl() == btnCancel;
}

// ----------------------------------------------------------------- life

void TfrmBaseGene::FormCreate(TObject* Sender) {
    TVKForm::FormCreate(Sender);
    // Under a "950" system the process keeps the locale's date separator,
    // which is what the format settings hold already.
    Application->SetHintHidePause(500000);
    FFrameworkVersion = FrameworkVersionText;
    SetParentWindow(0);
    FCompanyID.clear();
    FProgramCode.clear();
    FProgramName.clear();
    FRequiredSpec.clear();
    FDateFields.clear();
    // The handlers are virtual, so a subclass that overrides one is reached through the same event
    // without binding it again.
    FOnDateFieldEnter = MakeEvent<&TfrmBaseGene::DateFieldEnter>(this);
    FOnDateFieldExit = MakeEvent<&TfrmBaseGene::DateFieldExit>(this);
    FOnRequiredExit = MakeEvent<&TfrmBaseGene::RequiredExit>(this);
    FCheckFailed = false;
    FSystemPageReady = false;
    // Until the first focus change the form itself stands as the last focused control.
    FLastFocused = this;
    FPageChanging = false;
    FShowResultMessage = true;
    FillSchemeImages(*ImageList1);
    FillSchemeImages(*ImageList2);
    PrepareDataSets();
    // Deleting first keeps a repeated FormCreate from leaking the earlier list.
    delete FDateRules;
    FDateRules = new TStringList();
}

void TfrmBaseGene::FormShow(TObject* Sender) {
    TVKForm::FormShow(Sender);
    SetCaptionText(FCaptionText);
    if (pgOption->PageCount() > 0) pgOption->SetActivePageIndex(0);
    // Called directly so that the page-change handling runs on every show, even if page 0 was
    // already the active one.
    pgOptionChange(pgOption);
    ConvertOnce();
    BuildConditionColumns();
    try {
        // The scheme list is not essential to the form: a standard exception here is reported and
        // the form still opens. The Boolean answer is ignored.
        RefreshConditionList();
    } catch (const std::exception&) {
        Application->HandleException(this);
    }
}

void TfrmBaseGene::FormClose(TObject* Sender, TCloseAction& Action) { Action = caFree; }

// When the controller has hooked OnDestroy, it copies FResultCode and FResultData first, then
// calls this handler, and notifies the shell last. Cleanup here therefore cannot disturb the
// result already taken.
void TfrmBaseGene::FormDestroy(TObject* Sender) {
    FreeStartupLists();
    FLookupService = Unassigned();
    FValidatorService = Unassigned();
    FCounterService = Unassigned();
    // A local server leaves the socket connection untouched; the nil test covers a form whose
    // components were never bound.
    if (!FIsLocalServer && MainMidas != nullptr) MainMidas->Close();
    FAppServer = Unassigned();
    FHostObject = Unassigned();
    delete FDateRules;
    FDateRules = nullptr;
}

void TfrmBaseGene::FormResize(TObject* Sender) { RepaintHostWindow(); }

void TfrmBaseGene::RepaintHostWindow() {
    if (FHostWindow == 0) return;
    // The handle comes from the shell, so it may belong to no control known here; then nothing is
    // repainted.
    if (TWinControl* host = FindControl(FHostWindow)) host->Invalidate();
}

void TfrmBaseGene::Dispatch(TMessage& message) {
    // A lookup request ends here and never reaches the inherited dispatch. It always arrives as
    // VK_F2, whatever started it, with the control carried in LParam.
    if (message.Msg == WM_LOOKUPREQUEST) {
        F2KeyPressed(VK_F2, LParamToObject<TControl>(message.LParam));
        message.Result = 0;
        return;
    }
    // Unlike the lookup request, a move goes on to the inherited handling after the host is
    // repainted.
    if (message.Msg == WM_MOVE) RepaintHostWindow();
    TVKForm::Dispatch(message);
}

void TfrmBaseGene::CMFocusChanged(TMessage& message) {
    // Recorded before the inherited call, so code run from there sees the new control; the value
    // may be nil.
    FLastFocused = ActiveControl();
    TVKForm::CMFocusChanged(message);
}

void TfrmBaseGene::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove) {
        // Without this the field would keep pointing at a freed control until the next focus
        // change.
        if (component == FLastFocused) FLastFocused = nullptr;
        // Compared as components: the control may be half destroyed already.
        std::erase_if(FPageEndControls, [component](TControl* control) {
            return static_cast<TComponent*>(control) == component;
        });
    }
    TVKForm::Notification(component, operation);
}

// Visits only components owned directly by the form; a button owned by a nested component keeps
// its look.
void TfrmBaseGene::FlattenF2Buttons() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TF2Button*>(Components(i))) button->SetFlat(true);
}

void TfrmBaseGene::F2KeyPressed(Word Key, TControl* Control) {
    auto* control = dynamic_cast<TWinControl*>(Control);
    // Focusing a hidden or disabled control would raise an error, hence the CanFocus test. A
    // control without a window skips this step.
    if (control != nullptr && control->CanFocus()) control->SetFocus();
    // The base form serves only the print date; other fields need an override. PickDate returns
    // the old text when nothing is chosen, but an empty text without a lookup service, which
    // clears the edit. The nil test stops a nil Control from matching an unbound edit.
    if (Control != nullptr && Control == edPrintDate)
        edPrintDate->SetText(PickDate(edPrintDate->Text()));
}

// ------------------------------------------------------- the system page

void TfrmBaseGene::tsOption2Show(TObject* Sender) {
    if (FSystemPageReady) return;
    InitSystemPage();
    // Set only after success: if the layout raises, the next show of the page tries again.
    FSystemPageReady = true;
}

void TfrmBaseGene::InitSystemPage() {
    tsOption2->Font()->Assign(pgOption->Font());
    tsOption2->Font()->SetSize(9);
    // Minimum sizes only enlarge: a form 300 wide and 200 high becomes 315 wide and stays 200
    // high.
    if (Height() < 110) SetHeight(110);
    if (Width() < 315) SetWidth(315);
    lblToday->SetBounds(8, 12, lblToday->Width(), lblToday->Height());
    lblToday->SetAutoSize(true);
    // The edit covers 60 to 145 across, and its height is left as it was.
    edPrintDate->SetBounds(60, 8, 85, edPrintDate->Height());
    // Switching off and on makes the setting change even if it was already on, so the button can
    // align to the edit's new bounds.
    btnPrintDate->SetAutoAlign(false);
    btnPrintDate->SetAutoAlign(true);
}

// ------------------------------------------- base behaviour of the slots

void TfrmBaseGene::InitExtra() {}
// Empty hooks: an override has no base work to call.
void TfrmBaseGene::ToggleDefaultOption() {}
void TfrmBaseGene::JobSettingsApplied() {}
void TfrmBaseGene::SetupConnection(TDispatchConnection* Connection) {}

// PrepareDataSets is in BaseGeneDataSets.cpp; the server module runner in
// BaseGeneServerModule.cpp; condition capture and the schemes in
// BaseGeneCapture.cpp and BaseGeneSchemes.cpp.

void TfrmBaseGene::btnOkClick(TObject* Sender) {}
// Close leads to FormClose, whose caFree destroys the form, so the form must not be used
// afterwards.
void TfrmBaseGene::btnCancelClick(TObject* Sender) { Close(); }

} // namespace kqxr
