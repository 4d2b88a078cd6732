// TfrmBaseGene: the list of the user's saved condition schemes.
#include "framework/BaseGene.h"

#include "framework/ClientDataSet.h"
#include "localization/CodeConverter.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/DateFormat.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Screen.h"
#include "services/Date8.h"

namespace kqxr {

using namespace vcl;

void TfrmBaseGene::BuildConditionColumns() {
    std::string name, created;
    GetLangText("TfrmBaseGene", "sProjectName", name, true, "方案名称");
    GetLangText("TfrmBaseGene", "sCreateTime", created, true, "创建时间");
    TListColumns* columns = lstCondition->Columns();
    columns->Clear();
    TListColumn* first = columns->Add();
    first->SetCaption(name);
    first->SetWidth(ColumnHeaderWidth);
    first->SetAlignment(taRightJustify);
    TListColumn* second = columns->Add();
    second->SetCaption(created);
    second->SetWidth(ColumnHeaderWidth);
    second->SetAlignment(taLeftJustify);
}

bool TfrmBaseGene::RefreshConditionList() {
    if (FAppServer.AsDispatch() == nullptr) return false;
    TListItems* items = lstCondition->Items();
    TViewStyle style = lstCondition->ViewStyle();
    items->BeginUpdate();
    Screen->SetCursor(crHourGlass);
    struct TRestore {
        TListItems* Items;
        ~TRestore() {
            Items->EndUpdate();
            Screen->SetCursor(crDefault);
        }
    } restore{items};
    try {
        lstCondition->SetViewStyle(vsList);
        items->Clear();
        Variant key = VarArrayOf({FUserID, FProgramCode});
        FAppServer.CallRef("LoadTable", key);
        ClientDataSet1->Close();
        ClientDataSet1->Open();
        for (ClientDataSet1->First(); !ClientDataSet1->Eof(); ClientDataSet1->Next()) {
            TListItem* item = items->Add();
            item->SetImageIndex(0);
            item->SetCaption(VarToStr(VkConverter->DBToUI(ClientDataSet1->FieldValue("NCONDITION"))));
            item->SubItems()->Add(
                DateToStr(Date8ToDateTime(VarToStr(ClientDataSet1->FieldValue("CREATE_DATE")))));
        }
        lstCondition->SetViewStyle(style);
    } catch (const std::exception& e) {
        lstCondition->SetViewStyle(style);
        throw Exception(e.what());
    }
    return true;
}

// Scheme buttons: the base save moves the focus off the active field so
// that its exit check runs, and stops when the check failed.
void TfrmBaseGene::btnInsertClick(TObject* Sender) {
    if (pnlCondition->CanFocus()) pnlCondition->SetFocus();
}

// Opening, deleting and renaming schemes come with the scheme work.
void TfrmBaseGene::btnOpenClick(TObject* Sender) {}
void TfrmBaseGene::btnDeleteClick(TObject* Sender) {}
void TfrmBaseGene::lstConditionEdited(TObject* Sender, TListItem* Item, std::string& S) {}

} // namespace kqxr
