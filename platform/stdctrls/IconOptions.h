// TIconOptions: how a list view arranges its icons (icon and small-icon
// views).
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Persistent.h"

namespace vcl {

// A forward declaration is enough for the owner pointer; the source file includes the full class
// because it calls Invalidate.
class TListView;

VCL_DECLARE_ENUM(TIconArrangement, iaTop, iaLeft)

class TIconOptions : public TPersistent {
    VCL_CLASS(TIconOptions, TPersistent)

public:
    explicit TIconOptions(TListView* owner);
    ~TIconOptions() override;

    TIconArrangement Arrangement() const { return FArrangement; }
    void SetArrangement(TIconArrangement value);
    bool AutoArrange() const { return FAutoArrange; }
    void SetAutoArrange(bool value);
    bool WrapText() const { return FWrapText; }
    void SetWrapText(bool value);

    void Assign(const TPersistent* source) override;

protected:
    // Returns the list view given to the constructor, which may be null.
    TPersistent* GetOwner() const override;

private:
    // Called by the setters after the new value is stored.
    void Changed();

    // Not owned: the destructor leaves the list view alone.
    TListView* FOwner;
    TIconArrangement FArrangement = iaTop;
    bool FAutoArrange = false;
    bool FWrapText = true;
};

} // namespace vcl
