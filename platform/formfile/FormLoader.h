// Loads form files into an existing root component (the form).
//
// The form is constructed first; then the files of its class chain are
// applied, the most basic ancestor's first, in one loading: the root and
// every component touched are in csLoading + csReading throughout. For each
// file, in file order:
//   - the root's name (made unique among its owner's components, "frmX_1")
//     and properties;
//   - each `object Name: TClass` creates the registered class by name with
//     the root as owner, names it, hands it its enclosing object through
//     SetParentComponent, then sets its properties and creates its children;
//   - each `inherited Name` takes the root's component of that name (made
//     by an ancestor's file or by the constructor) and sets its properties;
//   - references to components by name are set once the file's components
//     all exist, so they may point forward.
// Then csReading is cleared everywhere and Loaded() is called on every
// component in creation order (root first); csLoading is clear afterwards.
//
// Any fault raises EFormReadError (an EReadError) naming the file, the line
// and the component; the loading is then undone as far as it can be: the
// components it created are freed and the loading flags cleared, so the
// root is consistent (and can be freed) without any Loaded() call.
#pragma once

#include "platform/formfile/FormSyntax.h"

#include <span>
#include <string>
#include <string_view>

namespace vcl {

class TComponent;

// files: from the most basic ancestor's to the root class's own. Each file's
// class must be in root's class chain and name its direct base after
// "extends".
void LoadFormFiles(TComponent* root, std::span<const TFormFile* const> files);
// Parses text (fileName is for messages) and loads it as the only file.
void LoadFormFromText(TComponent* root, std::string fileName, std::string_view text);

} // namespace vcl
