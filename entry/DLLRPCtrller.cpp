#include "entry/DLLRPCtrller.h"

#include "framework/BaseGeneU.h"

namespace kqxr {

const vcl::TClassInfo* frmBaseGeneClass = nullptr;

TfrmBaseGene* TControllerFormBinding<TfrmBaseGene>::NewForm(const vcl::TClassInfo& cls) {
    return CreateConditionForm(cls);
}

// The controller asks for the file holding this variable: the module itself.
const void* TControllerFormBinding<TfrmBaseGene>::ModuleAddress() { return &frmBaseGeneClass; }

template class TDLLRPCtrllerOf<TfrmBaseGene>;

void InitializeDLLRPCtrller() { DLLControllerClass = &NewController<TDLLRPCtrller>; }

} // namespace kqxr
