// TfrmBaseGene: keyboard navigation, pages, help and the view modes of the
// scheme list.
#include "framework/BaseGene.h"

#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "framework/BaseGeneU.h"
#include "platform/classes/Method.h"
#include "platform/os/Files.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/DrawGrid.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageDialog.h"

#include <algorithm>
#include <filesystem>

namespace kqxr {

using namespace vcl;

namespace {

// Shift state without the mouse buttons.
TShiftState KeyModifiers(TShiftState shift) {
    // The key tests in FormKeyDown compare the whole set for equality, so a mouse button left in
    // it would make them fail.
    return shift * TShiftState{ssShift, ssAlt, ssCtrl};
}

} // namespace

// The first usable control of the active page by tab order: tab order 0,
// or 1 when that one is disabled, and so on, until no control has the
// order sought. A selection panel hands the focus to the child that takes
// typing: its begin edit in range mode, its list view otherwise.
void TfrmBaseGene::pgOptionChange(TObject* Sender) {
    TTabSheet* page = pgOption->ActivePage();
    if (page == nullptr) return;
    for (int order = 0;; ++order) {
        TWinControl* found = nullptr;
        for (TWinControl* child : page->WinControls())
            if (child->TabOrder() == order) {
                found = child;
                break;
            }
        if (found == nullptr) return;
        if (!found->Enabled()) continue;
        if (auto* panel = dynamic_cast<TSelectPanel*>(found)) {
            if (panel->IsRangeMode()) found = panel->BeginEdit();
            else found = panel->ListView();
        }
        if (found->CanFocus()) found->SetFocus();
        return;
    }
}

void TfrmBaseGene::pgOptionChanging(TObject* Sender, bool& AllowChange) {
    // While this flag is set, ShowMessageBox returns 0 at once for every kind but mtError, so a
    // message from the check appears only when it is an error.
    FPageChanging = true;
    try {
        CheckActiveControl();
    } catch (...) {
        // The flag has to fall on this path too: left set, it would go on suppressing the form's
        // later warnings and questions.
        FPageChanging = false;
        throw;
    }
    FPageChanging = false;
    // Reached only when the check returns normally; when it throws, AllowChange keeps the value
    // the caller gave it.
    AllowChange = !FCheckFailed;
}

// Escape and the page keys set Key to 0. F1, F2 and Ctrl+Alt+V leave it as it came.
void TfrmBaseGene::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    TShiftState mods = KeyModifiers(Shift);
    switch (Key) {
    case VK_ESCAPE:
        Close();
        Key = 0; // closed once: the Cancel button does not see it again
        return;
    case VK_F1:
        ShowHelp();
        return;
    case VK_F2:
        F2KeyPressed(VK_F2, ActiveControl());
        return;
    default:
        break;
    }
    if (Key == VK_V && mods == TShiftState{ssCtrl, ssAlt}) {
        ShowModuleProperties(FModulePath);
        return;
    }
    // The modifiers must match exactly: Ctrl+Tab goes forward, Ctrl+Shift+Tab goes back, and
    // Ctrl+Shift+Page Down does neither.
    bool previous = (Key == VK_TAB && mods == TShiftState{ssCtrl, ssShift}) ||
                    (Key == VK_PRIOR && mods == TShiftState{ssCtrl});
    bool next = (Key == VK_TAB && mods == TShiftState{ssCtrl}) ||
                (Key == VK_NEXT && mods == TShiftState{ssCtrl});
    if (previous || next) {
        // next is false when previous holds, so the one argument gives the direction for both
        // cases.
        pgOption->SelectNextPage(next);
        Key = 0;
    }
}

// Enter acts as a step to the next cell, control or page. Setting Key to 0 uses the key up; the
// early returns before that leave it to the active control.
void TfrmBaseGene::FormKeyPress(TObject* Sender, char16_t& Key) {
    if (Key != 13) return;
    TWinControl* active = ActiveControl();
    if (active == nullptr) return;
    auto* memo = dynamic_cast<TMemo*>(active);
    // In a memo, Enter on its first two lines stays a line break.
    bool memoBreak = memo != nullptr && memo->CaretPos().Y < 2;
    bool pageEnd = IsPageEndControl(active);
    if (auto* grid = dynamic_cast<TDrawGrid*>(active)) {
        Key = 0;
        if (pageEnd) {
            SelectNext(active, true, true);
            return;
        }
        // Moves one cell right and wraps: with 4 columns, 1 of them fixed, column 3 gives 4, which
        // becomes column 1 of the next row. Past the last row the grid first grows by one, so the
        // cell exists when it gets the focus.
        int col = grid->Col() + 1;
        int row = grid->Row();
        if (col >= grid->ColCount()) {
            col = grid->FixedCols();
            ++row;
            if (row >= grid->RowCount()) grid->SetRowCount(grid->RowCount() + 1);
        }
        grid->FocusCell(col, row);
        return;
    }
    if (memoBreak) return;
    Key = 0;
    if (!pageEnd) {
        SelectNext(active, true, true);
        return;
    }
    TTabSheet* page = pgOption->ActivePage();
    std::vector<TTabSheet*> pages = pgOption->TabPages();
    // A page end control on the last page moves nothing, though Enter is still used up.
    if (page != nullptr && !pages.empty() && page != pages.back()) pgOption->SelectNextPage(true);
}

