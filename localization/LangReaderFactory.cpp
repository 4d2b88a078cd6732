/*
 * Picks the reader class for a component by its type, testing the special combo boxes before the
 * general ones; a null component gets a plain TComponentRead.
 */
#include "localization/LangReaderFactory.h"

#include "localization/LangComboBoxRead.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/Component.h"
#include "platform/stdctrls/ComboBox.h"

namespace kqxr {

namespace {

// The suite's data-aware combo boxes live above this layer: they are known
// by their class name.
bool DerivesFromClassNamed(const vcl::TObject* object, std::string_view name) {
    for (const vcl::TClassInfo* cls = &object->ClassInfo(); cls != nullptr; cls = cls->Parent())
        if (cls->Name() == name) return true;
    return false;
}

} // namespace

std::unique_ptr<ILangRead> TReaderFactory::CreateReader(vcl::TComponent* Component,
                                                        pugi::xml_node Node) {
    // This test has to stay first: a class that also met the combo box test below would otherwise
    // get the other reader.
    if (Component != nullptr && DerivesFromClassNamed(Component, "TwwDBCustomComboBox"))
        return std::make_unique<TwwDBCustomComboBoxRead>(Component, Node);
    // The name test admits combo boxes that are not TComboBox; TCustomComboBoxRead handles those
    // through their ItemIndex property.
    if (dynamic_cast<vcl::TComboBox*>(Component) != nullptr ||
        (Component != nullptr && DerivesFromClassNamed(Component, "TCustomComboBox")))
        return std::make_unique<TCustomComboBoxRead>(Component, Node);
    return std::make_unique<TComponentRead>(Component, Node);
}

} // namespace kqxr
