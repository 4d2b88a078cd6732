// TTreeNode: a node of a tree view: a text, pictures by index, a pointer of
// the caller's (Data) and child nodes, which it owns.
#pragma once

#include "platform/classes/Persistent.h"

#include <string>
#include <vector>

namespace vcl {

class TTreeNodes;
class TTreeView;

class TTreeNode : public TPersistent {
    VCL_CLASS(TTreeNode, TPersistent)

public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    // Frees the children and takes the node out of its parent.
    ~TTreeNode() override;

    TTreeNodes* Owner() const { return FOwner; }
    TTreeView* TreeView() const;
    TTreeNode* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FChildren.size()); }
    bool HasChildren() const { return !FChildren.empty(); }
    // EListError outside 0..Count()-1.
    TTreeNode* Item(int index) const;
    // The place among its siblings; its place in the whole tree (depth
    // first); its depth (0 for top-level nodes).
    int Index() const;
    int AbsoluteIndex() const;
    int Level() const;
    TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
    // The next node depth first; nullptr after the last.
    TTreeNode* GetNext() const;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    void* Data() const { return FData; }
    void SetData(void* data) { FData = data; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int value);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool value);
    bool Selected() const;
    void SetSelected(bool value);

    void Delete() { delete this; }
    void Assign(const TPersistent* source) override;

private:
    friend class TTreeNodes;
    std::vector<TTreeNode*>& Siblings() const;

    TTreeNodes* FOwner;
    TTreeNode* FParent;
    std::vector<TTreeNode*> FChildren;
    std::string FText;
    void* FData = nullptr;
    int FImageIndex = -1;
    int FSelectedIndex = -1;
    bool FExpanded = false;
};

} // namespace vcl
