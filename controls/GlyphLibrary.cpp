/*
 * Keeps one set of glyph functions for the process. GlyphLibrary fills it on demand from the
 * shared library, SetGlyphLibrary swaps it, and both work on the static object behind Current, so
 * a reference handed out earlier sees a later swap.
 */
#include "controls/GlyphLibrary.h"

#include "platform/os/DynLib.h"
#include "platform/rtl/Exception.h"

#include <string>

namespace kqxr {

namespace {

TGlyphLibrary& Current() {
    static TGlyphLibrary library;
    return library;
}

template <class F> F Find(vcl::HMODULE module, const char* name) {
    void* address = vcl::GetProcAddress(module, name);
    if (address == nullptr)
        throw vcl::EWin32Error(std::string("ImgRes5.so: function ") + name + " not found", 0);
    return reinterpret_cast<F>(address);
}

} // namespace

const TGlyphLibrary& GlyphLibrary() {
    TGlyphLibrary& library = Current();
    if (library.GetMaxBmpID == nullptr || library.LoadBmp == nullptr || library.LoadBmpByName == nullptr) {
        // Kept loaded for the life of the process, as an imported library is.
        static const int anchor = 0;
        // The address of anchor lies in this module and so tells the loader beside which module to
        // look.
        vcl::HMODULE module = vcl::LoadLibraryBeside("ImgRes5.so", &anchor);
        if (module == nullptr) throw vcl::EWin32Error("ImgRes5.so cannot be loaded", 0);
        // Collected in a local first: if a function is missing, Find throws, the shared set stays
        // as it was and the next call tries again.
        TGlyphLibrary loaded;
        loaded.GetMaxBmpID = Find<decltype(loaded.GetMaxBmpID)>(module, "GetMaxBmpID");
        loaded.LoadBmp = Find<decltype(loaded.LoadBmp)>(module, "LoadBmp");
        loaded.LoadBmpByName = Find<decltype(loaded.LoadBmpByName)>(module, "LoadBmpByName");
        library = loaded;
    }
    return library;
}

TGlyphLibrary SetGlyphLibrary(const TGlyphLibrary& library) {
    TGlyphLibrary previous = Current();
    Current() = library;
    return previous;
}

} // namespace kqxr
