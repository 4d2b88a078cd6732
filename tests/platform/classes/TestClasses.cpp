/*
 * Builds the class information of four small test classes and gives their published members
 * effects that a test can observe. Each StaticClassInfo fills a function-local static on its first
 * call, so a table is built once and no start-up order matters; RegisterTestClasses calls all four
 * and registers the results together. TTestControl owns a font, counts real caption changes and
 * tracks a peer through free notifications, while TTestForm writes its handler calls into a shared
 * list.
 */
#include "tests/platform/classes/TestClasses.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"

namespace classes_test {

const TClassInfo& TTestFont::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestFont>("TTestFont")
                                       .Property<&TTestFont::Name, &TTestFont::SetName>("Name")
                                       .Field<&TTestFont::FSize>("Size")
                                       .Build();
    return info;
}

// Copies from a TTestFont or a class derived from it. Another source, or null, fails the cast and
// is left to the base class.
void TTestFont::Assign(const TPersistent* source) {
    if (auto* f = dynamic_cast<const TTestFont*>(source)) {
        FName = f->FName;
        FSize = f->FSize;
        return;
    }
    TPersistent::Assign(source);
}

// Properties with a setter run its side effects when written, such as the caption count or the
// copying of a font, while fields are bound to the member directly. ChangeCount is given a getter
// alone, which makes it read-only.
const TClassInfo& TTestControl::StaticClassInfo() {
    using C = TTestControl;
    static const TClassInfo info =
        TClassBuilder<C>("TTestControl")
            .Field<&C::FWidth>("Width")
            .Field<&C::FBig>("Big")
            .Field<&C::FAccel>("Accel")
            .Field<&C::FWide>("WideAccel")
            .Property<&C::Enabled, &C::SetEnabled>("Enabled")
            .Field<&C::FAlign>("Align")
            .Field<&C::FAnchors>("Anchors")
            .Field<&C::FRatio>("Ratio")
            .Field<&C::FStamp>("Stamp", &TypeInfoDateTime)
            .Property<&C::Caption, &C::SetCaption>("Caption")
            .Field<&C::FHint>("Hint")
            .Field<&C::FBevel>("Bevel")
            .Field<&C::FColor>("Color", &TypeInfoColor)
            .Field<&C::FCursor>("Cursor", &TypeInfoCursor)
            .Property<&C::Font, &C::SetFont>("Font")
            .Property<&C::Peer, &C::SetPeer>("Peer")
            .Field<&C::FData>("Data")
            .Property<&C::ChangeCount>("ChangeCount")
            .Field<&C::FOnClick>("OnClick")
            .Field<&C::FOnKeyDown>("OnKeyDown")
            .Build();
    return info;
}

// The font must exist from the start, because SetFont assigns into it without testing the pointer.
TTestControl::TTestControl(TComponent* owner) : TComponent(owner), FFont(new TTestFont) {}

// SetFont copies contents and leaves the pointer alone, so this is the font made in the
// constructor.
TTestControl::~TTestControl() { delete FFont; }

// Setting an equal caption does nothing: writing "x" twice raises the count by one.
void TTestControl::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    ++FChangeCount;
}

// The old peer is told to drop this control before the pointer is overwritten, and the new one is
// asked to report its destruction. Null is allowed on both sides and clears the link.
void TTestControl::SetPeer(TTestControl* peer) {
    if (peer == FPeer) return;
    if (FPeer != nullptr) FPeer->RemoveFreeNotification(this);
    FPeer = peer;
    if (FPeer != nullptr) FPeer->FreeNotification(this);
}

// Forgets a peer that is being removed, so that SetPeer does not later call into a destroyed
// object.
void TTestControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPeer) FPeer = nullptr;
}

const TClassInfo& TTestPanel::StaticClassInfo() {
    // "Width" is bound to FPanelWidth here, whereas the table of TTestControl binds the same name
    // to FWidth.
    static const TClassInfo info = TClassBuilder<TTestPanel>("TTestPanel")
                                       .Field<&TTestPanel::FStyle>("Style")
                                       .Field<&TTestPanel::FPanelWidth>("Width")
                                       .Build();
    return info;
}

const TClassInfo& TTestForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTestForm>("TTestForm")
                                       .Method<&TTestForm::btnOkClick>("btnOkClick")
                                       .Method<&TTestForm::ChainedClick>("ChainedClick")
                                       .Method<&TTestForm::edKeyDown>("edKeyDown")
                                       .Method<&TTestForm::ViewIconExecute>("ViewIconExecute")
                                       .Build();
    return info;
}

void TTestForm::edKeyDown(TObject* sender, Word& key, TShiftState shift) {
    // Recorded before the key is cleared, so the entry keeps the original code: 65 with Ctrl gives
    // "edKeyDown:65+ctrl".
    Calls.push_back("edKeyDown:" + std::to_string(key) + (shift.Contains(ssCtrl) ? "+ctrl" : ""));
    // The key is passed by reference, so the caller sees the zero.
    key = 0;
}

// Gives "?" for a null sender and for an object that is not a component.
std::string TTestForm::NameOf(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    return c != nullptr ? c->Name() : std::string("?");
}

void RegisterTestClasses() {
    RegisterCoreClasses();
    RegisterClasses({&TTestControl::StaticClassInfo(), &TTestPanel::StaticClassInfo(),
                     &TTestForm::StaticClassInfo(), &TTestFont::StaticClassInfo()});
}

} // namespace classes_test
