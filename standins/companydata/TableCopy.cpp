/*
 * Copies listed tables from one company database to another row by row, and computes a row count
 * and checksum per table so that two databases can be compared. Reading and inserting go through
 * TCompanyCursor, with engine-specific SQL taken from the dialect functions. CopyTables leaves the
 * transaction to its caller, so after a failure midway the rows already written are the caller's
 * to roll back. CheckTables, run on both sides, gives the two lists that FirstDifference compares.
 */
#include "standins/companydata/TableCopy.h"

#include "standins/companydata/CompanyCursor.h"
#include "standins/companydata/CompanyDialect.h"

#include <charconv>

namespace kqxr {

namespace {

// FNV-1a over each value's kind, length and text: ("ab", "c") and
// ("a", "bc") differ, and so do the text "5" and the number 5.
class TRowHash {
public:
    // The row ("ab", "c") is hashed as t2:abt1:c and ("a", "bc") as t1:at2:bc, so the value
    // boundaries count.
    void Add(char kind, std::string_view text) {
        Byte(static_cast<unsigned char>(kind));
        for (char c : std::to_string(text.size())) Byte(static_cast<unsigned char>(c));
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

void AddValue(TRowHash& hash, const TCompanyCursor& row, int column) {
    // The shortest exact text of a double takes at most 24 characters, as in
    // -1.7976931348623157e+308, so to_chars has room.
    char text[32];
    switch (row.Type(column)) {
    case TCompanyValue::Null: hash.Add('0', {}); break;
    case TCompanyValue::Integer: hash.Add('n', std::to_string(row.Int(column))); break;
    case TCompanyValue::Number: {
        // A whole number in a NUMERIC column may come as either kind.
        const auto end = std::to_chars(text, text + sizeof text, row.Number(column)).ptr;
        hash.Add('n', std::string_view(text, static_cast<std::size_t>(end - text)));
        break;
    }
    case TCompanyValue::Text: hash.Add('t', row.View(column)); break;
    }
}

std::string SelectText(const TCopiedTable& table) {
    return std::string("SELECT ") + table.Columns + " FROM " + table.Name;
}

TTableCheck CheckTable(TCompanyConnection& db, const TCopiedTable& table) {
    TTableCheck check{table.Name, 0, 0};
    const std::string select = SelectText(table);
    const auto rows = db.Prepare(select.c_str(), TCompanyRows::Many);
    while (rows->Step()) {
        TRowHash hash;
        for (int c = 0; c < rows->ColumnCount(); ++c) AddValue(hash, *rows, c);
        ++check.Rows;
        // No ORDER BY fixes the row order, so the row hashes are added, wrapping at 64 bits. A sum
        // also counts duplicates: two equal rows add twice their hash, where XOR would cancel them
        // to 0.
        check.Checksum += hash.Value();
    }
    return check;
}

void CopyTable(TCompanyConnection& from, TCompanyConnection& to, const TCopiedTable& table) {
    const std::string select = SelectText(table);
    const std::string insert = CopyInsertSql(to.Engine(), table.Name, table.Columns, table.Identity != nullptr);
    const auto rows = from.Prepare(select.c_str(), TCompanyRows::Many);
    const auto write = to.Prepare(insert.c_str());
    while (rows->Step()) {
        // The insert was stepped for the previous row and takes new values only after a reset.
        // Parameter c + 1 receives column c, as both statements are built from table.Columns.
        write->Reset();
        for (int c = 0; c < rows->ColumnCount(); ++c) {
            switch (rows->Type(c)) {
            case TCompanyValue::Integer: write->Bind(c + 1, rows->Int(c)); break;
            case TCompanyValue::Number: write->Bind(c + 1, rows->Number(c)); break;
            case TCompanyValue::Text: write->Bind(c + 1, rows->View(c)); break;
            case TCompanyValue::Null:
                from.Fail("Table " + std::string(table.Name) + " of " + from.Name() +
                          " holds a NULL, which its schema does not allow");
            }
        }
        while (write->Step()) {
        }
    }
    // Comes after the rows, so that the next generated key can follow the copied ones. An empty
    // text means there is no statement to run.
    if (table.Identity) {
        const std::string follow = FollowIdentitySql(to.Engine(), table.Name, table.Identity);
        if (!follow.empty()) {
            const auto next = to.Prepare(follow.c_str());
            while (next->Step()) {
            }
        }
    }
}

} // namespace

std::vector<TTableCheck> CheckTables(TCompanyConnection& db, TCopiedTables tables) {
    std::vector<TTableCheck> checks;
    for (const TCopiedTable& table : tables) checks.push_back(CheckTable(db, table));
    return checks;
}

void CopyTables(TCompanyConnection& from, TCompanyConnection& to, TCopiedTables tables) {
    for (const TCopiedTable& table : tables) CopyTable(from, to, table);
}

std::string FirstHeldTable(TCompanyConnection& db, TCopiedTables tables, bool withRows) {
    for (const TCopiedTable& table : tables) {
        // Checked first because a SELECT from a missing table would fail.
        if (!db.TableExists(table.Name)) continue;
        if (!withRows) return table.Name;
        const std::string any = std::string("SELECT 1 FROM ") + table.Name + " LIMIT 1";
        if (db.Prepare(any.c_str())->Step()) return table.Name;
    }
    return {};
}

std::string FirstDifference(const std::vector<TTableCheck>& source, const std::vector<TTableCheck>& target) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Tables are paired by position, so both lists must come from the same tables in the same
        // order. When only the checksums differ, the message shows equal counts, such as 3 and 3.
        const TTableCheck* there = i < target.size() ? &target[i] : nullptr;
        if (!there || there->Rows != source[i].Rows || there->Checksum != source[i].Checksum)
            return source[i].Table + " differs: " + std::to_string(source[i].Rows) + " rows in the source, " +
                   (there ? std::to_string(there->Rows) : std::string("none")) + " in the target";
    }
    return {};
}

} // namespace kqxr
