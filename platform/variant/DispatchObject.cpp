/*
 * Implements automation objects as a table of handlers keyed by upper-case name. The Add...
 * methods fill a TMember and store it through Add; Invoke looks the member up, and Dispatch checks
 * the argument count and picks the handler. Which handler fields are set, together with IsMethod
 * and MinArgs, decides what a member accepts. Errors leave Invoke with the member and class name
 * filled in.
 */
#include "platform/variant/DispatchObject.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

namespace vcl {

TDispatchObject::TDispatchObject(std::string className) : FClassName(std::move(className)) {}

bool TDispatchObject::HasMember(const std::string& name) const {
    return FMembers.count(UpperCase(name)) != 0;
}

// Upper-casing the key here and in each lookup is what makes names match without regard to case,
// so "Count" and "COUNT" collide and the second one raises.
void TDispatchObject::Add(TMember member) {
    std::string key = UpperCase(member.Name);
    if (FMembers.count(key))
        throw EInvalidOperation("Member \"" + member.Name + "\" of " + FClassName +
                                " is declared twice");
    FMembers.emplace(std::move(key), std::move(member));
}

void TDispatchObject::AddMethod(const std::string& name, int minArgs, TMethod method) {
    TMember m;
    m.Name = name;
    m.IsMethod = true;
    m.MinArgs = minArgs;
    m.Call = std::move(method);
    Add(std::move(m));
}

// MinArgs stays 0, so a read takes no arguments and a write exactly one, the value.
void TDispatchObject::AddProperty(const std::string& name, TGetter getter, TSetter setter) {
    TMember m;
    m.Name = name;
    m.Get = std::move(getter);
    m.Put = std::move(setter);
    Add(std::move(m));
}

void TDispatchObject::AddIndexedProperty(const std::string& name, int indexCount, TMethod getter,
                                         TIndexedSetter setter) {
    TMember m;
    m.Name = name;
    m.MinArgs = indexCount;
    // The getter goes into Call, not Get, so that Dispatch hands it the arguments as indices. With
    // indexCount 2 a read takes 2 arguments and a write 3.
    m.Call = std::move(getter);
    m.PutIndexed = std::move(setter);
    Add(std::move(m));
}

void TDispatchObject::Fail(const std::string& member, const std::string& text, int code) const {
    throw EOleException(text, member, FClassName, code);
}

Variant TDispatchObject::Invoke(const std::string& member, TInvokeKind kind, Args& args) {
    const auto it = FMembers.find(UpperCase(member));
    if (it == FMembers.end())
        Fail(member, "Unknown name \"" + member + "\" of " + FClassName, DISP_E_UNKNOWNNAME);
    try {
        return Dispatch(it->second, kind, args);
    } catch (EOleException& e) {
        // Only blanks are filled, so an error passed up from another object keeps its own member
        // and source.
        if (e.Member.empty())
            e.Member = member;
        if (e.Source.empty())
            e.Source = FClassName;
        throw;
    } catch (const std::exception& e) {
        Fail(member, e.what(), DISP_E_EXCEPTION);
    }
}

Variant TDispatchObject::Dispatch(const TMember& m, TInvokeKind kind, Args& args) {
    const int count = static_cast<int>(args.size());
    // Every kind other than PropertyPut shares the path below, which is why reading a method calls
    // it.
    if (kind == TInvokeKind::PropertyPut) {
        if (m.IsMethod)
            Fail(m.Name, "\"" + m.Name + "\" of " + FClassName + " is a method, not a property",
                 DISP_E_MEMBERNOTFOUND);
        if (!m.Put && !m.PutIndexed)
            Fail(m.Name, "Property \"" + m.Name + "\" of " + FClassName + " is read-only",
                 DISP_E_MEMBERNOTFOUND);
        if (count != m.MinArgs + 1)
            Fail(m.Name, "Property \"" + m.Name + "\" of " + FClassName + " takes " +
                             std::to_string(m.MinArgs) + " indices and a value, given " +
                             std::to_string(count) + " arguments",
                 DISP_E_BADPARAMCOUNT);
        const Variant value = args.back();
        if (m.Put) {
            m.Put(value);
        } else {
            // The setter works on a copy of the indices, so its changes to them do not reach the
            // caller, unlike changes made by a method or an indexed read.
            Args indices(args.begin(), args.end() - 1);
            m.PutIndexed(indices, value);
        }
        return Variant();
    }
    // A method accepts extra arguments, which its handler sees in args; a property needs the exact
    // count.
    if (m.IsMethod ? count < m.MinArgs : count != m.MinArgs)
        Fail(m.Name, "\"" + m.Name + "\" of " + FClassName + " needs " +
                         (m.IsMethod ? "at least " : "") + std::to_string(m.MinArgs) +
                         " arguments, given " + std::to_string(count),
             DISP_E_BADPARAMCOUNT);
    return m.Get ? m.Get() : m.Call(args);
}

} // namespace vcl
