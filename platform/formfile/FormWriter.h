// Writes a component tree back in the form-file syntax: the root's
// properties, then one `object Name: TClass` per component the root owns,
// nested under its parent component (GetParentComponent), in the order the
// root owns them.
//
// A property is written when its value differs from a freshly created
// instance of the same class (created by its factory without an owner;
// classes without a factory have every property written). Objects held by
// class-kind properties are written as nested blocks, string lists and
// collections as lists, references to components of the root by name,
// events bound to published methods of the root by method name. What the
// syntax cannot say (a reference outside the form, a handler on another
// object, a Variant array, a component without a name) is left out.
//
// The whole tree goes into one file: a derived form is written with every
// component as an `object`, not as changes to its ancestor's file. Reading
// the text back into a fresh instance rebuilds the same tree.
#pragma once

#include <string>

namespace vcl {

class TComponent;

std::string WriteFormFile(TComponent* root);

} // namespace vcl
