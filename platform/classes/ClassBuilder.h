// TClassBuilder: writes a class's table the way it reads.
//
//     const TClassInfo& TEdit::StaticClassInfo() {
//         static const TClassInfo info = TClassBuilder<TEdit>("TEdit")
//             .Property<&TEdit::Text, &TEdit::SetText>("Text")        // getter, setter
//             .Property<&TEdit::FColor, &TEdit::SetColor>("Color", TypeInfoColor())
//             .Property<&TEdit::Modified>("Modified")                  // read-only
//             .Field<&TEdit::FMaxLength>("MaxLength")                  // a field, both ways
//             .Field<&TEdit::FOnChange>("OnChange")                    // an event field
//             .Method<&TEdit::DoSomething>("DoSomething")              // a published method
//             .Build();
//         return info;
//     }
//
// Readers are member functions returning the value (or a const reference)
// or fields; writers are member functions taking the value or fields.
// The property's type follows from the C++ type:
//   int8..int32, uint8..uint32  integer (ShortInt, Byte, SmallInt, Word, Integer, Cardinal)
//   int64                       Int64
//   char, char16_t              char, wide char
//   bool                        enumeration Boolean (False, True)
//   enumerations of VCL_DECLARE_ENUM   enumeration
//   sets of VCL_DECLARE_SET     set
//   float, double               float
//   std::string, WideString     string (UTF-8), wide string
//   T* of a TObject descendant  class
//   TEvent types (Events.h)     method
//   Variant                     variant
// An explicit type info overrides it for types that share a C++ type
// (TColor, TCursor, TDateTime); its kind must fit the C++ type.
//
// Component classes that can be constructed from an owner and are not
// abstract get a factory, so that registered classes can be created by name.
#pragma once

#include "platform/classes/ClassInfo.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Method.h"
#include "platform/classes/Object.h"
#include "platform/classes/PropInfo.h"
#include "platform/classes/Set.h"
#include "platform/classes/TypeInfo.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vcl {

class Variant;
class TComponent;

// How a C++ type maps onto a property type and its storage (PropInfo.h).
template <class T> struct TPropTraits;

namespace detail {
template <class T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                       !std::is_same_v<T, char> && !std::is_same_v<T, char16_t> &&
                       !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t> &&
                       !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char>;

template <class T> struct IsSet : std::false_type {};
template <class E> struct IsSet<TSet<E>> : std::true_type {};

template <class T> struct IsEvent : std::false_type {};
template <TFixedString N, class... P> struct IsEvent<TEvent<N, P...>> : std::true_type {};

template <class T> const TTypeInfo& IntegerTypeInfo() {
    if constexpr (sizeof(T) == 8) return TypeInfoInt64();
    else if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1) return TypeInfoShortInt();
        else if constexpr (sizeof(T) == 2) return TypeInfoSmallInt();
        else return TypeInfoInteger();
    } else {
        if constexpr (sizeof(T) == 1) return TypeInfoByte();
        else if constexpr (sizeof(T) == 2) return TypeInfoWord();
        else return TypeInfoCardinal();
    }
}

[[noreturn]] void RaiseBuilderError(const std::string& message);
} // namespace detail

template <detail::PlainInteger T> struct TPropTraits<T> {
    static_assert(sizeof(T) <= 8 && !(sizeof(T) == 8 && std::is_unsigned_v<T>),
                  "unsigned 64-bit properties are not supported");
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() { return detail::IntegerTypeInfo<T>(); }
    static Int64 ToStorage(T v) { return static_cast<Int64>(v); }
    static T FromStorage(Int64 v) { return static_cast<T>(v); }
};

template <class T>
    requires std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>
struct TPropTraits<T> {
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() {
        return std::is_signed_v<T> ? TypeInfoShortInt() : TypeInfoByte();
    }
    static Int64 ToStorage(T v) { return static_cast<Int64>(v); }
    static T FromStorage(Int64 v) { return static_cast<T>(v); }
};

template <> struct TPropTraits<bool> {
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() { return TypeInfoBoolean(); }
    static Int64 ToStorage(bool v) { return v ? 1 : 0; }
    static bool FromStorage(Int64 v) { return v != 0; }
};

