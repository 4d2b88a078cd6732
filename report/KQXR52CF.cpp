/*
 * Prepares a report's condition form and keeps its list of page-end controls in step with two
 * dependent check boxes. Loaded looks the components up by name and fills the form's fields, which
 * InitForm then dereferences, so loading has to come first. InitForm sets the input limits and the
 * default currency, seeds FPageEndControls and attaches the type-ahead. From then on chk09Click
 * edits that same list. The overrides here run the inherited step before their own.
 */
#include "report/KQXR52CF.h"

#include "controls/BtChkBox.h"
#include "controls/SelectPnl.h"
#include "controls/VkrEdit.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/TabSheet.h"

#include <algorithm>
#include <exception>

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmKQXR52::StaticClassInfo() {
    using C = TfrmKQXR52;
    // Built once, on the first call. The strings are the names under which the handlers are found,
    // so renaming a method must not change its string unless the users of that name change too.
    static const TClassInfo info = TClassBuilder<C>("TfrmKQXR52")
        .Method<&C::ed04Exit>("ed04Exit")
        .Method<&C::chk09Click>("chk09Click")
        .Build();
    return info;
}

TfrmKQXR52::TfrmKQXR52(TComponent* owner) : TfrmBaseRpt(owner) {}

TfrmKQXR52::~TfrmKQXR52() = default;

// The component fields are null until this has run.
void TfrmKQXR52::Loaded() {
    TfrmBaseRpt::Loaded();
    BindOwnComponents();
}

void TfrmKQXR52::BindOwnComponents() {
    sp01 = NeedComponent<TSelectPanel>(this, "sp01");
    sp02 = NeedComponent<TSelectPanel>(this, "sp02");
    sp03 = NeedComponent<TSelectPanel>(this, "sp03");
    ed04 = NeedComponent<TVkBtnEdit>(this, "ed04");
    sp05 = NeedComponent<TSelectPanel>(this, "sp05");
    chk06 = NeedComponent<TBitCheckBox>(this, "chk06");
    chk07 = NeedComponent<TBitCheckBox>(this, "chk07");
    chk08 = NeedComponent<TBitCheckBox>(this, "chk08");
    tbs02 = NeedComponent<TTabSheet>(this, "tbs02");
    chk09 = NeedComponent<TBitCheckBox>(this, "chk09");
    chk10 = NeedComponent<TBitCheckBox>(this, "chk10");
}

// ------------------------------------------------------------- start-up

void TfrmKQXR52::InitProgramInfo() {
    TfrmBaseRpt::InitProgramInfo();
    SetConditionCount(OwnConditionCount);
    AddDateFields("sp05");
}

bool TfrmKQXR52::InitForm(const Variant& Params) {
    // A failed inherited start-up ends here, before the own controls are touched.
    if (!TfrmBaseRpt::InitForm(Params)) return false;
    try {
        // sp05 is left out because it holds dates, not codes.
        for (TSelectPanel* panel : {sp01, sp03}) {
            panel->BeginEdit()->SetMaxLength(10);
            panel->EndEdit()->SetMaxLength(10);
        }
        sp02->BeginEdit()->SetMaxLength(6);
        sp02->EndEdit()->SetMaxLength(6);
        ed04->SetMaxLength(4);
        ed04->SetText(GetSysOption("Sys003"));
        // chk08 goes in before chk09, so chk09 never stands first in the list, a place that
        // chk09Click refuses to replace.
        FPageEndControls.push_back(chk08);
        FPageEndControls.push_back(chk09);
        AttachTypeAhead();
    } catch (const std::exception& e) {
        ReportError(e.what());
        return false;
    }
    return true;
}

// ------------------------------------------------------ page-break options

void TfrmKQXR52::chk09Click(TObject* Sender) {
    // Moves `from`, when it stands after the first place, to the end as `to`.
    auto replaceAfterFirst = [this](TControl* from, TControl* to) {
        // With chk08, chk09 in the list, checking chk09 gives chk08, chk10, and unchecking it
        // gives chk08, chk09 again. A repeated call in the same state finds nothing to replace and
        // leaves the list alone.
        auto found = std::find(FPageEndControls.begin(), FPageEndControls.end(), from);
        if (found == FPageEndControls.end() || found == FPageEndControls.begin()) return;
        FPageEndControls.erase(found);
        FPageEndControls.push_back(to);
    };
    if (chk09->Checked()) {
        chk10->SetEnabled(true);
        replaceAfterFirst(chk09, chk10);
    } else {
        chk10->SetEnabled(false);
        // A disabled chk10 must not stay checked, since the user could no longer clear it.
        chk10->SetChecked(false);
        replaceAfterFirst(chk10, chk09);
    }
}

} // namespace kqxr
