// A loadable library for the library-loading tests: an export, some data,
// and a call that asks for the library's own file name the way the module
// finds its own.
#include "platform/os/DynLib.h"

#include <string>

extern "C" {

int OsProbeData = 7;

int OsProbeAnswer() { return 42; }

const char* OsProbeOwnFile() {
    static const std::string name =
        vcl::ModuleFileNameOf(reinterpret_cast<const void*>(&OsProbeAnswer));
    return name.c_str();
}

} // extern "C"
