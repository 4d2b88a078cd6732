// TfrmGeneCondition: the dialog that saves a condition scheme. It asks for
// the scheme's name and, for each of the owner's date fields, a moving date
// rule (kept in the owner's FDateRules, one per entry of cbodatecondition)
// that the save applies to the field's value before storing it.
//
// OK with a blank name refuses; with a name this user already has for the
// program it asks whether to replace that scheme (FReplace).
#pragma once

#include "localization/VKForm.h"
#include "platform/variant/Variant.h"
#include "scheduling/GeneConditionCFRules.h"

#include <string>

namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
class TGroupBox;
class TPanel;
class TSpinEdit;
} // namespace vcl

namespace kqxr {

class TBitCheckBox;
class TDBLabel;
class TfrmBaseGene;
class TfrmBaseOpt;

class TfrmGeneCondition : public TVKForm {
    VCL_CLASS(TfrmGeneCondition, TVKForm)

public:
    // DateFields: the owner's date-field list; its last SkipCount names
    // are the framework's own and get no rule.
    explicit TfrmGeneCondition(vcl::TComponent* Owner, const std::string& DateFields = "", int SkipCount = 0);
    ~TfrmGeneCondition() override;

    bool FRuleEditing = false;
    std::string FDateFieldList;
    int FSkipCount = 0;
    bool FReplace = false;

    TDBLabel* lblCondition = nullptr;
    vcl::TEdit* edConName = nullptr;
    vcl::TGroupBox* gbDateFields = nullptr;
    vcl::TComboBox* cbodatecondition = nullptr;
    vcl::TBitBtn* btnOk = nullptr;
    vcl::TBitBtn* btnCancel = nullptr;

    // The owner condition form; null when the owner is none.
    TfrmBaseGene* OwnerForm() const;
    // The rule controls (looked up by name).
    TDateRuleEditor RuleEditor();

    // Fills the owner's FDateRules and cbodatecondition anew (every rule
    // off) and shows the first rule.
    virtual void SetDateEnv();
    // Writes the editor back into the selected rule of the owner's FDateRules.
    virtual void SaveDateRule();

    // --- published methods named by the form file
    void FormCreate(vcl::TObject* Sender) override;
    virtual void FormKeyPress(vcl::TObject* Sender, char16_t& Key);
    virtual void btnOkClick(vcl::TObject* Sender);
    virtual void cbodateconditionChange(vcl::TObject* Sender);
    // The period presets: the chosen period's rule into the selected field's
    // rule, from the field's entered date (today when it has none).
    virtual void cboDatePresetChange(vcl::TObject* Sender);
    virtual void edSetDateClick(vcl::TObject* Sender);
    virtual void spDate_BClick(vcl::TObject* Sender);
    virtual void spDate_EClick(vcl::TObject* Sender);
    virtual void cboSetDay2Change(vcl::TObject* Sender);
    virtual void cboSetDay_B2Change(vcl::TObject* Sender);
    virtual void cboSetDay_E2Change(vcl::TObject* Sender);
    virtual void seSetDay1Change(vcl::TObject* Sender);
    virtual void cboSetDay1Change(vcl::TObject* Sender);
    virtual void seSetDay_B1Change(vcl::TObject* Sender);
    virtual void seSetDay1Enter(vcl::TObject* Sender);
    virtual void seSetDay_B1Enter(vcl::TObject* Sender);
    virtual void seSetDay1Exit(vcl::TObject* Sender);
    virtual void seSetDay_B1Exit(vcl::TObject* Sender);

    void Loaded() override;

private:
    // The caption a date field's entry shows.
    std::string EntryCaption(vcl::TComponent* Field, const vcl::Variant& Texts) const;
    std::string SelectedType() const;
};

// Runs the dialog modally (one at a time): [scheme name, date-field list,
// replace flag]; ["", "", False] when it was cancelled.
vcl::Variant ShowSchemeDialog(const std::string& DateFields, TfrmBaseOpt* Owner, int SkipCount);

// Registers the dialog's class and form file (idempotent).
void RegisterSchemeDialogClasses();

} // namespace kqxr
