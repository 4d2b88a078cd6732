// A library whose export hands out no controller.
#include "framework/ServerModuleController.h"

extern "C" kqxr::TSvrController* GetSvrController() {
    return nullptr;
}
