// TToolBar: a bar of TToolButton. The buttons stand in a row in their order,
// from Indent on: push, check and drop-down buttons ButtonWidth wide (a
// drop-down one 14 pixels more for its arrow) and ButtonHeight high,
// separators and dividers as wide as their Width.
#pragma once

#include "platform/ui/WinControl.h"

#include <vector>

namespace vcl {

class TImageList;
class TToolButton;

class TToolBar : public TWinControl {
    VCL_CLASS(TToolBar, TWinControl)

public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    // EListError outside 0..ButtonCount()-1.
    TToolButton* Buttons(int index) const;
    int IndexOf(const TToolButton* button) const;

    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value);
    bool List() const { return FList; }
    void SetList(bool value);
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* images);

    // Places the buttons (done after every change of the bar or a button).
    void ArrangeButtons();

    void Loaded() override;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TToolButton;
    void InsertButton(TToolButton* button);
    void RemoveButton(TToolButton* button);

    std::vector<TToolButton*> FButtons;
    int FButtonWidth = 23;
    int FButtonHeight = 22;
    int FIndent = 0;
    bool FFlat = false;
    bool FShowCaptions = false;
    bool FList = false;
    bool FWrapable = true;
    bool FTransparent = false;
    bool FAutoSize = false;
    TImageList* FImages = nullptr;
    bool FArranging = false;
};

} // namespace vcl
