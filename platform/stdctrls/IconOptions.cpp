/*
 * Holds three icon settings on behalf of a list view and repaints that view when one of them
 * really changes. The setters share one pattern: compare, store, then call Changed, which
 * invalidates the owner. Assign goes through the same setters, so copying equal settings causes no
 * repaint.
 */
#include "platform/stdctrls/IconOptions.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

const TClassInfo& TIconOptions::StaticClassInfo() {
    using C = TIconOptions;
    static const TClassInfo info = TClassBuilder<C>("TIconOptions")
                                       .Property<&C::Arrangement, &C::SetArrangement>("Arrangement")
                                       .Property<&C::AutoArrange, &C::SetAutoArrange>("AutoArrange")
                                       .Property<&C::WrapText, &C::SetWrapText>("WrapText")
                                       .Build();
    return info;
}

TIconOptions::TIconOptions(TListView* owner) : FOwner(owner) {}

TIconOptions::~TIconOptions() = default;

TPersistent* TIconOptions::GetOwner() const { return FOwner; }

void TIconOptions::Changed() {
    // Options without an owner can still be set; there is just nothing to repaint.
    if (FOwner != nullptr) FOwner->Invalidate();
}

void TIconOptions::SetArrangement(TIconArrangement value) {
    if (value == FArrangement) return;
    FArrangement = value;
    Changed();
}

void TIconOptions::SetAutoArrange(bool value) {
    if (value == FAutoArrange) return;
    FAutoArrange = value;
    Changed();
}

void TIconOptions::SetWrapText(bool value) {
    if (value == FWrapText) return;
    FWrapText = value;
    Changed();
}

void TIconOptions::Assign(const TPersistent* source) {
    // A source of another type, or a null one, fails the cast and goes to the inherited Assign.
    if (auto* other = dynamic_cast<const TIconOptions*>(source)) {
        // Each setting that differs invalidates the owner separately, so one Assign may do so up
        // to three times.
        SetArrangement(other->FArrangement);
        SetAutoArrange(other->FAutoArrange);
        SetWrapText(other->FWrapText);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace vcl
