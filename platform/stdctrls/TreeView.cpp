/*
 * Holds the tree control's state and turns clicks and keys into selection or expansion. Changes of
 * selection by the user go through SetSelected, which asks OnChanging, stores FSelected, opens the
 * parents and then runs OnChange. Hit testing, the keyboard and painting share the row list that
 * ShownNodes builds anew on each call, so they agree on which node is in which row. FSelected and
 * FImages point to objects held elsewhere, and NodeRemoved and Notification clear them when those
 * objects go.
 */
#include "platform/stdctrls/TreeView.h"

#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TTreeView::StaticClassInfo() {
    using C = TTreeView;
    // The lambda gives the builder a name, so that PublishGroups can add to it before the chain of
    // properties. The static runs it once, on the first call.
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TTreeView");
        PublishGroups(b, pgWinControl);
        b.Property<&C::HideSelection, &C::SetHideSelection>("HideSelection")
            .Property<&C::Images, &C::SetImages>("Images")
            .Property<&C::Indent, &C::SetIndent>("Indent")
            .Property<&C::Items, &C::SetItems>("Items")
            .Property<&C::ReadOnly, &C::SetReadOnly>("ReadOnly")
            .Property<&C::ShowButtons, &C::SetShowButtons>("ShowButtons")
            .Property<&C::ShowLines, &C::SetShowLines>("ShowLines")
            .Property<&C::ShowRoot, &C::SetShowRoot>("ShowRoot")
            .Field<&C::OnChange>("OnChange")
            .Field<&C::OnChanging>("OnChanging");
        return b.Build();
    }();
    return info;
}

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), FItems(std::make_unique<TTreeNodes>(this)) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    // The control's own colour (the new colour equals the default, so
    // SetColor alone would keep taking the parent's).
    SetParentColor(false);
    SetTabStop(true);
}

// FItems and its nodes are destroyed after this body, so the pointer to one of them is dropped
// first.
TTreeView::~TTreeView() { FSelected = nullptr; }

// Copies the nodes into the existing list, so the caller keeps its own list and the pointer from
// Items() stays valid.
void TTreeView::SetItems(TTreeNodes* items) { FItems->Assign(items); }

// Choosing the current node again returns true without any event, and a node of another tree
// returns false before OnChanging is asked. nullptr is accepted and clears the selection.
// OnChanging still sees the old Selected(), OnChange the new one.
bool TTreeView::SetSelected(TTreeNode* node) {
    if (node == FSelected) return true;
    if (node != nullptr && node->TreeView() != this) return false;
    bool allow = true;
    if (OnChanging) OnChanging(this, node, allow);
    if (!allow) return false;
    FSelected = node;
    // The parents of a chosen node open, so that it can be seen.
    for (TTreeNode* p = node != nullptr ? node->Parent() : nullptr; p != nullptr; p = p->Parent())
        p->SetExpanded(true);
    Invalidate();
    if (OnChange) OnChange(this, node);
    return true;
}

void TTreeView::NodeRemoved(TTreeNode* node) {
    if (FSelected == nullptr) return;
    // Climbs from the selection to the root, so removing an ancestor clears it too: with A > B > C
    // and C selected, removing A is enough. The Parent() links must still be intact at this point.
    // OnChange does not run.
    for (TTreeNode* p = FSelected; p != nullptr; p = p->Parent())
        if (p == node) {
            FSelected = nullptr;
            break;
        }
    Invalidate();
}

void TTreeView::SetShowLines(bool value) {
    if (value == FShowLines) return;
    FShowLines = value;
    Invalidate();
}

void TTreeView::SetShowRoot(bool value) {
    if (value == FShowRoot) return;
    FShowRoot = value;
    Invalidate();
}

void TTreeView::SetShowButtons(bool value) {
    if (value == FShowButtons) return;
    FShowButtons = value;
    Invalidate();
}

void TTreeView::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    Invalidate();
}

