// TfrmBaseRpt: the class, its components, creation, start-up and showing.
#include "report/BaseRpt.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/F2Button.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/SpeedButton.h"
#include "services/ControlUtils.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmBaseRpt::StaticClassInfo() {
    using C = TfrmBaseRpt;
    // Each handler is registered under its name as text, so renaming a method means changing both
    // the template argument and the string.
    static const TClassInfo info = TClassBuilder<C>("TfrmBaseRpt")
        .Method<&C::chkViewClick>("chkViewClick")
        .Method<&C::edNoteIDEnter>("edNoteIDEnter")
        .Method<&C::edNoteIDExit>("edNoteIDExit")
        .Method<&C::edSignInIDExit>("edSignInIDExit")
        .Method<&C::btnQueryClick>("btnQueryClick")
        .Method<&C::btnDesignClick>("btnDesignClick")
        .Method<&C::btnWebDesignClick>("btnWebDesignClick")
        .Build();
    return info;
}

TfrmBaseRpt::TfrmBaseRpt(TComponent* owner) : TfrmBaseOpt(owner) {}

TfrmBaseRpt::~TfrmBaseRpt() = default;

// The order counts: the inherited part comes first, then the component fields are filled, and only
// then are the run buttons prepared, which uses those fields.
void TfrmBaseRpt::Loaded() {
    TfrmBaseOpt::Loaded();
    BindComponents();
    PrepareRunButtons();
}

// The fields are null until this runs. The strings are the component names in the form file, so a
// renamed or added component has to be changed in both places.
void TfrmBaseRpt::BindComponents() {
    lblDateType = NeedComponent<TDBLabel>(this, "lblDateType");
    cboDateType = NeedComponent<TComboBox>(this, "cboDateType");
    grpGenType = NeedComponent<TGroupBox>(this, "grpGenType");
    chkView = NeedComponent<TBitCheckBox>(this, "chkView");
    chkHTML = NeedComponent<TBitCheckBox>(this, "chkHTML");
    chkDirectPrint = NeedComponent<TBitCheckBox>(this, "chkDirectPrint");
    grpNote = NeedComponent<TGroupBox>(this, "grpNote");
    lblNoteID = NeedComponent<TDBLabel>(this, "lblNoteID");
    lblNote1 = NeedComponent<TDBLabel>(this, "lblNote1");
    lblNote2 = NeedComponent<TDBLabel>(this, "lblNote2");
    lblNote3 = NeedComponent<TDBLabel>(this, "lblNote3");
    edNoteID = NeedComponent<TEdit>(this, "edNoteID");
    btnNote = NeedComponent<TF2Button>(this, "btnNote");
    edNote1 = NeedComponent<TEdit>(this, "edNote1");
    edNote2 = NeedComponent<TEdit>(this, "edNote2");
    edNote3 = NeedComponent<TEdit>(this, "edNote3");
    chkNoteEPPrint = NeedComponent<TBitCheckBox>(this, "chkNoteEPPrint");
    grpSignIn = NeedComponent<TGroupBox>(this, "grpSignIn");
    lblSignInID = NeedComponent<TDBLabel>(this, "lblSignInID");
    lblSignIn1 = NeedComponent<TDBLabel>(this, "lblSignIn1");
    lblSignIn2 = NeedComponent<TDBLabel>(this, "lblSignIn2");
    lblSignIn3 = NeedComponent<TDBLabel>(this, "lblSignIn3");
    edSignInID = NeedComponent<TEdit>(this, "edSignInID");
    btnSignIn = NeedComponent<TF2Button>(this, "btnSignIn");
    edSignIn1 = NeedComponent<TEdit>(this, "edSignIn1");
    edSignIn2 = NeedComponent<TEdit>(this, "edSignIn2");
    edSignIn3 = NeedComponent<TEdit>(this, "edSignIn3");
    chkSignInEPPrint = NeedComponent<TBitCheckBox>(this, "chkSignInEPPrint");
    btnQuery = NeedComponent<TBitBtn>(this, "btnQuery");
    btnDesign = NeedComponent<TBitBtn>(this, "btnDesign");
    btnWebDesign = NeedComponent<TBitBtn>(this, "btnWebDesign");
}

