// TPersistent: objects whose contents can be copied with Assign and that can
// be the value of a class-kind published property (fonts, string lists).
#pragma once

#include "platform/classes/Object.h"

#include <string>

namespace vcl {

class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)

public:
    TPersistent() = default;
    ~TPersistent() override;

    // Copies source's contents into this object. The base asks source to
    // AssignTo this object; a pair nobody supports (or a nil source) raises
    // EConvertError "Cannot assign a TFoo to a TBar" ("a nil" for nil).
    // Overrides handle the source classes they know and call inherited
    // Assign for the others.
    virtual void Assign(const TPersistent* source);

    // The object's path for messages and designers: the owner's path, ".",
    // the class name (TComponent: its name).
    virtual std::string GetNamePath() const;

protected:
    // Copies this object's contents into dest when this class knows dest's
    // class; the base raises the EConvertError above.
    virtual void AssignTo(TPersistent* dest) const;
    // The object that owns this one for GetNamePath; nullptr in the base.
    virtual TPersistent* GetOwner() const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

} // namespace vcl
