/*
 * Builds a small condition form and turns key strokes, focus changes and clicks into one result
 * string. The constructor creates the controls and binds their events to the handlers below. F2
 * travels from the key handler through a private window message to WndProc, which fills the
 * focused edit. Leaving the date field runs its check, and a failed check pulls the focus back
 * before a click on OK can collect anything. OK then stores Result and ends the modal loop.
 */
#include "tests/platform/ui/SampleForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/MessageDialog.h"

#include <algorithm>
#include <cctype>

namespace ui_test {

const TClassInfo& TfrmSample::StaticClassInfo() {
    using C = TfrmSample;
    static const TClassInfo info = TClassBuilder<C>("TfrmSample")
                                       .Method<&C::FormKeyDown>("FormKeyDown")
                                       .Method<&C::FormKeyPress>("FormKeyPress")
                                       .Method<&C::edDateExit>("edDateExit")
                                       .Method<&C::btnOkClick>("btnOkClick")
                                       .Method<&C::btnCancelClick>("btnCancelClick")
                                       .NotCreatable()
                                       .Build();
    return info;
}

TfrmSample::TfrmSample(TComponent* owner) : TForm(owner) {
    SetName("frmSample");
    SetCaption("报表条件");
    SetBounds(0, 0, 509, 355);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    Font()->SetName("宋体");
    Font()->SetHeight(-13);
    // Key preview, enabled above, lets these two handlers see a key before the focused control
    // does.
    OnKeyDown = MakeEvent<&TfrmSample::FormKeyDown>(this);
    OnKeyPress = MakeEvent<&TfrmSample::FormKeyPress>(this);

    auto edit = [this](const char* name, TWinControl* parent, int top) {
        auto* e = new TTestEdit(this);
        e->SetName(name);
        e->SetParent(parent);
        e->SetTop(top);
        return e;
    };
    grpRange = new TTestPanel(this);
    grpRange->SetName("grpRange");
    grpRange->SetCaption("选择客户编号");
    grpRange->SetParent(this);
    edFrom = edit("edFrom", grpRange, 20);
    edTo = edit("edTo", grpRange, 50);
    edDate = edit("edDate", this, 120);
    edDate->OnExit = MakeEvent<&TfrmSample::edDateExit>(this);

    btnOk = new TButton(this);
    btnOk->SetName("btnOk");
    btnOk->SetCaption("后台处理(&B)");
    btnOk->SetBounds(300, 300, 75, 25);
    btnOk->SetDefault(false); // Enter moves between fields; OK is clicked
    btnOk->OnClick = MakeEvent<&TfrmSample::btnOkClick>(this);
    btnOk->SetParent(this);
    btnCancel = new TButton(this);
    btnCancel->SetName("btnCancel");
    btnCancel->SetCaption("取消");
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->OnClick = MakeEvent<&TfrmSample::btnCancelClick>(this);
    btnCancel->SetBounds(400, 300, 75, 25);
    btnCancel->SetParent(this);
}

void TfrmSample::WndProc(TMessage& message) {
    if (message.Msg == WM_SAMPLELOOKUP) {
        // The message is handled completely here and does not reach TForm::WndProc. A null control
        // records no lookup.
        auto* control = LParamToObject<TTestEdit>(message.LParam);
        if (control != nullptr) {
            Lookups.push_back(control->Name());
            control->SetText("C001");
        }
        return;
    }
    TForm::WndProc(message);
}

void TfrmSample::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    if (key == VK_ESCAPE) {
        Close();
    } else if (key == VK_F2 && shift.Empty()) {
        // SendMessage returns after WndProc has run, so the edit already holds C001 when the key
        // is cleared. Clearing it keeps F2 from the focused control.
        SendMessage(Handle(), WM_SAMPLELOOKUP, 0, ObjectToLParam(ActiveControl()));
        key = 0;
    }
}

void TfrmSample::FormKeyPress(TObject*, char16_t& key) {
    if (key != 13) return;
    key = 0;
    // Enter has been swallowed as a character, so its one effect is moving forward from the active
    // control.
    SelectNext(ActiveControl(), true, true);
}

// During OnExit, ActiveControl already names the control that receives the focus, not the date
// field being left.
void TfrmSample::edDateExit(TObject*) {
    // Nothing is checked while the focus goes to Cancel.
    if (ActiveControl() == btnCancel) return;
    const std::string text = edDate->Text();
    // An empty date passes, as does 20240131 with its eight digits, while 2024/1 fails on its
    // length of six. The cast matters because isdigit is undefined for negative char values, which
    // bytes of non-ASCII text can be.
    bool valid = text.empty() || (text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
                                      return std::isdigit(static_cast<unsigned char>(c)) != 0;
                                  }));
    if (valid) return;
    edDate->SetFocus();
    MessageDlg("日期错误", mtError, {mbOK});
}

// A Cancel button only sets ModalResult; shown modeless the form closes here.
void TfrmSample::btnCancelClick(TObject*) { Close(); }

void TfrmSample::btnOkClick(TObject*) {
    // With C001, C009 and 20240131 this gives C001..C009@20240131. Result is complete before
    // ModalResult lets ShowModal return.
    Result = edFrom->Text() + ".." + edTo->Text() + "@" + edDate->Text();
    SetModalResult(mrOk);
}

} // namespace ui_test
