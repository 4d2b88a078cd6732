/*
 * Holds the fixed list of SimpleSQL queries, finds an entry and runs its own statement.
 */
#include "standins/shell/SimpleSqlWhitelist.h"

#include "standins/shell/CompanyStatement.h"

namespace kqxr {

// The list is a function-local static, built at the first call, so the pointers FindSimpleSql
// returns stay valid afterwards.
const std::vector<TSimpleSqlEntry>& SimpleSqlWhitelist() {
    // The recipients dialog's portal settings; the blank at the end belongs
    // to the text as the form sends it.
    static const std::vector<TSimpleSqlEntry> list{
        {"SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ", "MA003",
         "SELECT MA003 FROM VKRINTMA WHERE MA001 = ?1", "StartupPortal"},
        {"SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ", "MA003",
         "SELECT MA003 FROM VKRINTMA WHERE MA001 = ?1", "Portal WS"},
    };
    return list;
}

const TSimpleSqlEntry* FindSimpleSql(std::string_view sql, std::string_view column) {
    for (const TSimpleSqlEntry& entry : SimpleSqlWhitelist()) {
        // Compares contents exactly: a text without the final blank, or with a column name in
        // another case, finds nothing.
        if (sql == entry.Sql && column == entry.Column)
            return &entry;
    }
    return nullptr;
}

// A setting that is not stored gives an array without rows, not an error.
vcl::Variant RunSimpleSql(TCompanyDatabase& db, const TSimpleSqlEntry& entry) {
    TCompanyStatement select(db, entry.Statement);
    select.Bind(1, entry.Value);
    std::vector<vcl::Variant> rows;
    while (select.Step())
        rows.push_back(select.Row());
    return vcl::VarArrayOf(std::move(rows));
}

} // namespace kqxr
