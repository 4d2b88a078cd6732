/*
 * Answers table queries from two constant lists, one for validation and one for lookups. A caller
 * picks an entry by table code and kind and hands it to ReadRows, which binds the keys, steps
 * through the statement and drops rows the data limits withhold. Keys reach the database only as
 * bound parameters and never become part of the SQL text. The lists are function-local statics
 * that nothing changes once built, so the entry pointers handed out stay valid for the rest of the
 * program.
 */
#include "standins/shell/TableQuery.h"

#include "standins/shell/CompanyStatement.h"
#include "standins/shell/DataLimits.h"
#include "standins/shell/ShellErrors.h"

#include "platform/rtl/Text.h"

namespace kqxr {

namespace {

// Scans in list order and returns the first match, so a second entry with the same table and kind
// in one list would never be reached. "copma" finds "COPMA", but kind "1" does not find "01".
const TTableQuery* Find(const std::vector<TTableQuery>& list, std::string_view table,
                        std::string_view kind) {
    for (const TTableQuery& q : list) {
        if (vcl::SameText(q.Table, table) && kind == q.Kind)
            return &q;
    }
    return nullptr;
}

} // namespace

// The values of an entry follow the field order of TTableQuery. KeyCount must equal the highest ?n
// in the SQL, because ReadRows binds exactly the parameters 1 to KeyCount. Entries with a limit
// table select the limited code first and give column 0 for it, so reordering their columns means
// changing that number too. In the CMSMT entry the left joins with COALESCE keep the program's
// row, with empty lines, when its footer or sign-off text does not exist.
const std::vector<TTableQuery>& CheckQueries() {
    static const std::vector<TTableQuery> list{
        {"ADMMB", "01", 1,
         "SELECT MB002, MB003, MB004, MB009, MB005, MB006, MB007, MB008 FROM ADMMB "
         "WHERE MB001 = ?1",
         nullptr, 0, "[program code]",
         "name, kind, system code, direct query withheld Y/N, log Y/N, version, module file, "
         "English name"},
        {"ADMMB", "11", 1,
         "SELECT MB001, MB002, MB003, MB009, MB005 FROM ADMMB WHERE MB001 = ?1", nullptr, 0,
         "[program code]", "code, name, kind, direct query withheld Y/N, log Y/N"},
        {"CMSMT", "01", 1,
         "SELECT T.MT002, T.MT003, T.MT004, COALESCE(F.MS004, ''), COALESCE(F.MS005, ''), "
         "COALESCE(F.MS006, ''), T.MT005, T.MT006, T.MT007, COALESCE(S.MS004, ''), "
         "COALESCE(S.MS005, ''), COALESCE(S.MS006, '') FROM CMSMT T "
         "LEFT JOIN CMSMS F ON F.MS001 = '1' AND F.MS002 = T.MT002 "
         "LEFT JOIN CMSMS S ON S.MS001 = '2' AND S.MS002 = T.MT005 WHERE T.MT001 = ?1",
         nullptr, 0, "[program code]",
         "footer code, footer changeable Y/N, footer on every page Y/N, footer lines 1-3, "
         "sign-off code, sign-off changeable Y/N, sign-off on every page Y/N, sign-off lines 1-3"},
        {"CMSMS", "01", 2,
         "SELECT MS002, MS004, MS005, MS006, MS003 FROM CMSMS WHERE MS001 = ?1 AND MS002 = ?2",
         nullptr, 0, "[kind 1 footer / 2 sign-off, code]", "code, lines 1-3, name"},
        {"CMSMA", "02", 1,
         "SELECT MA003, MA004, MA002 FROM CMSMA WHERE MA001 = '02' AND MA002 = ?1 ORDER BY MA002",
         nullptr, 0, "[site key, \"\" for the default site]", "address, description, key"},
        {"CMSMF", "01", 1,
         "SELECT MF001, MF002, MF003, MF004, MF005 FROM CMSMF WHERE MF001 = ?1", nullptr, 0,
         "[currency code]", "code, name, symbol, rate, decimals"},
        {"COPMA", "01", 1,
         "SELECT MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA009, MA010 FROM COPMA "
         "WHERE MA001 = ?1",
         "COPMA", 0, "[customer code]",
         "code, short name, full name, region, telephone, address, department, salesperson, "
         "currency, credit limit"},
        {"CMSME", "01", 1, "SELECT ME001, ME002, ME003 FROM CMSME WHERE ME001 = ?1", "CMSME", 0,
         "[department code]", "code, name, category"},
        {"CMSMK", "01", 1,
         "SELECT MK001, MK002, MK003, MK004, MK005 FROM CMSMK WHERE MK001 = ?1", "CMSMK", 0,
         "[staff code]", "code, name, department, kind, mobile"},
        {"VKRMA", "01", 1, "SELECT MA001, MA002, MA003, MA004, MA005 FROM VKRMA WHERE MA001 = ?1",
         nullptr, 0, "[user id]", "user id, name, mobile, e-mail, department"},
        {"VKRINTMA", "01", 1, "SELECT MA003, MA002 FROM VKRINTMA WHERE MA001 = ?1", nullptr, 0,
         "[setting name]", "value, description"},
        {"GENES", "01", 3,
         "SELECT NCONDITION, CREATOR, PROGRAMME, CREATE_DATE FROM GENES "
         "WHERE NCONDITION = ?1 AND CREATOR = ?2 AND PROGRAMME = ?3",
         nullptr, 0, "[scheme name, user id, program code]",
         "scheme name, user id, program code, creation date"},
    };
    return list;
}

// Each condition here has to let rows through when its key is "". For a prefix, length('') is 0,
// so the comparison is '' = ''; with "AB" the code "ABC01" is cut to "AB" and matches. Comparing
// with substr instead of LIKE also keeps % and _ in a prefix literal. The CMSMK range tests each
// end separately, so either bound can be left open.
const std::vector<TTableQuery>& LookupQueries() {
    static const std::vector<TTableQuery> list{
        {"COPMA", "01", 1,
         "SELECT MA001, MA002, MA003, MA004, MA007, MA008, MA009 FROM COPMA "
         "WHERE substr(MA001, 1, length(?1)) = ?1 ORDER BY MA001",
         "COPMA", 0, "[code prefix] or none",
         "code, short name, full name, region, department, salesperson, currency"},
        {"CMSME", "01", 1,
         "SELECT ME001, ME002, ME003 FROM CMSME WHERE substr(ME001, 1, length(?1)) = ?1 "
         "ORDER BY ME001",
         "CMSME", 0, "[code prefix] or none", "code, name, category"},
        {"CMSMK", "01", 2,
         "SELECT K.MK001, K.MK002, K.MK003, COALESCE(E.ME002, ''), K.MK004 FROM CMSMK K "
         "LEFT JOIN CMSME E ON E.ME001 = K.MK003 "
         "WHERE (?1 = '' OR K.MK004 >= ?1) AND (?2 = '' OR K.MK004 <= ?2) ORDER BY K.MK001",
         "CMSMK", 0, "[lowest staff kind, highest staff kind] (3 = sales) or none",
         "code, name, department code, department name, kind"},
        {"CMSMF", "01", 1,
         "SELECT MF001, MF002, MF003, MF004, MF005 FROM CMSMF "
         "WHERE substr(MF001, 1, length(?1)) = ?1 ORDER BY MF001",
         nullptr, 0, "[code prefix] or none", "code, name, symbol, rate, decimals"},
        {"CMSMS", "01", 1,
         "SELECT MS002, MS003, MS004, MS005, MS006 FROM CMSMS WHERE (?1 = '' OR MS001 = ?1) "
         "ORDER BY MS001, MS002",
         nullptr, 0, "[kind 1 footer / 2 sign-off] or none", "code, name, lines 1-3"},
        {"VKRMA", "04", 0, "SELECT MA001, MA002, MA003, MA004 FROM VKRMA ORDER BY MA001", nullptr,
         0, "none", "user id, name, mobile, e-mail"},
    };
    return list;
}

// Searches the validation list only. The same pair may mean something else in the other list:
// "COPMA" "01" here matches one exact code and gives ten columns, while as a lookup it matches a
// prefix and gives seven.
const TTableQuery* FindCheckQuery(std::string_view table, std::string_view kind) {
    return Find(CheckQueries(), table, kind);
}

// Searches the lookup list only; "VKRMA", for example, is served here as kind "04" but for
// validation as kind "01".
const TTableQuery* FindLookupQuery(std::string_view table, std::string_view kind) {
    return Find(LookupQueries(), table, kind);
}

std::vector<vcl::Variant> ReadRows(TCompanyDatabase& db, const TTableQuery& query,
                                   const std::vector<std::string>& keys,
                                   const TDataLimits* limits, int maxRows) {
    // Surplus keys are refused before a statement is made. Too few are accepted here, so a caller
    // that needs the exact number has to check it first.
    if (static_cast<int>(keys.size()) > query.KeyCount)
        throw EShellServiceError(std::string("Table ") + query.Table + " kind " + query.Kind +
                                 " takes at most " + std::to_string(query.KeyCount) +
                                 " keys " + query.Keys + ", given " +
                                 std::to_string(keys.size()));
    TCompanyStatement select(db, query.Sql);
    // Parameters count from 1 and keys from 0. Every parameter gets a value: CMSMK with the single
    // key "3" binds ?1 = "3" and ?2 = "", which means kind 3 and up with no upper bound.
    for (int i = 0; i < query.KeyCount; ++i)
        select.Bind(i + 1, i < static_cast<int>(keys.size()) ? std::string_view(keys[i])
                                                              : std::string_view(""));
    std::vector<vcl::Variant> rows;
    while (select.Step()) {
        // Rows are filtered only if the caller passes limits and the query names a limit table;
        // with either one null, every row goes through.
        if (limits && query.LimitTable &&
            !limits->Allows(query.LimitTable, select.Text(query.CodeColumn)))
            continue;
        rows.push_back(select.Row());
        // The cap counts the rows kept, not the rows read. With maxRows 1, a withheld first row is
        // skipped and the next permitted one is returned, which a LIMIT in the SQL would not do.
        // Zero or a negative number means no cap.
        if (maxRows > 0 && static_cast<int>(rows.size()) >= maxRows)
            break;
    }
    return rows;
}

} // namespace kqxr