bool TfrmBaseGene::IsPageEndControl(TWinControl* Control) const {
    if (Control == nullptr) return false;
    auto listed = [this](const TComponent* c) {
        return std::any_of(FPageEndControls.begin(), FPageEndControls.end(),
                           [c](const TControl* e) { return static_cast<const TComponent*>(e) == c; });
    };
    // Of a selection panel's children only the last one typed into counts,
    // and only when the panel is listed.
    if (auto* panel = dynamic_cast<TSelectPanel*>(Control->Owner()))
        return (Control == panel->EndEdit() || Control == panel->ListView()) && listed(panel);
    // A radio group's buttons stand for the group.
    if (auto* group = dynamic_cast<TRadioGroup*>(Control->Owner())) return listed(group);
    if (auto* group = dynamic_cast<TRadioGroup*>(Control->Parent())) return listed(group);
    return listed(Control);
}

// Returns false, without calling the host, when the program code has no help context.
bool TfrmBaseGene::ShowHelp() {
    std::string system, context;
    if (!HelpContextOfProgram(FProgramCode, system, context)) return false;
    FHostObject.Call("CallHelp", VarArrayOf({system, context}));
    return true;
}

// The file-properties dialog of the module file: its name, folder, size
// and time of the last change.
void TfrmBaseGene::ShowModuleProperties(const std::string& Path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path file(Path);
    std::string text = "文件: " + file.filename().string() + "\r\n位置: " +
                       file.parent_path().string();
    // The error_code overload does not throw, so a missing file still gets its dialog, with the
    // system's error text in place of the size.
    auto size = fs::file_size(file, error);
    if (!error) text += "\r\n大小: " + std::to_string(size) + " 字节";
    else text += "\r\n" + error.message();
    MessageDlg(text, mtInformation, TMsgDlgButtons{mbOK});
}

void TfrmBaseGene::ToolButton1Click(TObject* Sender) {
    static const char* const modes[] = {"ViewIcon", "ViewSmallIcon", "ViewList", "ViewReport"};
    // Steps through the modes and wraps: tag 3 gives 4 % 4 = 0, which is ViewIcon again.
    int tag = (ToolButton1->Tag() + 1) % 4;
    ToolButton1->SetTag(tag);
    // The handler is found by its name at run time, so the four View...Execute methods must keep
    // names that match the table above.
    void* code = MethodAddress(std::string(modes[tag]) + "Execute");
    TNotifyEvent::FromMethod(TMethod{code, static_cast<TObject*>(this)})(ToolButton1);
}

// Mode indexes both tables without a range check and must be 0 to 3. The menu items stand in the
// same order as the styles, so a change to one table needs the same change to the other.
void TfrmBaseGene::SetViewMode(int Mode) {
    static const TViewStyle styles[] = {vsIcon, vsSmallIcon, vsList, vsReport};
    lstCondition->Items()->BeginUpdate();
    lstCondition->SetViewStyle(styles[Mode]);
    lstCondition->Items()->EndUpdate();
    TMenuItem* items[] = {N7, N8, N9, N10};
    items[Mode]->SetChecked(true);
}

void TfrmBaseGene::ViewIconExecute(TObject* Sender) { SetViewMode(0); }
void TfrmBaseGene::ViewSmallIconExecute(TObject* Sender) { SetViewMode(1); }
void TfrmBaseGene::ViewListExecute(TObject* Sender) { SetViewMode(2); }
void TfrmBaseGene::ViewReportExecute(TObject* Sender) { SetViewMode(3); }

// Does nothing: Key is left unchanged.
void TfrmBaseGene::lstConditionKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {}

} // namespace kqxr
