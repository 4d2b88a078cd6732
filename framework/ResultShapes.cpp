/*
 * Builds and checks the arrays of a job record; the readers test for one dimension and the bounds
 * before they touch an element, so odd input gives a default result.
 */
#include "framework/ResultShapes.h"

#include "platform/rtl/Text.h"

#include <utility>

namespace kqxr {

using namespace vcl;

Variant MakeRangeValue(const Variant& From, const Variant& To) {
    return VarArrayOf({Variant(std::string(1, ResultRangeMark)), From, To});
}

void OrderDateBounds(std::string& From, std::string& To) {
    // Fixed-width year, month and day make text order equal date order.
    if (!From.empty() && !To.empty() && CompareText(From, To) > 0) std::swap(From, To);
}

bool TResultItemsCheck::SizeMatches() const { return HighBound == Count; }

TResultItemsCheck CheckResultItems(const Variant& Items, int Count) {
    TResultItemsCheck check;
    check.Count = Count;
    if (!VarIsArray(Items) || VarArrayDimCount(Items) != 1) return check;
    check.HighBound = VarArrayHighBound(Items, 1);
    // On a mismatch MissingIndex stays 0 though no item was looked at; past this line the high
    // bound is Count, so the loop cannot run beyond the array.
    if (!check.SizeMatches()) return check;
    const int low = VarArrayLowBound(Items, 1);
    // Items below the array's low bound cannot hold anything: they count as missing.
    for (int i = 1; i <= Count; ++i) {
        // Bounds 2..3 with Count 3 give MissingIndex 1.
        if (i < low || VarIsEmpty(Items[i]) || VarIsNull(Items[i])) {
            check.MissingIndex = i;
            break;
        }
    }
    return check;
}

bool IsFilledArray(const Variant& V) {
    return VarIsArray(V) && VarArrayDimCount(V) == 1 &&
           VarArrayHighBound(V, 1) >= VarArrayLowBound(V, 1);
}

Variant ElementOrEmpty(const Variant& V, int Index) {
    if (!VarIsArray(V) || VarArrayDimCount(V) != 1) return Variant();
    if (Index < VarArrayLowBound(V, 1) || Index > VarArrayHighBound(V, 1)) return Variant();
    return V[Index];
}

} // namespace kqxr
