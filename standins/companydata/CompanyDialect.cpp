/*
 * Rewrites SQL in SQLite's spelling for PostgreSQL in one left-to-right pass, and picks or builds
 * the statements that the two engines need in different words. PgStatementText serves single
 * statements and numbers their parameters; PgScriptText serves whole scripts and maps column
 * types. Both hand quoted parts to CopyQuoted before looking at anything else, so quoted data and
 * names come through unchanged. The functions share no state, and the built statements keep ?n
 * parameters, which the PostgreSQL cursor translates later.
 */
#include "standins/companydata/CompanyDialect.h"

#include <cctype>

namespace kqxr {

namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Copies a quoted text or name starting at sql[i] whole (a doubled quote
// stays inside it); returns the index after it.
std::size_t CopyQuoted(std::string_view sql, std::size_t i, std::string& out) {
    const char quote = sql[i];
    out += sql[i++];
    while (i < sql.size()) {
        out += sql[i];
        if (sql[i++] == quote) {
            // In 'it''s' the second quote is followed by a third, so both are copied and the text
            // goes on; the last one ends it. Without this look ahead the rest would be read as
            // SQL.
            if (i < sql.size() && sql[i] == quote) {
                out += sql[i++];
                continue;
            }
            break;
        }
    }
    return i;
}

} // namespace

std::string PgStatementText(std::string_view sql, int& parameters) {
    std::string out;
    out.reserve(sql.size() + 8);
    parameters = 0;
    int next = 0;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            i = CopyQuoted(sql, i, out);
            continue;
        }
        if (c != '?') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        int number = 0;
        bool numbered = false;
        while (i < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i]))) {
            number = number * 10 + (sql[i++] - '0');
            numbered = true;
        }
        // An explicit number also sets where bare ones go on: "?2, ?" gives "$2, $3" and
        // parameters 3.
        if (!numbered) number = ++next;
        else next = number;
        if (number > parameters) parameters = number;
        out += '$';
        out += std::to_string(number);
    }
    return out;
}

std::string PgScriptText(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + sql.size() / 4);
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            i = CopyQuoted(sql, i, out);
            continue;
        }
        // The skip stops before the line end, which the next round copies, so words on both sides
        // stay apart. An apostrophe in a comment opens no quoted text, as it is skipped here.
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
            continue;
        }
        if (IsWordChar(c)) {
            std::size_t end = i;
            while (end < sql.size() && IsWordChar(sql[end])) ++end;
            // Only whole words in upper case are mapped: DOC_TEXT or text passes unchanged.
            const std::string_view word = sql.substr(i, end - i);
            if (word == "TEXT") out += "TEXT COLLATE \"C\"";
            else if (word == "REAL") out += "NUMERIC";
            else out += word;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

const char* TableExistsSql(TCompanyEngine engine) {
    return engine == TCompanyEngine::Sqlite
               ? "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"
               : "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                 "AND table_name = lower(?1)";
}

const char* BeginSql(TCompanyEngine engine, TTransactionKind kind) {
    if (engine == TCompanyEngine::Sqlite)
        return kind == TTransactionKind::Write ? "BEGIN IMMEDIATE" : "BEGIN";
    return kind == TTransactionKind::Write ? "BEGIN"
                                              : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
}

int PlanColumn(TCompanyEngine engine) { return engine == TCompanyEngine::Sqlite ? 3 : 0; }

std::string CopyInsertSql(TCompanyEngine engine, std::string_view table, std::string_view columns,
                          bool keepsIdentity) {
    std::string values;
    // There is one more column than commas, so the list must be plain names.
    int count = 1;
    for (char c : columns)
        if (c == ',') ++count;
    for (int i = 1; i <= count; ++i) values += (i > 1 ? ", ?" : "?") + std::to_string(i);
    const bool overriding = keepsIdentity && engine == TCompanyEngine::Postgres;
    return "INSERT INTO " + std::string(table) + " (" + std::string(columns) + ") " +
           (overriding ? "OVERRIDING SYSTEM VALUE " : "") + "VALUES (" + values + ")";
}

std::string FollowIdentitySql(TCompanyEngine engine, std::string_view table, std::string_view column) {
    if (engine == TCompanyEngine::Sqlite) return {};
    // The column argument is taken as a quoted name: the folded spelling.
    std::string folded(column);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string name(table);
    // With false, setval makes the next key exactly the given number: a highest key of 41 gives
    // 42, and an empty table starts at 1 through COALESCE.
    return "SELECT setval(pg_get_serial_sequence('" + name + "', '" + folded + "'), COALESCE((SELECT MAX(" +
           std::string(column) + ") FROM " + name + "), 0) + 1, false)";
}

const char* CompanyEngineName(TCompanyEngine engine) {
    return engine == TCompanyEngine::Sqlite ? "SQLITE" : "POSTGRESQL";
}

} // namespace kqxr
