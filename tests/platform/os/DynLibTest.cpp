/*
 * Loads small probe libraries from a build-time folder and checks how they are found, what they
 * export, which file they report and what error text a failure leaves. Loaded holds a module for
 * the length of a test and Proc turns an export into a typed pointer. File names are compared
 * through SameFile, by the file they reach and not by spelling. The last error is state shared
 * between calls, so each check of it directly follows the call it belongs to or the check of that
 * call's result.
 */
#include "platform/os/DynLib.h"

#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

using namespace vcl;

namespace {

const std::string LibDir = std::string(KQXR_TEST_LIB_DIR) + "/";
// Built from LibDir, so it must stay below it: globals in one source file are initialised from top
// to bottom.
const std::string ProbeFile = LibDir + "OsProbe.so";

// Demands an absolute name for a, then asks the file system whether both names reach the same
// file, so links and different spellings pass. With the error code argument a missing file gives
// false instead of an exception.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && a[0] == '/' && std::filesystem::equivalent(a, b, ec);
}

// A loaded library, freed at the end of the test.
struct Loaded {
    // Accepts null, so a failed load can be stored first and asserted afterwards.
    explicit Loaded(HMODULE m) : Module(m) {}
    ~Loaded() {
        if (Module)
            FreeLibrary(Module);
    }
    HMODULE Module;
};

// F may be a function type such as int() or a data type such as int. A missing export stays null,
// so callers assert before they use the result.
template <class F>
F* Proc(HMODULE module, const char* name) {
    return reinterpret_cast<F*>(GetProcAddress(module, name));
}

// Only a final .dll, in any letter case, becomes .so. The folder part keeps its backslashes, and a
// bare "dll" without a dot is no extension.
TEST(DynLib, LibraryFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"KQXR52S.DLL", "KQXR52S.so"},
        {"Vklanguage.dll", "Vklanguage.so"},
        {"C:\\Pkg\\NetRelay.Dll", "C:\\Pkg\\NetRelay.so"},
        {"ImgRes5.so", "ImgRes5.so"},
        {"libm.so.6", "libm.so.6"},
        {"dll", "dll"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LibraryFileName(name), expected);
}

TEST(DynLib, LoadsFindsExportsAndNamesItsFile) {
    Loaded probe(LoadLibrary(ProbeFile));
    ASSERT_NE(probe.Module, nullptr) << GetLastLibraryError();
    // A successful load must leave no error text.
    EXPECT_EQ(GetLastLibraryError(), "");

    auto* answer = Proc<int()>(probe.Module, "OsProbeAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    auto* data = Proc<int>(probe.Module, "OsProbeData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data, 7);

    EXPECT_EQ(GetProcAddress(probe.Module, "NoSuchExport"), nullptr);
    EXPECT_NE(GetLastLibraryError().find("NoSuchExport"), std::string::npos);

    EXPECT_TRUE(SameFile(GetModuleFileName(probe.Module), ProbeFile))
        << GetModuleFileName(probe.Module);
    // The address of an exported function or variable is enough to find the library that contains
    // it.
    EXPECT_TRUE(SameFile(ModuleFileNameOf(reinterpret_cast<const void*>(answer)), ProbeFile));
    EXPECT_TRUE(SameFile(ModuleFileNameOf(data), ProbeFile));
    auto* ownFile = Proc<const char*()>(probe.Module, "OsProbeOwnFile");
    ASSERT_NE(ownFile, nullptr);
    EXPECT_TRUE(SameFile(ownFile(), ProbeFile)) << ownFile();

    const std::string folder = ModuleFolderOf(data);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(SameFile(folder, LibDir));

    // The module's own way of naming its library: "X.DLL" is "X.so".
    Loaded again(LoadLibrary(LibDir + "OsProbe.DLL"));
    // Loading an open library again gives the same handle. Both holders still free it, one release
    // for each load.
    EXPECT_EQ(again.Module, probe.Module);
}

TEST(DynLib, RelativeNamesAreMadeAbsolute) {
    const std::string cwd = GetCurrentDir();
    // The working directory belongs to the whole process, so it is restored right after the load,
    // before an assertion on the module can end the test.
    ASSERT_EQ(::chdir(LibDir.c_str()), 0);
    Loaded probe(LoadLibrary("./OsTwin.so"));
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    ASSERT_NE(probe.Module, nullptr) << GetLastLibraryError();
    // Asked after the return to the old directory, so a name kept as "./OsTwin.so" would fail.
    EXPECT_TRUE(SameFile(GetModuleFileName(probe.Module), LibDir + "OsTwin.so"))
        << GetModuleFileName(probe.Module);
}

TEST(DynLib, LoadsBesideAnotherLibraryFirst) {
    Loaded probe(LoadLibrary(ProbeFile));
    ASSERT_NE(probe.Module, nullptr) << GetLastLibraryError();
    // Any address inside the probe would do; it only tells LoadLibraryBeside whose folder to
    // search first.
    const void* inProbe = GetProcAddress(probe.Module, "OsProbeData");

    // Not on the search path: only the folder of the probe has it.
    EXPECT_EQ(LoadLibrary("OsTwin.so"), nullptr);
    Loaded twin(LoadLibraryBeside("OsTwin.DLL", inProbe));
    ASSERT_NE(twin.Module, nullptr) << GetLastLibraryError();
    auto* answer = Proc<int()>(twin.Module, "OsTwinAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 7);

    // Not beside it either: the search path is next.
    Loaded math(LoadLibraryBeside("libm.so.6", inProbe));
    EXPECT_NE(math.Module, nullptr) << GetLastLibraryError();
    EXPECT_EQ(LoadLibraryBeside("NoSuchLibrary.DLL", inProbe), nullptr);
    // The message carries the name after its .DLL ending was turned into .so.
    EXPECT_NE(GetLastLibraryError().find("NoSuchLibrary.so"), std::string::npos);
}

// A missing file, an empty name and a null module must each give a null result and an error text.
// Freeing null returns false.
TEST(DynLib, FailuresAreReported) {
    EXPECT_EQ(LoadLibrary(LibDir + "Missing.so"), nullptr);
    EXPECT_NE(GetLastLibraryError().find("Missing.so"), std::string::npos);
    EXPECT_EQ(LoadLibrary(""), nullptr);
    EXPECT_FALSE(GetLastLibraryError().empty());
    EXPECT_EQ(GetProcAddress(nullptr, "OsProbeAnswer"), nullptr);
    EXPECT_FALSE(GetLastLibraryError().empty());
    EXPECT_FALSE(FreeLibrary(nullptr));
}

// Exists for its address, which lies in the test program and not in a library.
int InTheProgram() { return 1; }

TEST(DynLib, AddressesInTheProgram) {
    const std::string program = GetModuleFileName(nullptr);
    // On Linux this link leads to the running executable, so the check needs no knowledge of where
    // the test was built.
    EXPECT_TRUE(SameFile(program, "/proc/self/exe")) << program;
    EXPECT_EQ(ModuleFileNameOf(reinterpret_cast<const void*>(&InTheProgram)), program);
    EXPECT_EQ(ModuleFileNameOf(nullptr), "");
    // Heap memory belongs to no module, so the answer is an empty name, as for null.
    const auto heap = std::make_unique<int>(0);
    EXPECT_EQ(ModuleFileNameOf(heap.get()), "");
}

} // namespace
