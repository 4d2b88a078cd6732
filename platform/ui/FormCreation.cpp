#include "platform/ui/FormCreation.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/formfile/FormResources.h"
#include "platform/rtl/Exception.h"

#include <unordered_map>

namespace vcl {

namespace {
// By default a form reads the form files built into the libraries for its
// class chain; tests may install another loader (or none).
bool LoadBuiltInFormFiles(TComponent* root) { return LoadFormFromResources(root) > 0; }

TFormFileLoader gLoader = &LoadBuiltInFormFiles;

std::unordered_map<const TClassInfo*, TFormCreator>& Creators() {
    static std::unordered_map<const TClassInfo*, TFormCreator> creators;
    return creators;
}
} // namespace

TFormFileLoader SetFormFileLoader(TFormFileLoader loader) {
    TFormFileLoader previous = gLoader;
    gLoader = loader;
    return previous;
}

TFormFileLoader FormFileLoader() { return gLoader; }

namespace detail {
void RegisterFormCreator(const TClassInfo& cls, TFormCreator creator) {
    RegisterClass(cls);
    Creators()[&cls] = creator;
}
} // namespace detail

bool IsFormClassRegistered(const TClassInfo& cls) { return Creators().count(&cls) != 0; }

TCustomForm* CreateForm(const TClassInfo& cls, TComponent* owner) {
    auto it = Creators().find(&cls);
    if (it == Creators().end()) throw EClassNotFound("Form class " + cls.Name() + " is not registered");
    return it->second(owner);
}

} // namespace vcl
