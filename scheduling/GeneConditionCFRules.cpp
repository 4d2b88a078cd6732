/*
 * Translates between a rule's separated text and the controls that edit it. RowItems writes a
 * row's five items and LoadRow reads them in the same order, so the two must change together. Show
 * loads a rule and sets the enabling, Compose builds the text again from the controls, and
 * WithPreset rewrites a rule's text without touching them.
 */
#include "scheduling/GeneConditionCFRules.h"

#include "controls/BtChkBox.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/SpinEdit.h"
#include "services/DelimitedText.h"

namespace kqxr {

using namespace vcl;

namespace {

// A spin edit's text as a rule item: its whole number, "0" for none.
std::string SpinItem(const TSpinEdit* spin) {
    int value = 0;
    return TryStrToInt(Trim(spin->Text()), value) ? IntToStr(value) : "0";
}

// Stricter than SpinItem, which turns a bad number into "0": here it raises, so a damaged rule is
// not shown as a valid one.
int IndexItem(const std::string& item) {
    const std::string text = Trim(item);
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a date rule item");
    return value;
}

} // namespace

std::string TDateRuleEditor::Item(const std::string& Rule, int Index) {
    return GetDelimitedItem(Rule, Separator, Index);
}

// The type follows kind, field and the rows: 2 + 5 + 1 = 8 for a single date, 2 + 5 + 5 + 1 = 13
// for a range.
std::string TDateRuleEditor::TypeOf(const std::string& Rule) { return Item(Rule, IsRange(Rule) ? 13 : 8); }

// A row switched on with N 2, months, first day and 0 days gives the items Y, 2, 1, 1, 0.
std::string TDateRuleEditor::RowItems(const TDateRuleRow& Row) {
    const std::string sep = Separator;
    return std::string(Row.On->Checked() ? "Y" : "N") + sep + SpinItem(Row.N) + sep +
           IntToStr(Row.Unit->ItemIndex()) + sep + IntToStr(Row.Mode->ItemIndex()) + sep + SpinItem(Row.Days);
}

std::string TDateRuleEditor::NewSingleRule(const std::string& Field, const std::string& Type) const {
    const std::string sep = Separator;
    return "1" + sep + Field + sep + RowItems(Single) + sep + Type;
}

std::string TDateRuleEditor::NewRangeRule(const std::string& Field, const std::string& Type) const {
    const std::string sep = Separator;
    return "0" + sep + Field + sep + RowItems(Begin) + sep + RowItems(End) + sep + Type;
}

void TDateRuleEditor::ShowPanels(bool Range) {
    RangePanel->SetVisible(Range);
    EditPanel->SetVisible(!RangePanel->Visible());
}

// First is the position of the row's switch: 3 for a single date or the begin row, 8 for the end
// row.
void TDateRuleEditor::LoadRow(const TDateRuleRow& Row, const std::string& Rule, int First) {
    Row.On->SetChecked(Item(Rule, First) == "Y");
    Row.N->SetText(IntToStr(IndexItem(Item(Rule, First + 1))));
    Row.Unit->SetItemIndex(IndexItem(Item(Rule, First + 2)));
    Row.Mode->SetItemIndex(IndexItem(Item(Rule, First + 3)));
    Row.Days->SetText(IntToStr(IndexItem(Item(Rule, First + 4))));
}

// The switch is set before EnableRow, which reads it. ModeChanged runs again after LoadRow,
// because the days box depends on the mode that was just loaded.
void TDateRuleEditor::Show(const std::string& Rule) {
    const bool range = IsRange(Rule);
    const bool yearMonth = TypeOf(Rule) == "M";
    ShowPanels(range);
    if (!range) {
        Single.On->SetChecked(Item(Rule, 3) == "Y");
        EnableRow(Single, yearMonth, false);
        LoadRow(Single, Rule, 3);
        ModeChanged(Single);
        return;
    }
    Begin.On->SetChecked(Item(Rule, 3) == "Y");
    EnableRow(Begin, yearMonth, false);
    LoadRow(Begin, Rule, 3);
    ModeChanged(Begin);
    End.On->SetChecked(Item(Rule, 8) == "Y");
    EnableRow(End, yearMonth, false);
    LoadRow(End, Rule, 8);
    ModeChanged(End);
}

std::string TDateRuleEditor::Compose(const std::string& Old) {
    const bool range = IsRange(Old);
    ShowPanels(range);
    return range ? NewRangeRule(Item(Old, 2), Item(Old, 13)) : NewSingleRule(Item(Old, 2), Item(Old, 8));
}

std::string TDateRuleEditor::WithPreset(const std::string& Rule, const TPresetRule& Preset) {
    if (TypeOf(Rule) == "M") return Rule;
    const std::string sep = Separator;
    auto items = [&](const TRulePart& p) { return "Y" + sep + p.N + sep + p.Unit + sep + p.Mode + sep + p.M; };
    std::string out = Item(Rule, 1) + sep + Item(Rule, 2) + sep;
    if (IsRange(Rule))
        out += items(Preset.Begin) + sep + items(Preset.End) + sep + Item(Rule, 13);
    else
        out += items(Preset.End) + sep + Item(Rule, 8);
    // A job's copy carries its condition index after the type.
    const int extra = IsRange(Rule) ? 14 : 9;
    // Starts after the type, at 9 or 14. A single rule of nine items keeps its ninth; one that
    // ends at the type adds nothing.
    for (int i = extra; i <= CountDelimitedItems(Rule, Separator); ++i) out += sep + Item(Rule, i);
    return out;
}

void TDateRuleEditor::FillPresetList(TComboBox* Box) {
    Box->Items()->Clear();
    for (int p = 0; p < DatePresetCount; ++p) Box->Items()->Add(DatePresetCaption(static_cast<TDatePreset>(p)));
    Box->SetItemIndex(-1);
}

// ModeChanged comes last because it reads the enabled state that the mode box has just been given.
void TDateRuleEditor::EnableRow(const TDateRuleRow& Row, bool YearMonth, bool UnitToMonths) {
    const bool on = Row.On->Checked();
    Row.N->SetEnabled(on);
    Row.Unit->SetEnabled(on && !YearMonth);
    Row.Mode->SetEnabled(on && !YearMonth);
    if (YearMonth && UnitToMonths) Row.Unit->SetItemIndex(1);
    ModeChanged(Row);
}

void TDateRuleEditor::ModeChanged(const TDateRuleRow& Row) {
    Row.Days->SetEnabled(Row.Mode->Enabled() && Row.Mode->ItemIndex() == 0);
}

void TDateRuleEditor::NormalizeSpin(TSpinEdit* Spin) {
    if (Spin == nullptr) return;
    int value = 0;
    // Texts such as "00" or " 0" also count as zero and become "0". A box that already shows "0"
    // is not written again.
    if (!TryStrToInt(Trim(Spin->Text()), value) || value == 0) {
        if (Spin->Text() != "0") Spin->SetText("0");
    }
}

} // namespace kqxr
