// Variant arrays: creation, bounds, element access and resizing.
#include "platform/variant/Variant.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/VariantRep.h"

#include <string>

namespace vcl {

using vardetail::ArrRep;
using A = VariantAccess;

namespace {

// Far more than any record the module builds; a larger request is a fault,
// reported instead of exhausting memory.
constexpr Int64 kMaxElements = Int64{1} << 26;

// Only the listed simple types pass. varEmpty, varNull, varError and varUnknown fail, as does any
// value carrying the varArray bit, so an array of arrays has to use varVariant elements.
bool IsElementType(TVarType t) {
    switch (t) {
    case varVariant: case varSmallint: case varInteger: case varSingle: case varDouble:
    case varCurrency: case varDate: case varOleStr: case varDispatch: case varBoolean:
    case varShortInt: case varByte: case varWord: case varLongWord: case varInt64:
    case varString:
        return true;
    default:
        return false;
    }
}

// Every read goes through this check before the block is cast to ArrRep. The reference is borrowed
// from v's block, so it must not be used after MutableArr, which may give v a different one.
const ArrRep& ArrayOf(const Variant& v) {
    if (!v.IsArray())
        throw EVariantError("Variant of type (" + VarTypeAsText(v.Type()) + ") is not an array");
    return A::Arr(v);
}

void CheckDims(const ArrRep& rep, int dims) {
    if (rep.DimCount != dims)
        throw EVariantError("Variant array has " + std::to_string(rep.DimCount) +
                            (rep.DimCount == 1 ? " dimension" : " dimensions") + ", indexed with " +
                            std::to_string(dims));
}

// Position of index in dimension dim (0-based), bounds checked.
std::size_t Position(const ArrRep& rep, int dim, int index) {
    // The subtraction is done in 64 bits because it can exceed int: index 2147483647 with a low
    // bound of -1 gives 2147483648.
    const Int64 offset = Int64{index} - rep.Low[dim];
    if (offset < 0 || offset >= rep.Count[dim]) {
        std::string text = "Variant array index " + std::to_string(index);
        if (rep.DimCount > 1)
            text += " of dimension " + std::to_string(dim + 1);
        // An empty dimension prints a high bound one below the low one, such as (0..-1).
        throw EVariantError(text + " out of bounds (" + std::to_string(rep.Low[dim]) + ".." +
                            std::to_string(Int64{rep.Low[dim]} + rep.Count[dim] - 1) + ")");
    }
    return static_cast<std::size_t>(offset);
}

std::size_t Offset(const ArrRep& rep, std::initializer_list<int> indices) {
    // Checking the count first guarantees that index[0], and index[1] for two dimensions, exist in
    // the list.
    CheckDims(rep, static_cast<int>(indices.size()));
    const int* index = indices.begin();
    std::size_t offset = Position(rep, 0, index[0]);
    // One step in the second index skips a full run of the first. With bounds 0..2 and 1..4,
    // indices (2, 3) give 2 + (3 - 1) * 3 = 8.
    if (rep.DimCount == 2)
        offset += Position(rep, 1, index[1]) * static_cast<std::size_t>(rep.Count[0]);
    return offset;
}

int CountOf(int low, int high) {
    // A high bound one below the low one is a valid empty dimension: 5..4 counts 0, while 5..3
    // counts -1 and raises. The upper limit also keeps the result within int.
    const Int64 count = Int64{high} - low + 1;
    if (count < 0 || count > kMaxElements)
        throw EVariantError("Invalid variant array bounds " + std::to_string(low) + ".." +
                            std::to_string(high));
    return static_cast<int>(count);
}

// ElemType becomes part of the Variant's type here, so it must be set before this call. An Integer
// array is tagged varArray | varInteger, 0x2003, plus the shared bit.
Variant MakeArray(ArrRep* rep) { return A::MakeShared(varArray | rep->ElemType, rep); }

} // namespace

// Raises for a non-array, and otherwise returns a block that v alone refers to. References taken
// from v before the call may belong to the old block.
ArrRep& VariantAccess::MutableArr(Variant& v) {
    ArrayOf(v);
    if (v.FData.Rep->Refs.load(std::memory_order_acquire) != 1) {
        // Shared: take a copy of our own before changing anything.
        Variant copy;
        copy.CopyUnshareable(v); // copies the block whatever its flag
        // If the copying above throws, copy is still Empty, so its destructor releases nothing and
        // v is unchanged.
        copy.FType = v.FType;    // only now does copy own its block
        v.Swap(copy);            // copy now holds our reference to the shared block
    }
    return *static_cast<ArrRep*>(v.FData.Rep);
}

// Bounds {0, 2, 1, 4} give Low {0, 1}, Count {3, 4} and 12 elements.
Variant VarArrayCreate(std::initializer_list<int> bounds, TVarType elemType) {
    if (bounds.size() != 2 && bounds.size() != 4)
        throw EVariantError("VarArrayCreate needs a low and a high bound for each of one or two "
                            "dimensions, not " + std::to_string(bounds.size()) + " bounds");
    if (!IsElementType(elemType))
        throw EVariantError("Invalid variant array element type (" + VarTypeAsText(elemType) +
                            ")");
    const int* b = bounds.begin();
    auto* rep = new ArrRep;
    rep->ElemType = elemType;
    // The checks below can throw, and result then frees the block.
    Variant result = MakeArray(rep); // owns rep from here on
    rep->DimCount = static_cast<int>(bounds.size() / 2);
    for (int d = 0; d < rep->DimCount; ++d) {
        rep->Low[d] = b[2 * d];
        rep->Count[d] = CountOf(b[2 * d], b[2 * d + 1]);
    }
    // With one dimension Count[1] keeps its default of 1, so the product holds for both shapes.
    // Each count is at most 2^26, so the product cannot overflow Int64.
    const Int64 total = Int64{rep->Count[0]} * rep->Count[1];
    if (total > kMaxElements)
        throw EVariantError("Variant array of " + std::to_string(total) + " elements is too large");
    rep->Items.assign(static_cast<std::size_t>(total), Variant::ZeroOf(elemType));
    return result;
}

// The ArrRep defaults supply one dimension, low bound 0 and Variant elements. An empty list gives
// an array with Count 0 and high bound -1.
Variant VarArrayOf(std::vector<Variant> items) {
    if (static_cast<Int64>(items.size()) > kMaxElements)
        throw EVariantError("Variant array of " + std::to_string(items.size()) +
                            " elements is too large");
    auto* rep = new ArrRep;
    Variant result = MakeArray(rep);
    // The size must be read before the vector is moved away in the next statement.
    rep->Count[0] = static_cast<int>(items.size());
    rep->Items = std::move(items);
    return result;
}

Variant VarArrayOf(std::initializer_list<Variant> items) {
    return VarArrayOf(std::vector<Variant>(items));
}

int VarArrayDimCount(const Variant& v) { return v.IsArray() ? A::Arr(v).DimCount : 0; }

namespace {
// Turns the caller's 1-based dimension into the 0-based index of Low and Count.
int CheckedDim(const ArrRep& rep, int dim) {
    if (dim < 1 || dim > rep.DimCount)
        throw EVariantError("Variant array dimension " + std::to_string(dim) +
                            " out of range (1.." + std::to_string(rep.DimCount) + ")");
    return dim - 1;
}
} // namespace

int VarArrayLowBound(const Variant& v, int dim) {
    const ArrRep& rep = ArrayOf(v);
    return rep.Low[CheckedDim(rep, dim)];
}

int VarArrayHighBound(const Variant& v, int dim) {
    const ArrRep& rep = ArrayOf(v);
    const int d = CheckedDim(rep, dim);
    return static_cast<int>(Int64{rep.Low[d]} + rep.Count[d] - 1);
}

// Elements kept by the resize stay at their offsets because the first index varies fastest:
// growing 3 x 4 to 3 x 5 appends three elements at 12..14. Growth may reallocate Items, which ends
// the life of element references handed out earlier.
void VarArrayRedim(Variant& v, int newHighBound) {
    ArrRep& rep = A::MutableArr(v);
    const int last = rep.DimCount - 1;
    const int count = CountOf(rep.Low[last], newHighBound);
    const Int64 total = last == 0 ? count : Int64{rep.Count[0]} * count;
    if (total > kMaxElements)
        throw EVariantError("Variant array of " + std::to_string(total) + " elements is too large");
    // Items is resized before Count is updated, so if the allocation throws, the bounds still
    // match the elements.
    rep.Items.resize(static_cast<std::size_t>(total), Variant::ZeroOf(rep.ElemType));
    rep.Count[last] = count;
}

Variant VarArrayGet(const Variant& v, std::initializer_list<int> indices) {
    const ArrRep& rep = ArrayOf(v);
    return rep.Items[Offset(rep, indices)];
}

void VarArrayPut(Variant& v, const Variant& value, std::initializer_list<int> indices) {
    ArrayOf(v);
    const TVarType elemType = A::Arr(v).ElemType;
    // Converting first means that a value which cannot be converted raises before v's block is
    // touched. The copy also covers putting v into itself: it either holds a second reference,
    // which makes MutableArr copy the block, or has a block of its own, so no array ends up
    // containing itself.
    Variant converted = elemType == varVariant ? value : VarAsType(value, elemType);
    ArrRep& rep = A::MutableArr(v);
    rep.Items[Offset(rep, indices)] = std::move(converted);
}

const Variant& Variant::operator[](int index) const {
    const ArrRep& rep = ArrayOf(*this);
    CheckDims(rep, 1);
    return rep.Items[Position(rep, 0, index)];
}

Variant& Variant::operator[](int index) {
    const ArrRep& shared = ArrayOf(*this);
    CheckDims(shared, 1);
    // The index is checked before MutableArr, so a bad one raises without copying the block or
    // marking it Unshareable.
    const std::size_t position = Position(shared, 0, index);
    ArrRep& rep = A::MutableArr(*this);
    // Without the mark, a later copy of this Variant would share the block, and a write through
    // the returned reference would change both.
    rep.Unshareable = true; // a reference into the elements leaves here
    return rep.Items[position];
}

const Variant& Variant::operator()(int i, int j) const {
    const ArrRep& rep = ArrayOf(*this);
    // Offset also rejects a one-dimensional array, since two indices are passed.
    return rep.Items[Offset(rep, {i, j})];
}

Variant& Variant::operator()(int i, int j) {
    // As in operator[], the bounds are checked before anything is copied. Only the numeric offset
    // is kept, because it stays valid in the new block.
    const std::size_t offset = Offset(ArrayOf(*this), {i, j});
    ArrRep& rep = A::MutableArr(*this);
    rep.Unshareable = true;
    return rep.Items[offset];
}

} // namespace vcl
