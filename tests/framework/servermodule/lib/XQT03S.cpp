// A library whose export hands out no controller.
#include "interfaces/ServerModuleController.h"

extern "C" kqxr::TSvrController* GetSvrController() {
    return nullptr;
}
