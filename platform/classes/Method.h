// Method pointers and typed events.
//
// A TMethod is the platform's method pointer: Code identifies the handler,
// Data the object it runs on. Code always points to the TMethodCode of one
// member function (a thunk, made once per member function by the compiler);
// Data is always the handler's object as a TObject*. So a handler can be
// read through the property system, kept in a list as two pointers, compared,
// put back and called later, exactly as the platform's event chaining does.
//
// Typed events wrap a TMethod:
//
//     using TNotifyEvent = TEvent<"TNotifyEvent", TObject*>;
//
//     TNotifyEvent FOnClick;                                   // a published field
//     btn->FOnClick = MakeEvent<&TfrmX::btnOkClick>(form);     // assign a member function
//     if (FOnClick) FOnClick(this);                            // test and call
//     TMethod saved = FOnClick.Method();                        // save ...
//     FOnClick = TNotifyEvent::FromMethod(saved);               // ... and restore
//
// MakeEvent only compiles when the member function's parameters are exactly
// the event's. A TMethod coming back from outside is checked at run time:
// its Code carries the handler's parameter list (typeid(void(P...))), and an
// event of another signature refuses it.
#pragma once

#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vcl {

class TObject;

struct TMethod {
    void* Code = nullptr;
    void* Data = nullptr;

    bool Assigned() const { return Code != nullptr; }
    friend bool operator==(const TMethod&, const TMethod&) = default;
};

// What Code points to: the handler's parameter list and the class that
// declares it. Its typed form (TMethodCodeOf) adds the thunk.
struct TMethodCode {
    const std::type_info* Signature;   // typeid(void(P...))
    const TClassInfo& (*DeclaringClass)();
};

template <class... P> struct TMethodCodeOf : TMethodCode {
    void (*Invoke)(TObject* self, P... args);
};

// The TMethodCode behind a method's Code; nullptr for an unassigned method.
inline const TMethodCode* MethodCodeOf(const TMethod& method) {
    return static_cast<const TMethodCode*>(method.Code);
}

// Checks that method can be called as an event with that parameter list
// (typeid(void(P...))): unassigned, or Code of that signature with an object
// of the handler's class. Returns an empty text when it can, else the reason.
std::string CheckMethodCompatible(const TMethod& method, const std::type_info& signature);

// A member function bound to its object, with its parameter list in the type;
// converts to any TEvent with the same parameters.
template <class... P> struct TBoundMethod {
    TMethod Method;
};

namespace detail {

// One thunk and one TMethodCode per member function M.
template <auto M, class = decltype(M)> struct TThunk;

template <auto M, class C, class... P> struct TThunk<M, void (C::*)(P...)> {
    using Class = C;
    using Bound = TBoundMethod<P...>;
    static void Invoke(TObject* self, P... args) {
        (static_cast<C*>(self)->*M)(std::forward<P>(args)...);
    }
    static constexpr TMethodCodeOf<P...> Code{{&typeid(void(P...)), &C::StaticClassInfo},
                                              &Invoke};
};

template <auto M, class C, class... P> struct TThunk<M, void (C::*)(P...) const> {
    using Class = C;
    using Bound = TBoundMethod<P...>;
    static void Invoke(TObject* self, P... args) {
        (static_cast<const C*>(self)->*M)(std::forward<P>(args)...);
    }
    static constexpr TMethodCodeOf<P...> Code{{&typeid(void(P...)), &C::StaticClassInfo},
                                              &Invoke};
};

template <std::size_t N> struct TFixedString {
    char Text[N]{};
    constexpr TFixedString(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = s[i];
    }
    constexpr std::string_view View() const { return {Text, N - 1}; }
};

[[noreturn]] void RaiseUnassignedCall(std::string_view eventType);
[[noreturn]] void RaiseIncompatibleMethod(std::string_view eventType, const std::string& reason);
void* CodeAddress(const TMethodCode& code);
TTypeInfo MakeEventTypeInfo(std::string_view name, const std::type_info& signature);

} // namespace detail

// The TMethodCode of member function M (the Code of its method pointers).
template <auto M> constexpr const TMethodCode& MethodCode() { return detail::TThunk<M>::Code; }

// Binds member function M to object self: MakeEvent<&TfrmX::btnOkClick>(this).
template <auto M> auto MakeEvent(typename detail::TThunk<M>::Class* self) {
    using C = typename detail::TThunk<M>::Class;
    static_assert(std::is_base_of_v<TObject, C>, "event handlers are members of TObject descendants");
    if (self == nullptr) throw EInvalidOperation("MakeEvent: no object for the handler");
    return typename detail::TThunk<M>::Bound{
        TMethod{detail::CodeAddress(detail::TThunk<M>::Code), static_cast<TObject*>(self)}};
}

template <detail::TFixedString Name, class... P> class TEvent {
public:
    // The event type's name, "TNotifyEvent"; it names the type in messages
    // and in the property's type info.
    static constexpr std::string_view TypeName() { return Name.View(); }
    static const std::type_info& Signature() { return typeid(void(P...)); }
    static const TTypeInfo& TypeInfo() {
        static const TTypeInfo info = detail::MakeEventTypeInfo(TypeName(), Signature());
        return info;
    }

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    TEvent(const TBoundMethod<P...>& bound) : FMethod(bound.Method) {}

    // Takes a method pointer read back from the property system or a list;
    // one that is not a handler of this parameter list raises EInvalidOperation.
    static TEvent FromMethod(const TMethod& method) {
        std::string reason = CheckMethodCompatible(method, Signature());
        if (!reason.empty()) detail::RaiseIncompatibleMethod(TypeName(), reason);
        TEvent e;
        e.FMethod = method;
        return e;
    }

    const TMethod& Method() const { return FMethod; }
    bool Assigned() const { return FMethod.Code != nullptr; }
    explicit operator bool() const { return Assigned(); }

    // Calls the handler. Calling an unassigned event raises EInvalidOperation
    // (test it first, as the platform's code does).
    void operator()(P... args) const {
        if (FMethod.Code == nullptr) detail::RaiseUnassignedCall(TypeName());
        auto* code = static_cast<const TMethodCodeOf<P...>*>(MethodCodeOf(FMethod));
        code->Invoke(static_cast<TObject*>(FMethod.Data), std::forward<P>(args)...);
    }

    friend bool operator==(const TEvent&, const TEvent&) = default;

private:
    TMethod FMethod;
};

} // namespace vcl
