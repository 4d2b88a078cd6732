// TfrmBaseOpt: class table, components, life (create, start-up, show,
// destroy), program information, the connection and the user's rights.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "framework/DispatchConnection.h"
#include "framework/FormComponent.h"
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

// Maps handler names to methods, so that events can be connected by name. A new handler needs its
// entry here, and the string must match the name used to look it up.
const TClassInfo& TfrmBaseOpt::StaticClassInfo() {
    using C = TfrmBaseOpt;
    // The function-local static is built on the first call and shared by all later ones. The
    // entries are member pointers, so where a handler is virtual, a call through its entry runs
    // the override of the actual form class.
    static const TClassInfo info = TClassBuilder<C>("TfrmBaseOpt")
        .Method<&C::rdoQueueClick>("rdoQueueClick")
        .Method<&C::rdoExceptTimeClick>("rdoExceptTimeClick")
        .Method<&C::edDateEnter>("edDateEnter")
        .Method<&C::edDateExit>("edDateExit")
        .Method<&C::chkNotifyClick>("chkNotifyClick")
        .Method<&C::btnNotifyClick>("btnNotifyClick")
        .Method<&C::btnSpdClick>("btnSpdClick")
        .Method<&C::miOKExitClick>("miOKExitClick")
        .Method<&C::miOKNoExitClick>("miOKNoExitClick")
        .Method<&C::btnPeriodClick>("btnPeriodClick")
        .Method<&C::tsPeriodOptionShow>("tsPeriodOptionShow")
        .Method<&C::rdoEverydayClick>("rdoEverydayClick")
        .Method<&C::rdoEveryWeekClick>("rdoEveryWeekClick")
        .Method<&C::rdoEveryMonthClick>("rdoEveryMonthClick")
        .Method<&C::rbEveryHourClick>("rbEveryHourClick")
        .Method<&C::rdomonth_1Click>("rdomonth_1Click")
        .Method<&C::rdomonth_2Click>("rdomonth_2Click")
        .Method<&C::rbCycleRang_1Click>("rbCycleRang_1Click")
        .Method<&C::rbCycleRang_2Click>("rbCycleRang_2Click")
        .Method<&C::rbCycleRang_3Click>("rbCycleRang_3Click")
        .Method<&C::meCycleRang_2Change>("meCycleRang_2Change")
        .Method<&C::meEndDateChange>("meEndDateChange")
        .Method<&C::meDayExit>("meDayExit")
        .Method<&C::meMonth_DExit>("meMonth_DExit")
        .Method<&C::sePeriodHourExit>("sePeriodHourExit")
        .Method<&C::edEveryHourExit>("edEveryHourExit")
        .Method<&C::edEveryHourKeyPress>("edEveryHourKeyPress")
        .Method<&C::meEndDateExit>("meEndDateExit")
        .Method<&C::cboconditionChange>("cboconditionChange")
        .Method<&C::cboDatePresetChange>("cboDatePresetChange")
        .Method<&C::PeriodPreviewChange>("PeriodPreviewChange")
        .Method<&C::edChangeDateClick>("edChangeDateClick")
        .Method<&C::spChangeDate_BClick>("spChangeDate_BClick")
        .Method<&C::spChangeDate_EClick>("spChangeDate_EClick")
        .Method<&C::cboDay2Change>("cboDay2Change")
        .Method<&C::cboDay_B2Change>("cboDay_B2Change")
        .Method<&C::cboDay_E2Change>("cboDay_E2Change")
        .Method<&C::seDay1Change>("seDay1Change")
        .Method<&C::seDay_B1Change>("seDay_B1Change")
        .Method<&C::seDay1Enter>("seDay1Enter")
        .Method<&C::seDay_B1Enter>("seDay_B1Enter")
        .Method<&C::seDay_B1Exit>("seDay_B1Exit")
        .Build();
    return info;
}

TfrmBaseOpt::TfrmBaseOpt(TComponent* owner) : TfrmBaseGene(owner) {}

// A form made without OnDestroy (plain construction) still frees its list.
TfrmBaseOpt::~TfrmBaseOpt() { FreeAndNil(FPeriodDateRules); }

// The inherited load comes first, then the fields are bound. FormCreate, InitForm and FormShow
// dereference these fields without null tests, so they rely on this having run.
void TfrmBaseOpt::Loaded() {
    TfrmBaseGene::Loaded();
    BindOptComponents();
    // The preset list is looked up on the spot because no field is kept for it in
    // BindOptComponents.
    TDateRuleEditor::FillPresetList(NeedComponent<TComboBox>(this, "cboDatePreset"));
}

