// What an automation object read back from its JSON form becomes: the object
// itself is gone, only the name it was recorded with is left. Every member
// call raises EOleException saying so; writing it out again gives the same
// {"object":name}.
#pragma once

#include "platform/variant/Dispatch.h"

#include <string>

namespace vcl {

class TRecordedObject : public IDispatch {
public:
    explicit TRecordedObject(std::string name) : FName(std::move(name)) {}

    const std::string& Name() const { return FName; }
    Variant Invoke(const std::string& member, TInvokeKind kind, std::vector<Variant>& args) override;

private:
    std::string FName;
};

} // namespace vcl
