/*
 * Creates the controls that pick windows have in common, places them on a given form and returns
 * plain pointers to them. The form is passed as owner of each control, so callers must not delete
 * them. Component names are fixed, so each function is meant for one call per form.
 */
#include "standins/shell/app/PickFormParts.h"

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"

namespace kqxr::shell {

TSearchRow AddSearchRow(vcl::TForm& form, int margin, int editWidth, int countLeft, int countWidth) {
    TSearchRow row{};
    row.Label = new vcl::TLabel(&form);
    row.Label->SetName("lblSearch");
    row.Label->SetParent(&form);
    row.Label->SetCaption("查找(&S)：");
    // The 4 extra pixels lower the label's text to line up with the text in the box. At margin 8
    // the label ends at 68, just short of the box, whose left edge is fixed at 72.
    row.Label->SetBounds(margin, margin + 4, 60, 16);

    row.Edit = new vcl::TEdit(&form);
    row.Edit->SetName("edtSearch");
    row.Edit->SetParent(&form);
    row.Edit->SetBounds(72, margin, editWidth, 21);
    // Lets the label's Alt+S shortcut move the focus to the box; the box has to exist first.
    row.Label->SetFocusControl(row.Edit);

    row.Count = new vcl::TLabel(&form);
    row.Count->SetName("lblCount");
    row.Count->SetParent(&form);
    row.Count->SetBounds(countLeft, margin + 4, countWidth, 16);
    return row;
}

TDialogButtons AddDialogButtons(vcl::TForm& form, int clientWidth, int top, int margin, int buttonWidth,
                                int buttonHeight) {
    TDialogButtons buttons{};
    buttons.OK = new vcl::TButton(&form);
    buttons.OK->SetName("btnOK");
    buttons.OK->SetParent(&form);
    buttons.OK->SetCaption("确定");
    buttons.OK->SetDefault(true);
    buttons.OK->SetModalResult(vcl::mrOk);
    // Positions are counted from the right edge, with a gap of 8 between the buttons. For width
    // 360, margin 8 and button width 75, OK spans 194 to 269 and Cancel 277 to 352.
    buttons.OK->SetBounds(clientWidth - margin - 2 * buttonWidth - 8, top, buttonWidth, buttonHeight);
    buttons.Cancel = new vcl::TButton(&form);
    buttons.Cancel->SetName("btnCancel");
    buttons.Cancel->SetParent(&form);
    buttons.Cancel->SetCaption("取消");
    buttons.Cancel->SetCancel(true);
    buttons.Cancel->SetModalResult(vcl::mrCancel);
    buttons.Cancel->SetBounds(clientWidth - margin - buttonWidth, top, buttonWidth, buttonHeight);
    return buttons;
}

} // namespace kqxr::shell
