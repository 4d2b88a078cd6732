// The state of one loading of a form: the root, the components touched so
// far (in creation order, the root first), the ones created by this loading,
// the object references waiting for their component, and the file being
// applied. Used by the loader (FormLoader.cpp) and the property setter.
//
// Components can be freed while a form loads (by a setter, by a Loaded
// override, by a container freeing its children): a watcher asks every
// touched component for a free notification and forgets the ones that go,
// so that finishing or rolling back never touches a freed component.
#pragma once

#include "platform/formfile/FormSyntax.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TComponent;
class TObject;
class TPropInfo;

// "PopupMenu = mnList": set once every component of the file exists.
struct TFormFixup {
    TComponent* Subject = nullptr; // the component the property belongs to (directly or nested)
    TObject* Instance = nullptr;   // the object that has the property
    const TPropInfo* Prop = nullptr;
    std::string Reference;         // the component's name; empty for nil
    int Line = 0;
    int Column = 0;
    std::string Where;
};

class TFormLoadContext {
public:
    explicit TFormLoadContext(TComponent* root);
    ~TFormLoadContext();
    TFormLoadContext(const TFormLoadContext&) = delete;
    TFormLoadContext& operator=(const TFormLoadContext&) = delete;

    TComponent* Root() const { return FRoot; }
    const TFormFile& File() const { return *FFile; }
    void SetFile(const TFormFile& file) { FFile = &file; }

    // Puts component in the loading state (once) and keeps it for Loaded();
    // created: this loading made it, so a rollback frees it.
    void Track(TComponent* component, bool created);
    void AddFixup(TFormFixup fixup) { FFixups.push_back(std::move(fixup)); }
    // Sets the waiting references of the current file, in file order.
    void ResolveFixups();
    // Ends reading, then calls Loaded() on every component in creation order;
    // the loading flags are clear afterwards even if an override forgot.
    void Finish();
    // After a failure: frees the components this loading created (last
    // first) and clears the loading flags of the others, without Loaded().
    void Rollback();

    // Raises EFormReadError in the current file.
    [[noreturn]] void Fail(int line, int column, const std::string& where,
                           const std::string& detail) const;

private:
    class TWatcher;
    void Forget(TComponent* component);

    TComponent* FRoot;
    const TFormFile* FFile = nullptr;
    std::unique_ptr<TWatcher> FWatcher;
    std::vector<TComponent*> FLoaded;  // creation order; nullptr once freed
    std::vector<TComponent*> FCreated; // likewise
    std::vector<TFormFixup> FFixups;
};

} // namespace vcl
