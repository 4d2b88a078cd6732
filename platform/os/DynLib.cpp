/*
 * Wraps the system's dynamic loader: it opens and closes libraries, looks up symbols and finds the
 * file behind a module or an address. LoadLibrary, GetProcAddress and FreeLibrary leave their
 * outcome in one error text per thread, set on failure and cleared on success, which
 * GetLastLibraryError hands out. LoadLibraryBeside gets its folder from ModuleFolderOf and leaves
 * the opening to LoadLibrary. ModuleFileNameOf reports failure only by an empty result and does
 * not touch the error text.
 */
#include "platform/os/DynLib.h"

#include "platform/os/Files.h"
#include "platform/os/IniLines.h"
#include "platform/os/Paths.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <vector>

namespace vcl {

namespace {

thread_local std::string LastError;

// dlerror() may return null, and a std::string must not be assigned a null pointer. The text is
// copied because the loader may reuse its buffer on a later call.
void SetError(const char* text) { LastError = text ? text : "unknown loader error"; }

std::string ProgramFileName() {
    std::vector<char> buffer(512);
    for (;;) {
        // readlink() cuts a long path without an error and adds no terminator. A result that fills
        // the whole buffer may therefore be incomplete, and is read again with 1024 bytes, then
        // 2048 and so on.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// The loader keeps names as they were found; a relative one (from a
// relative search-path entry) is made absolute against the current folder.
std::string AbsoluteName(const char* name) {
    if (!name || !*name)
        return {};
    return name[0] == '/' ? std::string(name) : ExpandFileName(name);
}

} // namespace

std::string LibraryFileName(const std::string& name) {
    if (name.size() >= 4 && SameName(std::string_view(name).substr(name.size() - 4), ".dll"))
        return name.substr(0, name.size() - 4) + ".so";
    return name;
}

HMODULE LoadLibrary(const std::string& path) {
    std::string name = NormalizeSeparators(LibraryFileName(path));
    if (name.empty()) {
        LastError = "LoadLibrary: empty library name";
        return nullptr;
    }
    if (name.find('/') != std::string::npos && name[0] != '/')
        name = ExpandFileName(name);
    // RTLD_LOCAL keeps the library's symbols from being used to resolve references in libraries
    // loaded later.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetError(::dlerror());
        return nullptr;
    }
    LastError.clear();
    return handle;
}

HMODULE LoadLibraryBeside(const std::string& name, const void* besideAddress) {
    const std::string file = NormalizeSeparators(LibraryFileName(name));
    // The search path is used only when the file is not found beside the address. A file that is
    // there but fails to load gives nullptr, and no other copy is tried.
    if (!file.empty() && file.find('/') == std::string::npos && besideAddress) {
        const std::string folder = ModuleFolderOf(besideAddress);
        if (!folder.empty() && FileExists(folder + file))
            return LoadLibrary(folder + file);
    }
    return LoadLibrary(file);
}

void* GetProcAddress(HMODULE module, const std::string& name) {
    if (!module) {
        LastError = "GetProcAddress: no module for '" + name + "'";
        return nullptr;
    }
    ::dlerror();
    // A symbol may have the value null, so failure is told by dlerror() and not by the address.
    // The call before this one discards an older error that would otherwise be taken for this
    // lookup's.
    void* address = ::dlsym(module, name.c_str());
    if (const char* error = ::dlerror()) {
        SetError(error);
        return nullptr;
    }
    // A symbol that exists at address null is refused as well, so callers can take nullptr as
    // failure in every case.
    if (!address) {
        LastError = "GetProcAddress: '" + name + "' has a null address";
        return nullptr;
    }
    LastError.clear();
    return address;
}

bool FreeLibrary(HMODULE module) {
    if (!module) {
        LastError = "FreeLibrary: no module";
        return false;
    }
    // dlclose() gives up one reference; a library that was opened twice stays loaded until the
    // second release.
    if (::dlclose(module) != 0) {
        SetError(::dlerror());
        return false;
    }
    LastError.clear();
    return true;
}

std::string GetLastLibraryError() { return LastError; }

std::string GetModuleFileName(HMODULE module) {
    if (!module)
        return ProgramFileName();
    link_map* map = nullptr;
    if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) {
        SetError(::dlerror());
        return {};
    }
    // The program itself has an empty name in the loader's list.
    return map->l_name[0] ? AbsoluteName(map->l_name) : ProgramFileName();
}

std::string ModuleFileNameOf(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!address ||
        ::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return {};
    // For the program itself dli_fname may be no more than the command it was started with, so it
    // is recognized by its empty name in the loader's list and looked up through /proc instead.
    if (map && !map->l_name[0])
        return ProgramFileName();
    return AbsoluteName(info.dli_fname);
}

std::string ModuleFolderOf(const void* address) {
    return ExtractFilePath(ModuleFileNameOf(address));
}

} // namespace vcl
