#include "platform/stdctrls/TreeNode.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TTreeNode::StaticClassInfo() {
    using C = TTreeNode;
    static const TClassInfo info = TClassBuilder<C>("TTreeNode")
                                       .Property<&C::ImageIndex, &C::SetImageIndex>("ImageIndex")
                                       .Property<&C::SelectedIndex, &C::SetSelectedIndex>("SelectedIndex")
                                       .Property<&C::Text, &C::SetText>("Text")
                                       .Build();
    return info;
}

// Stores the links only; entering the node in the matching sibling list is left to its creator.
TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : FOwner(owner), FParent(parent) {}

TTreeNode::~TTreeNode() {
    while (!FChildren.empty()) delete FChildren.back();
    if (FOwner != nullptr) FOwner->NodeRemoved(this);
    // A node that was never placed (no parent, no owner) has no siblings.
    if (FParent == nullptr && FOwner == nullptr) return;
    std::vector<TTreeNode*>& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

// A node without a parent needs an owner here, whose FRoots is its list.
std::vector<TTreeNode*>& TTreeNode::Siblings() const {
    return FParent != nullptr ? FParent->FChildren : FOwner->FRoots;
}

TTreeView* TTreeNode::TreeView() const { return FOwner != nullptr ? FOwner->Owner() : nullptr; }

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FChildren[static_cast<std::size_t>(index)];
}

// Gives the number of siblings, not -1, for a node that isn't in the list.
int TTreeNode::Index() const {
    const std::vector<TTreeNode*>& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Counts the steps from the first node: with A holding B and C, followed by D, the results are 0,
// 1, 2 and 3. The cost grows with the position, so avoid calling it for every node of a large
// tree.
int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    for (TTreeNode* n = FOwner->GetFirstNode(); n != nullptr && n != this; n = n->GetNext()) ++index;
    return index;
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = FParent; p != nullptr; p = p->FParent) ++level;
    return level;
}

// Goes down to the first child, else to the next sibling of this node or of its nearest ancestor
// that has one. From C, the last child of A, it climbs to A and returns D. Collapsed nodes are
// entered too.
TTreeNode* TTreeNode::GetNext() const {
    if (!FChildren.empty()) return FChildren.front();
    for (const TTreeNode* n = this; n != nullptr; n = n->FParent) {
        const std::vector<TTreeNode*>& siblings = n->Siblings();
        auto it = std::find(siblings.begin(), siblings.end(), n);
        if (it != siblings.end() && it + 1 != siblings.end()) return *(it + 1);
    }
    return nullptr;
}

void TTreeNode::SetText(const std::string& text) {
    if (text == FText) return;
    FText = text;
    if (TTreeView* view = TreeView()) view->Invalidate();
}

void TTreeNode::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    if (TTreeView* view = TreeView()) view->Invalidate();
}

void TTreeNode::SetSelectedIndex(int value) {
    if (value == FSelectedIndex) return;
    FSelectedIndex = value;
    if (TTreeView* view = TreeView()) view->Invalidate();
}

void TTreeNode::SetExpanded(bool value) {
    if (value == FExpanded) return;
    FExpanded = value;
    if (TTreeView* view = TreeView()) view->Invalidate();
}

bool TTreeNode::Selected() const {
    TTreeView* view = TreeView();
    return view != nullptr && view->Selected() == this;
}

void TTreeNode::SetSelected(bool value) {
    TTreeView* view = TreeView();
    if (view == nullptr) return;
    if (value) view->SetSelected(this);
    else if (view->Selected() == this) view->SetSelected(nullptr);
}

// Copies the node's values, not its children or its place in the tree. Data is copied as a bare
// pointer, so both nodes then refer to the same object. Any other source, null included, goes to
// the base class.
void TTreeNode::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TTreeNode*>(source);
    if (other == nullptr) return TPersistent::Assign(source);
    SetText(other->FText);
    FData = other->FData;
    SetImageIndex(other->FImageIndex);
    SetSelectedIndex(other->FSelectedIndex);
    SetExpanded(other->FExpanded);
}

} // namespace vcl