void TTreeView::SetIndent(int value) {
    if (value < 0) value = 0;
    if (value == FIndent) return;
    FIndent = value;
    Invalidate();
}

void TTreeView::SetImages(TImageList* images) {
    if (images == FImages) return;
    // The old list's registration ends before the pointer is replaced. The new one makes
    // Notification run when the list is destroyed, so FImages does not dangle.
    if (FImages != nullptr) RemoveFreeNotification(FImages);
    FImages = images;
    if (FImages != nullptr) FreeNotification(FImages);
    Invalidate();
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

std::vector<TTreeNode*> TTreeView::ShownNodes() const {
    std::vector<TTreeNode*> shown;
    // A lambda cannot name itself, so it receives itself as self to recurse. A collapsed node gets
    // a row but its children do not: A expanded over B and C, with B collapsed over D, gives A, B,
    // C.
    auto add = [&](auto&& self, TTreeNode* node) -> void {
        shown.push_back(node);
        if (node->Expanded())
            for (int i = 0; i < node->Count(); ++i) self(self, node->Item(i));
    };
    for (int i = 0; i < FItems->TopCount(); ++i) add(add, FItems->TopItem(i));
    return shown;
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    int row = y / (vcl::TextHeight(*Font()) + 4);
    std::vector<TTreeNode*> shown = ShownNodes();
    // The test of y is needed beside the row, because division rounds toward zero: y = -3 gives
    // row 0. With a text height of 13 a row is 17 high, so y = 40 is row 2. There is no right
    // limit, so a click beyond the text still finds the node.
    if (x < 0 || y < 0 || row >= static_cast<int>(shown.size())) return nullptr;
    return shown[static_cast<std::size_t>(row)];
}

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The nodes lie inside the 2-pixel sunken border, where the platform's
    // client area begins.
    x -= 2;
    y -= 2;
    if (button == mbLeft && !shift.Contains(ssDouble))
        if (TTreeNode* node = GetNodeAt(x, y)) SetSelected(node);
    if (button == mbLeft && shift.Contains(ssDouble))
        if (TTreeNode* node = GetNodeAt(x, y); node != nullptr && node->HasChildren())
            node->SetExpanded(!node->Expanded());
    TWinControl::MouseDown(button, shift, x, y);
}

void TTreeView::DefaultHandler(TMessage& message) {
    if (message.Msg != WM_KEYDOWN) return TWinControl::DefaultHandler(message);
    std::vector<TTreeNode*> shown = ShownNodes();
    if (shown.empty()) return;
    auto it = std::find(shown.begin(), shown.end(), FSelected);
    // -1 stands for no selection, or one hidden under a collapsed parent. Up and Down then both
    // choose row 0, through max(0, -2) and min(size - 1, 0).
    int index = it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
    switch (static_cast<Word>(message.WParam)) {
    case VK_UP: SetSelected(shown[static_cast<std::size_t>(std::max(0, index - 1))]); break;
    case VK_DOWN:
        SetSelected(shown[static_cast<std::size_t>(std::min(static_cast<int>(shown.size()) - 1, index + 1))]);
        break;
    case VK_HOME: SetSelected(shown.front()); break;
    case VK_END: SetSelected(shown.back()); break;
    case VK_LEFT:
        if (FSelected == nullptr) break;
        // The first Left closes an open node and the next one goes to its parent. On a closed
        // top-level node nothing happens.
        if (FSelected->Expanded() && FSelected->HasChildren()) FSelected->SetExpanded(false);
        else if (FSelected->Parent() != nullptr) SetSelected(FSelected->Parent());
        break;
    case VK_RIGHT:
        if (FSelected == nullptr || !FSelected->HasChildren()) break;
        if (!FSelected->Expanded()) FSelected->SetExpanded(true);
        else SetSelected(FSelected->GetFirstChild());
        break;
    default: break;
    }
}

// Asks for the arrow keys, which dialog navigation would otherwise use to move the focus.
void TTreeView::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS; }

} // namespace vcl
