// The checks an unpacked library passes before it may replace the working
// copy: its file, its ELF image, and its signature (LibrarySignature.h).
#pragma once

#include <string>
#include <string_view>

namespace kqxr {

// True when Image is an ELF shared object for this machine (class, byte
// order and architecture of this process) that is not a program: no
// interpreter and no PIE flag, as a position-independent executable is
// ET_DYN too but cannot be loaded as a library. Otherwise false with Why.
// Every offset read from the image is checked against its size.
bool CheckLibraryImage(std::string_view Image, std::string& Why);

// True when FileName is a plain file (not a link), writable by its owner
// only, and its content passes CheckLibraryImage. Otherwise false with Why
// saying which.
bool VerifyUnpackedLibrary(const std::string& FileName, std::string& Why);

} // namespace kqxr