// ----------------------------------------------------------------- life

void TfrmBaseRpt::FormCreate(TObject* Sender) {
    // The web button's place is worked out after the inherited part: with btnPeriod at 200 and 75
    // wide, it goes to 290. Without btnPeriod it stays where the form file put it.
    TfrmBaseOpt::FormCreate(Sender);
    FReportFormat.clear();
    FEnteredCode.clear();
    // The web button follows the periodic toggle on the bottom panel.
    if (btnPeriod != nullptr)
        btnWebDesign->SetLeft(btnPeriod->Left() + btnPeriod->Width() + 15);
}

// Ties each lookup button to the code edit it serves, and reads the option for the web button anew
// whenever the form is shown.
void TfrmBaseRpt::FormShow(TObject* Sender) {
    TfrmBaseOpt::FormShow(Sender);
    btnNote->SetF2Control(edNoteID);
    btnSignIn->SetF2Control(edSignInID);
    ShowWebButtonByOption();
}

// Runs the inherited part first, then sets this layer's own counts, kind and outputs over it.
void TfrmBaseRpt::InitProgramInfo() {
    TfrmBaseOpt::InitProgramInfo();
    FEnvCount = 14;
    // The four are the sign-off block, the footer block, the date style and the print date;
    // InitForm raises the number for kind "F".
    FFixedConditionCount = 4;
    SetConditionCount(0);
    FProgramKind = "R";
    FReportOutputs = OutputReportFile;
    // A style the list does not have selects nothing (the list itself
    // would take its last item).
    const int style = DateStyle() - 1;
    // Styles count from 1 and list items from 0: style 3 selects item 2, while style 6 in a list
    // of five gives index 5 and so -1. Style 0 also ends at -1.
    cboDateType->SetItemIndex(style < cboDateType->Items()->Count() ? style : -1);
    for (TEdit* line : {edNote1, edNote2, edNote3, edSignIn1, edSignIn2, edSignIn3})
        line->SetMaxLength(255);
    // Relative to the current width, so each call widens the form by another 80.
    SetWidth(Width() + 80);
}

// Every return goes through EnableRunButtons by way of the comma operator, so the buttons are set
// on failure as well; the value after the comma is the result.
bool TfrmBaseRpt::InitForm(const Variant& Params) {
    if (!TfrmBaseOpt::InitForm(Params)) return EnableRunButtons(), false;
    try {
        // Comes after the inherited part has succeeded; an exception from here on is shown and
        // turned into false.
        LoadPrintSettings();
        if (FProgramKind == "F") {
            // Font name, font size and printable width join the items.
            FConditionCount += 3;
            // The 4 items set in InitProgramInfo plus the 3 added above.
            FFixedConditionCount = 7;
            btnQuery->SetVisible(false);
        }
        if (GetSysOption("SYS026") == "2") {
            // No ROC-year styles: the fifth item goes, then the fourth.
            if (cboDateType->Items()->Count() > 4) cboDateType->Items()->Delete(4);
            // Deleting from the end keeps the indexes right: removing item 3 first would move the
            // fifth item into its place. Five items become three, four become three, and a shorter
            // list stays as it is.
            if (cboDateType->Items()->Count() > 3) cboDateType->Items()->Delete(3);
        }
        ChooseReportFont();
    } catch (const std::exception& e) {
        ReportError(e.what());
        return EnableRunButtons(), false;
    }
    return EnableRunButtons(), true;
}

// ---------------------------------------------------- small operations

void TfrmBaseRpt::SetReportFormat(const std::string& Code) {
    // Trimmed before it is cut, so outer blanks do not use up the length: " ab12345678901 "
    // becomes "AB12345678".
    std::string code = UpperCase(Trim(Code));
    if (code.size() > ReportFormatLength) code.resize(ReportFormatLength);
    FReportFormat = code;
}

void TfrmBaseRpt::ToggleDefaultOption() {
    TfrmBaseOpt::ToggleDefaultOption();
    // Simulates a click instead of setting the state directly, so the check box reacts as it would
    // to the user's mouse.
    SimulateMouseClick(chkDirectPrint, 0, 0);
}

} // namespace kqxr