// Each field takes the component of the same name and the stated type. The string, the type and
// the component on the form must agree, so a renamed component has to be changed here as well. The
// fields only point at the components; nothing in this unit deletes them.
void TfrmBaseOpt::BindOptComponents() {
    grpGenTime = NeedComponent<TGroupBox>(this, "grpGenTime");
    rdoRealTime = NeedComponent<TVkRadioButton>(this, "rdoRealTime");
    rdoQueue = NeedComponent<TVkRadioButton>(this, "rdoQueue");
    rdoExceptTime = NeedComponent<TVkRadioButton>(this, "rdoExceptTime");
    pnlTime = NeedComponent<TPanel>(this, "pnlTime");
    edDate = NeedComponent<TMaskEdit>(this, "edDate");
    btnDate = NeedComponent<TF2Button>(this, "btnDate");
    edHour = NeedComponent<TSpinEdit>(this, "edHour");
    edMin = NeedComponent<TSpinEdit>(this, "edMin");
    edSec = NeedComponent<TSpinEdit>(this, "edSec");
    lalHour = NeedComponent<TLabel>(this, "lalHour");
    lblMin = NeedComponent<TLabel>(this, "lblMin");
    lblSec = NeedComponent<TLabel>(this, "lblSec");
    chkNotify = NeedComponent<TBitCheckBox>(this, "chkNotify");
    btnNotify = NeedComponent<TF2Button>(this, "btnNotify");
    grpAlarm = NeedComponent<TGroupBox>(this, "grpAlarm");
    chkAlarm = NeedComponent<TBitCheckBox>(this, "chkAlarm");
    chkVkPager = NeedComponent<TBitCheckBox>(this, "chkVkPager");
    btnPeriod = NeedComponent<TSpeedButton>(this, "btnPeriod");
    btnSpd = NeedComponent<TSpeedButton>(this, "btnSpd");
    // btnOK01 and btnOK02 are separate from btnOk, which FormCreate and FormShow also use but
    // which is not bound here.
    btnOK01 = NeedComponent<TBitBtn>(this, "btnOK01");
    btnOK02 = NeedComponent<TBitBtn>(this, "btnOK02");
    pmOKExit = NeedComponent<TPopupMenu>(this, "pmOKExit");
    miOKExit = NeedComponent<TMenuItem>(this, "miOKExit");
    miOKNoExit = NeedComponent<TMenuItem>(this, "miOKNoExit");
    // InitForm shows or hides this page's tab according to btnPeriod, so both must be bound by
    // then.
    tsPeriodOption = NeedComponent<TTabSheet>(this, "tsPeriodOption");
    sePeriodHour = NeedComponent<TSpinEdit>(this, "sePeriodHour");
    sePeriodMin = NeedComponent<TSpinEdit>(this, "sePeriodMin");
    gbCycleStyle = NeedComponent<TGroupBox>(this, "gbCycleStyle");
    rdoEveryday = NeedComponent<TVkRadioButton>(this, "rdoEveryday");
    rdoEveryWeek = NeedComponent<TVkRadioButton>(this, "rdoEveryWeek");
    rdoEveryMonth = NeedComponent<TVkRadioButton>(this, "rdoEveryMonth");
    rbEveryHour = NeedComponent<TVkRadioButton>(this, "rbEveryHour");
    pnDay = NeedComponent<TPanel>(this, "pnDay");
    meDay = NeedComponent<TVkSpinEdit>(this, "meDay");
    pnWeek = NeedComponent<TPanel>(this, "pnWeek");
    meWeek = NeedComponent<TVkSpinEdit>(this, "meWeek");
    cboDayofWeek = NeedComponent<TComboBox>(this, "cboDayofWeek");
    pnMonth = NeedComponent<TPanel>(this, "pnMonth");
    rdomonth_1 = NeedComponent<TVkRadioButton>(this, "rdomonth_1");
    meMonth_M1 = NeedComponent<TVkSpinEdit>(this, "meMonth_M1");
    meMonth_D = NeedComponent<TVkSpinEdit>(this, "meMonth_D");
    rdomonth_2 = NeedComponent<TVkRadioButton>(this, "rdomonth_2");
    meMonth_M2 = NeedComponent<TVkSpinEdit>(this, "meMonth_M2");
    cbo1Month_M2 = NeedComponent<TComboBox>(this, "cbo1Month_M2");
    cbo2Month_M2 = NeedComponent<TComboBox>(this, "cbo2Month_M2");
    pnEveryHour = NeedComponent<TPanel>(this, "pnEveryHour");
    edEveryHour = NeedComponent<TVkEdit>(this, "edEveryHour");
    gbCycleRang = NeedComponent<TGroupBox>(this, "gbCycleRang");
    meStartDate = NeedComponent<TMaskEdit>(this, "meStartDate");
    lblPeriod11 = NeedComponent<TLabel>(this, "lblPeriod11");
    btnStartDate = NeedComponent<TF2Button>(this, "btnStartDate");
    rbCycleRang_1 = NeedComponent<TVkRadioButton>(this, "rbCycleRang_1");
    rbCycleRang_2 = NeedComponent<TVkRadioButton>(this, "rbCycleRang_2");
    meCycleRang_2 = NeedComponent<TVkSpinEdit>(this, "meCycleRang_2");
    rbCycleRang_3 = NeedComponent<TVkRadioButton>(this, "rbCycleRang_3");
    meEndDate = NeedComponent<TMaskEdit>(this, "meEndDate");
    btnEndDate = NeedComponent<TF2Button>(this, "btnEndDate");
    gbDynamicFields = NeedComponent<TGroupBox>(this, "gbDynamicFields");
}

