// TTreeNodes: the nodes of a tree view. Item(i) and Count run over the
// whole tree depth first. The list owns the top-level nodes (and they their
// children).
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/stdctrls/TreeNode.h"

#include <string>
#include <vector>

namespace vcl {

class TTreeView;

class TTreeNodes : public TPersistent {
    VCL_CLASS(TTreeNodes, TPersistent)

public:
    explicit TTreeNodes(TTreeView* owner);
    ~TTreeNodes() override;

    TTreeView* Owner() const { return FOwner; }
    int Count() const;
    // EListError outside 0..Count()-1.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
    int TopCount() const { return static_cast<int>(FRoots.size()); }
    // EListError outside 0..TopCount()-1.
    TTreeNode* TopItem(int index) const;

    // A node after the last sibling of sibling (top level for nullptr).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    // A node after the last child of parent (top level for nullptr).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    // A node just before sibling (at the end of the top level for nullptr).
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
    void Delete(TTreeNode* node) { delete node; }
    void Clear();

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // Copies the tree of another list (texts, images, data).
    void Assign(const TPersistent* source) override;

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TTreeNode;
    TTreeNode* AddAt(TTreeNode* parent, int index, const std::string& text);
    void NodeRemoved(TTreeNode* node);

    TTreeView* FOwner;
    std::vector<TTreeNode*> FRoots;
    int FUpdateCount = 0;
};

} // namespace vcl
