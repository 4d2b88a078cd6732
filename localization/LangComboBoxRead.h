// Readers for combo boxes: replacing a combo box's items clears its
// selection, so these keep ItemIndex across ReadAll. TCustomComboBoxRead is
// for the toolkit's combo boxes, TwwDBCustomComboBoxRead for the data-aware
// InfoPower combo box (found by class name; its ItemIndex is a property).
#pragma once

#include "localization/LangComponentRead.h"

namespace kqxr {

class TCustomComboBoxRead : public TComponentRead {
public:
    using TComponentRead::TComponentRead;
    void ReadAll() override;
};

class TwwDBCustomComboBoxRead : public TComponentRead {
public:
    using TComponentRead::TComponentRead;
    void ReadAll() override;
};

} // namespace kqxr
