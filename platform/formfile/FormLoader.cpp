/*
 * Applies parsed form files to a live root, with one context for the whole run. LoadFormFiles sets
 * the order: the root is tracked first, each file is applied and its references resolved before
 * the next one starts, and Finish runs once after the last. Within a file the applier walks the
 * object tree depth first and sets an object's properties before it creates the children.
 * Exceptions from naming, creating and parenting become EFormReadError with the object's position,
 * and whatever escapes leads to Rollback and is thrown again.
 */
#include "platform/formfile/FormLoader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/formfile/FormLoadContext.h"
#include "platform/formfile/FormParser.h"
#include "platform/formfile/FormPropertySetter.h"
#include "platform/formfile/FormReadError.h"
#include "platform/rtl/Text.h"

namespace vcl {

namespace {

const TClassInfo* FindInChain(const TClassInfo& cls, std::string_view name) {
    for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent())
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

class TFormApplier {
public:
    explicit TFormApplier(TFormLoadContext& context) : FContext(context), FSetter(context) {}

    void Apply(const TFormFile& file) {
        FContext.SetFile(file);
        TComponent* root = FContext.Root();
        const TFormObject& r = file.Root;
        const TClassInfo* cls = FindInChain(root->ClassInfo(), r.ClassName);
        if (cls == nullptr)
            Fail(r, r.Name, "the file describes " + r.ClassName + ", but the form is a " +
                                root->ClassName());
        // The base is that of the class the file describes, not of the root's own class: a file
        // for TBase applied to a TChild root is held against the parent of TBase.
        std::string base = cls->Parent() != nullptr ? cls->Parent()->Name() : std::string("nothing");
        if (!SameText(base, file.AncestorClass))
            Fail(r, r.Name, cls->Name() + " derives from " + base + ", not from " + file.AncestorClass);
        // Each file names the root again, so with several files the name from the last one stays.
        Guard(r, r.Name, "", [&] { root->SetName(UniqueRootName(root, r.Name)); });
        Body(r, root, r.Name);
        FContext.ResolveFixups();
    }

private:
    void Body(const TFormObject& obj, TComponent* component, const std::string& where) {
        for (const TFormProperty& p : obj.Properties) FSetter.Assign(component, component, p, where);
        for (const TFormObject& child : obj.Children) Object(child, component);
    }

    void Object(const TFormObject& obj, TComponent* parent) {
        TComponent* root = FContext.Root();
        TComponent* component = obj.Inherited ? Inherited(obj) : Create(obj, root);
        // An inherited component keeps the parent it has, wherever its entry is nested in the
        // file. A created one gets its parent before Body runs, so its property setters find the
        // parent in place.
        if (!obj.Inherited) Guard(obj, obj.Name, "", [&] { component->SetParentComponent(parent); });
        Body(obj, component, obj.Name);
    }

    TComponent* Inherited(const TFormObject& obj) {
        TComponent* component = FContext.Root()->FindComponent(obj.Name);
        if (component == nullptr) Fail(obj, obj.Name, "no inherited component named " + obj.Name);
        // Any class in the component's chain will do here, so naming a base class passes; with no
        // class written there is nothing to compare.
        if (!obj.ClassName.empty() && FindInChain(component->ClassInfo(), obj.ClassName) == nullptr)
            Fail(obj, obj.Name, obj.Name + " is a " + component->ClassName() + ", not a " + obj.ClassName);
        FContext.Track(component, false);
        return component;
    }

    TComponent* Create(const TFormObject& obj, TComponent* root) {
        const TClassInfo* cls = GetClass(obj.ClassName);
        if (cls == nullptr) Fail(obj, obj.Name, "unknown class " + obj.ClassName);
        // This test and the next come before the factory call, so a refused class leaves no
        // component behind.
        if (!cls->InheritsFrom(TComponent::StaticClassInfo()))
            Fail(obj, obj.Name, "class " + cls->Name() + " is not a component class");
        if (cls->Factory() == nullptr)
            Fail(obj, obj.Name, "class " + cls->Name() + " cannot be created by name");
        TComponent* component = nullptr;
        Guard(obj, obj.Name, "", [&] { component = cls->Factory()(root); });
        // Tracked before it is named: if SetName or a later setter fails, Rollback finds the
        // component in the list and frees it.
        FContext.Track(component, true);
        try {
            component->SetName(obj.Name);
        } catch (const Exception& e) {
            // Looked for only now: a search per component would double the
            // name checks SetName does anyway.
            TComponent* other = root->FindComponent(obj.Name);
            if (other != nullptr && other != component)
                Fail(obj, obj.Name, "a component named " + obj.Name +
                                        " already exists (write \"inherited " + obj.Name +
                                        "\" to change it)");
            Fail(obj, obj.Name, e.Message());
        }
        return component;
    }

    // The form's owner may already own a form of that name (a second
    // instance of the class): the platform then numbers it, frmX_1, frmX_2.
    static std::string UniqueRootName(TComponent* root, const std::string& name) {
        TComponent* owner = root->Owner();
        // The root does not count as a rival of its own name; otherwise a second file declaring
        // the same name would number it. Without an owner every name is free.
        auto taken = [&](const std::string& n) {
            TComponent* c = owner != nullptr ? owner->FindComponent(n) : nullptr;
            return c != nullptr && c != root;
        };
        if (!taken(name)) return name;
        // If the owner already has frmX and frmX_1, the result is frmX_2. The loop ends because an
        // owner has a finite number of components.
        for (int i = 1;; ++i) {
            std::string candidate = name + "_" + std::to_string(i);
            if (!taken(candidate)) return candidate;
        }
    }

    // An EFormReadError already has its place and goes through first, since the second handler
    // would wrap it again under the outer object's position.
    template <class F>
    void Guard(const TFormObject& obj, const std::string& where, const std::string& prefix, F&& call) {
        try {
            call();
        } catch (const EFormReadError&) {
            throw;
        } catch (const Exception& e) {
            Fail(obj, where, prefix + e.Message());
        }
    }

    [[noreturn]] void Fail(const TFormObject& obj, const std::string& where, const std::string& detail) {
        FContext.Fail(obj.Line, obj.Column, where, detail);
    }

    TFormLoadContext& FContext;
    // Shares the context with the applier, so the references it queues are the ones Apply
    // resolves.
    TFormPropertySetter FSetter;
};

} // namespace

void LoadFormFiles(TComponent* root, std::span<const TFormFile* const> files) {
    // Refused before a context exists, as there is no root to track and nothing to roll back.
    if (root == nullptr) throw EReadError("Cannot load a form file into nil");
    TFormLoadContext context(root);
    try {
        context.Track(root, false);
        TFormApplier applier(context);
        for (const TFormFile* file : files) applier.Apply(*file);
        context.Finish();
    } catch (...) {
        context.Rollback();
        throw;
    }
}

void LoadFormFromText(TComponent* root, std::string fileName, std::string_view text) {
    TFormFile file = ParseFormFile(std::move(fileName), text);
    // The context keeps only a pointer to the file; the local variable lives until LoadFormFiles
    // has returned, which covers the whole loading.
    const TFormFile* files[] = {&file};
    LoadFormFiles(root, files);
}

} // namespace vcl
