// The children of TSelectPanel that differ from the standard controls: a
// mask edit that can swallow its change notifications, and the check box
// that switches between the range and the list part.
#pragma once

#include "controls/BtChkBox.h"
#include "platform/stdctrls/MaskEdit.h"

namespace kqxr {

class TSelectMaskEdit : public vcl::TMaskEdit {
    VCL_CLASS(TSelectMaskEdit, vcl::TMaskEdit)

public:
    explicit TSelectMaskEdit(vcl::TComponent* owner);

    // While set, Change() runs nothing (the panel swaps masks under it).
    bool SwallowChange = false;

protected:
    void Change() override;
};

class TSelectCheckBox : public TBitCheckBox {
    VCL_CLASS(TSelectCheckBox, TBitCheckBox)

public:
    explicit TSelectCheckBox(vcl::TComponent* owner);

};

} // namespace kqxr
