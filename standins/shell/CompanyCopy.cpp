#include "standins/shell/CompanyCopy.h"

#include "standins/companydata/CompanyCursor.h"
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/CompanyTransaction.h"
#include "standins/shell/ShellErrors.h"

#include <charconv>
#include <cstdio>

namespace kqxr {

namespace {

struct TCopiedTable {
    const char* Name;
    const char* Select; // every column, in a fixed order
    const char* Insert; // the same columns as ?1 ... ?n
};

// The schema's columns of every table (data/company/*.sql.inc); a test
// compares the list with the schema, so a new table or column is not left
// behind silently.
constexpr TCopiedTable kTables[] = {
    {"ADMCP",
     "SELECT CP001, CP002, CP003 FROM ADMCP ORDER BY CP001, CP002, CP003",
     "INSERT INTO ADMCP (CP001, CP002, CP003) VALUES (?1, ?2, ?3)"},
    {"ADMSY",
     "SELECT SY001, SY002, SY003, SY004 FROM ADMSY ORDER BY SY001, SY002, SY003, SY004",
     "INSERT INTO ADMSY (SY001, SY002, SY003, SY004) VALUES (?1, ?2, ?3, ?4)"},
    {"ADMMB",
     "SELECT MB001, MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009 FROM ADMMB "
     "ORDER BY MB001, MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009",
     "INSERT INTO ADMMB (MB001, MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009) "
     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"},
    {"ADMMG",
     "SELECT MG001, MG002, MG003 FROM ADMMG ORDER BY MG001, MG002, MG003",
     "INSERT INTO ADMMG (MG001, MG002, MG003) VALUES (?1, ?2, ?3)"},
    {"ADMFL",
     "SELECT FL001, FL002, FL003 FROM ADMFL ORDER BY FL001, FL002, FL003",
     "INSERT INTO ADMFL (FL001, FL002, FL003) VALUES (?1, ?2, ?3)"},
    {"ADMCT",
     "SELECT CT001, CT002, CT003 FROM ADMCT ORDER BY CT001, CT002, CT003",
     "INSERT INTO ADMCT (CT001, CT002, CT003) VALUES (?1, ?2, ?3)"},
    {"ADMPH",
     "SELECT PH001, PH002, PH003 FROM ADMPH ORDER BY PH001, PH002, PH003",
     "INSERT INTO ADMPH (PH001, PH002, PH003) VALUES (?1, ?2, ?3)"},
    {"COPMA",
     "SELECT MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA009, MA010 FROM "
     "COPMA ORDER BY MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA009, MA010",
     "INSERT INTO COPMA (MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA009, "
     "MA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"},
    {"CMSME",
     "SELECT ME001, ME002, ME003 FROM CMSME ORDER BY ME001, ME002, ME003",
     "INSERT INTO CMSME (ME001, ME002, ME003) VALUES (?1, ?2, ?3)"},
    {"CMSMK",
     "SELECT MK001, MK002, MK003, MK004, MK005 FROM CMSMK ORDER BY MK001, MK002, MK003, "
     "MK004, MK005",
     "INSERT INTO CMSMK (MK001, MK002, MK003, MK004, MK005) VALUES (?1, ?2, ?3, ?4, ?5)"},
    {"CMSMF",
     "SELECT MF001, MF002, MF003, MF004, MF005 FROM CMSMF ORDER BY MF001, MF002, MF003, "
     "MF004, MF005",
     "INSERT INTO CMSMF (MF001, MF002, MF003, MF004, MF005) VALUES (?1, ?2, ?3, ?4, ?5)"},
    {"CMSMS",
     "SELECT MS001, MS002, MS003, MS004, MS005, MS006 FROM CMSMS ORDER BY MS001, MS002, "
     "MS003, MS004, MS005, MS006",
     "INSERT INTO CMSMS (MS001, MS002, MS003, MS004, MS005, MS006) VALUES (?1, ?2, ?3, ?4, "
     "?5, ?6)"},
    {"CMSMT",
     "SELECT MT001, MT002, MT003, MT004, MT005, MT006, MT007 FROM CMSMT ORDER BY MT001, "
     "MT002, MT003, MT004, MT005, MT006, MT007",
     "INSERT INTO CMSMT (MT001, MT002, MT003, MT004, MT005, MT006, MT007) VALUES (?1, ?2, "
     "?3, ?4, ?5, ?6, ?7)"},
    {"CMSMA",
     "SELECT MA001, MA002, MA003, MA004 FROM CMSMA ORDER BY MA001, MA002, MA003, MA004",
     "INSERT INTO CMSMA (MA001, MA002, MA003, MA004) VALUES (?1, ?2, ?3, ?4)"},
    {"VKRMA",
     "SELECT MA001, MA002, MA003, MA004, MA005 FROM VKRMA ORDER BY MA001, MA002, MA003, "
     "MA004, MA005",
     "INSERT INTO VKRMA (MA001, MA002, MA003, MA004, MA005) VALUES (?1, ?2, ?3, ?4, ?5)"},
    {"VKRINTMA",
     "SELECT MA001, MA002, MA003 FROM VKRINTMA ORDER BY MA001, MA002, MA003",
     "INSERT INTO VKRINTMA (MA001, MA002, MA003) VALUES (?1, ?2, ?3)"},
    {"ACRTA",
     "SELECT TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, TA010 FROM "
     "ACRTA ORDER BY TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, TA010",
     "INSERT INTO ACRTA (TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, "
     "TA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"},
    {"ACRTB",
     "SELECT TB001, TB002, TB003, TB004, TB005, TB006, TB007 FROM ACRTB ORDER BY TB001, "
     "TB002, TB003, TB004, TB005, TB006, TB007",
     "INSERT INTO ACRTB (TB001, TB002, TB003, TB004, TB005, TB006, TB007) VALUES (?1, ?2, "
     "?3, ?4, ?5, ?6, ?7)"},
};

// FNV-1a over the value's kind and text, a number as its shortest exact
// text: the same row gives the same hash on both engines.
class TRowHash {
public:
    void Add(TCompanyValue kind, std::string_view text) {
        Byte(static_cast<unsigned char>(kind));
        const std::string length = std::to_string(text.size());
        for (char c : length) Byte(static_cast<unsigned char>(c));
        Byte(':');
        for (char c : text) Byte(static_cast<unsigned char>(c));
    }
    unsigned long long Value() const { return FHash; }

private:
    void Byte(unsigned char b) {
        FHash ^= b;
        FHash *= 1099511628211ULL;
    }
    unsigned long long FHash = 14695981039346656037ULL;
};

// The value of a column as the copy and the check see it.
std::string Canonical(const TCompanyCursor& row, int column, TCompanyValue kind) {
    char text[32];
    switch (kind) {
    case TCompanyValue::Integer:
        return std::to_string(row.Int(column));
    case TCompanyValue::Number: {
        const auto end = std::to_chars(text, text + sizeof text, row.Number(column)).ptr;
        return std::string(text, static_cast<std::size_t>(end - text));
    }
    default:
        return row.Text(column);
    }
}

TCompanyTableCheck CheckTable(TCompanyDatabase& db, const TCopiedTable& table) {
    TCompanyTableCheck check{table.Name, 0, 0};
    const auto rows = db.Connection().Prepare(table.Select, TCompanyRows::Many);
    while (rows->Step()) {
        TRowHash hash;
        for (int c = 0; c < rows->ColumnCount(); ++c) {
            TCompanyValue kind = rows->Type(c);
            // A whole number in a REAL column reads as an integer on neither
            // engine, but a NUMERIC one may: numbers hash as numbers.
            if (kind == TCompanyValue::Integer) kind = TCompanyValue::Number;
            hash.Add(kind, Canonical(*rows, c, kind));
        }
        ++check.Rows;
        check.Checksum += hash.Value();
    }
    return check;
}

std::vector<TCompanyTableCheck> CheckAll(TCompanyDatabase& db) {
    std::vector<TCompanyTableCheck> checks;
    db.Connection().Begin(TTransactionKind::Read);
    try {
        for (const TCopiedTable& table : kTables) checks.push_back(CheckTable(db, table));
    } catch (...) {
        db.Connection().Rollback();
        throw;
    }
    db.Connection().Rollback();
    return checks;
}

void CopyTable(TCompanyDatabase& from, TCompanyDatabase& to, const TCopiedTable& table) {
    const auto rows = from.Connection().Prepare(table.Select, TCompanyRows::Many);
    TCompanyStatement insert(to, table.Insert);
    while (rows->Step()) {
        for (int c = 0; c < rows->ColumnCount(); ++c) {
            switch (rows->Type(c)) {
            case TCompanyValue::Integer: insert.Bind(c + 1, rows->Int(c)); break;
            case TCompanyValue::Number: insert.Bind(c + 1, rows->Number(c)); break;
            case TCompanyValue::Text: insert.Bind(c + 1, rows->View(c)); break;
            case TCompanyValue::Null:
                throw ECompanyDbError("Table " + std::string(table.Name) + " of " + from.FileName() +
                                      " holds a NULL, which the schema does not allow");
            }
        }
        insert.Run();
        insert.Reset();
    }
}

} // namespace

std::vector<std::string> CopiedCompanyTables() {
    std::vector<std::string> names;
    for (const TCopiedTable& table : kTables) names.push_back(table.Name);
    return names;
}

std::vector<TCompanyTableCheck> CheckCompany(const TCompanySettings& place) {
    TCompanyDatabase db(place);
    return CheckAll(db);
}

std::vector<TCompanyTableCheck> CopyCompany(const TCompanySettings& from, const TCompanySettings& to) {
    TCompanyDatabase source(from);
    const std::vector<TCompanyTableCheck> before = CheckAll(source);
    TCompanyDatabase target(to, TCompanyDatabase::TOpenMode::Create);
    for (const TCopiedTable& table : kTables)
        if (target.TableExists(table.Name))
            throw ECompanyDbError("The database " + target.FileName() + " already holds the table " +
                                  table.Name + "; a company is copied only into a database without one");
    {
        TCompanyTransaction transaction(target);
        target.ExecScript(CompanySchemaSql());
        target.ExecScript(ReceivableIndexesSql());
        // One snapshot of the source for every table.
        source.Connection().Begin(TTransactionKind::Read);
        try {
            for (const TCopiedTable& table : kTables) CopyTable(source, target, table);
        } catch (...) {
            source.Connection().Rollback();
            throw;
        }
        source.Connection().Rollback();
        transaction.Commit();
    }
    const std::vector<TCompanyTableCheck> after = CheckAll(target);
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].Rows != after[i].Rows || before[i].Checksum != after[i].Checksum)
            throw ECompanyDbError("The copy of table " + before[i].Table + " differs: " +
                                  std::to_string(before[i].Rows) + " rows in the source, " +
                                  std::to_string(after[i].Rows) + " in the target");
    return after;
}

} // namespace kqxr
