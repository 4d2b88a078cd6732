// The components a form file must hold, looked up by name once it is
// loaded: a missing one, or one of another class, raises naming the form,
// the component and the class expected.
#pragma once

#include "platform/classes/Component.h"
#include "platform/rtl/Exception.h"

namespace kqxr {

template <class T> T* NeedComponent(vcl::TComponent* form, const char* name) {
    auto* component = dynamic_cast<T*>(form->FindComponent(name));
    if (component == nullptr)
        throw vcl::EInvalidOperation(form->ClassName() + ": the form file lacks the component " + name +
                                     " of class " + T::StaticClassInfo().Name());
    return component;
}

} // namespace kqxr
