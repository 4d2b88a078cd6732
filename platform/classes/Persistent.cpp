/*
 * Copies contents between objects by asking both sides: Assign passes the request to the source's
 * AssignTo, and if neither class overrides its part, the destination raises the error.
 */
#include "platform/classes/Persistent.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"

namespace vcl {

const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TPersistent>("TPersistent").Build();
    return info;
}

TPersistent::~TPersistent() = default;

void TPersistent::Assign(const TPersistent* source) {
    if (source != nullptr) source->AssignTo(this);
    else AssignError(nullptr);
}

// Called on dest with this as the source, so the message names both classes the right way round.
void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    std::string sourceName = source != nullptr ? source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

TPersistent* TPersistent::GetOwner() const { return nullptr; }

// Recurses up the owners, so they must not form a cycle. An owner path "Form1" and class TFont
// give "Form1.TFont".
std::string TPersistent::GetNamePath() const {
    std::string result = ClassName();
    if (TPersistent* owner = GetOwner()) {
        std::string path = owner->GetNamePath();
        if (!path.empty()) result = path + "." + result;
    }
    return result;
}

} // namespace vcl
