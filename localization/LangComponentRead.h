// TComponentRead: applies one element of a language file to one component,
// one attribute at a time. An attribute's name is a property path, its text
// the value:
//
//   Caption, Hint, Font.Name   a property of the component, or of an object
//                              reached through class-type properties;
//   Items_3, Lines_0           line n of the component's string list (lines
//                              are appended as empty ones until it exists);
//   Columns_1.Caption          column n of a list view (an item of a
//                              collection reached on the path);
//   Items_2.Caption            list item n of a list view, node n of a tree
//                              view (counted over the whole tree).
//
// Blanks around segments are ignored. Anything that does not resolve, or a
// value the property refuses, leaves the attribute unapplied; the other
// attributes still apply.
#pragma once

#include "localization/LangDocument.h"

namespace vcl {
class TComponent;
class Variant;
} // namespace vcl

namespace kqxr {

class ILangRead {
public:
    virtual ~ILangRead() = default;
    // Applies every attribute of the element.
    virtual void ReadAll() = 0;
    // An integer selects the attribute by position, a text by name; an index
    // that selects none does nothing.
    virtual void ReadAttribute(const vcl::Variant& Index) = 0;
};

class TComponentRead : public ILangRead {
public:
    TComponentRead(vcl::TComponent* Component, pugi::xml_node Node);

    virtual void ApplyAttribute(pugi::xml_attribute Attribute);
    void ReadAttribute(const vcl::Variant& Index) override;
    void ReadAll() override;

    vcl::TComponent* Component() const { return FComponent; }
    pugi::xml_node Node() const { return FNode; }

private:
    vcl::TComponent* FComponent;
    pugi::xml_node FNode;
};

// Applies one property path to Component; false when it was not applied.
bool ApplyLanguagePath(vcl::TComponent* Component, const std::string& Path,
                       const std::string& Value);

} // namespace kqxr
