// TfrmBaseGene: the user's saved condition schemes: the list, opening,
// deleting and renaming them, and the base part of saving one.
#include "framework/BaseGene.h"

#include "framework/ClientDataSet.h"
#include "localization/CodeConverter.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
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

namespace {

// The longest scheme name, in bytes of the database code page.
constexpr int MaxSchemeNameLength = 20;

} // namespace

bool TfrmBaseGene::SchemeNameFits(const std::string& Name) const {
    const std::string stored = VarToStr(VkConverter->UIToDB(Variant(Name)));
    return CodePageByteLength(stored, StrToIntDef(VkConverter->DBCodePage(), 936)) <= MaxSchemeNameLength;
}

// Both headings come from the language texts, with the Chinese wording as the default, and both
// columns get the same width.
void TfrmBaseGene::BuildConditionColumns() {
    std::string name, created;
    GetLangText("TfrmBaseGene", "sProjectName", name, true, "方案名称");
    GetLangText("TfrmBaseGene", "sCreateTime", created, true, "创建时间");
    TListColumns* columns = lstCondition->Columns();
    // Without the clearing, a second call would add another pair of columns behind the first.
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

// Reloads the list and ClientDataSet1 together for the current user and program, because opening
// and renaming look a listed name up in that data set. With no application server it returns false
// and leaves the list as it is. A failure later on is raised as an Exception, by which time the
// list may already be empty or partly filled.
bool TfrmBaseGene::RefreshConditionList() {
    if (FAppServer.AsDispatch() == nullptr) return false;
    TListItems* items = lstCondition->Items();
    TViewStyle style = lstCondition->ViewStyle();
    items->BeginUpdate();
    Screen->SetCursor(crHourGlass);
    // The destructor ends the update and resets the cursor on the normal return as well as when an
    // exception leaves, so BeginUpdate is always matched.
    struct TRestore {
        TListItems* Items;
        ~TRestore() {
            Items->EndUpdate();
            Screen->SetCursor(crDefault);
        }
    } restore{items};
    try {
        // The list is filled in the vsList style; the style read at the top is put back on both
        // the normal and the failing path.
        lstCondition->SetViewStyle(vsList);
        items->Clear();
        // The key here is user, then program, without a scheme name: it asks for the whole set of
        // schemes, unlike the three-part SchemeKey.
        Variant key = VarArrayOf({FUserID, FProgramCode});
        FAppServer.CallRef("LoadTable", key);
        // Closing before opening, after the server call, keeps the rows of an earlier load from
        // staying in the data set.
        ClientDataSet1->Close();
        ClientDataSet1->Open();
        for (ClientDataSet1->First(); !ClientDataSet1->Eof(); ClientDataSet1->Next()) {
            TListItem* item = items->Add();
            item->SetImageIndex(0);
            // The caption is the name in the UI's encoding. Lookups and deletions convert it back
            // with UIToDB, so it must remain the plain name with nothing added.
            item->SetCaption(VarToStr(VkConverter->DBToUI(ClientDataSet1->FieldValue("NCONDITION"))));
            // The first sub-item appears under the second column, the creation time.
            item->SubItems()->Add(
                DateToStr(Date8ToDateTime(VarToStr(ClientDataSet1->FieldValue("CREATE_DATE")))));
        }
        lstCondition->SetViewStyle(style);
    } catch (const std::exception& e) {
        lstCondition->SetViewStyle(style);
        // The text alone is carried over; the type of the original exception is lost.
        throw Exception(e.what());
    }
    return true;
}

// The base save moves the focus off the active field so that its exit check
// runs; FCheckFailed then tells the saving subclass to stop.
void TfrmBaseGene::btnInsertClick(TObject* Sender) {
    // The flag is cleared before the focus moves, since the exit check may set it during SetFocus;
    // clearing it afterwards would wipe out a refusal.
    FCheckFailed = false;
    if (pnlCondition->CanFocus()) pnlCondition->SetFocus();
}

// The base version has nothing to do. btnOpenClick ignores the result and makes the call whether
// or not LoadCondition succeeded.
bool TfrmBaseGene::AfterConditionLoaded() { return true; }

namespace {

// Name must already be converted for the database. The order name, user, program is shared by
// FindKey and by the server's delete and rename calls, so it can't be changed in one place only.
Variant SchemeKey(const Variant& Name, const std::string& UserID, const std::string& ProgramCode) {
    return VarArrayOf({Name, UserID, ProgramCode});
}

} // namespace

// On success the data set stands on the scheme's record, from which btnOpenClick reads the fields.
// Name is filled as soon as an item is selected, even if the record is then not found and the
// result is false.
bool TfrmBaseGene::FindSelectedScheme(std::string& Name) {
    TListItem* item = lstCondition->Selected();
    if (item == nullptr) return false;
    Name = item->Caption();
    return ClientDataSet1->FindKey(SchemeKey(VkConverter->UIToDB(Variant(Name)), FUserID, FProgramCode));
}

// A scheme deleted on the server meanwhile is not in the data set: nothing
// happens.
void TfrmBaseGene::btnOpenClick(TObject* Sender) {
    std::string name;
    if (!FindSelectedScheme(name)) return;
    // The SCONDITION text is passed on as stored; only the VCONDITION text is converted for the
    // UI.
    const std::string fields = VarToStr(ClientDataSet1->FieldValue("SCONDITION"));
    const std::string values = VarToStr(VkConverter->DBToUI(ClientDataSet1->FieldValue("VCONDITION")));
    {
        // The inner block ends the hourglass before AfterConditionLoaded runs.
        Screen->SetCursor(crHourGlass);
        struct TRestoreCursor {
            ~TRestoreCursor() { Screen->SetCursor(crDefault); }
        } restore;
        if (!LoadCondition(fields, values)) ShowMsgFmt("R", "200235", 0, {});
    }
    AfterConditionLoaded();
}

// A refusal of the server is raised with its text (the list stays as it is).
void TfrmBaseGene::btnDeleteClick(TObject* Sender) {
    TListItem* item = lstCondition->Selected();
    if (item == nullptr) return;
    const std::string name = item->Caption();
    std::string question;
    GetLangText("TfrmBaseGene", "sDeleteProj", question, true, "确实要删除此方案吗？");
    if (ShowMessageDialog(question + name, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    // The key is built from the caption alone, so a deletion doesn't depend on the data set's
    // position or contents.
    Variant key = SchemeKey(VkConverter->UIToDB(Variant(name)), FUserID, FProgramCode);
    // An empty answer means success, and only then is the list reloaded.
    const std::string answer = VarToStr(FAppServer.CallRef("DeleteConTable", key));
    if (!answer.empty()) throw Exception(answer);
    RefreshConditionList();
}

// In-place rename: a refused name keeps the old caption. The server renames
// its record; the data set's copy is changed here, without a refresh.
void TfrmBaseGene::lstConditionEdited(TObject* Sender, TListItem* Item, std::string& S) {
    const std::string old = Item->Caption();
    auto refuse = [&](const char* id, const char* fallback) {
        std::string text;
        GetLangText("TfrmBaseGene", id, text, true, fallback);
        ShowMessageDialog(text, mtError, TMsgDlgButtons{mbOK});
        S = old;
    };
    if (Trim(S).empty()) {
        refuse("sProjNameEmpty", "方案名不可空白!");
        return;
    }
    if (!SchemeNameFits(S)) {
        refuse("sProjNameError", "方案名长度不可大于20!");
        return;
    }
    const std::string stored = VarToStr(VkConverter->UIToDB(Variant(S)));
    TListItems* items = lstCondition->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* other = items->Item(i);
        if (other != Item && other->Caption() == S) {
            refuse("sProjNameExist", "此方案名称已经存在！");
            return;
        }
    }
    if (S == old) return;
    Variant oldKey = SchemeKey(VkConverter->UIToDB(Variant(old)), FUserID, FProgramCode);
    Variant newKey = SchemeKey(Variant(stored), FUserID, FProgramCode);
    const std::string answer = VarToStr(FAppServer.CallRef("ChangeConName", oldKey, newKey));
    if (!answer.empty()) {
        refuse("sFailedRename", "更改方案名失败!");
        throw Exception(answer);
    }
    if (ClientDataSet1->FindKey(oldKey)) {
        ClientDataSet1->Edit();
        ClientDataSet1->SetFieldValue("NCONDITION", Variant(stored));
        ClientDataSet1->Post();
    }
}

} // namespace kqxr
