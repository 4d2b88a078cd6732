/*
 * Loads a library, looks up its GetController export and keeps the typed pointer for later calls.
 * Construction either yields a usable pointer or throws.
 */
#include "standins/shell/app/ModuleLibrary.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/os/DynLib.h"

namespace kqxr::shell {

TModuleLibrary::TModuleLibrary(const std::string& path) : FPath(path) {
    vcl::HMODULE module = vcl::LoadLibrary(path);
    if (module == nullptr)
        throw EScriptError("cannot load the module " + path + ": " + vcl::GetLastLibraryError());
    void* proc = vcl::GetProcAddress(module, "GetController");
    if (proc == nullptr)
        throw EScriptError("the module " + path + " has no export GetController: " +
                           vcl::GetLastLibraryError());
    // The cast checks nothing: the export's real signature must match TGetControllerProc. The
    // module handle is not kept, so the library is not unloaded here.
    FGetController = reinterpret_cast<TGetControllerProc>(proc);
}

} // namespace kqxr::shell
