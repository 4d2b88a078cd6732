// Sets of an enumeration as bitmask values (TShiftState, TAnchors,
// TComponentState): element n is bit n, at most 32 elements.
//
//     VCL_DECLARE_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
//     VCL_DECLARE_SET(TAnchors, TAnchorKind)
//
//     TAnchors a{akLeft, akTop};
//     if (a.Contains(akLeft)) ...
//
// VCL_DECLARE_SET also gives SetTypeInfoOf(TAnchors) (argument-dependent
// lookup), the set's type info for the property system; its element names
// come from the enumeration's one table.
#pragma once

#include "platform/classes/EnumInfo.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vcl {

template <class E> class TSet {
    static_assert(std::is_enum_v<E>, "a set is a set of an enumeration");
    static_assert(EnumCountOf(E{}) <= 32, "a set has at most 32 elements");

public:
    using Element = E;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) FBits |= Bit(e);
    }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return FBits; }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }

    constexpr friend TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    constexpr friend TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    constexpr friend TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    constexpr friend bool operator==(TSet a, TSet b) = default;

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<int>(e); }
    std::uint32_t FBits = 0;
};

} // namespace vcl

#define VCL_DECLARE_SET(SetType, EnumType)                                                 \
    using SetType = ::vcl::TSet<EnumType>;                                                 \
    inline const ::vcl::TTypeInfo& SetTypeInfoOf(SetType) {                                \
        static const ::vcl::TTypeInfo info = ::vcl::MakeSetTypeInfo(#SetType, EnumInfoOf(EnumType{})); \
        return info;                                                                       \
    }
