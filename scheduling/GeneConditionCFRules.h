// TDateRuleEditor: the controls that edit one moving date rule, shared by
// the periodic page of the generation options and the scheme-save dialog.
//
// A rule is a #3-separated text. Single date (an edit box):
//   "1", field, on "Y"/"N", N, unit, mode, M, type ["D" / "M"]
// Range (a selection panel): "0", field, then on, N, unit, mode, M for the
// begin date and again for the end date, then the type. N counts weeks
// (unit "0") or months (unit "1"); mode "0" adds M days, "1" takes the
// first, "2" the last day of that week or month. A job's copy of a rule
// carries the index of its condition as one more item.
#pragma once

#include "services/DatePresets.h"

#include <string>

namespace vcl {
class TComboBox;
class TControl;
class TSpinEdit;
} // namespace vcl

namespace kqxr {

class TBitCheckBox;

// One row of the editor: the switch and the four rule items it enables.
struct TDateRuleRow {
    TBitCheckBox* On = nullptr;
    vcl::TSpinEdit* N = nullptr;
    vcl::TComboBox* Unit = nullptr;
    vcl::TComboBox* Mode = nullptr;
    vcl::TSpinEdit* Days = nullptr;
};

class TDateRuleEditor {
public:
    static constexpr const char* Separator = "\x03";

    TDateRuleRow Single;           // the single-date row (EditPanel)
    TDateRuleRow Begin;            // the range rows (RangePanel)
    TDateRuleRow End;
    vcl::TControl* EditPanel = nullptr;
    vcl::TControl* RangePanel = nullptr;

    // Item Index (from 1) of Rule.
    static std::string Item(const std::string& Rule, int Index);
    static bool IsRange(const std::string& Rule) { return Item(Rule, 1) == "0"; }
    // The rule's type item: "D" full date, "M" year and month.
    static std::string TypeOf(const std::string& Rule);
    // The rule of a field with the rows' current values ("D" or "M").
    std::string NewSingleRule(const std::string& Field, const std::string& Type) const;
    std::string NewRangeRule(const std::string& Field, const std::string& Type) const;

    // Loads Rule into the controls and shows its panel; the enabling
    // follows. Raises on items that are no numbers (the controls then show
    // what was loaded so far).
    void Show(const std::string& Rule);
    // Rule Old with its on, N, unit, mode and M items taken from the
    // controls (kind, field and type kept); shows the rule's panel.
    std::string Compose(const std::string& Old);

    // Rule with a period preset in its rows: on, N, unit, mode and M of both
    // rows of a range, of the period's end for a single date. A year-and-
    // month rule counts months only and is given back unchanged.
    static std::string WithPreset(const std::string& Rule, const TPresetRule& Preset);
    // The preset drop-down's entries, in TDatePreset order.
    static void FillPresetList(vcl::TComboBox* Box);

    // Enables the row's items after its switch: all four for a full date,
    // only N for a year and month (whose unit is then always months, so
    // UnitToMonths sets it); the days only in the add/subtract mode.
    static void EnableRow(const TDateRuleRow& Row, bool YearMonth, bool UnitToMonths);
    // The days box follows the mode (add/subtract) while the mode box is on.
    static void ModeChanged(const TDateRuleRow& Row);
    // A spin edit left at 0 or with no number in it shows "0".
    static void NormalizeSpin(vcl::TSpinEdit* Spin);

private:
    static std::string RowItems(const TDateRuleRow& Row);
    static void LoadRow(const TDateRuleRow& Row, const std::string& Rule, int First);
    void ShowPanels(bool Range);
};

} // namespace kqxr
