// Components: ownership, names, free notification, state, Assign, and the
// class registry.
#include "tests/platform/classes/TestClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace classes_test {
namespace {

// Records its destruction and every notification it gets.
class TTracked : public TComponent {
public:
    // The log is held by reference and written to even in the destructor, so it has to outlive
    // each tracked component. The base constructor receives the owner before SetName runs, so
    // anything logged during insertion shows an empty name; the tests clear the log before the
    // part they check.
    TTracked(TComponent* owner, std::vector<std::string>& log, const std::string& name)
        : TComponent(owner), FLog(log) {
        SetName(name);
    }
    // The state is read in the derived destructor body, before the base destructor has run.
    // csDestroying is present here only if somebody set it before the delete began, as an owner
    // does for its components; a plain delete logs "(not destroying)".
    ~TTracked() override {
        FLog.push_back("~" + Name() + (ComponentState().Contains(csDestroying) ? "" : " (not destroying)"));
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Notices about the component itself are left out, so that the log shows only what it
        // hears of others.
        if (component != this)
            FLog.push_back(Name() + (operation == opInsert ? " +" : " -") + component->Name());
    }

private:
    std::vector<std::string>& FLog;
};

TEST(ComponentOwnership, OwnerListsFindsAndDeletesLastFirst) {
    std::vector<std::string> log;
    auto* owner = new TTracked(nullptr, log, "frm");
    auto* a = new TTracked(owner, log, "edA");
    auto* b = new TTracked(owner, log, "btnB");
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    // A component without an owner has no place in any list and reports -1.
    EXPECT_EQ(owner->ComponentIndex(), -1);
    // Names are looked up without regard to case. An empty name finds nothing, even though unnamed
    // components are allowed.
    EXPECT_EQ(owner->FindComponent("EDa"), a);
    EXPECT_EQ(owner->FindComponent("nope"), nullptr);
    EXPECT_EQ(owner->FindComponent(""), nullptr);
    try {
        owner->Components(5);
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    // Moving btnB to the front pushes edA to index 1, with nothing added or removed.
    b->SetComponentIndex(0);
    EXPECT_EQ(owner->Components(0), b);
    b->SetComponentIndex(99); // clamped
    EXPECT_EQ(owner->Components(1), b);

    // Drops the insertion notices, so that the expected list starts with the destruction.
    log.clear();
    // The owner logs no removals: by the time its components go, its own TTracked part is already
    // destroyed and its Notification override with it. The removal of edA has no sibling left to
    // hear of it.
    delete owner;
    // The owner's own destructor body runs first (C++ order), then its owned
    // components go, last first: each removal is told to the remaining
    // siblings, and each knew csDestroying before its destructor ran.
    EXPECT_EQ(log, (std::vector<std::string>{"~frm (not destroying)", "edA -btnB", "~btnB", "~edA"}));
}

TEST(ComponentOwnership, DeletingAnOwnedComponentRemovesItFromItsOwner) {
    // Declared before the owner so that it is destroyed after it: the owner still writes its own
    // line when the test ends.
    std::vector<std::string> log;
    TTracked owner(nullptr, log, "frm");
    auto* a = new TTracked(&owner, log, "edA");
    auto* b = new TTracked(&owner, log, "edB");
    log.clear();
    // A direct delete has to tell the others. The sibling hears of it first, then the owner, and
    // both can still read the name "edA" at that point.
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(log, (std::vector<std::string>{"~edA (not destroying)", "edB -edA", "frm -edA"}));
}

TEST(ComponentOwnership, InsertMovesRemoveRequiresOwnership) {
    TComponent first(nullptr), second(nullptr);
    auto* c = new TComponent(&first);
    // Inserting a component that already has an owner takes it out of the old list first, so it is
    // never in two lists at once.
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);
    EXPECT_THROW(first.RemoveComponent(c), EComponentError);
    EXPECT_THROW(c->InsertComponent(&second), EComponentError); // would own its owner
    // Removal only ends the ownership and does not destroy. Nobody owns the component now, so the
    // test deletes it itself.
    second.RemoveComponent(c);
    EXPECT_EQ(c->Owner(), nullptr);
    delete c;
}

TEST(ComponentNames, IdentifiersUniquePerOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("btnOk");
    // Each row renames the same component b. The last one clashes with "btnOk" of its sibling,
    // since uniqueness ignores case, while the empty name is accepted and needs no uniqueness.
    struct Case {
        const char* Name;
        const char* Error; // nullptr: accepted
    } cases[] = {
        {"edCode", nullptr},
        {"_x1", nullptr},
        {"", nullptr},
        {"1abc", "'1abc' is not a valid component name"},
        {"a b", "'a b' is not a valid component name"},
        {"ed-1", "'ed-1' is not a valid component name"},
        {"编码", "'编码' is not a valid component name"},
        {"BTNOK", "A component named BTNOK already exists"},
    };
    for (const Case& k : cases) {
        // An accepted name has to land in the first half and a refused one in the handler. Each
        // half checks that the row expected it, so both a missing and an unwanted error fail.
        try {
            b->SetName(k.Name);
            EXPECT_EQ(k.Error, nullptr) << k.Name;
            EXPECT_EQ(b->Name(), k.Name);
        } catch (const EComponentError& e) {
            // Stops here if the row expected no error, before the null pointer would be compared
            // as text.
            ASSERT_NE(k.Error, nullptr) << k.Name;
            EXPECT_EQ(e.Message(), k.Error);
        }
    }
    // The uniqueness check has to skip the component being renamed, or it would clash with itself.
    a->SetName("BtnOK"); // its own name in another case
    EXPECT_EQ(a->Name(), "BtnOK");

    TComponent other(nullptr);
    auto* c = new TComponent(&other);
    c->SetName("btnOk"); // free in another owner
    // The name is free under other but taken in owner, so the check has to come before the
    // component leaves its old owner.
    EXPECT_THROW(owner.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &other); // a refused insertion leaves it where it was
}

TEST(FreeNotification, ReferenceClearedWhenTheReferencedComponentGoes) {
    TComponent formA(nullptr), formB(nullptr);
    auto* edit = new TTestControl(&formA);
    auto* label = new TTestControl(&formB);
    // The two controls have different owners, so neither owner would pass on the news. Setting the
    // peer therefore makes a notification link, visible as csFreeNotification.
    label->SetPeer(edit);
    EXPECT_TRUE(label->ComponentState().Contains(csFreeNotification));
    delete edit;
    EXPECT_EQ(label->Peer(), nullptr);

    // The other way round: the referring one goes first, the link goes with it.
    auto* edit2 = new TTestControl(&formA);
    auto* label2 = new TTestControl(&formB);
    label2->SetPeer(edit2);
    // Removes label2 while edit2 still lives. Had the link stayed behind, deleting edit2 next
    // would notify a destroyed control.
    delete label2;
    delete edit2;

    // Siblings learn of each other through their owner, without a link.
    auto* x = new TTestControl(&formA);
    auto* y = new TTestControl(&formA);
    x->SetPeer(y);
    delete y;
    EXPECT_EQ(x->Peer(), nullptr);

    // Owners destroyed with cross references in both directions.
    auto* f1 = new TComponent(nullptr);
    auto* f2 = new TComponent(nullptr);
    auto* p = new TTestControl(f1);
    auto* q = new TTestControl(f2);
    // Each control refers to the other across two forms. Deleting f1 destroys p and must clear the
    // pointer in q; deleting f2 then must not reach back to p.
    p->SetPeer(q);
    q->SetPeer(p);
    delete f1;
    EXPECT_EQ(q->Peer(), nullptr);
    delete f2;
}

TEST(ComponentState, LoadingDesigningAndNamePath) {
    TComponent owner(nullptr);
    auto* c = new TComponent(&owner);
    // Loading has three steps: BeginLoading sets both flags, EndReading takes away csReading, and
    // Loaded takes away csLoading, leaving the state empty.
    c->BeginLoading();
    EXPECT_EQ(c->ComponentState(), (TComponentState{csLoading, csReading}));
    c->EndReading();
    EXPECT_EQ(c->ComponentState(), TComponentState{csLoading});
    c->Loaded();
    EXPECT_TRUE(c->ComponentState().Empty());

    // The flag reaches components already owned, and those inserted afterwards take it from their
    // owner.
    owner.SetDesigning(true);
    EXPECT_TRUE(c->ComponentState().Contains(csDesigning));
    auto* later = new TComponent(&owner);
    EXPECT_TRUE(later->ComponentState().Contains(csDesigning));

    c->SetName("edCode");
    EXPECT_EQ(c->GetNamePath(), "edCode");
    TTestFont font;
    // An object that has no component name falls back to its class name.
    EXPECT_EQ(font.GetNamePath(), "TTestFont");
    EXPECT_EQ(SetToString(SetTypeInfoOf(TComponentState{}), int(TComponentState{csLoading, csDesigning}.Bits()), true),
              "[csLoading,csDesigning]");
}

TEST(Persistent, AssignSupportedPairsAndTheError) {
    // Assign copies the contents, so both fonts stay separate objects. The pairs below fail in
    // either direction, and the message names first the source and then the target; a null source
    // is called nil.
    TTestFont a, b;
    b.FName = "MingLiU";
    a.Assign(&b);
    EXPECT_EQ(a.Name(), "MingLiU");
    TStringList list;
    struct Case {
        std::function<void()> Call;
        const char* Text;
    } cases[] = {
        {[&] { a.Assign(&list); }, "Cannot assign a TStringList to a TTestFont"},
        {[&] { a.Assign(nullptr); }, "Cannot assign a nil to a TTestFont"},
        {[&] { list.Assign(&a); }, "Cannot assign a TTestFont to a TStringList"},
    };
    for (const Case& k : cases) {
        try {
            k.Call();
            ADD_FAILURE() << k.Text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), k.Text);
        }
    }
}

