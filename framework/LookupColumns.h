// The columns of a lookup answer as a selection panel shows them.
//
// A lookup answers one record or an array of records; a record is an
// array of column values (or, from a simple lookup, a plain value). The
// panel's list shows at most the columns up to index LookupColumnCap
// unless all columns are wanted; a panel with UseDiscard shows a record
// as one text, its columns joined with the panel's Discard text.
#pragma once

#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace kqxr {

// The last column index the list shows when not all columns are wanted.
inline constexpr int LookupColumnCap = 3;

// The cells of one list row: one per column from the record's low bound to
// its high bound (at most LookupColumnCap unless AllColumns). A record
// that is not an array gives no cells (the row is skipped).
std::vector<std::string> LookupRowCells(const vcl::Variant& Record, bool AllColumns);

// The record's columns (same range as LookupRowCells) joined with
// Discard, which stands between columns only: empty columns at the start
// add no separator, as long as the text is still empty. A plain value is
// its own one column.
std::string JoinLookupColumns(const vcl::Variant& Record, const std::string& Discard,
                              bool AllColumns);

// The record a single choice stands for: the first record of an array of
// records, else the answer itself.
vcl::Variant FirstLookupRecord(const vcl::Variant& Answer);

} // namespace kqxr
