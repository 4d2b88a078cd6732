// The parts the shell's pick windows share: the search row along the top
// (a label, the search box, a count) and the OK/Cancel pair at the lower
// right.
#pragma once

namespace vcl {
class TButton;
class TEdit;
class TForm;
class TLabel;
} // namespace vcl

namespace kqxr::shell {

struct TSearchRow {
    vcl::TLabel* Label;
    vcl::TEdit* Edit;
    vcl::TLabel* Count;
};

// "查找(&S)：" at the margin, the box (named edtSearch) after it, the count
// label (lblCount) at CountLeft.
TSearchRow AddSearchRow(vcl::TForm& form, int margin, int editWidth, int countLeft, int countWidth);

struct TDialogButtons {
    vcl::TButton* OK;
    vcl::TButton* Cancel;
};

// btnOK (default, mrOk) and btnCancel (cancel, mrCancel) ending at the
// right margin of a client area ClientWidth wide, at Top.
TDialogButtons AddDialogButtons(vcl::TForm& form, int clientWidth, int top, int margin, int buttonWidth,
                                int buttonHeight);

} // namespace kqxr::shell
