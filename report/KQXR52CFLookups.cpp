// TfrmKQXR52: the F2 lookups of the conditions and the currency check.
#include "report/KQXR52CF.h"

#include "controls/SelectPnl.h"
#include "controls/VkrEdit.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/CustomEdit.h"

namespace kqxr {

using namespace vcl;

namespace {

// Master tables of the lookups.
constexpr const char* CustomerTable = "COPMA";
constexpr const char* DepartmentTable = "CMSME";
constexpr const char* StaffTable = "CMSMK";
constexpr const char* CurrencyTable = "CMSMF";
constexpr const char* QueryKind = "01";

// What an edit shows; a list view has no text of its own.
std::string PartText(const TControl* control) {
    if (const auto* edit = dynamic_cast<const TCustomEdit*>(control)) return edit->Text();
    return {};
}

// The first column of the first record of a single-record answer.
std::string FirstCell(const Variant& data) {
    // Accepts three shapes of answer: "USD", ["USD", ...] and [["USD", ...], ...] all give "USD".
    // The bounds are asked for instead of assumed, since a variant array may start at an index
    // other than 0; a high bound below the low one means an empty array and gives "".
    if (!VarIsArray(data)) return VarToStr(data);
    if (VarArrayHighBound(data, 1) < VarArrayLowBound(data, 1)) return {};
    const Variant& record = data[VarArrayLowBound(data, 1)];
    if (!VarIsArray(record)) return VarToStr(record);
    if (VarArrayHighBound(record, 1) < VarArrayLowBound(record, 1)) return {};
    return VarToStr(record[VarArrayLowBound(record, 1)]);
}

// Tells "nothing came back" apart from a record, so that F2KeyPressed does not overwrite the typed
// code with an empty text.
bool IsEmptyAnswer(const Variant& data) {
    if (VarIsEmpty(data) || VarIsNull(data)) return true;
    return VarIsArray(data) && VarArrayHighBound(data, 1) < VarArrayLowBound(data, 1);
}

} // namespace

TSelectPanel* TfrmKQXR52::PanelOfPart(const TControl* Control) const {
    if (Control == nullptr) return nullptr;
    for (TSelectPanel* panel : {sp01, sp02, sp03, sp05}) {
        // The pointers are nullptr until Loaded has bound them, so an early call finds no panel
        // instead of failing.
        if (panel == nullptr) continue;
        if (Control == panel->BeginEdit() || Control == panel->EndEdit() ||
            Control == panel->ListView())
            return panel;
    }
    return nullptr;
}

void TfrmKQXR52::F2KeyPressed(Word Key, TControl* Control) {
    TfrmBaseRpt::F2KeyPressed(Key, Control);
    if (Control == nullptr) return;
    // ed04 stands alone and belongs to no panel, so it is handled before PanelOfPart, which would
    // return nullptr for it.
    if (Control == ed04) {
        Variant data;
        QueryLookup(CurrencyTable, QueryKind, VarArrayOf({""}), ed04->Text(), false, data);
        if (!IsEmptyAnswer(data)) ed04->SetText(FirstCell(data));
        return;
    }
    TSelectPanel* panel = PanelOfPart(Control);
    if (panel == nullptr) return;
    auto* part = dynamic_cast<TWinControl*>(Control);
    if (panel == sp05) {
        // The account dates are a range only: their edits take a picked date.
        if (auto* edit = dynamic_cast<TSelectMaskEdit*>(Control)) edit->SetText(PickDate(edit->Text()));
        return;
    }
    const std::string text = PartText(Control);
    // sp05 has already returned above, so sp01, sp02 and sp03 remain and the last branch is sp03.
    if (panel == sp01)
        LookupIntoPanel(part, CustomerTable, false, text, Variant(""), QueryKind);
    else if (panel == sp02)
        LookupIntoPanel(part, DepartmentTable, false, text, Variant(""), QueryKind);
    else
        LookupIntoPanel(part, StaffTable, false, text, VarArrayOf({"3", "3"}), QueryKind);
}

// ------------------------------------------------------------ currency

bool TfrmKQXR52::CheckCurrency() {
    const std::string code = ed04->Text();
    // Trim serves only to recognise a blank code; the check below gets the text as typed.
    if (Trim(code).empty()) {
        // A pass has to clear the flag, or a rejected code that the user then deletes or corrects
        // would still count as failed.
        FCheckFailed = false;
        return true;
    }
    Variant data;
    if (ValidateCode(Variant(CurrencyTable), Variant(QueryKind), "E", -1, data,
                     VarArrayOf({Variant(code)}))) {
        FCheckFailed = false;
        return true;
    }
    FCheckFailed = true;
    // The check also runs when stored values are applied, at a time when ed04 may be hidden or
    // disabled; in the VCL, focusing such a control raises an exception.
    if (ed04->CanFocus()) ed04->SetFocus();
    ed04->SelectAll();
    return false;
}

// The result is dropped because the outcome stays readable in FCheckFailed.
void TfrmKQXR52::ed04Exit(TObject* Sender) { CheckCurrency(); }

void TfrmKQXR52::AfterApplyValue(TComponent* Component, const std::string& Value) {
    TfrmBaseRpt::AfterApplyValue(Component, Value);
    if (Component == ed04) CheckCurrency();
}

} // namespace kqxr
