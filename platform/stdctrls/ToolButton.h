// TToolButton: a button of a TToolBar (putting it into a tool bar appends
// it to the bar's buttons, which places it).
//
// Styles: tbsButton (a push button; with a DropdownMenu a press opens the
// menu instead), tbsCheck (stays down when pressed; Grouped buttons next to
// each other form a group of which one is down, all up only with
// AllowAllUp), tbsDropDown (a press on the arrow part, the last 14 pixels,
// or CheckMenuDropdown opens DropdownMenu below the button; a press on the
// rest runs OnClick), tbsSeparator and tbsDivider (gaps, Width wide).
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/ui/GraphicControl.h"

#include <vector>

namespace vcl {

class TPopupMenu;
class TToolBar;

VCL_DECLARE_ENUM(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)

class TToolButton : public TGraphicControl {
    VCL_CLASS(TToolButton, TGraphicControl)

public:
    static constexpr int DropDownWidth = 14;

    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    TToolBar* ToolBar() const { return FToolBar; }
    void SetParent(TWinControl* parent) override;
    // The place among the bar's buttons; -1 outside a bar.
    int Index() const;

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool value) { FGrouped = value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* menu);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Indeterminate() const { return FIndeterminate; }
    void SetIndeterminate(bool value);
    bool Marked() const { return FMarked; }
    void SetMarked(bool value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value);

    // Opens DropdownMenu below the button; false when there is none.
    bool CheckMenuDropdown();
    // A press on the button (not on its arrow).
    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Notification(TComponent* component, TOperation operation) override;
    void CMTextChanged(TMessage& message) override;

private:
    friend class TToolBar;
    // The check buttons grouped with this one.
    std::vector<TToolButton*> Group() const;

    TToolBar* FToolBar = nullptr;
    TToolButtonStyle FStyle = tbsButton;
    bool FDown = false;
    bool FGrouped = false;
    bool FAllowAllUp = false;
    TPopupMenu* FDropdownMenu = nullptr;
    int FImageIndex = -1;
    bool FIndeterminate = false;
    bool FMarked = false;
    bool FWrap = false;
};

} // namespace vcl
