/*
 * Shows a list of users in a modal grid and hands back the one chosen. PickPortalUser creates the
 * form, fills it through SetUsers and runs it; closing stores the current row in FSelected, which
 * PickPortalUser reads after ShowModal returns and before the form is destroyed.
 */
#include "scheduling/PortalUser.h"

#include "framework/FormComponent.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/ModalResult.h"
#include "scheduling/VkNotify.h"
#include "scheduling/VkNotifyGrid.h"

#include <algorithm>
#include <memory>

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmPortalUser::StaticClassInfo() {
    using C = TfrmPortalUser;
    static const TClassInfo info = TClassBuilder<C>("TfrmPortalUser")
        .Method<&C::FormCloseQuery>("FormCloseQuery")
        .Build();
    return info;
}

TfrmPortalUser::TfrmPortalUser(TComponent* owner) : TfrmVKDialog(owner) {}

TfrmPortalUser::~TfrmPortalUser() = default;

void TfrmPortalUser::Loaded() {
    TfrmVKDialog::Loaded();
    grUser = NeedComponent<TStringAlignGrid>(this, "grUser");
    BitBtn1 = NeedComponent<TBitBtn>(this, "BitBtn1");
    BitBtn2 = NeedComponent<TBitBtn>(this, "BitBtn2");
}

void TfrmPortalUser::FormCreate(TObject* Sender) {
    TfrmVKDialog::FormCreate(Sender);
    grUser->SetColWidths(0, 154);
    grUser->SetColWidths(1, 143);
    grUser->SetCells(0, 0, "用户编号");
    grUser->SetCells(1, 0, "用户名称");
}

void TfrmPortalUser::SetUsers(const Variant& Users) {
    int count = 0;
    // The bounds are read, not assumed, so an array with bounds 0 to -1, or a value that is no
    // array, counts as 0 users.
    if (VarIsArray(Users)) count = VarArrayHighBound(Users, 1) - VarArrayLowBound(Users, 1) + 1;
    // The grid keeps one data row even for an empty list.
    grUser->SetRowCount(std::max(count, 1) + 1);
    // With no users the loop below writes nothing, so the one data row is blanked here.
    for (int col = 0; col < 2; ++col) grUser->SetCells(col, 1, "");
    for (int i = 0; i < count; ++i) {
        Variant user = Users[VarArrayLowBound(Users, 1) + i];
        for (int col = 0; col < 2; ++col) {
            std::string text;
            // A user that is no array, or has fewer than two items, leaves the missing cells
            // blank.
            if (VarIsArray(user) && VarArrayLowBound(user, 1) + col <= VarArrayHighBound(user, 1))
                text = VarToStr(user[VarArrayLowBound(user, 1) + col]);
            grUser->SetCells(col, i + 1, text);
        }
    }
}

void TfrmPortalUser::FormCloseQuery(TObject* Sender, bool& CanClose) {
    // Stored whichever way the dialog closes, so the caller must test the modal result before
    // using it.
    const int row = grUser->Row();
    FSelected = VarArrayOf({grUser->Cells(0, row), grUser->Cells(1, row)});
}

bool PickPortalUser(TfrmNotify* Owner, const Variant& Users, Variant& Chosen) {
    RegisterNotifyClasses();
    std::unique_ptr<TfrmPortalUser> form(CreateForm<TfrmPortalUser>(Owner));
    form->SetUsers(Users);
    const bool ok = form->ShowModal() == mrOk;
    // The id is empty on the blank row of an empty list, which OK can still choose.
    if (ok && VarIsArray(form->FSelected) && !VarToStr(form->FSelected[0]).empty()) {
        Chosen = form->FSelected;
        return true;
    }
    Chosen = Variant(std::string());
    return false;
}

} // namespace kqxr
