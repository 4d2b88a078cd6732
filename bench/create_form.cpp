// Opening the report's condition form in process, from CreateForm to shown
// (a new controller, the host object, CreateForm, SetVisible), against the
// reference measured in the same run: loading the module library alone
// (its relocation and its main block), timed in a forked child per load,
// because a library is loaded only once per process.
//
// The module is <build>/bin/KQXR52C.so beside this program's folder. The
// form talks to a small host object of this file (the answers a start-up
// needs) and to the application server in process over a temporary
// database; no fonts are configured (headless text metrics).
#include "entry/DLLFunc.h"
#include "standins/appserver/AppServerClass.h"

#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/ui/Application.h"
#include "platform/variant/DispatchObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using vcl::Variant;

std::string ModulePath() {
    return vcl::ModuleFolderOf(reinterpret_cast<const void*>(&ModulePath)) + "bin/KQXR52C.so";
}

// The installation a start-up reads: the registry stand-in, a client
// configuration naming this machine (the server in process) and the
// server's database, in a temporary folder.
void PrepareInstallation() {
    static bool done = false;
    if (done) return;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kqxr-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "client");
    std::ofstream(dir / "registry.ini") << "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath="
                                        << (dir / "client").string() << "/\nServerPath="
                                        << dir.string() << "/\nProfileType=0\n";
    std::ofstream(dir / "client/RelvaneC.ini")
        << "[CodePage]\nUICodePage=936\nDBCodePage=936\n[Server Information]\nComputerName=127.0.0.1\n";
    ::setenv("VKR_REGISTRY", (dir / "registry.ini").c_str(), 1);
    static const fs::path folder = dir;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    kqxr::RegisterAppServerClass((dir / "server.sqlite").string());
    done = true;
}

class TBenchService : public vcl::TDispatchObject {
public:
    TBenchService() : TDispatchObject("BenchShell.Service") {
        AddMethod("GetSysInfo", 1, [](Args&) {
            Variant options = vcl::VarArrayCreate({0, 1, 0, 2});
            options(0, 0) = "Sys001", options(1, 0) = "1";
            options(0, 1) = "Sys002", options(1, 1) = "/";
            options(0, 2) = "VKR002", options(1, 2) = "示范实业股份有限公司";
            return options;
        });
        AddProperty("ProductID", [] { return Variant(1); }, [](const Variant&) {});
        AddProperty("BaseLimited", [] { return Variant(""); }, [](const Variant&) {});
        // The program master's record of KQXR52, for any check.
        AddMethod("CheckValue", 5, [](Args& a) {
            a[4] = vcl::VarArrayOf({"应收账款报表", "R", "KQX", "N", "N"});
            return Variant(true);
        });
        AddMethod("QueryData", 5, [](Args&) { return Variant(false); });
    }
};

class TBenchHost : public vcl::TDispatchObject {
public:
    TBenchHost() : TDispatchObject("BenchShell.Host"), FService(std::make_shared<TBenchService>()) {
        AddProperty("VersionType", [] { return Variant(5); });
        AddProperty("ProductID", [] { return Variant(1); });
        AddProperty("Com_Counter", [this] { return Variant(FService); });
        AddProperty("Com_Validator", [this] { return Variant(FService); });
        AddProperty("Com_F2Window", [this] { return Variant(FService); });
        AddMethod("GetMessage", 2, [](Args& a) { return Variant(a[0].AsString() + a[1].AsString()); });
    }

private:
    std::shared_ptr<TBenchService> FService;
};

using TGetController = kqxr::TDLLBaseController* (*)();

void BM_LoadModuleLibrary(benchmark::State& state) {
    const std::string path = ModulePath();
    if (!vcl::FileExists(path)) return state.SkipWithError(("no module " + path).c_str());
    if (::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr)
        return state.SkipWithError("the module is loaded in this process already: run this benchmark first");
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return state.SkipWithError("pipe failed");
        const pid_t child = ::fork();
        if (child == 0) {
            const auto t0 = std::chrono::steady_clock::now();
            const bool loaded = vcl::LoadLibrary(path) != nullptr;
            const double seconds =
                loaded ? std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() : -1;
            (void)!::write(pipeFds[1], &seconds, sizeof seconds);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        double seconds = -1;
        const bool got = ::read(pipeFds[0], &seconds, sizeof seconds) == sizeof seconds;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!got || seconds < 0) return state.SkipWithError("the module did not load in the child");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LoadModuleLibrary)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CreateFormToShown(benchmark::State& state) {
    const std::string path = ModulePath();
    if (!vcl::FileExists(path)) return state.SkipWithError(("no module " + path).c_str());
    PrepareInstallation();
    vcl::HMODULE module = vcl::LoadLibrary(path);
    if (module == nullptr) return state.SkipWithError(vcl::GetLastLibraryError().c_str());
    auto getController = reinterpret_cast<TGetController>(vcl::GetProcAddress(module, "GetController"));
    const Variant host(std::make_shared<TBenchHost>());
    const Variant params = vcl::VarArrayOf({"ADMIN", "DEMO", "VKRDEMO", 0, 0});
    for (auto _ : state) {
        std::unique_ptr<kqxr::TDLLBaseController> controller(getController());
        controller->HostObject = host;
        if (controller->CreateForm(params) != 0) return state.SkipWithError("CreateForm refused");
        controller->SetVisible(true);
        state.PauseTiming();
        if (!controller->GetVisible()) return state.SkipWithError("the form is not shown");
        controller.reset();
        vcl::Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateFormToShown)->Unit(benchmark::kMicrosecond);

} // namespace
