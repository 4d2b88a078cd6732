// TfrmBaseOpt: the periodic page's moving date rules (the rule list, its
// editor) and the scheme save button that opens the scheme dialog.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/SelectPnl.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpinEdit.h"
#include "scheduling/GeneConditionCF.h"
#include "services/AlertLog.h"
#include "services/Date8.h"
#include "services/DatePresets.h"
#include "services/DelimitedText.h"

namespace kqxr {

using namespace vcl;

namespace {

// The framework's own date boxes end the date-field list.
constexpr int kFrameworkDateFields = 4;

// Both spin edits share one type, as do both combo boxes, so names passed in the wrong order would
// still compile. The order is switch, count, unit, mode, days, and it has to match the field order
// of TDateRuleRow.
TDateRuleRow RuleRow(TComponent* form, const char* on, const char* n, const char* unit, const char* mode,
                     const char* days) {
    return {NeedComponent<TBitCheckBox>(form, on), NeedComponent<TSpinEdit>(form, n),
            NeedComponent<TComboBox>(form, unit), NeedComponent<TComboBox>(form, mode),
            NeedComponent<TSpinEdit>(form, days)};
}

} // namespace

// Looks the controls up by name on every call and keeps nothing between calls, so each handler can
// build its own editor. The current rule lives in FPeriodDateRules, not here.
TDateRuleEditor TfrmBaseOpt::PeriodRuleEditor() {
    TDateRuleEditor editor;
    editor.Single = RuleRow(this, "edChangeDate", "seDay1", "cboDay1", "cboDay2", "seDay2");
    editor.Begin = RuleRow(this, "spChangeDate_B", "seDay_B1", "cboDay_B1", "cboDay_B2", "seDay_B2");
    editor.End = RuleRow(this, "spChangeDate_E", "seDay_E1", "cboDay_E1", "cboDay_E2", "seDay_E2");
    editor.EditPanel = NeedComponent<TPanel>(this, "pnEdit");
    editor.RangePanel = NeedComponent<TPanel>(this, "pnSp");
    return editor;
}

// Adds a caption to cbocondition and a rule to FPeriodDateRules in the same step, so one index
// addresses both lists. SaveDateRule, cboconditionChange and the preview depend on that pairing;
// adding to or sorting only one list would attach rules to the wrong fields.
void TfrmBaseOpt::BuildPeriodDateRules(const Variant& Texts) {
    auto* conditions = NeedComponent<TComboBox>(this, "cbocondition");
    const TDateRuleEditor editor = PeriodRuleEditor();
    // With six names in FDateFields, own is 2 and only items 1 and 2 are looked at. With four or
    // fewer the loop does not run.
    const int own = CountDelimitedItems(FDateFields, ",") - kFrameworkDateFields;
    const int named = FConditionCount - FFixedConditionCount;
    for (int i = 1; i <= own; ++i) {
        const std::string name = Trim(GetDelimitedItem(FDateFields, ",", i));
        // A blank or unknown name gives null, matches neither cast and gets no rule, so a rule's
        // index can be lower than its field's position in FDateFields.
        TComponent* component = name.empty() ? nullptr : FindComponent(name);
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            conditions->Items()->Add(panel->Caption());
            FPeriodDateRules->Add(editor.NewRangeRule(name, "D"));
        } else if (dynamic_cast<TCustomEdit*>(component) != nullptr) {
            // An edit box gets a rule only when a condition names it.
            for (int m = 1; m <= named && VarIsArray(Texts) && m <= VarArrayHighBound(Texts, 1); ++m) {
                // Each usable entry of Texts is an array with the caption at 0 and the control
                // name at 1. The array test must come first, because an entry that is no array
                // cannot be indexed.
                if (!VarIsArray(Texts[m]) || VarToStr(Texts[m][1]) != name) continue;
                conditions->Items()->Add(VarToStr(Texts[m][0]));
                FPeriodDateRules->Add(editor.NewSingleRule(name, "D"));
                // Stops at the first condition naming the box, so a field named twice still gets
                // one caption and one rule.
                break;
            }
        }
    }
}

// Composes the selected rule from its stored text and the editor's controls, writes it back at the
// same index and redraws the preview. With nothing selected ItemIndex is -1 and nothing is stored.
void TfrmBaseOpt::SaveDateRule() {
    auto* conditions = dynamic_cast<TComboBox*>(FindComponent("cbocondition"));
    if (conditions == nullptr || FPeriodDateRules == nullptr) return;
    const int index = conditions->ItemIndex();
    if (index < 0 || index >= FPeriodDateRules->Count()) return;
    TDateRuleEditor editor = PeriodRuleEditor();
    FPeriodDateRules->SetStrings(index, editor.Compose(FPeriodDateRules->Strings(index)));
    RefreshRunPreview();
}

// A rule that cannot be shown leaves the editor as far as it got.
void TfrmBaseOpt::cboconditionChange(TObject* Sender) {
    // Cleared before Show fills the controls; otherwise the change handlers it sets off could save
    // a half-filled editor over the rule.
    FRuleEditing = false;
    try {
        auto* conditions = NeedComponent<TComboBox>(this, "cbocondition");
        const int index = conditions->ItemIndex();
        if (FPeriodDateRules == nullptr || index < 0 || index >= FPeriodDateRules->Count()) return;
        TDateRuleEditor editor = PeriodRuleEditor();
        editor.Show(FPeriodDateRules->Strings(index));
        SaveDateRule();
    } catch (const std::exception&) {
        LogIgnoredFailure("BaseOpt", "cboconditionChange");
    }
}

