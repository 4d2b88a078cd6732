// The scheme list the form loads when it is shown.
#include "FrameworkTestSupport.h"

#include "framework/SocketConnection.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/DateFormat.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "services/Date8.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// Follows stored schemes from the application server into the rows of the form's list. The server
// class is registered with two rows, InitForm connects the form to it, and Show triggers the load.
// The test then checks the request the server received and the rows, columns and view style of the
// list.
TEST(SchemeList, ShowingLoadsTheUsersSchemes) {
    kqxr::RegisterFrameworkClasses();
    TInstallation install;
    TDialogRecorder dialogs;
    TCalls calls;
    // The factory holds a reference to calls and the registration outlives this scope, so it has
    // to be withdrawn at the end of the test.
    vcl::RegisterOleClass(AppServerProgID, [&calls] {
        return std::make_shared<TAppServer>(
            calls, std::vector<std::vector<std::string>>{
                       {"月报", "U01", "BASXR1", "f;", "v", "20240131"},
                       {"年报", "U01", "BASXR1", "f;", "v", "20231231"}});
    });
    auto* form = vcl::CreateForm<TfrmBaseGene>(nullptr);
    form->SetModulePath("/opt/vkr/BASXR1C.so");
    form->FHostObject = Variant(std::make_shared<THost>(calls, THostOptions{}));
    form->MainMidas->SetServerName(AppServerProgID);
    ASSERT_TRUE(form->InitForm(StandardParams()));
    // Set before Show, because the load happens there and the check below needs a style to be
    // restored.
    form->lstCondition->SetViewStyle(vcl::vsReport);
    form->Show();

    EXPECT_EQ(calls.LoadTables, std::vector<std::string>{"U01|BASXR1"});
    vcl::TListItems* items = form->lstCondition->Items();
    ASSERT_EQ(items->Count(), 2);
    std::vector<std::string> captions{items->Item(0)->Caption(), items->Item(1)->Caption()};
    // Sorted so that the row order does not matter. In UTF-8 bytes 年 comes before 月, hence the
    // expected order.
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"年报", "月报"}));
    for (int i = 0; i < 2; ++i) {
        vcl::TListItem* item = items->Item(i);
        EXPECT_EQ(item->ImageIndex(), 0);
        // The date is chosen by caption for the same reason: 月报 goes with 20240131, 年报 with
        // 20231231.
        std::string date = item->Caption() == "月报" ? "20240131" : "20231231";
        EXPECT_EQ(item->SubItems()->Strings(0), vcl::DateToStr(kqxr::Date8ToDateTime(date)));
    }
    // The view the user chose comes back after the refresh.
    EXPECT_EQ(form->lstCondition->ViewStyle(), vcl::vsReport);
    vcl::TListColumns* columns = form->lstCondition->Columns();
    ASSERT_EQ(columns->Count(), 2);
    EXPECT_EQ(static_cast<vcl::TListColumn*>(columns->Items(0))->Caption(), "方案名称");
    EXPECT_EQ(static_cast<vcl::TListColumn*>(columns->Items(0))->Alignment(), vcl::taRightJustify);
    EXPECT_EQ(static_cast<vcl::TListColumn*>(columns->Items(1))->Caption(), "创建时间");
    EXPECT_TRUE(dialogs.Dialogs.empty());
    delete form;
    vcl::UnregisterOleClass(AppServerProgID);
}

} // namespace
