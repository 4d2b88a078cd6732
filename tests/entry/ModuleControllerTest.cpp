// The controller as the module binds it: the unit's initialisation makes
// GetController hand out TDLLRPCtrller, and without a bound form class its
// CreateForm raises the internal error before anything is created.
#include "entry/DLLFunc.h"
#include "entry/DLLRPCtrller.h"

#include <gtest/gtest.h>

#include <memory>

namespace entry_test {
namespace {

TEST(ModuleControllerTest, TheUnitInitialisationBindsTheReportController) {
    kqxr::DLLControllerClass = nullptr;
    kqxr::InitializeDLLRPCtrller();
    std::unique_ptr<kqxr::TDLLBaseController> controller(kqxr::GetControllerInstance());
    EXPECT_EQ(controller->ClassName(), "TDLLRPCtrller");
    EXPECT_TRUE(controller->IsFormFreed());

    const vcl::TClassInfo* saved = kqxr::frmBaseGeneClass;
    kqxr::frmBaseGeneClass = nullptr;
    try {
        controller->CreateForm(vcl::VarArrayOf({"ADMIN", "DEMO", "VKRDEMO", 0, 0}));
        ADD_FAILURE() << "no exception without a bound form class";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "VKR DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
    }
    EXPECT_TRUE(controller->IsFormFreed());
    kqxr::frmBaseGeneClass = saved;
    kqxr::DLLControllerClass = nullptr;
}

} // namespace
} // namespace entry_test