void TfrmBaseOpt::cboDatePresetChange(TObject* Sender) {
    auto* presets = NeedComponent<TComboBox>(this, "cboDatePreset");
    auto* conditions = NeedComponent<TComboBox>(this, "cbocondition");
    const int preset = presets->ItemIndex();
    const int index = conditions->ItemIndex();
    if (preset < 0 || FPeriodDateRules == nullptr || index < 0 || index >= FPeriodDateRules->Count()) return;
    try {
        // Quarters and years count months from the base day: the cycle's
        // start date stands for the run day (today when it is blank).
        std::string base = DisplayToDate8(meStartDate->Text());
        // Zero is the result for text that gives no date, so a partly typed start date falls back
        // to today as well as a blank one.
        if (Date8ToDateTime(base) == 0) base = FormatDateTime("yyyymmdd", Date());
        const std::string rule = TDateRuleEditor::WithPreset(
            FPeriodDateRules->Strings(index), DatePresetRule(static_cast<TDatePreset>(preset), base));
        // Stored before it is shown, so the preset stays in the list even if Show throws.
        FPeriodDateRules->SetStrings(index, rule);
        FRuleEditing = false;
        PeriodRuleEditor().Show(rule);
        RefreshRunPreview();
    } catch (const std::exception&) {
        LogIgnoredFailure("BaseOpt", "cboDatePresetChange");
    }
    // Clears the choice so that the same preset can be picked again. It also runs after a caught
    // failure; the early return above skips it.
    presets->SetItemIndex(-1);
}

namespace {

// The type item of the selected rule; "D" when none is selected.
std::string SelectedType(TComponent* form, TStringList* rules) {
    // A missing combo box or rule list counts as no selection. The "D" returned then is also the
    // type BuildPeriodDateRules gives new rules.
    auto* conditions = dynamic_cast<TComboBox*>(form->FindComponent("cbocondition"));
    if (conditions == nullptr || rules == nullptr) return "D";
    const int index = conditions->ItemIndex();
    if (index < 0 || index >= rules->Count()) return "D";
    return TDateRuleEditor::TypeOf(rules->Strings(index));
}

} // namespace

void TfrmBaseOpt::edChangeDateClick(TObject* Sender) {
    const TDateRuleEditor editor = PeriodRuleEditor();
    TDateRuleEditor::EnableRow(editor.Single, SelectedType(this, FPeriodDateRules) == "M", false);
    // Saves only when the row's own check box sent the event; a call with another sender just
    // updates which controls are enabled.
    if (Sender == editor.Single.On) SaveDateRule();
}

void TfrmBaseOpt::spChangeDate_BClick(TObject* Sender) {
    const TDateRuleEditor editor = PeriodRuleEditor();
    TDateRuleEditor::EnableRow(editor.Begin, SelectedType(this, FPeriodDateRules) == "M", false);
    if (Sender == editor.Begin.On) SaveDateRule();
}

void TfrmBaseOpt::spChangeDate_EClick(TObject* Sender) {
    const TDateRuleEditor editor = PeriodRuleEditor();
    TDateRuleEditor::EnableRow(editor.End, SelectedType(this, FPeriodDateRules) == "M", true);
    if (Sender == editor.End.On) SaveDateRule();
}

void TfrmBaseOpt::cboDay2Change(TObject* Sender) {
    // The row is adjusted on every mode change, also while a rule is being loaded, but the rule is
    // saved only once the user is editing.
    TDateRuleEditor::ModeChanged(PeriodRuleEditor().Single);
    if (FRuleEditing) SaveDateRule();
}

void TfrmBaseOpt::cboDay_B2Change(TObject* Sender) {
    TDateRuleEditor::ModeChanged(PeriodRuleEditor().Begin);
    if (FRuleEditing) SaveDateRule();
}

void TfrmBaseOpt::cboDay_E2Change(TObject* Sender) {
    TDateRuleEditor::ModeChanged(PeriodRuleEditor().End);
    if (FRuleEditing) SaveDateRule();
}

void TfrmBaseOpt::seDay1Change(TObject* Sender) {
    if (FRuleEditing) SaveDateRule();
}

void TfrmBaseOpt::seDay_B1Change(TObject* Sender) {
    if (FRuleEditing) SaveDateRule();
}

// Entering the field is what lets the change handlers save. cboconditionChange and
// cboDatePresetChange clear the flag again before they load a rule.
void TfrmBaseOpt::seDay1Enter(TObject* Sender) { FRuleEditing = true; }

void TfrmBaseOpt::seDay_B1Enter(TObject* Sender) { FRuleEditing = true; }

void TfrmBaseOpt::seDay_B1Exit(TObject* Sender) { TDateRuleEditor::NormalizeSpin(dynamic_cast<TSpinEdit*>(Sender)); }

// The inherited part leaves the field being edited (its checks may fail).
void TfrmBaseOpt::btnInsertClick(TObject* Sender) {
    TfrmBaseGene::btnInsertClick(Sender);
    // meEndDateExit, for one, sets this flag when the end date lies before the start date; the
    // scheme dialog then stays closed.
    if (FCheckFailed) return;
    const Variant answer = ShowSchemeDialog(FDateFields, this, kFrameworkDateFields);
    const std::string name = VarToStr(answer[0]);
    // An empty name means there is no scheme to save, so the stored conditions and their list stay
    // untouched.
    if (name.empty()) return;
    SaveCondition(FSchemeFields, name, answer[2].AsBoolean());
    RefreshConditionList();
}

} // namespace kqxr
