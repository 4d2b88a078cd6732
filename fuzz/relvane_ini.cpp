// Feeds arbitrary INI texts to the configuration readers as RelvaneC.ini and
// RelvaneS.ini of a scratch installation. Nothing may raise, and what the
// readers fill must keep its shape: a server list of two rows with one port
// for every host, folders that end in "/", a database settings table of
// 4 x 8 cells.
#include "platform/os/Paths.h"
#include "services/RelvaneIniC.h"
#include "services/RelvaneIniS.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

// A scratch installation whose registry key names the same folder for both
// sides; set up once per process.
const std::string& Installation() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/kqxr_fuzz_ini_XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        std::string root = pattern + "/";
        std::ofstream(root + "registry.ini")
            << "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath=" << root
            << "\nServerPath=" << root << "\nProfileType=0\n";
        ::setenv("VKR_REGISTRY", (root + "registry.ini").c_str(), 1);
        ::setenv("TMPDIR", root.c_str(), 1);
        return root;
    }();
    return folder;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsFolderText(const std::string& s) { return !s.empty() && s.back() == '/'; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& root = Installation();
    // Undecodable passwords write error reports: keep the log from growing.
    static int runs = 0;
    if (++runs % 1000 == 0) std::filesystem::remove_all(root + "Log");
    WriteFile(root + "RelvaneC.ini", data, size);
    WriteFile(root + "RelvaneS.ini", data, size);

    kqxr::TRelvaneIniC client;
    Check(client.ClientPath == root);
    if (client.ErrorId.empty()) {
        const vcl::Variant& list = client.ServerList;
        Check(vcl::VarArrayDimCount(list) == 2 && vcl::VarArrayHighBound(list, 1) == 1);
        for (int i = 0; i <= vcl::VarArrayHighBound(list, 2); ++i) {
            Check(vcl::VarIsStr(list(0, i)));
            Check(list(1, i) == list(1, 0));
        }
    } else {
        Check(client.ErrorId == "E;000016" && client.ServerList.IsEmpty());
    }
    for (int i = 0; i < client.WorkDLLPaths.Count(); ++i)
        Check(client.ErrorId == "E;000016" || IsFolderText(client.WorkDLLPaths[i]));
    Check(client.UIConvertMode <= kqxr::cmGBFontOnly && client.DBConvertMode <= kqxr::cmGBFontOnly);

    kqxr::TRelvaneIniS server;
    Check(server.ErrorId.empty());
    Check(vcl::VarArrayHighBound(server.DBSettings, 1) == 3 &&
          vcl::VarArrayHighBound(server.DBSettings, 2) == 7);
    Check(server.DBKind <= kqxr::dbkDB2);
    Check(server.WorkDLLPaths.Count() > 0);
    for (int i = 0; i < server.WorkDLLPaths.Count(); ++i)
        Check(IsFolderText(server.WorkDLLPaths[i]));
    return 0;
}
