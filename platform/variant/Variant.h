// Variant: the tagged value that crosses every boundary of the module.
//
// A Variant holds Empty, Null, a Boolean, an integer of one of the platform's
// sizes, a Double, a Currency, a Date, a narrow (UTF-8) or wide (UTF-16)
// text, an array of Variants or an automation object. It has value
// semantics: texts, arrays and objects live in shared, reference-counted
// storage, so a copy costs an increment; an array is copied when it is
// changed while shared (copy on write). Conversions follow the platform's
// Variant rules (docs/platform-variant.md).
#pragma once

#include "platform/rtl/Types.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vcl {

using TVarType = std::uint16_t;
constexpr TVarType varEmpty = 0x0000, varNull = 0x0001, varSmallint = 0x0002, varInteger = 0x0003,
    varSingle = 0x0004, varDouble = 0x0005, varCurrency = 0x0006, varDate = 0x0007,
    varOleStr = 0x0008 /* WideString */, varDispatch = 0x0009, varError = 0x000A,
    varBoolean = 0x000B, varVariant = 0x000C, varUnknown = 0x000D, varShortInt = 0x0010,
    varByte = 0x0011, varWord = 0x0012, varLongWord = 0x0013, varInt64 = 0x0014,
    varString = 0x0100 /* narrow UTF-8 */, varTypeMask = 0x0FFF, varArray = 0x2000,
    varByRef = 0x4000;

// A fixed-point amount with four decimals.
struct Currency {
    std::int64_t Scaled; /* value * 10000 */
};

class IDispatch; // platform/variant/Dispatch.h: the automation interface

// How a member of an automation object is invoked. A property write passes
// the new value as the last argument, after any indices.
enum class TInvokeKind { Method, PropertyGet, PropertyPut };

// The outcome of comparing two Variants; Null and unlike arrays or objects
// are merely "not equal".
enum class TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

namespace vardetail {
// Header of every shared block (texts, arrays, objects). Unshareable is set
// on an array once a mutable reference into its elements has been handed
// out: such a block is copied, never shared, when its Variant is copied.
struct VarRep {
    std::atomic<int> Refs{1};
    bool Unshareable = false;
};
} // namespace vardetail

class Variant {
public:
    Variant() noexcept : FType(varEmpty) { FData.VInt = 0; }
    Variant(bool value) noexcept : FType(varBoolean) { FData.VInt = 0; FData.VBool = value; }
    Variant(int value) noexcept : FType(varInteger) { FData.VInt = value; }
    Variant(unsigned value) noexcept : FType(varLongWord) { FData.VInt = value; }
    Variant(long value) noexcept : FType(varInt64) { FData.VInt = value; }
    Variant(long long value) noexcept : FType(varInt64) { FData.VInt = value; }
    Variant(double value) noexcept : FType(varDouble) { FData.VDouble = value; }
    Variant(Currency value) noexcept : FType(varCurrency) { FData.VInt = value.Scaled; }
    Variant(const char* text);          // nullptr reads as ""
    Variant(std::string text);
    Variant(std::string_view text);
    Variant(const char16_t* text);      // nullptr reads as u""
    Variant(WideString text);
    Variant(std::shared_ptr<IDispatch> object);
    template <class T, std::enable_if_t<std::is_base_of_v<IDispatch, T> &&
                                            !std::is_same_v<IDispatch, T>, int> = 0>
    Variant(std::shared_ptr<T> object) : Variant(std::shared_ptr<IDispatch>(std::move(object))) {}
    Variant(const void*) = delete;      // no silent pointer-to-Boolean

    static Variant FromDate(TDateTime value);   // EVariantError outside 0001-01-01..9999-12-31
    // A Variant of the given simple type holding that type's zero (Empty for varVariant).
    static Variant ZeroOf(TVarType type);

