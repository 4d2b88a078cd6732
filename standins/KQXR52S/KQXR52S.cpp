// The receivable report's server library: its one export.
#include "standins/KQXR52S/Kqxr52SvrController.h"

extern "C" __attribute__((visibility("default"))) kqxr::TSvrController* GetSvrController() {
    return new kqxr52s::TKqxr52SvrController();
}
