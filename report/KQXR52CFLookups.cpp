// TfrmKQXR52: the F2 lookups of the conditions, their type-ahead and the
// currency check.
#include "report/KQXR52CF.h"

#include "controls/SelectPnl.h"
#include "controls/VkrEdit.h"
#include "framework/TypeAhead.h"
#include "platform/stdctrls/Label.h"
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
    // For a list view the cast fails and the lookup starts from an empty text.
    if (const auto* edit = dynamic_cast<const TCustomEdit*>(control)) return edit->Text();
    return {};
}

// The first column of the first record of a single-record answer.
std::string FirstCell(const Variant& data) {
    // Accepts three shapes: a plain value, a list of plain values and a list of records. Both
    // "USD" and [["USD", "Dollar"]] give "USD"; an empty list or an empty first record gives an
    // empty text. The low bound is read each time, so arrays need not start at 0.
    if (!VarIsArray(data)) return VarToStr(data);
    if (VarArrayHighBound(data, 1) < VarArrayLowBound(data, 1)) return {};
    const Variant& record = data[VarArrayLowBound(data, 1)];
    if (!VarIsArray(record)) return VarToStr(record);
    if (VarArrayHighBound(record, 1) < VarArrayLowBound(record, 1)) return {};
    return VarToStr(record[VarArrayLowBound(record, 1)]);
}

// An array whose high bound lies below its low bound has no elements and counts as empty, like
// Empty and Null.
bool IsEmptyAnswer(const Variant& data) {
    if (VarIsEmpty(data) || VarIsNull(data)) return true;
    return VarIsArray(data) && VarArrayHighBound(data, 1) < VarArrayLowBound(data, 1);
}

} // namespace

TSelectPanel* TfrmKQXR52::PanelOfPart(const TControl* Control) const {
    // Without this test a null control would match a panel whose part is itself null.
    if (Control == nullptr) return nullptr;
    for (TSelectPanel* panel : {sp01, sp02, sp03, sp05}) {
        if (panel == nullptr) continue;
        // Parts are recognised by pointer identity, so a control nested inside one of them is not
        // matched.
        if (Control == panel->BeginEdit() || Control == panel->EndEdit() ||
            Control == panel->ListView())
            return panel;
    }
    return nullptr;
}

void TfrmKQXR52::F2KeyPressed(Word Key, TControl* Control) {
    // The inherited handler sees every key first; the code below then acts only on ed04 and the
    // parts of the four panels.
    TfrmBaseRpt::F2KeyPressed(Key, Control);
    if (Control == nullptr) return;
    if (Control == ed04) {
        Variant data;
        QueryLookup(CurrencyTable, QueryKind, VarArrayOf({""}), ed04->Text(), false, data);
        // An empty answer leaves the typed code as it was instead of blanking it.
        if (!IsEmptyAnswer(data)) ed04->SetText(FirstCell(data));
        return;
    }
    TSelectPanel* panel = PanelOfPart(Control);
    if (panel == nullptr) return;
    auto* part = dynamic_cast<TWinControl*>(Control);
    // Dates have to be handled before the master lookups, because the final else below would
    // otherwise treat sp05 as a staff condition. The list view of sp05 fails the cast, so nothing
    // happens there.
    if (panel == sp05) {
        // The account dates are a range only: their edits take a picked date.
        if (auto* edit = dynamic_cast<TSelectMaskEdit*>(Control)) edit->SetText(PickDate(edit->Text()));
        return;
    }
    const std::string text = PartText(Control);
    if (panel == sp01)
        LookupIntoPanel(part, CustomerTable, false, text, Variant(""), QueryKind);
    else if (panel == sp02)
        LookupIntoPanel(part, DepartmentTable, false, text, Variant(""), QueryKind);
    else
        LookupIntoPanel(part, StaffTable, false, text, VarArrayOf({"3", "3"}), QueryKind);
}

// ------------------------------------------------------------ type-ahead