    Variant(const Variant& other) : FType(other.FType), FData(other.FData) {
        if (FType & kShared) Share(other);
    }
    Variant(Variant&& other) noexcept : FType(other.FType), FData(other.FData) {
        other.FType = varEmpty;
    }
    Variant& operator=(const Variant& other) {
        Variant copy(other);
        Swap(copy);
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept {
        Variant moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~Variant() {
        if (FType & kShared) Release();
    }
    void Swap(Variant& other) noexcept {
        std::swap(FType, other.FType);
        std::swap(FData, other.FData);
    }

    TVarType Type() const noexcept { return TVarType(FType & ~kShared); } // varArray | varVariant for arrays
    bool IsEmpty() const noexcept { return FType == varEmpty; }
    bool IsNull() const noexcept { return FType == varNull; }
    bool IsArray() const noexcept { return (FType & varArray) != 0; }

    // Conversions by the platform's rules; a text that does not convert raises
    // EVariantError naming both types; Null raises where a value is required;
    // Empty reads 0 / "".
    int AsInteger() const;
    Int64 AsInt64() const;
    double AsDouble() const;
    bool AsBoolean() const;
    Currency AsCurrency() const;
    std::string AsString() const;
    WideString AsWideString() const;
    TDateTime AsDate() const;
    std::shared_ptr<IDispatch> AsDispatch() const; // Empty reads as no object

    // 1-D arrays: element by index (bounds checked, EVariantError out of
    // bounds; the mutable form copies shared storage first); 2-D arrays:
    // operator()(i, j).
    const Variant& operator[](int index) const;
    Variant& operator[](int index);
    const Variant& operator()(int i, int j) const;
    Variant& operator()(int i, int j);

    bool operator==(const Variant& other) const; // platform comparison rules
    bool operator!=(const Variant& other) const { return !(*this == other); }
    bool operator<(const Variant& other) const;
    bool operator<=(const Variant& other) const;
    bool operator>(const Variant& other) const;
    bool operator>=(const Variant& other) const;

    // Late binding on a Variant that holds an automation object (Dispatch.h
    // has the interface). Arguments are copied; CallRef passes the caller's
    // own Variants and writes back what the callee left in them.
    // A failure raises EOleException naming the member.
    template <class... A> Variant Call(const std::string& member, A&&... args) const {
        std::vector<Variant> list{Variant(std::forward<A>(args))...};
        return Invoke(member, TInvokeKind::Method, list);
    }
    template <class... A> Variant CallRef(const std::string& member, A&... args) const {
        static_assert((std::is_same_v<A, Variant> && ...), "CallRef takes Variant lvalues");
        std::vector<Variant> list{args...};
        Variant result = Invoke(member, TInvokeKind::Method, list);
        std::size_t index = 0;
        ((args = std::move(list[index++])), ...);
        return result;
    }
    template <class... A> Variant Get(const std::string& property, A&&... indices) const {
        std::vector<Variant> list{Variant(std::forward<A>(indices))...};
        return Invoke(property, TInvokeKind::PropertyGet, list);
    }
    void Set(const std::string& property, const Variant& value) const;
    // The general form; args are passed by reference.
    Variant Invoke(const std::string& member, TInvokeKind kind, std::vector<Variant>& args) const;

private:
    friend struct VariantAccess;
    static constexpr TVarType kShared = 0x8000; // stored type bit: FData.Rep is a shared block

    // Takes other's block: adds a reference, or copies a block that must not be shared.
    void Share(const Variant& other) {
        if (!other.FData.Rep->Unshareable)
            FData.Rep->Refs.fetch_add(1, std::memory_order_relaxed);
        else
            CopyUnshareable(other);
    }
    void CopyUnshareable(const Variant& other);
    void Release() noexcept;

    TVarType FType;
    union {
        bool VBool;
        Int64 VInt;     // every integer type, Currency (scaled)
        double VDouble; // Single, Double, Date
        vardetail::VarRep* Rep;
    } FData;
};

Variant Unassigned();
Variant Null();

TVarType VarType(const Variant& v);
bool VarIsArray(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsStr(const Variant& v);               // String or WideString
bool VarIsInteger(const Variant& v);           // a whole-number type, Smallint .. Int64
std::string VarToStr(const Variant& v);        // Null -> ""
WideString VarToWideStr(const Variant& v);     // Null -> u""
std::string VarTypeAsText(TVarType type);      // "Integer", "String", "Array of Variant" ...
Variant VarAsType(const Variant& v, TVarType type);
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);

// bounds: lo,hi for one dimension or lo1,hi1,lo2,hi2 for two; elements start
// as elemType's zero (Empty for varVariant).
Variant VarArrayCreate(std::initializer_list<int> bounds, TVarType elemType = varVariant);
Variant VarArrayOf(std::initializer_list<Variant> items); // 0-based 1-D array of Variants
Variant VarArrayOf(std::vector<Variant> items);
int VarArrayDimCount(const Variant& v);                    // 0 for a non-array
int VarArrayLowBound(const Variant& v, int dim /*1-based*/);
int VarArrayHighBound(const Variant& v, int dim);
void VarArrayRedim(Variant& v, int newHighBound);           // last dimension
// Element access by a list of indices (one per dimension). Put converts the
// value to the element type of a typed array.
Variant VarArrayGet(const Variant& v, std::initializer_list<int> indices);
void VarArrayPut(Variant& v, const Variant& value, std::initializer_list<int> indices);

} // namespace vcl
