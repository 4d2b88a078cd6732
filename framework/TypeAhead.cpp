/*
 * Offers matching records under an edit once typing pauses. KeyDown and KeyPress see the keys
 * first and, through Typed, mark the binding and the time; Update, polled as a pause watcher,
 * later asks that binding's lookup and hands the answer to Show. A row taken by Enter or by a
 * click goes through Take into the edit and its label. FTyping and FShownFor point into FBindings,
 * so whatever changes that vector or frees an edit must drop them first, and row numbers of the
 * list double as indexes into FRecords.
 */
#include "framework/TypeAhead.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PauseWatch.h"
#include "services/AlertLog.h"

#include <algorithm>
#include <chrono>

namespace kqxr {

using namespace vcl;

namespace {

constexpr int kCodeWidth = 80;
constexpr int kLeastWidth = 240;

// The drop-down takes clicks without taking the focus: the edit keeps it,
// so that its check on leaving does not run on a half-typed code.
class TTypeAheadList : public TListView {
    VCL_CLASS(TTypeAheadList, TListView)

public:
    using TListView::TListView;
    bool TakesFocusOnClick() const override { return false; }
};

std::string Cell(const Variant& record, int column) {
    if (!VarIsArray(record)) return column == 0 ? VarToStr(record) : std::string();
    // Columns count from the record's low bound: with bounds 1 to 2, column 1 reads index 2 and
    // column 2 gives an empty text.
    const int index = VarArrayLowBound(record, 1) + column;
    if (index > VarArrayHighBound(record, 1)) return {};
    // A value that does not convert to text leaves its cell empty instead of losing the whole
    // drop-down.
    try {
        return VarToStr(record[index]);
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

const TClassInfo& TTypeAheadList::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTypeAheadList>("TTypeAheadList").NotCreatable().Build();
    return info;
}

const TClassInfo& TTypeAhead::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTypeAhead>("TTypeAhead").NotCreatable().Build();
    return info;
}

TTypeAhead::TTypeAhead(TComponent* owner) : TComponent(owner) {
    AddPauseWatcher(this, [this] { Update(); });
}

// The watcher's callback captures this, so it must be withdrawn before the object goes.
TTypeAhead::~TTypeAhead() { RemovePauseWatcher(this); }

void TTypeAhead::Attach(TCustomEdit* edit, TQuery query, TLabel* nameLabel) {
    if (edit == nullptr || !query) throw EInvalidOperation("TTypeAhead.Attach needs an edit and its lookup");
    // FBindings may grow: pointers into it are dropped first.
    FTyping = FShownFor = nullptr;
    Close();
    FBindings.push_back({edit, std::move(query), nameLabel});
    edit->FreeNotification(this);
    if (nameLabel != nullptr) nameLabel->FreeNotification(this);
}

void TTypeAhead::SetPause(int ms) {
    if (ms < 0) throw EInvalidOperation("TTypeAhead.Pause must not be negative");
    FPause = ms;
}

TTypeAhead::TBinding* TTypeAhead::BindingOf(const TWinControl* control) {
    for (TBinding& binding : FBindings)
        if (binding.Edit != nullptr && binding.Edit == control) return &binding;
    return nullptr;
}

bool TTypeAhead::Open() const { return FList != nullptr && FList->Visible(); }

bool TTypeAhead::KeyDown(TWinControl* focused, Word& key, bool charFollows) {
    if (!FEnabled) return false;
    TBinding* binding = BindingOf(focused);
    if (Open() && binding == FShownFor) {
        TListItems* rows = FList->Items();
        const int current = FList->Selected() != nullptr ? FList->Selected()->Index() : -1;
        switch (key) {
        case VK_DOWN:
        case VK_UP: {
            // Held within the rows, without wrapping. With 3 rows and none selected (current -1)
            // both keys give row 0; on row 2, Down stays at 2.
            const int next = key == VK_DOWN ? std::min(current + 1, rows->Count() - 1) : std::max(current - 1, 0);
            FList->SetSelected(rows->Item(next));
            FList->SetItemFocused(rows->Item(next));
            key = 0;
            return true;
        }
        case VK_RETURN:
            if (current < 0) break; // nothing chosen: Enter does what it did
            Take(current);
            key = 0;
            // Clearing key stops only the key down; when its character 13 is still to come,
            // KeyPress has to take that too.
            FSwallowEnter = charFollows;
            return true;
        case VK_ESCAPE:
            Close();
            key = 0;
            return true;
        default:
            break;
        }
    }
    // Keys that change the text without typing a character.
    if (binding != nullptr && (key == VK_BACK || key == VK_DELETE)) Typed(*binding);
    return false;
}

bool TTypeAhead::KeyPress(TWinControl* focused, char16_t& key) {
    if (FSwallowEnter && key == 13) {
        FSwallowEnter = false;
        key = 0;
        return true;
    }
    // Another character came first, so the flag is dropped; left set, it would swallow a later
    // Enter.
    FSwallowEnter = false;
    if (!FEnabled || key < 32) return false;
    if (TBinding* binding = BindingOf(focused)) Typed(*binding);
    return false;
}

void TTypeAhead::Typed(TBinding& binding) {
    FTyping = &binding;
    FSince = ClockNow();
    // The name belonged to the code taken, not to what is being typed.
    if (binding.NameLabel != nullptr) binding.NameLabel->SetCaption("");
}

void TTypeAhead::Update() {
    if (!FEnabled) return;
    // With an owner that is no form, focused stays null, which matches no live edit, so no lookup
    // is asked.
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    // Leaving the edit closes its drop-down and forgets the typing.
    if (Open() && (FShownFor == nullptr || focused != FShownFor->Edit)) Close();
    if (FTyping == nullptr) return;
    if (focused != FTyping->Edit) {
        FTyping = nullptr;
        return;
    }
    // Each key restarts the wait: with a pause of 300 ms and keys at 0 and 200 ms, the lookup is
    // asked at the first poll from 500 ms on.
    if (ClockNow() - FSince < std::chrono::milliseconds(FPause)) return;
    TBinding& binding = *FTyping;
    // Cleared before the lookup, so one pause asks at most once and later polls stop at the null
    // test above.
    FTyping = nullptr;
    const std::string text = binding.Edit->Text();
    if (Trim(text).empty()) {
        Close();
        return;
    }
    // A character typed and deleted again within the pause leaves the text as it was, and the open
    // rows still answer it.
    if (Open() && text == FAsked) return;
    Variant records;
    try {
        records = binding.Query(text, MostRows);
    } catch (const std::exception&) {
        // A shell without the query: the form goes on as without type-ahead.
        LogIgnoredFailure("TypeAhead", "the lookup without a window; type-ahead is off");
        // Nothing sets FEnabled again, so the lookup is not retried for the life of this object.
        FEnabled = false;
        Close();
        return;
    }
    // Set before Show, because Show calls Close when there are no records, and that clears FAsked
    // again.
    FAsked = text;
    Show(binding, records);
}

void TTypeAhead::Show(TBinding& binding, const Variant& records) {
    FRecords.clear();
    // An answer that is no array counts as no records. The limit is applied here as well, in case
    // a lookup returns more than it was asked for.
    if (VarIsArray(records))
        for (int i = VarArrayLowBound(records, 1);
             i <= VarArrayHighBound(records, 1) && static_cast<int>(FRecords.size()) < MostRows; ++i)
            FRecords.push_back(records[i]);
    if (FRecords.empty()) {
        Close();
        return;
    }
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (form == nullptr) return;
    if (FList == nullptr) {
        // The form's own component, so that it is found by name like the rest.
        FList = new TTypeAheadList(form);
        // The form owns the list and may free it before this object; the notice lets Notification
        // clear FList.
        FList->FreeNotification(this);
        FList->SetName("lvTypeAhead");
        FList->SetVisible(false);
        FList->SetViewStyle(vsReport);
        FList->SetShowColumnHeaders(false);
        FList->SetRowSelect(true);
        FList->SetReadOnly(true);
        FList->SetHideSelection(false);
        FList->SetTabStop(false);
        FList->Columns()->Add()->SetWidth(kCodeWidth);
        FList->Columns()->Add();
        FList->OnClick = MakeEvent<&TTypeAhead::ListClick>(this);
    }
    FList->SetParent(form);
    TListItems* rows = FList->Items();
    rows->BeginUpdate();
    rows->Clear();
    for (const Variant& record : FRecords) {
        // One row per record in the same order, because Take uses the row's index to find its
        // record.
        TListItem* row = rows->Add();
        row->SetCaption(Cell(record, 0));
        row->SubItems()->Add(Cell(record, 1));
    }
    rows->EndUpdate();
    // Under the edit, inside the form's client area.
    TCustomEdit* edit = binding.Edit;
    // The edit may sit in a nested parent, so its lower left corner goes through screen
    // coordinates to the form's.
    const TPoint below = form->ScreenToClient(
        edit->Parent()->ClientToScreen(TPoint{edit->Left(), edit->Top() + edit->Height()}));
    const int width = std::max(edit->Width(), kLeastWidth);
    const int height = FList->RowHeight() * static_cast<int>(FRecords.size()) + 4;
    // Shifted left to fit the form: at X 500 with a client width of 600 and a width of 240, left
    // becomes 360.
    const int left = std::max(0, std::min(below.X, form->ClientWidth() - width));
    int top = below.Y;
    // Without room below, the list goes above the edit. For an edit 20 high ending at 380, a list
    // of 100 and a client height of 400, top is 260 and the list ends where the edit begins.
    if (top + height > form->ClientHeight()) top = std::max(0, below.Y - edit->Height() - height);
    FList->SetBounds(left, top, width, height);
    FList->Column(1)->SetWidth(width - kCodeWidth - 4);
    // No row starts selected, so Enter keeps its usual effect until the user has moved to a row.
    FList->SetSelected(nullptr);
    FList->SetVisible(true);
    FList->BringToFront();
    FShownFor = &binding;
}

void TTypeAhead::Close() {
    if (FList != nullptr) FList->SetVisible(false);
    FShownFor = nullptr;
    FAsked.clear();
}

void TTypeAhead::Take(int row) {
    if (FShownFor == nullptr || row < 0 || row >= static_cast<int>(FRecords.size())) return;
    // Fetched before Close, which sets FShownFor to null.
    TBinding& binding = *FShownFor;
    const Variant record = FRecords[row];
    Close();
    binding.Edit->SetText(Cell(record, 0));
    binding.Edit->SelectAll();
    if (binding.NameLabel != nullptr) binding.NameLabel->SetCaption(Cell(record, 1));
    // Setting the text is no typing: no drop-down for the code taken.
    FTyping = nullptr;
}

void TTypeAhead::ListClick(TObject*) {
    if (FList != nullptr && FList->Selected() != nullptr) Take(FList->Selected()->Index());
}

void TTypeAhead::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // The list is created once and reused; after this reset the next Show builds a new one.
    if (component == FList) FList = nullptr;
    for (TBinding& binding : FBindings) {
        if (binding.Edit == component) {
            if (FTyping == &binding) FTyping = nullptr;
            if (FShownFor == &binding) Close();
            // The entry is emptied rather than erased, since erasing would move the bindings that
            // FTyping and FShownFor may point to.
            binding.Edit = nullptr;
        }
        if (binding.NameLabel == component) binding.NameLabel = nullptr;
    }
}

} // namespace kqxr
