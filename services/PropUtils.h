// Published properties by name, as the module's forms use them: every
// routine tolerates a nil instance, an empty name and a property that does
// not exist, and then does nothing or returns the empty value. A property
// that exists but refuses the value raises what the property system raises
// (EPropertyError, EVariantError, EConvertError).
//
// SetPropByPath follows a dotted path through class-kind properties
// ("Font.Name") and sets the last one from a Variant:
//   - an integer property whose type has identifiers (TColor, TCursor): the
//     text of the value is mapped when it is one of them ("clRed"),
//     otherwise the value is set as it is;
//   - an enumeration or set property: a value that is not an integer is
//     trimmed and set by name ("True", "taClient", "[akLeft,akTop]");
//   - any other property: the value as it is, converted by the Variant rules.
// It returns False, never raises, when anything fails (a missing property or
// object on the path, a refused value).
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Method.h"
#include "platform/classes/Persistent.h"

#include <string>

namespace vcl {
class Variant;
}

namespace kqxr {

bool HasPropByName(vcl::TComponent* Instance, const std::string& PropName);

std::string GetStrPropByName(vcl::TComponent* Instance, const std::string& PropName);
void SetStrPropByName(vcl::TComponent* Instance, const std::string& PropName,
                      const std::string& Value);

// Ordinal properties (integers, characters, enumerations, sets); 0 when missing.
// Any object with published properties is accepted (controls, fonts).
int GetOrdPropByName(vcl::TObject* Instance, const std::string& PropName);
void SetOrdPropByName(vcl::TObject* Instance, const std::string& PropName, int Value);

// Events; Code and Data nil when missing.
vcl::TMethod GetMethodPropByName(vcl::TComponent* Instance, const std::string& PropName);
void SetMethodPropByName(vcl::TObject* Instance, const std::string& PropName,
                         const vcl::TMethod& Value);

bool SetPropByPath(vcl::TPersistent* Instance, const std::string& Path, const vcl::Variant& Value);

// The object of a class-kind property; nil when missing or of another kind.
vcl::TObject* GetObjectPropByName(vcl::TPersistent* Instance, const std::string& PropName);

} // namespace kqxr
