// Loading shared libraries and finding the file a piece of code lives in.
//
// A library the module names "X.DLL" is the file "X.so" here: every loader
// below maps a trailing ".dll" (any case) to ".so" and reads "\" in a name as
// "/", as configured names are read. Libraries are opened with
// every symbol resolved at once (as the platform did), so a missing
// dependency fails the load, not a later call.
#pragma once

#include <string>

namespace vcl {

using HMODULE = void*;

// "KQXR52S.DLL" -> "KQXR52S.so"; any other name unchanged.
std::string LibraryFileName(const std::string& name);

// Loads a library. A name with a folder is that file (a relative one is made
// absolute first, so that its file name can be asked later); a bare name is
// looked for on the loader's search path. nullptr on failure, with the
// reason in GetLastLibraryError().
HMODULE LoadLibrary(const std::string& path);

// Loads `name`, a bare name looked for first in the folder of the library
// (or program) that holds `besideAddress`, then as LoadLibrary does.
HMODULE LoadLibraryBeside(const std::string& name, const void* besideAddress);

// The address of an exported symbol; nullptr (and an error text) when the
// module is null or lacks it.
void* GetProcAddress(HMODULE module, const std::string& name);

// Releases a module loaded by LoadLibrary; false for null or on failure.
bool FreeLibrary(HMODULE module);

// The reason of the last failure of the functions above on this thread;
// empty after a success.
std::string GetLastLibraryError();

// The absolute file name of a loaded module; nullptr gives the program.
std::string GetModuleFileName(HMODULE module);

// The absolute file name of the library or program that holds `address`
// (code or data); empty when no loaded file holds it.
std::string ModuleFileNameOf(const void* address);

// The folder of ModuleFileNameOf(address), ending in "/"; empty when unknown.
std::string ModuleFolderOf(const void* address);

} // namespace vcl
