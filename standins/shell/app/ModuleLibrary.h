// The report module as the shell loads it: the library and its
// GetController export. The library stays loaded for the rest of the
// process (the module's classes are registered in the platform's shared
// registries, which would keep pointers into an unloaded library).
#pragma once

#include "entry/DLLFunc.h"

#include <string>

namespace kqxr::shell {

class TModuleLibrary {
public:
    // EScriptError with the loader's reason when the file does not load or
    // lacks the export.
    explicit TModuleLibrary(const std::string& path);

    const std::string& Path() const { return FPath; }
    // Calls the export: a new controller the caller owns. What the module
    // raises (its internal error) reaches the caller.
    kqxr::TDLLBaseController* GetController() const { return FGetController(); }

private:
    std::string FPath;
    TGetControllerProc FGetController = nullptr;
};

} // namespace kqxr::shell
