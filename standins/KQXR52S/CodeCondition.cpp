/*
 * Turns a Variant holding a selection of codes into a condition, tests single codes against it and
 * words it for display. FromValue accepts either a plain value, taken as one code, or a
 * one-dimensional array whose first element is a mark that selects range or list. It sets the kind
 * that Matches and Describe later switch on. Input of another shape raises EReceivableRequest, its
 * text led by Label.
 */
#include "standins/KQXR52S/CodeCondition.h"

#include "standins/KQXR52S/ReceivableErrors.h"

#include <algorithm>

namespace kqxr52s {

using vcl::Variant;

namespace {

const std::string RangeMark(1, '\x04');
const std::string ListMark(1, '\x05');

std::string Text(const Variant& v, const std::string& Label) {
    if (v.IsArray()) throw EReceivableRequest(Label + ": a text was expected, not an array");
    return vcl::VarToStr(v);
}

} // namespace

TCodeCondition TCodeCondition::FromValue(const Variant& Value, const std::string& Label) {
    TCodeCondition c;
    if (!Value.IsArray()) {
        if (Value.IsNull()) throw EReceivableRequest(Label + ": the value is Null");
        std::string code = vcl::VarToStr(Value);
        // An empty text adds no code and leaves FKind at its initial value.
        if (!code.empty()) {
            c.FKind = TKind::List;
            c.FCodes.push_back(code);
        }
        return c;
    }
    if (vcl::VarArrayDimCount(Value) != 1)
        throw EReceivableRequest(Label + ": a one-dimensional array was expected");
    const int low = vcl::VarArrayLowBound(Value, 1), high = vcl::VarArrayHighBound(Value, 1);
    if (high < low) throw EReceivableRequest(Label + ": the array is empty");
    const std::string mark = Text(Value[low], Label);
    if (mark == RangeMark) {
        // The mark takes the low bound, so with low 0 the bounds sit at 1 and 2 and high must be
        // 2.
        if (high - low != 2)
            throw EReceivableRequest(Label + ": a range has a mark and two bounds");
        c.FFrom = Text(Value[low + 1], Label);
        c.FTo = Text(Value[low + 2], Label);
        // One empty bound leaves that side open; with both empty the kind stays as it was
        // initially.
        if (!c.FFrom.empty() || !c.FTo.empty()) c.FKind = TKind::Range;
        return c;
    }
    if (mark == ListMark) {
        for (int i = low + 1; i <= high; ++i) {
            const Variant& row = Value[i];
            std::string code;
            if (row.IsArray()) {
                // Checked first because the code is read from the row's low bound, which an empty
                // row does not have; further columns are ignored.
                if (vcl::VarArrayHighBound(row, 1) < vcl::VarArrayLowBound(row, 1))
                    throw EReceivableRequest(Label + ": list row " + std::to_string(i - low) +
                                             " is empty");
                code = Text(row[vcl::VarArrayLowBound(row, 1)], Label);
            } else {
                code = Text(row, Label);
            }
            // A code picked twice is one condition (and printed once).
            if (!code.empty() && std::find(c.FCodes.begin(), c.FCodes.end(), code) == c.FCodes.end())
                c.FCodes.push_back(code);
        }
        // A list of nothing but blank codes does not become a List, which would match no code.
        if (!c.FCodes.empty()) c.FKind = TKind::List;
        return c;
    }
    throw EReceivableRequest(Label + ": neither a range nor a list");
}

bool TCodeCondition::Matches(const std::string& Code) const {
    switch (FKind) {
    case TKind::All:
        return true;
    case TKind::Range:
        // Bounds are inclusive and compared as text, not numbers: "1" to "2" takes in "10" but not
        // "20".
        return (FFrom.empty() || Code >= FFrom) && (FTo.empty() || Code <= FTo);
    case TKind::List:
        for (const std::string& c : FCodes)
            if (c == Code) return true;
        return false;
    }
    return false;
}

std::string TCodeCondition::Describe() const {
    switch (FKind) {
    case TKind::All:
        return "全部";
    case TKind::Range:
        return (FFrom.empty() ? "（起）" : FFrom) + " ~ " + (FTo.empty() ? "（止）" : FTo);
    case TKind::List: {
        std::string text;
        for (const std::string& c : FCodes)
            text += (text.empty() ? "" : ", ") + c;
        return text;
    }
    }
    return std::string();
}

} // namespace kqxr52s
