/*
 * Batches change notifications with a nesting counter: above zero, Changed() only records that
 * something happened, and the EndChange that reaches zero calls it again to notify.
 */
#include "platform/graphics/GraphicsObject.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TGraphicsObject::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TGraphicsObject>("TGraphicsObject").Build();
    return info;
}

TGraphicsObject::~TGraphicsObject() = default;

void TGraphicsObject::Changed() {
    if (FChangeLock > 0) {
        FChangePending = true;
        return;
    }
    if (OnChange) OnChange(this);
}

void TGraphicsObject::BeginChange() { ++FChangeLock; }

void TGraphicsObject::EndChange() {
    // An EndChange without a BeginChange is ignored, so the counter never goes negative.
    if (FChangeLock == 0 || --FChangeLock > 0) return;
    if (FChangePending) {
        FChangePending = false;
        Changed();
    }
}

} // namespace vcl
