// TGraphicsObject: the base of the drawing objects (font, brush, pen) that a
// control or a canvas owns and listens to. Every setter of a descendant
// follows one pattern: return when the value is unchanged, assign, then
// Changed(), which fires OnChange once.
#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"

namespace vcl {

class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)

public:
    TGraphicsObject() = default;
    ~TGraphicsObject() override;

    // Told after every change of a published value (one call per setter, one
    // per Assign that changed anything). The owner of the object sets it.
    TNotifyEvent OnChange;

protected:
    // Fires OnChange, unless changes are being collected between
    // BeginChange/EndChange, where only the outermost EndChange fires (and
    // only when something changed in between).
    virtual void Changed();
    void BeginChange();
    void EndChange();

private:
    int FChangeLock = 0;
    bool FChangePending = false;
};

} // namespace vcl
