// TfrmBaseOpt: class table, components, life (create, start-up, show,
// destroy), program information, the connection and the user's rights.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "framework/DispatchConnection.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmBaseOpt::StaticClassInfo() {
    using C = TfrmBaseOpt;
    static const TClassInfo info = TClassBuilder<C>("TfrmBaseOpt")
        .Method<&C::rdoQueueClick>("rdoQueueClick")
        .Method<&C::rdoExceptTimeClick>("rdoExceptTimeClick")
        .Method<&C::edDateEnter>("edDateEnter")
        .Method<&C::edDateExit>("edDateExit")
        .Method<&C::chkNotifyClick>("chkNotifyClick")
        .Method<&C::btnSpdClick>("btnSpdClick")
        .Method<&C::miOKExitClick>("miOKExitClick")
        .Method<&C::miOKNoExitClick>("miOKNoExitClick")
        .Build();
    return info;
}

TfrmBaseOpt::TfrmBaseOpt(TComponent* owner) : TfrmBaseGene(owner) {}

// A form made without OnDestroy (plain construction) still frees its list.
TfrmBaseOpt::~TfrmBaseOpt() { FreeAndNil(FPeriodDateRules); }

namespace {

template <class T> T* Need(TComponent* form, const char* name) {
    auto* component = dynamic_cast<T*>(form->FindComponent(name));
    if (component == nullptr)
        throw EInvalidOperation(form->ClassName() + ": the form file lacks the component " + name +
                                " of class " + T::StaticClassInfo().Name());
    return component;
}

} // namespace

void TfrmBaseOpt::Loaded() {
    TfrmBaseGene::Loaded();
    BindOptComponents();
}

void TfrmBaseOpt::BindOptComponents() {
    grpGenTime = Need<TGroupBox>(this, "grpGenTime");
    rdoRealTime = Need<TVkRadioButton>(this, "rdoRealTime");
    rdoQueue = Need<TVkRadioButton>(this, "rdoQueue");
    rdoExceptTime = Need<TVkRadioButton>(this, "rdoExceptTime");
    pnlTime = Need<TPanel>(this, "pnlTime");
    edDate = Need<TMaskEdit>(this, "edDate");
    btnDate = Need<TF2Button>(this, "btnDate");
    edHour = Need<TSpinEdit>(this, "edHour");
    edMin = Need<TSpinEdit>(this, "edMin");
    edSec = Need<TSpinEdit>(this, "edSec");
    lalHour = Need<TLabel>(this, "lalHour");
    lblMin = Need<TLabel>(this, "lblMin");
    lblSec = Need<TLabel>(this, "lblSec");
    chkNotify = Need<TBitCheckBox>(this, "chkNotify");
    btnNotify = Need<TF2Button>(this, "btnNotify");
    grpAlarm = Need<TGroupBox>(this, "grpAlarm");
    chkAlarm = Need<TBitCheckBox>(this, "chkAlarm");
    chkVkPager = Need<TBitCheckBox>(this, "chkVkPager");
    btnPeriod = Need<TSpeedButton>(this, "btnPeriod");
    btnSpd = Need<TSpeedButton>(this, "btnSpd");
    btnOK01 = Need<TBitBtn>(this, "btnOK01");
    btnOK02 = Need<TBitBtn>(this, "btnOK02");
    pmOKExit = Need<TPopupMenu>(this, "pmOKExit");
    miOKExit = Need<TMenuItem>(this, "miOKExit");
    miOKNoExit = Need<TMenuItem>(this, "miOKNoExit");
    tsPeriodOption = Need<TTabSheet>(this, "tsPeriodOption");
    sePeriodHour = Need<TSpinEdit>(this, "sePeriodHour");
    sePeriodMin = Need<TSpinEdit>(this, "sePeriodMin");
    gbCycleStyle = Need<TGroupBox>(this, "gbCycleStyle");
    rdoEveryday = Need<TVkRadioButton>(this, "rdoEveryday");
    rdoEveryWeek = Need<TVkRadioButton>(this, "rdoEveryWeek");
    rdoEveryMonth = Need<TVkRadioButton>(this, "rdoEveryMonth");
    rbEveryHour = Need<TVkRadioButton>(this, "rbEveryHour");
    pnDay = Need<TPanel>(this, "pnDay");
    meDay = Need<TVkSpinEdit>(this, "meDay");
    pnWeek = Need<TPanel>(this, "pnWeek");
    meWeek = Need<TVkSpinEdit>(this, "meWeek");
    cboDayofWeek = Need<TComboBox>(this, "cboDayofWeek");
    pnMonth = Need<TPanel>(this, "pnMonth");
    rdomonth_1 = Need<TVkRadioButton>(this, "rdomonth_1");
    meMonth_M1 = Need<TVkSpinEdit>(this, "meMonth_M1");
    meMonth_D = Need<TVkSpinEdit>(this, "meMonth_D");
    rdomonth_2 = Need<TVkRadioButton>(this, "rdomonth_2");
    meMonth_M2 = Need<TVkSpinEdit>(this, "meMonth_M2");
    cbo1Month_M2 = Need<TComboBox>(this, "cbo1Month_M2");
    cbo2Month_M2 = Need<TComboBox>(this, "cbo2Month_M2");
    pnEveryHour = Need<TPanel>(this, "pnEveryHour");
    edEveryHour = Need<TVkEdit>(this, "edEveryHour");
    gbCycleRang = Need<TGroupBox>(this, "gbCycleRang");
    meStartDate = Need<TMaskEdit>(this, "meStartDate");
    lblPeriod11 = Need<TLabel>(this, "lblPeriod11");
    btnStartDate = Need<TF2Button>(this, "btnStartDate");
    rbCycleRang_1 = Need<TVkRadioButton>(this, "rbCycleRang_1");
    rbCycleRang_2 = Need<TVkRadioButton>(this, "rbCycleRang_2");
    meCycleRang_2 = Need<TVkSpinEdit>(this, "meCycleRang_2");
    rbCycleRang_3 = Need<TVkRadioButton>(this, "rbCycleRang_3");
    meEndDate = Need<TMaskEdit>(this, "meEndDate");
    btnEndDate = Need<TF2Button>(this, "btnEndDate");
    gbDynamicFields = Need<TGroupBox>(this, "gbDynamicFields");
}

