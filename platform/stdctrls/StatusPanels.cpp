/*
 * Makes the panels of a status bar and repaints the bar when they change.
 */
#include "platform/stdctrls/StatusPanels.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/StatusBar.h"

namespace vcl {

const TClassInfo& TStatusPanels::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TStatusPanels>("TStatusPanels").Build();
    return info;
}

TStatusPanels::TStatusPanels(TStatusBar* owner) : TCollection(owner), FOwner(owner) {}

TStatusPanels::~TStatusPanels() = default;

TCollectionItem* TStatusPanels::CreateItem() { return new TStatusPanel(nullptr); }

// The item is ignored: one changed panel repaints the whole bar.
void TStatusPanels::Update(TCollectionItem*) {
    if (FOwner != nullptr) FOwner->Invalidate();
}

} // namespace vcl
