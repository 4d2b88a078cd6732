// TDBLabel: a label bound to a control (FocusControl) that places itself
// beside it (Pos, Gap) while AutoAlign is on and, while AutoCaption is on,
// takes its caption from the display label of the control's data field. A
// second TDBLabel bound to the same control in the same parent is refused
// with a message.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/Label.h"

namespace kqxr {

VCL_DECLARE_ENUM(TPos, psTop, psLeft, psRight, psBottom)

class TDBLabel : public vcl::TLabel {
    VCL_CLASS(TDBLabel, vcl::TLabel)

public:
    explicit TDBLabel(vcl::TComponent* owner);
    ~TDBLabel() override;

    bool AutoAlign() const { return FAutoAlign; }
    void SetAutoAlign(bool value);
    bool AutoCaption() const { return FAutoCaption; }
    void SetAutoCaption(bool value);
    // The bound control; refuses (message, old binding kept) a control
    // another TDBLabel of the same parent is bound to.
    vcl::TWinControl* BoundControl() const { return FocusControl(); }
    void SetBoundControl(vcl::TWinControl* control);
    vcl::Byte Gap() const { return FGap; }
    void SetGap(vcl::Byte value);
    TPos Pos() const { return FPos; }
    void SetPos(TPos value);

    // Places the label at Pos of its control (when AutoAlign and bound).
    void UpdatePlacement();
    // With AutoCaption and a bound control whose class publishes a
    // DataSource (class type, set, with a data set) and a DataField: the
    // caption becomes that field's display label. A missing field or any
    // failure on the way leaves the caption as it is.
    void RefreshCaption();

    void Loaded() override;

private:
    void Refresh();

    bool FAutoAlign = true;
    bool FAutoCaption = true;
    vcl::Byte FGap = 4;
    TPos FPos = psLeft;
};

} // namespace kqxr
