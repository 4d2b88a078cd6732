// A small class hierarchy with a published property of every kind, shared
// by the tests of this folder.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/Component.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace classes_test {

using namespace vcl;

// The order counts: values run from 0 for taNone to 3 for taClient, and the tests compare these
// numbers. In the set below, each anchor takes the bit of its position, so akLeft is 1 and
// akBottom is 8.
VCL_DECLARE_ENUM(TTestAlign, taNone, taTop, taBottom, taClient)
VCL_DECLARE_ENUM(TTestAnchorKind, akLeft, akTop, akRight, akBottom)
VCL_DECLARE_SET(TTestAnchors, TTestAnchorKind)

class TTestFont : public TPersistent {
    VCL_CLASS(TTestFont, TPersistent)

public:
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    // The control's SetFont relies on this to copy the name and the size.
    void Assign(const TPersistent* source) override;

    std::string FName = "Tahoma";
    int FSize = 9;
};

// A control-like component with one published property of each kind.
class TTestControl : public TComponent {
    VCL_CLASS(TTestControl, TComponent)

public:
    explicit TTestControl(TComponent* owner);
    ~TTestControl() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled) { FEnabled = enabled; }
    TTestFont* Font() const { return FFont; }
    // Copies the contents. The caller keeps its own font, and the pointer returned by Font stays
    // the same.
    void SetFont(TTestFont* font) { FFont->Assign(font); }
    TTestControl* Peer() const { return FPeer; }
    // Links to a control this one does not own; the link is cleared when that control is removed.
    void SetPeer(TTestControl* peer);
    // Goes up in SetCaption alone, and only when the text really differs.
    int ChangeCount() const { return FChangeCount; }

    int FWidth = 0;
    Int64 FBig = 0;
    char FAccel = 'a';
    char16_t FWide = u'w';
    TTestAlign FAlign = taNone;
    // These two defaults give the bits 1 + 2 = 3.
    TTestAnchors FAnchors{akLeft, akTop};
    double FRatio = 0.5;
    TDateTime FStamp = 0;
    WideString FHint;
    Word FBevel = 1;
    TColor FColor = clBtnFace;
    TCursor FCursor = crDefault;
    Variant FData;
    TNotifyEvent FOnClick;
    TKeyEvent FOnKeyDown;

protected:
    // Clears FPeer when the peer is removed.
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::string FCaption;
    bool FEnabled = true;
    // Owned; created in the constructor, deleted in the destructor and not replaced in between.
    TTestFont* FFont;
    // Not owned. While it is set, this control is registered with the peer for free notifications.
    TTestControl* FPeer = nullptr;
    int FChangeCount = 0;
};

// Adds own properties after the inherited ones, and redeclares Width.
class TTestPanel : public TTestControl {
    VCL_CLASS(TTestPanel, TTestControl)

public:
    using TTestControl::TTestControl;
    std::string FStyle = "flat";
    // Separate storage from the inherited FWidth, so a test can see which of the two Width
    // declarations a write reached.
    int FPanelWidth = 0;
};

// A form-like owner with published handlers that record their calls.
class TTestForm : public TComponent {
    VCL_CLASS(TTestForm, TComponent)

public:
    using TComponent::TComponent;
    void btnOkClick(TObject* sender) { Calls.push_back("btnOkClick:" + NameOf(sender)); }
    void ChainedClick(TObject* sender) { Calls.push_back("ChainedClick:" + NameOf(sender)); }
    void edKeyDown(TObject* sender, Word& key, TShiftState shift);
    // Records no sender, unlike the two click handlers above.
    void ViewIconExecute(TObject* sender) { Calls.push_back("ViewIconExecute"); }

    // Entries in the order of the calls, each starting with the handler's name.
    std::vector<std::string> Calls;

private:
    // Returns "?" when the sender is not a component, so an entry always has some text after the
    // colon.
    static std::string NameOf(TObject* sender);
};

// Registers the test classes (idempotent).
void RegisterTestClasses();

} // namespace classes_test
