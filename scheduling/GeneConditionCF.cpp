/*
 * Lets the user name a condition scheme and edit date rules for the owner form's date fields. The
 * rules are separated texts in the owner's FDateRules, and entry i of cbodatecondition belongs to
 * rule i, so SetDateEnv fills both lists together. Choosing an entry loads its rule into the
 * controls through a TDateRuleEditor; the switches write it back at once, the other boxes only
 * while FRuleEditing is set. btnOkClick checks the name and settles FReplace, then
 * ShowSchemeDialog reads the result from the dialog. The rules are not part of that result: they
 * stay with the owner.
 */
#include "scheduling/GeneConditionCF.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/SelectPnl.h"
#include "framework/BaseGene.h"
#include "framework/FormComponent.h"
#include "localization/CodeConverter.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/ui/FormCreation.h"
#include "scheduling/BaseOpt.h"
#include "scheduling/SchedulingClasses.h"
#include "services/AlertLog.h"
#include "services/Date8.h"
#include "services/DatePresets.h"
#include "services/DelimitedText.h"

#include <memory>

namespace kqxr {

using namespace vcl;

namespace {

// The dialog on screen; one at a time.
TfrmGeneCondition* SchemeDialog = nullptr;

// The braces fill TDateRuleRow by position: On, N, Unit, Mode, Days. Both spin edits and both
// combo boxes share a type, so swapped names would still compile and would exchange the meaning of
// the items.
TDateRuleRow RuleRow(TComponent* form, const char* on, const char* n, const char* unit, const char* mode,
                     const char* days) {
    return {NeedComponent<TBitCheckBox>(form, on), NeedComponent<TSpinEdit>(form, n),
            NeedComponent<TComboBox>(form, unit), NeedComponent<TComboBox>(form, mode),
            NeedComponent<TSpinEdit>(form, days)};
}

} // namespace

// The quoted names are the ones the form file uses for its handlers, so renaming a method here
// means changing the form file as well. The table is built on the first call and shared after
// that.
const TClassInfo& TfrmGeneCondition::StaticClassInfo() {
    using C = TfrmGeneCondition;
    static const TClassInfo info = TClassBuilder<C>("TfrmGeneCondition")
        .Method<&C::SetDateEnv>("SetDateEnv")
        .Method<&C::FormKeyPress>("FormKeyPress")
        .Method<&C::btnOkClick>("btnOkClick")
        .Method<&C::cbodateconditionChange>("cbodateconditionChange")
        .Method<&C::cboDatePresetChange>("cboDatePresetChange")
        .Method<&C::edSetDateClick>("edSetDateClick")
        .Method<&C::spDate_BClick>("spDate_BClick")
        .Method<&C::spDate_EClick>("spDate_EClick")
        .Method<&C::cboSetDay2Change>("cboSetDay2Change")
        .Method<&C::cboSetDay_B2Change>("cboSetDay_B2Change")
        .Method<&C::cboSetDay_E2Change>("cboSetDay_E2Change")
        .Method<&C::seSetDay1Change>("seSetDay1Change")
        .Method<&C::cboSetDay1Change>("cboSetDay1Change")
        .Method<&C::seSetDay_B1Change>("seSetDay_B1Change")
        .Method<&C::seSetDay1Enter>("seSetDay1Enter")
        .Method<&C::seSetDay_B1Enter>("seSetDay_B1Enter")
        .Method<&C::seSetDay1Exit>("seSetDay1Exit")
        .Method<&C::seSetDay_B1Exit>("seSetDay_B1Exit")
        .Build();
    return info;
}

TfrmGeneCondition::TfrmGeneCondition(TComponent* Owner, const std::string& DateFields, int SkipCount)
    : TVKForm(Owner), FDateFieldList(DateFields), FSkipCount(SkipCount) {}

TfrmGeneCondition::~TfrmGeneCondition() = default;

void TfrmGeneCondition::Loaded() {
    TVKForm::Loaded();
    lblCondition = NeedComponent<TDBLabel>(this, "lblCondition");
    edConName = NeedComponent<TEdit>(this, "edConName");
    gbDateFields = NeedComponent<TGroupBox>(this, "gbDateFields");
    cbodatecondition = NeedComponent<TComboBox>(this, "cbodatecondition");
    btnOk = NeedComponent<TBitBtn>(this, "btnOk");
    btnCancel = NeedComponent<TBitBtn>(this, "btnCancel");
    // Filled here so that the box's order is that of TDatePreset before a choice can be made;
    // cboDatePresetChange casts the item index straight to that type.
    TDateRuleEditor::FillPresetList(NeedComponent<TComboBox>(this, "cboDatePreset"));
}

TfrmBaseGene* TfrmGeneCondition::OwnerForm() const { return dynamic_cast<TfrmBaseGene*>(Owner()); }

// The editor is only a set of pointers to this form's controls and holds no values of its own.
// That is why each handler can build a temporary one and still see the current state.
TDateRuleEditor TfrmGeneCondition::RuleEditor() {
    TDateRuleEditor editor;
    editor.Single = RuleRow(this, "edSetDate", "seSetDay1", "cboSetDay1", "cboSetDay2", "seSetDay2");
    editor.Begin = RuleRow(this, "spDate_B", "seSetDay_B1", "cboSetDay_B1", "cboSetDay_B2", "seSetDay_B2");
    editor.End = RuleRow(this, "spDate_E", "seSetDay_E1", "cboSetDay_E1", "cboSetDay_E2", "seSetDay_E2");
    editor.EditPanel = NeedComponent<TPanel>(this, "pnEdit");
    editor.RangePanel = NeedComponent<TPanel>(this, "pnSp");
    return editor;
}

// Loaded must have run before this, because SetDateEnv uses the control pointers it looked up. The
// owner's caption is set after the conversion and so replaces whatever caption the form had by
// then.
void TfrmGeneCondition::FormCreate(TObject* Sender) {
    TVKForm::FormCreate(Sender);
    if (VkConverter != nullptr) VkConverter->ConvertForm(this);
    if (auto* owner = dynamic_cast<TControl*>(Owner())) SetCaption(owner->Caption());
    SetDateEnv();
    FReplace = false;
}

// Tries four sources in turn: the condition texts, whose elements are pairs of caption (0) and
// field name (1); the field's own published Caption; a label of the same owner that has the field
// as its focus control; and last the component name, so an entry has a text even for an unlabelled
// field.
std::string TfrmGeneCondition::EntryCaption(TComponent* Field, const Variant& Texts) const {
    const std::string name = Field->Name();
    if (VarIsArray(Texts))
        for (int m = VarArrayLowBound(Texts, 1); m <= VarArrayHighBound(Texts, 1); ++m)
            if (VarIsArray(Texts[m]) && VarToStr(Texts[m][1]) == name) return VarToStr(Texts[m][0]);
    if (IsPublishedProp(Field, "Caption")) return GetStrProp(Field, "Caption");
    TComponent* owner = Field->Owner();
    if (owner != nullptr)
        for (int i = 0; i < owner->ComponentCount(); ++i)
            if (auto* label = dynamic_cast<TDBLabel*>(owner->Components(i)))
                if (label->FocusControl() == Field) return label->Caption();
    return name;
}

void TfrmGeneCondition::SetDateEnv() {
    // New rules are composed from what the rows show, so the combo boxes get index 0 first. A box
    // without a selection would put "-1" into each new rule as its unit or mode.
    FRuleEditing = false;
    TDateRuleEditor editor = RuleEditor();
    for (TComboBox* list : {editor.Single.Unit, editor.Single.Mode, editor.Begin.Unit, editor.Begin.Mode,
                            editor.End.Unit, editor.End.Mode})
        list->SetItemIndex(0);
    cbodatecondition->Items()->Clear();
    TfrmBaseGene* owner = OwnerForm();
    if (owner != nullptr && owner->FDateRules != nullptr) {
        owner->FDateRules->Clear();
        // The bounds start at 1. With no conditions they are 1 to 0, an empty array, and
        // EntryCaption's loop over it does not run. Elements that were not filled are passed over
        // there by its VarIsArray test.
        Variant texts = VarArrayCreate({1, owner->FConditionCount > 0 ? owner->FConditionCount : 0});
        try {
            owner->GetConditionTexts(texts, owner->FConditionCount - owner->FFixedConditionCount);
        } catch (const std::exception&) {
            // The fields are still listed, by their own captions.
            LogIgnoredFailure("GeneCondition", "InitDateRules: the condition texts");
        }
        // With five names and FSkipCount 2, i runs from 1 to 3; a skip count as large as the list
        // leaves no entries. The count comes from FDateFieldList but the names from the owner's
        // FDateFields, so both must hold the same fields in the same order.
        const int count = CountDelimitedItems(FDateFieldList, ",") - FSkipCount;
        for (int i = 1; i <= count; ++i) {
            const std::string name = Trim(GetDelimitedItem(owner->FDateFields, ",", i));
            TComponent* field = name.empty() ? nullptr : owner->FindComponent(name);
            // Each branch adds to both lists or to neither, which keeps their indexes equal. Blank
            // names, unknown fields and other kinds of control are passed over, so an entry's
            // index need not be the field's position in the list; the field is found again through
            // item 2 of its rule.
            if (auto* panel = dynamic_cast<TSelectPanel*>(field)) {
                cbodatecondition->Items()->Add(panel->Caption());
                owner->FDateRules->Add(editor.NewRangeRule(name, "D"));
            } else if (dynamic_cast<TCustomEdit*>(field) != nullptr) {
                cbodatecondition->Items()->Add(EntryCaption(field, texts));
                owner->FDateRules->Add(editor.NewSingleRule(name, "D"));
            }
        }
    }
    // Without a rule to edit the group is switched off, but the scheme can still be named and
    // saved.
    if (cbodatecondition->Items()->Count() == 0) {
        gbDateFields->SetEnabled(false);
        return;
    }
    cbodatecondition->SetItemIndex(0);
    cbodateconditionChange(cbodatecondition);
    gbDateFields->SetEnabled(true);
}

// Only the values of the rows are taken from the controls; Compose copies kind, field and type
// from the stored rule. The index test covers an empty list and a box with no selection.
void TfrmGeneCondition::SaveDateRule() {
    TfrmBaseGene* owner = OwnerForm();
    if (owner == nullptr || owner->FDateRules == nullptr) return;
    const int index = cbodatecondition->ItemIndex();
    if (index < 0 || index >= owner->FDateRules->Count()) return;
    TDateRuleEditor editor = RuleEditor();
    owner->FDateRules->SetStrings(index, editor.Compose(owner->FDateRules->Strings(index)));
}

// A rule that cannot be shown leaves the editor as far as it got.
void TfrmGeneCondition::cbodateconditionChange(TObject* Sender) {
    // Cleared before the controls are filled, so that change handlers running during Show do not
    // store a half-loaded rule. It stays off until a control of the editor is entered again.
    FRuleEditing = false;
    try {
        TfrmBaseGene* owner = OwnerForm();
        const int index = cbodatecondition->ItemIndex();
        if (owner == nullptr || owner->FDateRules == nullptr || index < 0 || index >= owner->FDateRules->Count())
            return;
        TDateRuleEditor editor = RuleEditor();
        editor.Show(owner->FDateRules->Strings(index));
        // Makes the stored rule equal to the fully loaded rows, whatever the switches' click
        // handlers, which do not ask FRuleEditing, saved meanwhile. When Show raises, this save is
        // skipped.
        SaveDateRule();
    } catch (const std::exception&) {
        LogIgnoredFailure("GeneCondition", "cbodateconditionChange");
    }
}

void TfrmGeneCondition::cboDatePresetChange(TObject* Sender) {
    auto* presets = NeedComponent<TComboBox>(this, "cboDatePreset");
    TfrmBaseGene* owner = OwnerForm();
    const int preset = presets->ItemIndex();
    const int index = cbodatecondition->ItemIndex();
    if (preset < 0 || owner == nullptr || owner->FDateRules == nullptr || index < 0 ||
        index >= owner->FDateRules->Count())
        return;
    try {
        // A scheme's rules move the entered date: quarters and years count
        // their months from it (from today when the field is blank).
        const std::string old = owner->FDateRules->Strings(index);
        TComponent* field = owner->FindComponent(TDateRuleEditor::Item(old, 2));
        std::string entered;
        if (auto* panel = dynamic_cast<TSelectPanel*>(field))
            entered = panel->BeginEdit()->Text();
        else if (auto* edit = dynamic_cast<TCustomEdit*>(field))
            entered = edit->Text();
        std::string base = owner->DisplayToDate8(entered);
        // The preset needs a real date to count from, so an entry whose date value is 0 gives way
        // to today.
        if (Date8ToDateTime(base) == 0) base = FormatDateTime("yyyymmdd", Date());
        const std::string rule =
            TDateRuleEditor::WithPreset(old, DatePresetRule(static_cast<TDatePreset>(preset), base));
        // Stored before it is shown, so the list already has the new rule if Show raises on it.
        owner->FDateRules->SetStrings(index, rule);
        FRuleEditing = false;
        RuleEditor().Show(rule);
    } catch (const std::exception&) {
        LogIgnoredFailure("GeneCondition", "cboDatePresetChange");
    }
    // Back to no selection, also after a logged failure: the box works as a command and does not
    // claim to describe a rule that may be edited by hand afterwards.
    presets->SetItemIndex(-1);
}

// Without a selected rule the answer is "D", so the rows are enabled as for a full date.
std::string TfrmGeneCondition::SelectedType() const {
    TfrmBaseGene* owner = OwnerForm();
    const int index = cbodatecondition->ItemIndex();
    if (owner == nullptr || owner->FDateRules == nullptr || index < 0 || index >= owner->FDateRules->Count())
        return "D";
    return TDateRuleEditor::TypeOf(owner->FDateRules->Strings(index));
}

// The enabling is refreshed for any sender, but the rule is saved only when the switch itself was
// clicked.
void TfrmGeneCondition::edSetDateClick(TObject* Sender) {
    const TDateRuleEditor editor = RuleEditor();
    TDateRuleEditor::EnableRow(editor.Single, SelectedType() == "M", false);
    if (Sender == editor.Single.On) SaveDateRule();
}

void TfrmGeneCondition::spDate_BClick(TObject* Sender) {
    const TDateRuleEditor editor = RuleEditor();
    TDateRuleEditor::EnableRow(editor.Begin, SelectedType() == "M", false);
    if (Sender == editor.Begin.On) SaveDateRule();
}

void TfrmGeneCondition::spDate_EClick(TObject* Sender) {
    const TDateRuleEditor editor = RuleEditor();
    // The last argument lets EnableRow set the unit to months for an "M" rule. It runs before the
    // save, so the new unit is stored with the switch.
    TDateRuleEditor::EnableRow(editor.End, SelectedType() == "M", true);
    if (Sender == editor.End.On) SaveDateRule();
}

// The days box follows the mode even while a rule is being loaded; only the save waits for
// FRuleEditing.
void TfrmGeneCondition::cboSetDay2Change(TObject* Sender) {
    TDateRuleEditor::ModeChanged(RuleEditor().Single);
    if (FRuleEditing) SaveDateRule();
}

void TfrmGeneCondition::cboSetDay_B2Change(TObject* Sender) {
    TDateRuleEditor::ModeChanged(RuleEditor().Begin);
    if (FRuleEditing) SaveDateRule();
}

void TfrmGeneCondition::cboSetDay_E2Change(TObject* Sender) {
    TDateRuleEditor::ModeChanged(RuleEditor().End);
    if (FRuleEditing) SaveDateRule();
}

// SaveDateRule reads the whole row, or both rows of a range, so it does not matter which control
// reported the change.
void TfrmGeneCondition::seSetDay1Change(TObject* Sender) {
    if (FRuleEditing) SaveDateRule();
}

void TfrmGeneCondition::cboSetDay1Change(TObject* Sender) {
    if (FRuleEditing) SaveDateRule();
}

void TfrmGeneCondition::seSetDay_B1Change(TObject* Sender) {
    if (FRuleEditing) SaveDateRule();
}

// Marks that later changes come from the user. Leaving the control does not clear the flag;
// loading another rule, a preset or SetDateEnv does.
void TfrmGeneCondition::seSetDay1Enter(TObject* Sender) { FRuleEditing = true; }

void TfrmGeneCondition::seSetDay_B1Enter(TObject* Sender) { FRuleEditing = true; }

// A sender that is no spin edit becomes null, which NormalizeSpin ignores.
void TfrmGeneCondition::seSetDay1Exit(TObject* Sender) {
    TDateRuleEditor::NormalizeSpin(dynamic_cast<TSpinEdit*>(Sender));
}

void TfrmGeneCondition::seSetDay_B1Exit(TObject* Sender) {
    TDateRuleEditor::NormalizeSpin(dynamic_cast<TSpinEdit*>(Sender));
}

// Enter moves to the next tab stop instead of being typed. Setting Key to 0 consumes it; with no
// active control the key is left alone.
void TfrmGeneCondition::FormKeyPress(TObject* Sender, char16_t& Key) {
    if (Key != 13) return;
    TWinControl* active = ActiveControl();
    if (active == nullptr) return;
    Key = 0;
    SelectNext(active, true, true);
}

// Each failed check returns before the modal result is set, so the dialog stays open with the name
// focused where possible. The blank test trims, while the later checks and the result use the name
// as typed.
void TfrmGeneCondition::btnOkClick(TObject* Sender) {
    const std::string name = edConName->Text();
    if (Trim(name).empty()) {
        std::string text;
        GetLangText("TfrmGeneCondition", "sEmptyProjName", text, true, "方案名不可空白!");
        ShowMessageDialog(text, mtError, TMsgDlgButtons{mbOK});
        if (edConName->CanFocus()) edConName->SetFocus();
        return;
    }
    TfrmBaseGene* owner = OwnerForm();
    // The rename's rule: 20 bytes as stored, not 20 characters.
    if (owner != nullptr && !owner->SchemeNameFits(name)) {
        std::string text;
        GetLangText("TfrmBaseGene", "sProjNameError", text, true, "方案名长度不可大于20!");
        ShowMessageDialog(text, mtError, TMsgDlgButtons{mbOK});
        if (edConName->CanFocus()) edConName->SetFocus();
        return;
    }
    Variant data;
    if (owner != nullptr &&
        owner->CheckValue("GENES", "01", false, data, VarArrayOf({name, owner->FUserID, owner->FProgramCode}))) {
        std::string text;
        GetLangText("TfrmGeneCondition", "sReplaceProj", text, true,
                    "此方案名已存在！是否将原来的方案替换为此方案?");
        // Any answer but OK, closing the question included, leads back to the name with FReplace
        // still false.
        if (ShowMessageDialog(text, mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}) != mrOk) {
            if (edConName->CanFocus()) edConName->SetFocus();
            return;
        }
        FReplace = true;
    }
    SetModalResult(mrOk);
}

