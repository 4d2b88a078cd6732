// A base for automation objects whose members are a table of handlers.
//
//     class THost : public TDispatchObject {
//     public:
//         THost() : TDispatchObject("Shell.Host") {
//             AddMethod("GetMessage", 2, [this](Args& a) { return Message(a[0], a[1]); });
//             AddProperty("Caption", [this] { return FCaption; },
//                         [this](const Variant& v) { FCaption = v.AsString(); });
//         }
//     };
//
// Member names are matched without regard to ASCII case. A member that is not
// in the table, a write to a read-only property, too few arguments and any
// exception of a handler reach the caller as EOleException naming the member,
// with the class name as its Source.
#pragma once

#include "platform/variant/Dispatch.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vcl {

class TDispatchObject : public IDispatch {
public:
    using Args = std::vector<Variant>;
    // A method or an indexed property read: args by reference.
    using TMethod = std::function<Variant(Args& args)>;
    using TGetter = std::function<Variant()>;
    using TSetter = std::function<void(const Variant& value)>;
    // An indexed property write: the indices and the new value.
    using TIndexedSetter = std::function<void(Args& indices, const Variant& value)>;

    explicit TDispatchObject(std::string className);

    const std::string& OleClassName() const { return FClassName; }
    bool HasMember(const std::string& name) const;

    // A method is also read as a property (obj.Get("Count") calls Count) and a
    // property is also called as a method, as automation servers allow.
    Variant Invoke(const std::string& member, TInvokeKind kind, Args& args) override;

protected:
    // minArgs: fewer arguments raise EOleException before the handler runs.
    void AddMethod(const std::string& name, int minArgs, TMethod method);
    // A property without indices; no setter makes it read-only.
    void AddProperty(const std::string& name, TGetter getter, TSetter setter = {});
    void AddIndexedProperty(const std::string& name, int indexCount, TMethod getter,
                            TIndexedSetter setter = {});

private:
    struct TMember {
        std::string Name; // as registered, for messages
        bool IsMethod = false;
        int MinArgs = 0;
        TMethod Call;          // method, or indexed read
        TGetter Get;           // plain read
        TSetter Put;           // plain write
        TIndexedSetter PutIndexed;
    };

    void Add(TMember member);
    Variant Dispatch(const TMember& member, TInvokeKind kind, Args& args);
    [[noreturn]] void Fail(const std::string& member, const std::string& text, int code) const;

    std::string FClassName;
    std::unordered_map<std::string, TMember> FMembers; // by upper-case name
};

} // namespace vcl
