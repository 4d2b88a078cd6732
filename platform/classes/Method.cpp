/*
 * Checks at run time whether a method pointer fits an event's parameter list, and supplies the
 * non-template helpers of TEvent and MakeEvent. TEvent::FromMethod calls the check and turns a
 * non-empty reason into EInvalidOperation.
 */
#include "platform/classes/Method.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/Object.h"

namespace vcl {

std::string CheckMethodCompatible(const TMethod& method, const std::type_info& signature) {
    if (method.Code == nullptr) return {};
    const TMethodCode* code = MethodCodeOf(method);
    // Compares the type_info objects, not their addresses, which may differ for the same type.
    if (*code->Signature != signature) return "the handler takes other parameters";
    if (method.Data == nullptr) return "the handler has no object";
    const TClassInfo& cls = code->DeclaringClass();
    // Data must have been stored as a TObject*, as MakeEvent does; a void* made from another base
    // pointer would be misread.
    auto* object = static_cast<const TObject*>(method.Data);
    if (!object->InheritsFrom(cls))
        return "the handler belongs to " + cls.Name() + ", the object is a " + object->ClassName();
    return {};
}

namespace detail {

void RaiseUnassignedCall(std::string_view eventType) {
    throw EInvalidOperation("Call of an unassigned " + std::string(eventType));
}

void RaiseIncompatibleMethod(std::string_view eventType, const std::string& reason) {
    throw EInvalidOperation("Incompatible handler for " + std::string(eventType) + ": " + reason);
}

void* CodeAddress(const TMethodCode& code) {
    // Code is an identity; nothing ever writes through it.
    return const_cast<TMethodCode*>(&code);
}

TTypeInfo MakeEventTypeInfo(std::string_view name, const std::type_info& signature) {
    TTypeInfo t;
    t.Kind = tkMethod;
    t.Name = std::string(name);
    // Keeping the address is fine for a typeid result, which lives until the program ends.
    t.Signature = &signature;
    return t;
}

} // namespace detail

} // namespace vcl
