// TDLLRPCtrller: the controller of report programs over the condition form
// TfrmBaseGene, and the class reference its forms are made from.
#pragma once

#include "entry/DLLRPCtrllerOf.h"
#include "framework/BaseGene.h"

namespace vcl {
class TClassInfo;
}

namespace kqxr {

// The form class CreateForm instantiates (a registered form class deriving
// from TfrmBaseGene); nil until the library's main block binds it.
extern const vcl::TClassInfo* frmBaseGeneClass;

template <> struct TControllerFormBinding<TfrmBaseGene> {
    static constexpr const char* ControllerClassName = "TDLLRPCtrller";
    static const vcl::TClassInfo* FormClass() { return frmBaseGeneClass; }
    static TfrmBaseGene* NewForm(const vcl::TClassInfo& cls);
    static const void* ModuleAddress();
};

using TDLLRPCtrller = TDLLRPCtrllerOf<TfrmBaseGene>;
extern template class TDLLRPCtrllerOf<TfrmBaseGene>;

// The unit's initialisation: DLLControllerClass := TDLLRPCtrller. The
// library's main block runs it before binding frmBaseGeneClass.
void InitializeDLLRPCtrller();

} // namespace kqxr
