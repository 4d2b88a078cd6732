// TStatusPanels: the panels of a status bar (a collection; a form file
// writes them as a list of { } blocks).
#pragma once

#include "platform/stdctrls/Collection.h"
#include "platform/stdctrls/StatusPanel.h"

namespace vcl {

class TStatusBar;

class TStatusPanels : public TCollection {
    VCL_CLASS(TStatusPanels, TCollection)

public:
    explicit TStatusPanels(TStatusBar* owner);
    ~TStatusPanels() override;

    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(Item(index)); }

protected:
    TCollectionItem* CreateItem() override;
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* FOwner;
};

} // namespace vcl