void TfrmKQXR52::AttachTypeAhead() {
    FTypeAhead = new TTypeAhead(this);
    // Builds the function that answers one edit's typing. It runs long after this method has
    // returned, so table and keys are captured by value; the table pointers refer to string
    // constants and stay valid.
    auto lookup = [this](const char* table, Variant keys) {
        return [this, table, keys](const std::string& text, int most) {
            return MatchLookup(table, QueryKind, keys, text, most);
        };
    };
    // Tables and keys match those in F2KeyPressed, and a change to one belongs in the other, or
    // typing and F2 would search differently.
    const struct {
        TSelectPanel* Panel;
        const char* Table;
        Variant Keys;
    } panels[] = {{sp01, CustomerTable, Variant("")},
                  {sp02, DepartmentTable, Variant("")},
                  {sp03, StaffTable, VarArrayOf({"3", "3"})}};
    for (const auto& p : panels) {
        FTypeAhead->Attach(p.Panel->BeginEdit(), lookup(p.Table, p.Keys));
        FTypeAhead->Attach(p.Panel->EndEdit(), lookup(p.Table, p.Keys));
    }
    // The currency's name, right of its lookup button.
    auto* name = new TLabel(this);
    // In the VCL, naming a control can also set its caption, so the caption is cleared after the
    // name.
    name->SetName("lblCurrencyName");
    name->SetCaption("");
    name->SetParent(ed04->Parent());
    // The edit's height stands in for the width of its button. With left 80, width 60, spacing 2
    // and height 21 the button ends at 163 and the label starts at 167.
    const int right = ed04->Left() + ed04->Width() + ed04->ButtonSpacing() + ed04->Height();
    name->SetBounds(right + 4, ed04->Top() + 4, 60, name->Height());
    FTypeAhead->Attach(ed04, lookup(CurrencyTable, VarArrayOf({""})), name);
}

void TfrmKQXR52::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    // Keys can arrive before InitForm has attached the type-ahead, hence the null test. A key it
    // takes does not reach the inherited handler.
    if (FTypeAhead != nullptr && FTypeAhead->KeyDown(ActiveControl(), Key)) return;
    TfrmBaseRpt::FormKeyDown(Sender, Key, Shift);
}

void TfrmKQXR52::CMDialogKey(TMessage& Message) {
    // KeyDown gets a local copy of the key, so a change it makes to it does not reach the message.
    Word key = static_cast<Word>(Message.WParam);
    if (FTypeAhead != nullptr && FTypeAhead->KeyDown(ActiveControl(), key, false)) {
        // A nonzero result marks the dialog key as handled.
        Message.Result = 1;
        return;
    }
    TfrmBaseRpt::CMDialogKey(Message);
}

void TfrmKQXR52::FormKeyPress(TObject* Sender, char16_t& Key) {
    if (FTypeAhead != nullptr && FTypeAhead->KeyPress(ActiveControl(), Key)) return;
    TfrmBaseRpt::FormKeyPress(Sender, Key);
}

// ------------------------------------------------------------ currency

bool TfrmKQXR52::CheckCurrency() {
    // The outcome goes both into the return value and into FCheckFailed, because ed04Exit and
    // AfterApplyValue drop the return value. A code of blanks only counts as empty and passes; any
    // other code goes to the check untrimmed.
    const std::string code = ed04->Text();
    if (Trim(code).empty()) {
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
    // In the VCL, focusing a hidden or disabled control raises an exception. That can matter here,
    // since the check also runs when a value is restored and not only when the user leaves the
    // edit.
    if (ed04->CanFocus()) ed04->SetFocus();
    ed04->SelectAll();
    return false;
}

void TfrmKQXR52::ed04Exit(TObject* Sender) { CheckCurrency(); }

void TfrmKQXR52::AfterApplyValue(TComponent* Component, const std::string& Value) {
    // The inherited step comes first, so the check reads ed04 after any work the base does on the
    // value.
    TfrmBaseRpt::AfterApplyValue(Component, Value);
    if (Component == ed04) CheckCurrency();
}

} // namespace kqxr
