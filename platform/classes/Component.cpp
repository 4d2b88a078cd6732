/*
 * Implements the ownership tree and the messages that keep references between components valid.
 * Insertion and removal both go through the owner's Notification, which passes them down the whole
 * tree below it; components without a common owner are joined by two-way links instead.
 * Destruction marks the tree, tells the linked components, deletes the owned ones and finally
 * leaves the owner. Names are checked by the owner, on renaming and on insertion.
 */
#include "platform/classes/Component.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TComponent>("TComponent")
                                       .Property<&TComponent::Name, &TComponent::SetName>("Name")
                                       .Property<&TComponent::Tag, &TComponent::SetTag>("Tag")
                                       .NotCreatable()
                                       .Build();
    return info;
}

TComponent::TComponent(TComponent* owner) {
    if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // The derived destructors have already run, so virtual calls on this object reach TComponent's
    // own versions from here on. Other components still answer with their overrides.
    Destroying();
    // Tell everyone who asked; each answer removes its link, and a link an
    // override left in place is removed here, so the loop always ends.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        other->Notification(this, opRemove);
        if (!FFreeNotifies.empty() && FFreeNotifies.back() == other) RemoveFreeNotification(other);
    }
    DestroyComponents();
    // The owner tells the remaining components of the removal before it drops this one from its
    // list.
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
    // An exact comparison, so a change of case alone, btnok to btnOk, is still stored.
    if (FName == name) return;
    if (!name.empty() && !detail::IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    // Checked before the assignment: when this raises, the old name stays.
    if (FOwner != nullptr) FOwner->ValidateRename(this, FName, name);
    FName = name;
}

void TComponent::ValidateRename(TComponent* component, std::string_view currentName,
                                std::string_view newName) const {
    // A rename that only changes case skips the search, because FindComponent would find the
    // component itself and report it as a duplicate.
    if (component != nullptr && !newName.empty() && !SameText(currentName, newName) &&
        FindComponent(newName) != nullptr)
        throw EComponentError("A component named " + std::string(newName) + " already exists");
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FComponents[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (FOwner == nullptr) return -1;
    auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int index) {
    if (FOwner == nullptr) return;
    auto& list = FOwner->FComponents;
    int current = ComponentIndex();
    int last = static_cast<int>(list.size()) - 1;
    // The owner's list contains at least this component, so last is never below 0 and the clamp
    // range is valid.
    index = std::clamp(index, 0, last);
    if (index == current) return;
    // The index counts positions after the removal: in A, B, C, moving A to 2 leaves B, C and then
    // appends, giving B, C, A.
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (component == nullptr || component->FOwner == this) return;
    // Starts at this component and climbs through its owners. A cycle would make the recursive
    // walks over owned components endless.
    for (const TComponent* o = this; o != nullptr; o = o->FOwner)
        if (o == component)
            throw EComponentError("A component cannot own itself or its own owner");
    // The empty current name makes sure a non-empty name is searched for here. This runs before
    // the old owner lets go, so a clash leaves the component where it was.
    ValidateRename(component, "", component->FName);
    if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
    InsertItem(component);
    // Only switches the flag on; an owner that is not designing leaves the component's flag as it
    // is.
    if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (component == nullptr) return;
    if (component->FOwner != this)
        throw EComponentError("Component " + component->GetNamePath() + " is not owned by " +
                              GetNamePath());
    // Sent while the component is still in the list, so it is told of its own removal too.
    Notification(component, opRemove);
    RemoveItem(component);
}

void TComponent::InsertItem(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::RemoveItem(TComponent* component) {
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it != FComponents.end()) FComponents.erase(it);
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Removing first tells the remaining owned components, so none of
        // them keeps a pointer to the one deleted next.
        RemoveComponent(c);
        // RemoveComponent has cleared c's owner, so its destructor does not call back into this
        // list.
        delete c;
    }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component != nullptr) RemoveFreeNotification(component);
    // Owned components may go away while being told: walk by index, downwards.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        // One call may remove several components. If the call at index 4 of 5 removes three,
        // indexes 3 and 2 are skipped and the walk resumes at 1.
        if (i >= ComponentCount()) continue;
        FComponents[static_cast<std::size_t>(i)]->Notification(component, operation);
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (component == nullptr || component == this) return;
    // With a common owner no link is stored, since the owner's removal message already reaches
    // both. Only the state flag is set.
    if (FOwner == nullptr || component->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
            // Added before the call back, which ends the mutual recursion: the other side adds
            // this one and calls again, and that call finds the entry present.
            FFreeNotifies.push_back(component);
            component->FreeNotification(this);
        }
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (component == nullptr) return;
    // Both halves must go, or one side would keep a pointer to a component that may be deleted.
    // The one-sided helper keeps the two from calling each other.
    RemoveNotificationLink(component);
    component->RemoveNotificationLink(this);
}

void TComponent::RemoveNotificationLink(TComponent* component) {
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::Destroying() {
    // Stops a second walk when an owned component, already marked through its owner, reaches its
    // own destructor.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::SetDesigning(bool value, bool setChildren) {
    if (value) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    if (setChildren)
        for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::BeginLoading() { FComponentState = FComponentState + TComponentState{csLoading, csReading}; }

// csLoading stays set until Loaded, so between the two calls a component is loading but no longer
// reading.
void TComponent::EndReading() { FComponentState.Exclude(csReading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

bool TComponent::HasParent() const { return false; }

TComponent* TComponent::GetParentComponent() const { return nullptr; }

void TComponent::SetParentComponent(TComponent* parent) {}

// A flag, not a counter: after nested calls the first Updated clears it.
void TComponent::Updating() { FComponentState.Include(csUpdating); }

void TComponent::Updated() { FComponentState.Exclude(csUpdating); }

std::string TComponent::GetNamePath() const { return FName; }

TPersistent* TComponent::GetOwner() const { return FOwner; }

} // namespace vcl
