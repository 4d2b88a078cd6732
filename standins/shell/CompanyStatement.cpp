/*
 * Wraps a cursor prepared on the company database's connection and turns its columns into
 * variants. Callers bind parameters, then either Step through rows and read columns, or call Run
 * for a statement without results; Reset readies it for the next round. Parameters count from 1,
 * columns from 0.
 */
#include "standins/shell/CompanyStatement.h"

#include "standins/companydata/CompanyCursor.h"
#include "standins/shell/CompanyDatabase.h"

#include <cstdint>
#include <vector>

namespace kqxr {

TCompanyStatement::TCompanyStatement(TCompanyDatabase& db, const char* sql)
    : FCursor(db.Connection().Prepare(sql)) {}

TCompanyStatement::~TCompanyStatement() = default;

TCompanyStatement& TCompanyStatement::Bind(int index, std::string_view text) {
    FCursor->Bind(index, text);
    return *this;
}

// A plain int converts equally well to this overload and to the double one, so callers cast it
// first.
TCompanyStatement& TCompanyStatement::Bind(int index, vcl::Int64 value) {
    FCursor->Bind(index, value);
    return *this;
}

TCompanyStatement& TCompanyStatement::Bind(int index, double value) {
    FCursor->Bind(index, value);
    return *this;
}

int TCompanyStatement::ParameterCount() const { return FCursor->ParameterCount(); }

bool TCompanyStatement::Step() { return FCursor->Step(); }

int TCompanyStatement::Run() {
    while (Step()) {
    }
    return FCursor->Changes();
}

void TCompanyStatement::Reset() {
    // Bindings go too, so no value carries over from the previous row and every parameter must be
    // bound again.
    FCursor->Reset();
    FCursor->ClearBindings();
}

int TCompanyStatement::ColumnCount() const { return FCursor->ColumnCount(); }

std::string TCompanyStatement::Text(int column) const { return FCursor->Text(column); }

vcl::Int64 TCompanyStatement::Int(int column) const { return FCursor->Int(column); }

vcl::Variant TCompanyStatement::Value(int column) const {
    switch (FCursor->Type(column)) {
    case TCompanyValue::Integer: {
        const vcl::Int64 value = Int(column);
        // Values that fit become a plain int variant: 2147483647 does, while 2147483648 stays
        // 64-bit.
        if (value >= INT32_MIN && value <= INT32_MAX)
            return vcl::Variant(static_cast<int>(value));
        return vcl::Variant(value);
    }
    case TCompanyValue::Number:
        return vcl::Variant(FCursor->Number(column));
    case TCompanyValue::Null:
        return vcl::Null();
    // Anything that is not an integer, number or null is read as text.
    default:
        return vcl::Variant(Text(column));
    }
}

vcl::Variant TCompanyStatement::Row() const {
    std::vector<vcl::Variant> columns;
    const int count = ColumnCount();
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        columns.push_back(Value(i));
    return vcl::VarArrayOf(std::move(columns));
}

} // namespace kqxr
