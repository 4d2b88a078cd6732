// The queries the validation and lookup services answer, by table code and
// kind: each a fixed statement whose keys are bound parameters ?1..?n.
//
// Validation queries ("CheckValue", "QueryData") take exactly KeyCount keys;
// lookup queries ("F2GetData") take at most KeyCount, the missing ones bound
// as "" (which their statements read as "no restriction").
#pragma once

#include "platform/variant/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace kqxr {

class TCompanyDatabase;
class TDataLimits;

struct TTableQuery {
    const char* Table;      // table code, upper case
    const char* Kind;       // query kind, e.g. "01"
    int KeyCount;
    const char* Sql;
    const char* LimitTable; // the table whose data-access limits apply, or nullptr
    int CodeColumn;         // the answer's column holding the limited code
    const char* Keys;       // what the keys are, for messages and docs
    const char* Columns;    // what the answer's columns are
};

// nullptr when the pair is not served. The table code is matched without
// regard to ASCII case, the kind exactly.
const TTableQuery* FindCheckQuery(std::string_view table, std::string_view kind);
const TTableQuery* FindLookupQuery(std::string_view table, std::string_view kind);
const std::vector<TTableQuery>& CheckQueries();
const std::vector<TTableQuery>& LookupQueries();

// The records of query with keys bound (missing trailing keys as ""), each a
// 0-based array of the columns, without those outside limits (when given);
// at most maxRows of them (0: all). EShellServiceError for more keys than
// the query takes.
std::vector<vcl::Variant> ReadRows(TCompanyDatabase& db, const TTableQuery& query,
                                   const std::vector<std::string>& keys,
                                   const TDataLimits* limits, int maxRows = 0);

} // namespace kqxr
