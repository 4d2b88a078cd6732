// TfrmKQXR52: the receivable report's condition form: customers,
// departments, salespeople, currency, account dates and include flags.
//
// Conditions 1..10, in this order: sp01 customers, sp02 departments, sp03
// salespeople (each a range or a list), ed04 currency, sp05 account-date
// range, chk06..chk10 the include and page-break flags ("Y"/"N"). The
// report format code follows chk09 and chk10 ("A", "B", "C"). Everything
// else (schemes, generation time, report options, run buttons) comes from
// the base forms.
//
// Files: KQXR52CF.cpp (class, components, start-up, page-break options),
// KQXR52CFLookups.cpp (F2 lookups, type-ahead, the currency check),
// KQXR52CFConditions.cpp (condition texts and values, the format code).
#pragma once

#include "report/BaseRpt.h"

#include <string>

namespace vcl {
class TTabSheet;
}

namespace kqxr {

class TBitCheckBox;
class TSelectPanel;
class TTypeAhead;
class TVkBtnEdit;

class TfrmKQXR52 : public TfrmBaseRpt {
    VCL_CLASS(TfrmKQXR52, TfrmBaseRpt)

public:
    explicit TfrmKQXR52(vcl::TComponent* owner);
    ~TfrmKQXR52() override;

    // The number of conditions of the report's own (items 1..10).
    static constexpr int OwnConditionCount = 10;

    // -------------------------------------------------------- components
    TSelectPanel* sp01 = nullptr;
    TSelectPanel* sp02 = nullptr;
    TSelectPanel* sp03 = nullptr;
    TVkBtnEdit* ed04 = nullptr;
    TSelectPanel* sp05 = nullptr;
    TBitCheckBox* chk06 = nullptr;
    TBitCheckBox* chk07 = nullptr;
    TBitCheckBox* chk08 = nullptr;
    vcl::TTabSheet* tbs02 = nullptr;
    TBitCheckBox* chk09 = nullptr;
    TBitCheckBox* chk10 = nullptr;

    // ------------------------------------------------ overridden operations
    // Ten conditions of its own; sp05 is a date field.
    void InitProgramInfo() override;
    // Input limits, the default currency (system option "Sys003") and the
    // page-end controls chk08, chk09; False when any of it fails.
    bool InitForm(const vcl::Variant& Params) override;
    // Values 1..10 and the report format code, after the inherited items.
    bool GetConditionValues(vcl::Variant& Values, int Count) override;
    // Texts 1..10 ([caption, component name]), after the inherited items.
    bool GetConditionTexts(vcl::Variant& Texts, int Count) override;
    // A restored currency code is checked again.
    void AfterApplyValue(vcl::TComponent* Component, const std::string& Value) override;
    // The master-data lookups of the conditions and the date picker of sp05.
    void F2KeyPressed(vcl::Word Key, vcl::TControl* Control) override;
    // The type-ahead drop-down takes its keys first (Down, Up, Enter,
    // Escape while it is open) and notes the typing in its edits.
    void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift) override;
    void FormKeyPress(vcl::TObject* Sender, char16_t& Key) override;
    // Enter and Escape come as dialog keys: the open drop-down takes them
    // before the default and cancel buttons.
    void CMDialogKey(vcl::TMessage& Message) override;

    // ------------------------------------------------------ published methods
    // The currency check on leaving ed04.
    virtual void ed04Exit(vcl::TObject* Sender);
    // chk10 is usable only while chk09 is checked; the last usable box of
    // the advanced page stays a page-end control.
    virtual void chk09Click(vcl::TObject* Sender);

    // -------------------------------------------------------- own operations
    // Checks ed04 against the currency master: an empty code passes; an
    // unknown one shows E;000001, sets FCheckFailed and keeps the focus in
    // ed04 with its text selected. True when the code passed.
    bool CheckCurrency();
    // "A": chk09 only; "B": chk09 and chk10; "C": chk09 not checked.
    std::string ReportFormatCode() const;
    // Items 1..10 alone (no inherited items), for GetConditionValues and
    // GetConditionTexts; False when an item cannot be stored.
    bool PutOwnConditionValues(vcl::Variant& Values);
    bool PutOwnConditionTexts(vcl::Variant& Texts);

    void Loaded() override;

    // The code fields with type-ahead: the edits of sp01, sp02 and sp03 and
    // ed04, whose name shows in lblCurrencyName right of its button.
    TTypeAhead* TypeAhead() const { return FTypeAhead; }

private:
    void AttachTypeAhead();
    TTypeAhead* FTypeAhead = nullptr;
    void BindOwnComponents();
    // Which condition panel the control is a part of (begin edit, end edit
    // or list view); nullptr for any other control.
    TSelectPanel* PanelOfPart(const vcl::TControl* Control) const;
};

} // namespace kqxr
