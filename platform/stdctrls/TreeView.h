// TTreeView: a tree of nodes with one selected. Choosing a node (Selected,
// a click, the keys: Up and Down through the expanded nodes, Left collapses
// or goes to the parent, Right expands or goes to the first child) asks
// OnChanging (which can refuse) and then runs OnChange.
#pragma once

#include "platform/classes/Events.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/ui/WinControl.h"

#include <memory>

namespace vcl {

class TImageList;

using TTVChangedEvent = TEvent<"TTVChangedEvent", TObject*, TTreeNode*>;
using TTVChangingEvent = TEvent<"TTVChangingEvent", TObject*, TTreeNode*, bool&>;

class TTreeView : public TWinControl {
    VCL_CLASS(TTreeView, TWinControl)

public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* items);
    TTreeNode* Selected() const { return FSelected; }
    // False when OnChanging refused.
    bool SetSelected(TTreeNode* node);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* images);

    // The node at a row of the shown nodes (text height plus 4 each).
    TTreeNode* GetNodeAt(int x, int y) const;

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;

    // Told by the nodes.
    void NodeRemoved(TTreeNode* node);

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    bool TakesFocusOnClick() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DefaultHandler(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::vector<TTreeNode*> ShownNodes() const;

    std::unique_ptr<TTreeNodes> FItems;
    TTreeNode* FSelected = nullptr;
    bool FReadOnly = false;
    bool FShowLines = true;
    bool FShowRoot = true;
    bool FShowButtons = true;
    bool FHideSelection = true;
    int FIndent = 19;
    TImageList* FImages = nullptr;
};

} // namespace vcl
