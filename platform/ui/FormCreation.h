// Creating forms: construct, load the form file, run AfterConstruction
// (OnCreate); and destroy them with OnDestroy running first.
//
//     auto* form = CreateForm<TfrmKQXR52>(nullptr);
//     ...
//     delete form;            // OnDestroy, then the destructors
//
// Form files are read by the form-file layer: by default a new form loads
// the files built into the libraries for its class chain; SetFormFileLoader
// replaces that loader (tests).
#pragma once

#include "platform/ui/CustomForm.h"

#include <type_traits>
#include <utility>

namespace vcl {

class TClassInfo;

// Loads into root the form files registered for root's class and its
// ancestors (ancestor first), managing the loading state of root and of
// every component it creates (BeginLoading, EndReading, Loaded). Returns
// false when no file is registered for the class chain; raises on errors.
using TFormFileLoader = bool (*)(TComponent* root);

// Installs the loader (nullptr: none); returns the previous one.
TFormFileLoader SetFormFileLoader(TFormFileLoader loader);
TFormFileLoader FormFileLoader();

// The most derived class of every form CreateForm makes: it runs the
// form's BeforeDestruction (OnDestroy) while the whole form still exists.
template <class T> class TCreatedForm final : public T {
public:
    template <class... A> explicit TCreatedForm(A&&... args) : T(std::forward<A>(args)...) {}
    ~TCreatedForm() override { this->BeforeDestruction(); }
};

// Constructs T(owner, args...), loads its form file and runs
// AfterConstruction. An exception while loading destroys the form and
// propagates.
template <class T, class... A> T* CreateForm(TComponent* owner, A&&... args) {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm makes forms");
    T* form = new TCreatedForm<T>(owner, std::forward<A>(args)...);
    try {
        form->InitializeForm();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

using TFormCreator = TCustomForm* (*)(TComponent* owner);

namespace detail {
void RegisterFormCreator(const TClassInfo& cls, TFormCreator creator);
template <class T> TCustomForm* CreateRegisteredForm(TComponent* owner) {
    return CreateForm<T>(owner);
}
} // namespace detail

// Registers form class T (and its class for lookup by name), so that it can
// be created from its class description (class references). Idempotent.
template <class T> void RegisterFormClass() {
    detail::RegisterFormCreator(T::StaticClassInfo(), &detail::CreateRegisteredForm<T>);
}

// Creates a form from a class registered with RegisterFormClass; raises
// EClassNotFound "Form class TFoo is not registered" otherwise.
TCustomForm* CreateForm(const TClassInfo& cls, TComponent* owner);
bool IsFormClassRegistered(const TClassInfo& cls);

} // namespace vcl