TEST(ClassInfo, NamesAndInheritance) {
    TTestPanel panel(nullptr);
    EXPECT_EQ(panel.ClassName(), "TTestPanel");
    // Compared by address: there is one class info per class, and the parent link points to that
    // very object.
    EXPECT_EQ(panel.ClassParent(), &TTestControl::StaticClassInfo());
    EXPECT_TRUE(panel.InheritsFrom<TComponent>());
    EXPECT_TRUE(panel.InheritsFrom<TObject>());
    EXPECT_TRUE(panel.InheritsFrom<TPersistent>());
    EXPECT_FALSE(panel.InheritsFrom<TTestForm>());
    // The parent chain ends at TObject with a null pointer, which is where a walk up the chain
    // stops.
    EXPECT_EQ(TObject::StaticClassInfo().Parent(), nullptr);
}

TEST(ClassRegistry, FindAndCreateByName) {
    RegisterTestClasses();
    RegisterTestClasses(); // idempotent
    EXPECT_EQ(&FindClass("ttestpanel"), &TTestPanel::StaticClassInfo());
    EXPECT_EQ(GetClass("TComponent"), &TComponent::StaticClassInfo()); // ancestors come along
    // The two lookups differ on an unknown name: GetClass returns null, FindClass raises.
    EXPECT_EQ(GetClass("TNope"), nullptr);
    try {
        FindClass("TNope");
        ADD_FAILURE();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNope not found");
    }

    TTestForm form(nullptr);
    // The new component is owned by the form passed in and goes with it, so the test does not
    // delete it.
    TComponent* c = CreateComponent("TTestPanel", &form);
    EXPECT_EQ(c->ClassName(), "TTestPanel");
    EXPECT_EQ(c->Owner(), &form);
    EXPECT_NE(dynamic_cast<TTestPanel*>(c), nullptr);
    EXPECT_THROW(CreateComponent("TStringList", &form), EInvalidOperation);
    // TComponent is registered, as GetClass showed above, yet it cannot be created by name.
    EXPECT_THROW(CreateComponent("TComponent", &form), EInvalidOperation);

    // A different info object under a name already taken. It is refused, unlike registering the
    // same info twice, and the first registration stays in force.
    TClassInfo impostor("TTestPanel", &TComponent::StaticClassInfo(), {}, {}, nullptr);
    EXPECT_THROW(RegisterClass(impostor), EInvalidOperation);
    EXPECT_EQ(&FindClass("TTestPanel"), &TTestPanel::StaticClassInfo());
}

} // namespace
} // namespace classes_test
