// Questions to the file system and the few changes the module makes to it.
//
// Names are used as given (the caller normalizes configured texts first).
#pragma once

#include <string>

namespace vcl {

// Something that is not a folder exists under `name` (links followed).
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
// Creates the folder and every missing folder above it; true when the folder
// exists afterwards. An empty name is false.
bool ForceDirectories(const std::string& folder);
// Removes a file (never a folder); true when it was removed.
bool DeleteFile(const std::string& name);
// The current folder, ending in "/".
std::string GetCurrentDir();
// The whole content of a regular file; false (text emptied) when it cannot
// be read.
bool ReadFileText(const std::string& name, std::string& text);

} // namespace vcl
