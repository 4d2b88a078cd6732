#include "entry/DLLFunc.h"

#include "platform/rtl/Exception.h"

namespace kqxr {

TDLLControllerClass DLLControllerClass = nullptr;

std::string InternalErrorText(const char* variableName) {
    // The wording (and its spelling) is what shells have always seen.
    return std::string("VKR DLL Internal Error :\rNot Assign \"") + variableName + "\" varible";
}

TDLLBaseController* GetControllerInstance() {
    if (DLLControllerClass == nullptr) throw vcl::Exception(InternalErrorText("DLLControllerClass"));
    return DLLControllerClass();
}

} // namespace kqxr
