// TReaderFactory: the reader for a component and its element: the InfoPower
// combo box's reader for TwwDBCustomComboBox and its descendants, the combo
// box reader for every other combo box, TComponentRead for the rest.
#pragma once

#include "localization/LangComponentRead.h"

#include <memory>

namespace kqxr {

class TReaderFactory {
public:
    static std::unique_ptr<ILangRead> CreateReader(vcl::TComponent* Component, pugi::xml_node Node);
};

} // namespace kqxr