Variant ShowSchemeDialog(const std::string& DateFields, TfrmBaseOpt* Owner, int SkipCount) {
    RegisterSchemeDialogClasses();
    // Returned on Cancel and also when a dialog is already open. Since OK refuses a blank name, an
    // empty first element tells the caller that there is nothing to save.
    Variant result = VarArrayOf({"", "", false});
    if (SchemeDialog != nullptr) return result;
    std::unique_ptr<TfrmGeneCondition> dialog(CreateForm<TfrmGeneCondition>(Owner, DateFields, SkipCount));
    SchemeDialog = dialog.get();
    // Declared after dialog and therefore destroyed before it: SchemeDialog is cleared before the
    // form is deleted, also when ShowModal raises.
    struct TForget {
        ~TForget() { SchemeDialog = nullptr; }
    } forget;
    if (dialog->ShowModal() == mrOk)
        result = VarArrayOf({dialog->edConName->Text(), dialog->FDateFieldList, dialog->FReplace});
    return result;
}

void RegisterSchemeDialogClasses() {
    // The initializer of a static local runs once. If a registration raises, it does not count as
    // done and the next call tries again.
    static const bool done = [] {
        RegisterSchedulingClasses();
        RegisterFormClass<TfrmGeneCondition>();
        return true;
    }();
    (void)done;
}

} // namespace kqxr
