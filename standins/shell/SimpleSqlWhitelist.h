// "SimpleSQL" answers only the constant queries the condition forms send,
// each matched by its exact text and column name. The received text is
// never run: each entry has a statement of its own with bound values.
#pragma once

#include "platform/variant/Variant.h"

#include <string_view>
#include <vector>

namespace kqxr {

class TCompanyDatabase;

struct TSimpleSqlEntry {
    const char* Sql;       // the text the caller sends, byte for byte
    const char* Column;    // the column name the caller sends
    const char* Statement; // what runs instead
    const char* Value;     // bound as ?1
};

const std::vector<TSimpleSqlEntry>& SimpleSqlWhitelist();
// nullptr for a text or column not on the list.
const TSimpleSqlEntry* FindSimpleSql(std::string_view sql, std::string_view column);
// The rows: a 0-based array of rows, each a 0-based array of column values.
vcl::Variant RunSimpleSql(TCompanyDatabase& db, const TSimpleSqlEntry& entry);

} // namespace kqxr
