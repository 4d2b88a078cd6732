// TComponent: named, owned objects that can be found by name, created by
// class name and told when the components they refer to go away.
//
// Ownership is by raw pointer, as on the platform: a component created with
// an owner is inserted into the owner's list and deleted by the owner's
// destructor (last inserted first). Deleting a component yourself is fine
// too: it removes itself from its owner first. Never delete an owned
// component through a smart pointer that the owner does not know about.
//
// Destruction order (C++ destructors run most derived first): a derived
// destructor runs while the owned components still exist; they are deleted
// by ~TComponent. An owned component's destructor must therefore not use the
// derived state of its owner. A derived destructor that needs csDestroying
// set early calls Destroying() first.
//
// References between components: a component that keeps a pointer to
// another calls FreeNotification(other) and clears the pointer in its
// Notification override when it gets (other, opRemove). Components with the
// same owner learn of each other's removal without it: the owner passes every
// insertion and removal to all the components it owns.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/classes/Set.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

VCL_DECLARE_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning,
                 csAncestor, csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
VCL_DECLARE_SET(TComponentState, TComponentStateItem)

VCL_DECLARE_ENUM(TOperation, opInsert, opRemove)

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)

public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }

    // Published "Name". Empty, or an identifier (a letter or "_" followed by
    // letters, digits and "_") not used by another component of the same
    // owner (case-insensitive). Otherwise EComponentError:
    //   "'1abc' is not a valid component name"
    //   "A component named btnOk already exists"
    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& name);

    // Published "Tag".
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The owned components in insertion order. An index outside
    // 0..ComponentCount()-1 raises EListError "List index out of bounds (N)".
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    // The position in the owner's list; -1 without an owner. Setting it moves
    // the component in that list (clamped to the list).
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // The owned component of that name, case-insensitive; nullptr when none
    // (and for the empty name).
    TComponent* FindComponent(std::string_view name) const;

    // Takes component into this owner's list (a component owned elsewhere is
    // removed from its owner first); its name must be free here. Tells every
    // owned component (opInsert).
    void InsertComponent(TComponent* component);
    // Takes component out of the list without deleting it; tells every owned
    // component (opRemove). A component owned by another raises EComponentError.
    void RemoveComponent(TComponent* component);
    // Deletes the owned components, last first.
    void DestroyComponents();

    // Asks to be told (Notification(component, opRemove)) when component is
    // destroyed, and tells it likewise when this one is. Links are two-way
    // and kept once.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    TComponentState ComponentState() const { return FComponentState; }
    // Sets csDestroying here and on every owned component, once.
    void Destroying();
    // csDesigning here and (by default) on the owned components.
    void SetDesigning(bool value, bool setChildren = true);

    // Loading from a form description: the loader calls BeginLoading() on each
    // component it creates (csLoading, csReading), EndReading() when its
    // properties are read, then Loaded() on every loaded component once all
    // are read. The base Loaded() clears csLoading; overrides call it first.
    void BeginLoading();
    void EndReading();
    virtual void Loaded();

    // The parent chain of visual components, which form files nest objects
    // by: a form file hands each component it creates its enclosing object
    // through SetParentComponent. The base has no parent (HasParent false,
    // GetParentComponent nullptr) and ignores SetParentComponent; controls
    // override all three.
    virtual bool HasParent() const;
    virtual TComponent* GetParentComponent() const;
    virtual void SetParentComponent(TComponent* parent);

    std::string GetNamePath() const override;

protected:
    // Told of the insertion and removal of components this one owns or
    // owns with, and of the destruction of components it asked to be told
    // about. The base forgets its free-notification link on opRemove and
    // passes the call to every owned component; overrides clear their
    // references and call it.
    virtual void Notification(TComponent* component, TOperation operation);
    // Raises EComponentError when newName is not a valid or free name for
    // component here.
    virtual void ValidateRename(TComponent* component, std::string_view currentName,
                                std::string_view newName) const;
    TPersistent* GetOwner() const override;
    void Updating();
    void Updated();

private:
    void InsertItem(TComponent* component);
    void RemoveItem(TComponent* component);
    void RemoveNotificationLink(TComponent* component);

    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

} // namespace vcl
