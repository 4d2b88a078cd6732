/*
 * Builds the controller's class table on first use and returns the same object afterwards.
 */
#include "entry/DLLBaseCtrller.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

const vcl::TClassInfo& TDLLBaseController::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TDLLBaseController>("TDLLBaseController").Build();
    return info;
}

} // namespace kqxr
