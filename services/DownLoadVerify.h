// The check an unpacked library passes before it may be loaded.
#pragma once

#include <string>

namespace kqxr {

// True when FileName is a plain file (not a link), writable by its owner
// only, and an ELF shared object for this machine (class, byte order and
// architecture of this process). Otherwise false with Why saying which.
bool VerifyUnpackedLibrary(const std::string& FileName, std::string& Why);

} // namespace kqxr
