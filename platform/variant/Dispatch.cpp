/*
 * Carries a member call from a Variant to the object's own Invoke and gives its failures one form.
 * Variant::Set builds the argument list for a write and goes through Variant::Invoke, which checks
 * the type and hands over to DispatchInvoke.
 */
#include "platform/variant/Dispatch.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/VariantRep.h"

namespace vcl {

namespace {

[[noreturn]] void NoObject(const std::string& member, TVarType type) {
    throw EVariantError("Variant of type (" + VarTypeAsText(type) +
                        ") does not reference an automation object: cannot invoke \"" + member +
                        "\"");
}

} // namespace

Variant DispatchInvoke(IDispatch* object, const std::string& member, TInvokeKind kind,
                       std::vector<Variant>& args) {
    if (!object)
        NoObject(member, varDispatch);
    try {
        return object->Invoke(member, kind, args);
    } catch (EOleException& e) {
        // Only a blank is filled in, so an error from a nested call keeps the name of the inner
        // member.
        if (e.Member.empty())
            e.Member = member;
        throw;
    } catch (const Exception& e) {
        // The exception's class name becomes the Source; a plain std::exception below leaves it
        // empty.
        throw EOleException(e.Message(), member, e.ClassName(), DISP_E_EXCEPTION);
    } catch (const std::exception& e) {
        throw EOleException(e.what(), member, {}, DISP_E_EXCEPTION);
    }
}

Variant Variant::Invoke(const std::string& member, TInvokeKind kind,
                        std::vector<Variant>& args) const {
    if (Type() != varDispatch)
        NoObject(member, Type());
    // Hold the object for the whole call: the callee may drop the last other reference.
    const std::shared_ptr<IDispatch> object = VariantAccess::Disp(*this);
    // A Dispatch Variant may hold a null pointer; DispatchInvoke then raises the error.
    return DispatchInvoke(object.get(), member, kind, args);
}

void Variant::Set(const std::string& property, const Variant& value) const {
    std::vector<Variant> args{value};
    Invoke(property, TInvokeKind::PropertyPut, args);
}

} // namespace vcl