template <> struct TPropTraits<char> {
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() { return TypeInfoChar(); }
    static Int64 ToStorage(char v) { return static_cast<unsigned char>(v); }
    static char FromStorage(Int64 v) { return static_cast<char>(static_cast<unsigned char>(v)); }
};

template <> struct TPropTraits<char16_t> {
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() { return TypeInfoWideChar(); }
    static Int64 ToStorage(char16_t v) { return v; }
    static char16_t FromStorage(Int64 v) { return static_cast<char16_t>(v); }
};

template <class E>
    requires std::is_enum_v<E>
struct TPropTraits<E> {
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() { return EnumInfoOf(E{}).TypeInfo(); }
    static Int64 ToStorage(E v) { return static_cast<Int64>(v); }
    static E FromStorage(Int64 v) { return static_cast<E>(v); }
};

template <class S>
    requires detail::IsSet<S>::value
struct TPropTraits<S> {
    static constexpr TPropStorage Storage = TPropStorage::Ordinal;
    using StorageType = Int64;
    static const TTypeInfo& Info() { return SetTypeInfoOf(S{}); }
    static Int64 ToStorage(S v) { return static_cast<Int64>(v.Bits()); }
    static S FromStorage(Int64 v) { return S::FromBits(static_cast<std::uint32_t>(v)); }
};

template <std::floating_point T> struct TPropTraits<T> {
    static constexpr TPropStorage Storage = TPropStorage::Float;
    using StorageType = double;
    static const TTypeInfo& Info() {
        return sizeof(T) == sizeof(float) ? TypeInfoSingle() : TypeInfoDouble();
    }
    static double ToStorage(T v) { return static_cast<double>(v); }
    static T FromStorage(double v) { return static_cast<T>(v); }
};

template <> struct TPropTraits<std::string> {
    static constexpr TPropStorage Storage = TPropStorage::String;
    using StorageType = std::string;
    static const TTypeInfo& Info() { return TypeInfoString(); }
    static const std::string& ToStorage(const std::string& v) { return v; }
    static const std::string& FromStorage(const std::string& v) { return v; }
};

template <> struct TPropTraits<WideString> {
    static constexpr TPropStorage Storage = TPropStorage::WideString;
    using StorageType = WideString;
    static const TTypeInfo& Info() { return TypeInfoWideString(); }
    static const WideString& ToStorage(const WideString& v) { return v; }
    static const WideString& FromStorage(const WideString& v) { return v; }
};

template <class U>
    requires std::is_base_of_v<TObject, U>
struct TPropTraits<U*> {
    static constexpr TPropStorage Storage = TPropStorage::Object;
    using StorageType = TObject*;
    static const TTypeInfo& Info() { return U::StaticClassInfo().TypeInfo(); }
    static TObject* ToStorage(U* v) { return v; }
    // The routines have checked the class against Info() before.
    static U* FromStorage(TObject* v) { return static_cast<U*>(v); }
};

template <class Ev>
    requires detail::IsEvent<Ev>::value
struct TPropTraits<Ev> {
    static constexpr TPropStorage Storage = TPropStorage::Method;
    using StorageType = TMethod;
    static const TTypeInfo& Info() { return Ev::TypeInfo(); }
    static const TMethod& ToStorage(const Ev& v) { return v.Method(); }
    static Ev FromStorage(const TMethod& v) { return Ev::FromMethod(v); }
};

template <class V>
    requires std::is_same_v<V, Variant>
struct TPropTraits<V> {
    static constexpr TPropStorage Storage = TPropStorage::Variant;
    using StorageType = V;
    static const TTypeInfo& Info() { return TypeInfoVariant(); }
    static const V& ToStorage(const V& v) { return v; }
    static const V& FromStorage(const V& v) { return v; }
};

