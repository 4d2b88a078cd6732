// KQXR52C.so: the receivable report module. Its main block runs when the
// shell loads the library: the controller unit's initialisation first
// (DLLControllerClass := TDLLRPCtrller), then frmBaseGeneClass := TfrmKQXR52.
// Its only export is GetController.
#include "entry/DLLFunc.h"
#include "entry/DLLRPCtrller.h"
#include "framework/ServerModuleUpdate.h"
#include "report/KQXR52CF.h"
#include "report/ReportClasses.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

struct TLibraryMain {
    TLibraryMain() {
        kqxr::InitializeDLLRPCtrller();
        // Nothing may escape a library's start: a form class that cannot be
        // registered leaves frmBaseGeneClass nil, and CreateForm then raises
        // the internal error to the shell.
        try {
            // Server libraries are brought up to date before they are loaded.
            kqxr::SetDefaultServerModuleUpdate(std::make_shared<kqxr::TFileServerModuleUpdate>());
            kqxr::RegisterReportClasses();
            kqxr::frmBaseGeneClass = &kqxr::TfrmKQXR52::StaticClassInfo();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "KQXR52C: the form class cannot be registered: %s\n", e.what());
        }
    }
};

const TLibraryMain gLibraryMain;

} // namespace

// Exported by name. A new controller on every call; the shell frees it. When
// no controller class is bound it raises vcl::Exception (C++ exceptions
// cross this boundary: shell and module share one run-time library).
extern "C" __attribute__((visibility("default"))) kqxr::TDLLBaseController* GetController() {
    return kqxr::GetControllerInstance();
}
