// Folder texts read from the suite's configuration (registry values and INI
// entries), in the form the rest of the module uses on this system.
//
// Configured texts may be written with "\" as well as "/"; both are
// separators and the result always uses "/". A folder text ends in "/".
#pragma once

#include <string>

namespace kqxr {

// The configured folder `text` with normalized separators and a trailing
// "/". An empty text stays empty (no folder is configured).
std::string ConfiguredFolder(const std::string& text);

// `Path` resolved against the folder `BasePath`:
//   - a path that is absolute ("/x", a drive "D:\x") or a network path
//     ("\\srv\share", "//srv/share") is kept as it is;
//   - a path that starts with "\" is relative to the base: BasePath + Path
//     without its first character;
//   - any other path: BasePath + Path.
// Separators of the result are normalized to "/". Nothing is looked up on
// disk and ".." parts are kept: the text is only ever used as a folder name.
std::string ResolveRelativePath(const std::string& Path, const std::string& BasePath);

} // namespace kqxr
