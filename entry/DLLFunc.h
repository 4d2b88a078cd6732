// The module's export: GetController hands the shell a new controller of the
// class bound to DLLControllerClass (the C-linkage export itself is in the
// module's main unit, entry/module/Kqxr52C.cpp).
#pragma once

#include "entry/DLLBaseCtrller.h"

namespace kqxr {

// The controller class GetController instantiates; nil until the controller
// unit's initialisation binds it (InitializeDLLRPCtrller).
extern TDLLControllerClass DLLControllerClass;

// The text of the exception raised when a class reference was never bound.
std::string InternalErrorText(const char* variableName);

// A new controller of DLLControllerClass; every call makes another one and
// the caller owns it. Raises vcl::Exception with InternalErrorText
// ("DLLControllerClass") when the class is not bound.
TDLLBaseController* GetControllerInstance();

} // namespace kqxr

// The signature of the export as the shell looks it up.
extern "C" {
using TGetControllerProc = kqxr::TDLLBaseController* (*)();
}