// ----------------------------------------------------------------- life

void TfrmBaseOpt::FormCreate(TObject* Sender) {
    TfrmBaseGene::FormCreate(Sender);
    btnOk->SetGlyph(btnOK02->Glyph());
    edDate->SetText("");
    FShowOkMenu = true;
    FCloseAfterSubmit = true;
}

bool TfrmBaseOpt::InitForm(const Variant& Params) {
    bool result = TfrmBaseGene::InitForm(Params);
    if (result) {
        edDate->SetText("");
        // The rights decide which lookups the form offers; a server that
        // cannot answer leaves the form without them, so the start-up fails.
        // A form whose start-up already asked for the close (another
        // program's module) has no server to ask.
        if (!CloseRequested()) {
            try {
                GetUserPower();
            } catch (const std::exception& e) {
                ReportError(e.what());
                result = false;
            }
        }
        tsPeriodOption->SetTabVisible(btnPeriod->Down());
        FPeriodFirstUse = true;
    }
    FNotifyXml.clear();
    return result;
}

void TfrmBaseOpt::FormShow(TObject* Sender) {
    TfrmBaseGene::FormShow(Sender);
    if (FShowOkMenu) {
        btnSpd->SetBounds(btnOk->Left() + btnOk->Width(), btnOk->Top(), btnSpd->Width(),
                          btnOk->Height());
        btnSpd->SetVisible(true);
    } else {
        btnSpd->SetVisible(false);
    }
}

void TfrmBaseOpt::FormDestroy(TObject* Sender) {
    TfrmBaseGene::FormDestroy(Sender);
    FreeAndNil(FPeriodDateRules);
}

// ------------------------------------------------- program and connection

void TfrmBaseOpt::InitProgramInfo() {
    TfrmBaseGene::InitProgramInfo();
    AddDateFields("edDate,meStartDate,meEndDate");
    FEnvCount = 12;
    FServiceFlags = 4;
}

void TfrmBaseOpt::SetupConnection(TDispatchConnection* Connection) {
    TfrmBaseGene::SetupConnection(Connection);
    Connection->SetServerName(AppServerName);
}

void TfrmBaseOpt::GetUserPower() {
    Variant power = FAppServer.Call("GetPower", VarArrayOf({FDBName, FUserID, FProgramCode, ""}));
    ApplyUserPower(power);
}

// --------------------------------------------- first versions of the slots

void TfrmBaseOpt::InitPeriodOptions() {}
void TfrmBaseOpt::BuildCycleInfo() {}
void TfrmBaseOpt::SaveDateRule() {}

TDateTime TfrmBaseOpt::PeriodicRunDate() {
    BuildCycleInfo();
    throw EInvalidOperation("TfrmBaseOpt: periodic jobs cannot be scheduled yet");
}

} // namespace kqxr
