/*
 * Keeps the top-level nodes in FRoots and reaches the rest through each node's own child list.
 * Add, AddChild and Insert only work out a parent and a position; AddAt then creates the node and
 * links it in. Counting and indexing walk the tree on each call, as no total is stored.
 * BeginUpdate and EndUpdate nest through FUpdateCount and hold back the repaint that AddAt asks
 * for until the outermost pair ends.
 */
#include "platform/stdctrls/TreeNodes.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/TreeView.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TTreeNodes::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTreeNodes>("TTreeNodes").Build();
    return info;
}

TTreeNodes::TTreeNodes(TTreeView* owner) : FOwner(owner) {}

TTreeNodes::~TTreeNodes() {
    // With FOwner cleared first, NodeRemoved no longer calls into the view, which may itself be
    // half destroyed. The loop relies on a deleted node taking itself out of FRoots.
    FOwner = nullptr;
    while (!FRoots.empty()) delete FRoots.back();
}

TPersistent* TTreeNodes::GetOwner() const { return FOwner; }

int TTreeNodes::Count() const {
    int n = 0;
    for (TTreeNode* node = GetFirstNode(); node != nullptr; node = node->GetNext()) ++n;
    return n;
}

// Walks from the first node, so a loop over Item(i) costs quadratic time. With A holding B,
// followed by a root C, Item(1) is B and Item(2) is C.
TTreeNode* TTreeNodes::Item(int index) const {
    int i = 0;
    if (index >= 0)
        for (TTreeNode* node = GetFirstNode(); node != nullptr; node = node->GetNext(), ++i)
            if (i == index) return node;
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TTreeNode* TTreeNodes::TopItem(int index) const {
    if (index < 0 || index >= TopCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FRoots[static_cast<std::size_t>(index)];
}

TTreeNode* TTreeNodes::AddAt(TTreeNode* parent, int index, const std::string& text) {
    auto* node = new TTreeNode(this, parent);
    node->FText = text;
    std::vector<TTreeNode*>& list = parent != nullptr ? parent->FChildren : FRoots;
    // An index outside the list moves to the nearest end: among 3 siblings, 7 becomes 3 and
    // appends.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, node);
    if (FOwner != nullptr && FUpdateCount == 0) FOwner->Invalidate();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    TTreeNode* parent = sibling != nullptr ? sibling->Parent() : nullptr;
    return AddAt(parent, parent != nullptr ? parent->Count() : TopCount(), text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return AddAt(parent, parent != nullptr ? parent->Count() : TopCount(), text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (sibling == nullptr) return AddAt(nullptr, TopCount(), text);
    return AddAt(sibling->Parent(), sibling->Index(), text);
}

void TTreeNodes::Clear() {
    BeginUpdate();
    while (!FRoots.empty()) delete FRoots.back();
    EndUpdate();
}

void TTreeNodes::EndUpdate() {
    // Only the step from 1 to 0 repaints, and a surplus call leaves the count at 0.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FOwner != nullptr) FOwner->Invalidate();
}

void TTreeNodes::NodeRemoved(TTreeNode* node) {
    if (FOwner != nullptr) FOwner->NodeRemoved(node);
}

namespace {
void CopyChildren(TTreeNodes& into, TTreeNode* parent, const TTreeNode* from) {
    for (int i = 0; i < from->Count(); ++i) {
        TTreeNode* node = into.AddChild(parent, "");
        node->Assign(from->Item(i));
        CopyChildren(into, node, from->Item(i));
    }
}
} // namespace

void TTreeNodes::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TTreeNodes*>(source);
    if (other == nullptr) return TPersistent::Assign(source);
    // Must come before Clear, which would delete the very nodes to be copied.
    if (other == this) return;
    BeginUpdate();
    Clear();
    for (TTreeNode* root : other->FRoots) {
        TTreeNode* node = AddChild(nullptr, "");
        node->Assign(root);
        CopyChildren(*this, node, root);
    }
    EndUpdate();
}

} // namespace vcl
