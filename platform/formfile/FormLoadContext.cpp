/*
 * Records what one loading has touched, so that it can end in one of two ways: Finish completes
 * the tracked components, or Rollback frees the created ones and takes the others out of loading.
 * Track fills the lists and subscribes the watcher, whose Notification leads back to Forget.
 * Forget nulls entries instead of erasing them, which keeps indexes valid for a loop that is
 * running. ResolveFixups belongs after each file, while FFile still points at it, and before
 * Finish.
 */
#include "platform/formfile/FormLoadContext.h"

#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"
#include "platform/formfile/FormReadError.h"
#include "platform/rtl/Text.h"

#include <algorithm>

namespace vcl {

// Owned by nobody, so that FreeNotification links it to any component.
class TFormLoadContext::TWatcher : public TComponent {
public:
    explicit TWatcher(TFormLoadContext& context) : TComponent(nullptr), FContext(context) {}

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove) FContext.Forget(component);
    }

private:
    TFormLoadContext& FContext;
};

TFormLoadContext::TFormLoadContext(TComponent* root)
    : FRoot(root), FWatcher(std::make_unique<TWatcher>(*this)) {}

// The watcher's destructor unlinks it from every component still alive.
TFormLoadContext::~TFormLoadContext() = default;

// A component touched by several files is entered by its first Track only, so BeginLoading reaches
// it once. A created one skips the search: it is new, and the entries of freed components are
// nulled, so even a reused address finds no match.
void TFormLoadContext::Track(TComponent* component, bool created) {
    if (!created && std::find(FLoaded.begin(), FLoaded.end(), component) != FLoaded.end()) return;
    component->BeginLoading();
    // No notification is asked for the root, so the caller must keep it alive until the loading
    // ends.
    if (component != FRoot) FWatcher->FreeNotification(component);
    FLoaded.push_back(component);
    if (created) FCreated.push_back(component);
}

void TFormLoadContext::Forget(TComponent* component) {
    std::replace(FLoaded.begin(), FLoaded.end(), component, static_cast<TComponent*>(nullptr));
    std::replace(FCreated.begin(), FCreated.end(), component, static_cast<TComponent*>(nullptr));
    // A null Subject marks the reference as dead. Instance may be an object inside the freed
    // component, so it must not be used after that.
    for (TFormFixup& f : FFixups)
        if (f.Subject == component) f.Subject = nullptr;
}

void TFormLoadContext::Fail(int line, int column, const std::string& where,
                            const std::string& detail) const {
    throw EFormReadError(FFile != nullptr ? FFile->FileName : std::string(), line, column, where,
                         detail);
}

void TFormLoadContext::ResolveFixups() {
    // Taken out first, so that a failure leaves no half-resolved list behind.
    std::vector<TFormFixup> fixups = std::move(FFixups);
    FFixups.clear();
    for (TFormFixup& f : fixups) {
        if (f.Subject == nullptr) continue; // its component was freed meanwhile
        const TPropInfo& prop = *f.Prop;
        std::string label = "property " + prop.Name() + " (" + prop.PropType().Name + ")";
        TComponent* target = nullptr;
        if (!f.Reference.empty()) {
            // The root answers to two names. If it was numbered frmX_1 and the file declares frmX,
            // a reference to either one means the root.
            if (SameText(f.Reference, FRoot->Name()) || SameText(f.Reference, FFile->Root.Name))
                target = FRoot;
            else
                target = FRoot->FindComponent(f.Reference);
            if (target == nullptr)
                Fail(f.Line, f.Column, f.Where, label + ": no component named \"" + f.Reference + "\"");
            const TClassInfo* cls = prop.PropType().ClassType;
            if (cls != nullptr && !target->InheritsFrom(*cls))
                Fail(f.Line, f.Column, f.Where,
                     label + ": component " + target->Name() + " is a " + target->ClassName() +
                         ", not a " + cls->Name());
        }
        try {
            SetObjectProp(f.Instance, prop, target);
        } catch (const EFormReadError&) {
            throw;
        } catch (const Exception& e) {
            Fail(f.Line, f.Column, f.Where, label + ": " + e.Message());
        }
    }
}

void TFormLoadContext::Finish() {
    // Reading ends for all of them before the first Loaded(), so an override that looks at its
    // neighbours finds none still reading.
    for (TComponent* c : FLoaded)
        if (c != nullptr) c->EndReading();
    // By index: Loaded() may free components, which nulls their entries.
    for (std::size_t i = 0; i < FLoaded.size(); ++i) {
        TComponent* c = FLoaded[i];
        if (c == nullptr) continue;
        c->Loaded();
        // The watcher nulls the entry of a component freed by its own Loaded(), so the entry is
        // compared before c is used again. The qualified call runs the base version directly, past
        // an override that did not call it.
        if (FLoaded[i] == c && c->ComponentState().Contains(csLoading)) c->TComponent::Loaded();
    }
    FCreated.clear(); // loaded for good: nothing to roll back any more
}

void TFormLoadContext::Rollback() {
    FFixups.clear();
    for (std::size_t i = FCreated.size(); i-- > 0;) {
        if (i >= FCreated.size()) continue;
        TComponent* c = FCreated[i];
        if (c == nullptr) continue;
        // Nulled before the delete, so the list holds no pointer to an object under destruction.
        FCreated[i] = nullptr;
        delete c; // its free notification nulls it in FLoaded (and any child freed with it)
    }
    FCreated.clear();
    for (TComponent* c : FLoaded) {
        if (c == nullptr) continue;
        c->EndReading();
        // The failure may come from a Loaded() call in Finish, when earlier components have
        // already left csLoading; the test passes over those.
        if (c->ComponentState().Contains(csLoading)) c->TComponent::Loaded();
    }
    FLoaded.clear();
}

} // namespace vcl
