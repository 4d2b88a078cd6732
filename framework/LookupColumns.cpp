/*
 * Turns lookup answers into list cells or joined text, with both forms taking their last column
 * from one helper so that they cover the same range.
 */
#include "framework/LookupColumns.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

namespace {

int LastColumn(const Variant& Record, bool AllColumns) {
    int high = VarArrayHighBound(Record, 1);
    // The cap is an index, not a count: a record with bounds 0..5 stops at 3 and shows four
    // columns.
    return AllColumns ? high : std::min(high, LookupColumnCap);
}

} // namespace

std::vector<std::string> LookupRowCells(const Variant& Record, bool AllColumns) {
    std::vector<std::string> cells;
    if (!VarIsArray(Record)) return cells;
    int last = LastColumn(Record, AllColumns);
    for (int i = VarArrayLowBound(Record, 1); i <= last; ++i) cells.push_back(VarToStr(Record[i]));
    return cells;
}

std::string JoinLookupColumns(const Variant& Record, const std::string& Discard, bool AllColumns) {
    if (!VarIsArray(Record)) return VarToStr(Record);
    std::string text;
    int last = LastColumn(Record, AllColumns);
    for (int i = VarArrayLowBound(Record, 1); i <= last; ++i) {
        // Tests the text, not the position: "", "A", "", "B" joined with "-" give "A--B".
        if (!text.empty()) text += Discard;
        text += VarToStr(Record[i]);
    }
    return text;
}

Variant FirstLookupRecord(const Variant& Answer) {
    // An empty array has no first element to inspect.
    if (!VarIsArray(Answer) || VarArrayHighBound(Answer, 1) < VarArrayLowBound(Answer, 1))
        return Answer;
    const Variant& first = Answer[VarArrayLowBound(Answer, 1)];
    return VarIsArray(first) ? first : Answer;
}

} // namespace kqxr
