// The value shapes of the job record and the check of its item arrays.
//
// A range value is the three-element array [#4, from, to]; a list value is
// [#5, row 1, ..., row n] with each row [caption, sub-item ...] (a selection
// panel builds both, TSelectPanel::RangeValue). Free routines without state.
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

inline constexpr char ResultRangeMark = '\x04';
inline constexpr char ResultListMark = '\x05';

// [#4, From, To] as a 0-based array.
vcl::Variant MakeRangeValue(const vcl::Variant& From, const vcl::Variant& To);

// Puts two "YYYYMMDD" texts in order: when both are non-empty and From sorts
// after To (case-insensitive comparison), they are swapped.
void OrderDateBounds(std::string& From, std::string& To);

// The outcome of checking one array of the job record against its count.
struct TResultItemsCheck {
    int Count = 0;
    // The array's high bound; -1 when Items is not an array.
    int HighBound = -1;
    // The first index of 1..Count holding Unassigned or Null; 0 when none.
    int MissingIndex = 0;
    bool SizeMatches() const;
    bool Complete() const { return SizeMatches() && MissingIndex == 0; }
};

// An array fits its count when its high bound equals Count; it is complete
// when, besides, none of its items 1..Count is Unassigned or Null.
TResultItemsCheck CheckResultItems(const vcl::Variant& Items, int Count);

// True for an array with at least one element (a Null or an empty array is none).
bool IsFilledArray(const vcl::Variant& V);

// V[Index] when V is an array holding that index, Unassigned otherwise.
vcl::Variant ElementOrEmpty(const vcl::Variant& V, int Index);

} // namespace kqxr
