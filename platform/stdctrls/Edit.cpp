/*
 * Adds no behaviour to the custom edit: the class info is built once, on first use, from the
 * shared edit properties.
 */
#include "platform/stdctrls/Edit.h"

#include "platform/stdctrls/EditProperties.h"

namespace vcl {

const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassBuilder<TEdit> b("TEdit");
        PublishEditProperties(b);
        return b.Build();
    }();
    return info;
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

TEdit::~TEdit() = default;

} // namespace vcl
