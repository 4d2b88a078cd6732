// The period presets of a date-range selection panel.
#include "controls/SelectPnl.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PopupMenu.h"
#include "services/Date8.h"
#include "services/DateStyles.h"

namespace kqxr {

using namespace vcl;

void TSelectPanel::SetValueType(TValueType value) {
    if (value == FValueType) return;
    FValueType = value;
    // The bounds offer the presets while the panel holds dates (a menu of
    // the form's own is left in place when they stop).
    TComponent* menu = value == vt_Date ? DatePresetMenu() : nullptr;
    for (TSelectMaskEdit* bound : {FBeginEdit, FEndEdit})
        if (menu != nullptr || bound->PopupMenu() == FDatePresetMenu) bound->SetPopupMenu(menu);
}

// dt_NoneCare names no layout in which a preset's dates could be written, so it counts as no date
// range.
bool TSelectPanel::IsDateRange() const { return FValueType == vt_Date && FDateType != dt_NoneCare && IsRangeMode(); }

// Built on first use and owned by the panel; later calls return the same menu, which both bounds
// share.
TPopupMenu* TSelectPanel::DatePresetMenu() {
    if (FDatePresetMenu != nullptr) return FDatePresetMenu;
    FDatePresetMenu = new TPopupMenu(this);
    for (int p = 0; p < DatePresetCount; ++p) {
        auto* item = new TMenuItem(FDatePresetMenu);
        item->SetCaption(DatePresetCaption(static_cast<TDatePreset>(p)));
        // The tag carries the preset's number, which DatePresetClick casts back, so the
        // TDatePreset values must run from 0 to DatePresetCount - 1 without gaps.
        item->SetTag(p);
        item->OnClick = MakeEvent<&TSelectPanel::DatePresetClick>(this);
        FDatePresetMenu->Items()->Add(item);
    }
    return FDatePresetMenu;
}

void TSelectPanel::DatePresetClick(TObject* sender) {
    if (auto* item = dynamic_cast<TMenuItem*>(sender)) ApplyDatePreset(static_cast<TDatePreset>(item->Tag()));
}

bool TSelectPanel::DatePresetKey(TObject* sender, Word& key, TShiftState shift) {
    // The shift state must be exactly Ctrl; Ctrl+Shift+D does not match. A refused key is left as
    // it was, while a handled one is set to 0.
    if (key != 'D' || shift != TShiftState{ssCtrl} || !IsDateRange()) return false;
    if (sender != FBeginEdit && sender != FEndEdit) return false;
    auto* edit = static_cast<TControl*>(sender);
    const TPoint at = edit->ClientToScreen(TPoint{0, edit->Height()});
    DatePresetMenu()->SetPopupComponent(edit);
    DatePresetMenu()->Popup(at.X, at.Y);
    key = 0;
    return true;
}

void TSelectPanel::ApplyDatePreset(TDatePreset preset) {
    // Checked again because SetValueType attaches the menu by value type alone, so a click can
    // arrive with dt_NoneCare or in list mode.
    if (!IsDateRange()) return;
    // Today is read once, so both dates are counted from the same day even around midnight.
    const auto [first, last] = DatePresetDates(preset, FormatDateTime("yyyymmdd", Date()));
    const int style = static_cast<int>(FDateType);
    FBeginEdit->SetText(FormatDateByStyle(style, FDateSign, Date8ToDateTime(first)));
    FEndEdit->SetText(FormatDateByStyle(style, FDateSign, Date8ToDateTime(last)));
}

} // namespace kqxr
