// TfrmPortalUser: the list of the portal's users (id and name, whole rows
// selected); PickPortalUser runs it.
#pragma once

#include "platform/variant/Variant.h"
#include "scheduling/VKDialogCF.h"

namespace vcl {
class TBitBtn;
}

namespace kqxr {

class TStringAlignGrid;
class TfrmNotify;

class TfrmPortalUser : public TfrmVKDialog {
    VCL_CLASS(TfrmPortalUser, TfrmVKDialog)

public:
    explicit TfrmPortalUser(vcl::TComponent* owner);
    ~TfrmPortalUser() override;

    TStringAlignGrid* grUser = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    vcl::TBitBtn* BitBtn2 = nullptr;

    // [id, name] of the current row, set when the dialog closes.
    vcl::Variant FSelected;

    // Fills the list: one row per element of Users (each [id, name]).
    void SetUsers(const vcl::Variant& Users);

    void FormCreate(vcl::TObject* Sender) override;
    virtual void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);

    void Loaded() override;
};

// Shows the portal's users (an array of [id, name]) for one to be chosen:
// True with Chosen = [id, name] on OK, False with Chosen = "" on Cancel or
// when the chosen row has no id.
bool PickPortalUser(TfrmNotify* Owner, const vcl::Variant& Users, vcl::Variant& Chosen);

} // namespace kqxr
