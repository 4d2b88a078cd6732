// A small condition form built in code, the way the module's forms work:
// KeyPreview with Enter moving to the next field, Escape closing, F2 asking
// the form for a lookup (WM_USER + 10 with the control in LParam), a date
// field whose OnExit check keeps the focus and shows an error, and OK /
// Cancel buttons.
#pragma once

#include "tests/platform/ui/UiTestSupport.h"

#include <string>
#include <vector>

namespace ui_test {

constexpr Cardinal WM_SAMPLELOOKUP = WM_USER + 10;

class TfrmSample : public TForm {
    VCL_CLASS(TfrmSample, TForm)

public:
    explicit TfrmSample(TComponent* owner);

    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char16_t& key);
    void edDateExit(TObject* sender);
    void btnOkClick(TObject* sender);
    void btnCancelClick(TObject* sender);

    TTestPanel* grpRange;
    TTestEdit* edFrom;
    TTestEdit* edTo;
    TTestEdit* edDate;
    TButton* btnOk;
    TButton* btnCancel;

    std::string Result;                // what OK collected
    std::vector<std::string> Lookups;  // controls a lookup was asked for

protected:
    void WndProc(TMessage& message) override;
};

} // namespace ui_test