namespace detail {

template <class M> struct MemberClass;
template <class C, class T> struct MemberClass<T C::*> {
    using Class = C;
};
template <class C, class R> struct MemberClass<R (C::*)()> {
    using Class = C;
};
template <class C, class R> struct MemberClass<R (C::*)() const> {
    using Class = C;
};
template <class C, class A> struct MemberClass<void (C::*)(A)> {
    using Class = C;
};

template <auto G> decltype(auto) ReadMember(typename MemberClass<decltype(G)>::Class* obj) {
    if constexpr (std::is_member_object_pointer_v<decltype(G)>) return (obj->*G);
    else return (obj->*G)();
}

template <auto G>
using ReadType =
    std::remove_cvref_t<decltype(ReadMember<G>(std::declval<typename MemberClass<decltype(G)>::Class*>()))>;

template <auto G, class Traits> typename Traits::StorageType Read(TObject* instance) {
    using C = typename MemberClass<decltype(G)>::Class;
    return Traits::ToStorage(ReadMember<G>(static_cast<C*>(instance)));
}

template <auto S, class T, class Traits>
void Write(TObject* instance, const typename Traits::StorageType& value) {
    using C = typename MemberClass<decltype(S)>::Class;
    C* obj = static_cast<C*>(instance);
    if constexpr (std::is_member_object_pointer_v<decltype(S)>) obj->*S = Traits::FromStorage(value);
    else (obj->*S)(Traits::FromStorage(value));
}

// Storage expected for each kind, to check explicit type infos.
TPropStorage StorageOfKind(TTypeKind kind);

template <class T> TComponent* Create(TComponent* owner) { return new T(owner); }

} // namespace detail

template <class T> class TClassBuilder {
    static_assert(std::is_same_v<typename T::VclThisClass, T>,
                  "the class lacks VCL_CLASS(Class, Parent) in its body");

public:
    explicit TClassBuilder(std::string name) : FName(std::move(name)) {
        if constexpr (!std::is_same_v<T, TObject>) FParent = &T::inherited::StaticClassInfo();
        if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                      std::is_constructible_v<T, TComponent*>)
            FFactory = &detail::Create<T>;
    }

    // A property read by G (member function or field) and written by S
    // (member function, field, or nullptr for a read-only property).
    template <auto G, auto S = nullptr> TClassBuilder& Property(std::string name) {
        using V = detail::ReadType<G>;
        return Add<G, S, V>(std::move(name), &TPropTraits<V>::Info);
    }
    // The same with an explicit type (TColor, TCursor, TDateTime); the
    // function returns the type info, e.g. &TypeInfoColor.
    template <auto G, auto S = nullptr>
    TClassBuilder& Property(std::string name, const TTypeInfo& (*type)()) {
        using V = detail::ReadType<G>;
        if (detail::StorageOfKind(type().Kind) != TPropTraits<V>::Storage)
            detail::RaiseBuilderError("Property " + FName + "." + name + ": type " + type().Name +
                                      " does not fit the member's C++ type");
        return Add<G, S, V>(std::move(name), type);
    }
    // A field read and written directly (events are usually fields).
    template <auto F> TClassBuilder& Field(std::string name) {
        return Property<F, F>(std::move(name));
    }
    template <auto F> TClassBuilder& Field(std::string name, const TTypeInfo& (*type)()) {
        return Property<F, F>(std::move(name), type);
    }
    // A published method, found by name with MethodAddress and bindable to
    // events of the same parameter list.
    template <auto M> TClassBuilder& Method(std::string name) {
        FMethods.push_back(TPublishedMethod{std::move(name), &MethodCode<M>()});
        return *this;
    }
    // No factory even though the class could be constructed from an owner.
    TClassBuilder& NotCreatable() {
        FFactory = nullptr;
        return *this;
    }

    TClassInfo Build() {
        return TClassInfo(std::move(FName), FParent, std::move(FProperties), std::move(FMethods),
                          FFactory);
    }

private:
    template <auto G, auto S, class V>
    TClassBuilder& Add(std::string name, TPropInfo::TTypeFn type) {
        using Traits = TPropTraits<V>;
        using St = typename Traits::StorageType;
        auto getter = reinterpret_cast<TPropInfo::TErasedFn>(&detail::Read<G, Traits>);
        TPropInfo::TErasedFn setter = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(S)>)
            setter = reinterpret_cast<TPropInfo::TErasedFn>(
                static_cast<void (*)(TObject*, const St&)>(&detail::Write<S, V, Traits>));
        FProperties.emplace_back(std::move(name), type, Traits::Storage, getter, setter);
        return *this;
    }

    std::string FName;
    const TClassInfo* FParent = nullptr;
    std::vector<TPropInfo> FProperties;
    std::vector<TPublishedMethod> FMethods;
    TComponentFactory FFactory = nullptr;
};

} // namespace vcl