// ----------------------------------------------------------------- life

void TfrmBaseOpt::FormCreate(TObject* Sender) {
    // The settings below follow the inherited step and so override what it may have set. A derived
    // form that wants other defaults has to set them after calling this method.
    TfrmBaseGene::FormCreate(Sender);
    // btnOK02 serves as the source of the picture, so it has to be bound before this point.
    btnOk->SetGlyph(btnOK02->Glyph());
    edDate->SetText("");
    // FormShow reads this flag to decide whether btnSpd appears, so a change made before the form
    // is shown still counts.
    FShowOkMenu = true;
    FCloseAfterSubmit = true;
    PrepareNoticeControls();
    PrepareCycleModes();
}

bool TfrmBaseOpt::InitForm(const Variant& Params) {
    // When the inherited start-up fails, the rights, the date and the periodic page are skipped,
    // but the notify text is still cleared below.
    bool result = TfrmBaseGene::InitForm(Params);
    if (result) {
        // FormCreate blanks the date as well; doing it here too means that a repeated start-up
        // does not keep an earlier date.
        edDate->SetText("");
        // The rights decide which lookups the form offers; a server that
        // cannot answer leaves the form without them, so the start-up fails.
        // A form whose start-up already asked for the close (another
        // program's module) has no server to ask.
        if (!CloseRequested()) {
            try {
                // An exception from the server call or from applying its answer ends up in the
                // handler below, which reports it and turns the result to false without leaving
                // the method. Only exceptions derived from std::exception are caught.
                GetUserPower();
            } catch (const std::exception& e) {
                ReportError(e.what());
                result = false;
            }
        }
        // This also runs after a failed rights query, since only the inherited result guards the
        // block. The tab is visible exactly when the periodic button is down at this moment.
        tsPeriodOption->SetTabVisible(btnPeriod->Down());
        FPeriodFirstUse = true;
    }
    // Cleared whether or not the start-up succeeded, so no notify text from an earlier run is
    // carried over.
    FNotifyXml.clear();
    return result;
}

void TfrmBaseOpt::FormShow(TObject* Sender) {
    // The inherited step runs first, so the button below is aligned with the place btnOk has after
    // it.
    TfrmBaseGene::FormShow(Sender);
    if (FShowOkMenu) {
        // Puts btnSpd flush against the right edge of btnOk, with the same top and height and its
        // own width. With btnOk at left 300 and width 75, btnSpd starts at 375. The place is
        // worked out only when the form is shown, so a later move of btnOk needs this done again.
        btnSpd->SetBounds(btnOk->Left() + btnOk->Width(), btnOk->Top(), btnSpd->Width(),
                          btnOk->Height());
        btnSpd->SetVisible(true);
    } else {
        btnSpd->SetVisible(false);
    }
}

void TfrmBaseOpt::FormDestroy(TObject* Sender) {
    // The inherited handler runs while the list still exists; the list is freed afterwards.
    TfrmBaseGene::FormDestroy(Sender);
    // FreeAndNil also clears the pointer, so the second call in the destructor finds null and does
    // not free the list twice.
    FreeAndNil(FPeriodDateRules);
}

// ------------------------------------------------- program and connection

void TfrmBaseOpt::InitProgramInfo() {
    // The inherited values are set first, so the two numbers assigned below replace them.
    TfrmBaseGene::InitProgramInfo();
    // The fields are given by component name, in one text separated by commas. Derived forms add
    // their own in their override, as TfrmKQXR52 does with sp05, so an override that skips this
    // method loses these three dates.
    AddDateFields("edDate,meStartDate,meEndDate");
    FEnvCount = 12;
    FServiceFlags = 4;
}

void TfrmBaseOpt::SetupConnection(TDispatchConnection* Connection) {
    // The inherited set-up comes first, so the server name set here is the one that remains.
    TfrmBaseGene::SetupConnection(Connection);
    Connection->SetServerName(AppServerName);
}

void TfrmBaseOpt::GetUserPower() {
    // The arguments go by position: database, user, program code and an empty text. Their order is
    // part of the call and must not be changed on this side alone.
    Variant power = FAppServer.Call("GetPower", VarArrayOf({FDBName, FUserID, FProgramCode, ""}));
    // Not reached when the call throws, so a failed query applies no rights; InitForm then reports
    // the error and fails the start-up.
    ApplyUserPower(power);
}

} // namespace kqxr
