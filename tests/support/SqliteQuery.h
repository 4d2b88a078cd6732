// Reading a test's SQLite database: the rows of one statement, with its
// parameters bound, as texts (NULL as an empty text). Failures raise.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

using TSqlRows = std::vector<std::vector<std::string>>;

inline TSqlRows QueryRows(const std::string& path, const char* sql,
                          const std::vector<std::string>& params = {}) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot open " + path + ": " +
                                 (raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"));
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sql) + " on " + path + ": " + sqlite3_errmsg(raw));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(stmt, &sqlite3_finalize);
    for (std::size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), params[i].c_str(), int(params[i].size()), SQLITE_TRANSIENT);
    TSqlRows rows;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* t = sqlite3_column_text(stmt, c);
            row.emplace_back(t != nullptr ? reinterpret_cast<const char*>(t) : "");
        }
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sql) + " on " + path + ": " + sqlite3_errmsg(raw));
    return rows;
}

// The rows as the sqlite3 program prints them: columns joined by "|", each
// row ended by a newline.
inline std::string QueryText(const std::string& path, const char* sql,
                             const std::vector<std::string>& params = {}) {
    std::string out;
    for (const std::vector<std::string>& row : QueryRows(path, sql, params)) {
        for (std::size_t c = 0; c < row.size(); ++c) out += (c > 0 ? "|" : "") + row[c];
        out += '\n';
    }
    return out;
}

} // namespace test_support
