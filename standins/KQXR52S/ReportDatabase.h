// The company database as the receivable report reads it: opened read-only,
// statements fixed texts with bound parameters (the overload taking a
// std::string is deleted, so a composed statement does not compile).
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace kqxr52s {

class TReportDatabase {
public:
    // Raises EReceivableSite when the file cannot be opened.
    explicit TReportDatabase(const std::string& FileName);
    ~TReportDatabase();
    TReportDatabase(const TReportDatabase&) = delete;
    TReportDatabase& operator=(const TReportDatabase&) = delete;

    sqlite3* Handle() const { return FDb; }
    const std::string& FileName() const { return FFileName; }
    bool HasTable(const char* Name) const;

private:
    sqlite3* FDb = nullptr;
    std::string FFileName;
};

class TReportStatement {
public:
    template <std::size_t N>
    TReportStatement(const TReportDatabase& Db, const char (&Sql)[N])
        : TReportStatement(Db, Sql, 0) {}
    TReportStatement(const TReportDatabase& Db, const std::string& Sql) = delete;
    ~TReportStatement();
    TReportStatement(const TReportStatement&) = delete;
    TReportStatement& operator=(const TReportStatement&) = delete;

    // Parameters count from 1.
    void Bind(int Index, const std::string& Value);
    // True while a row is there; raises EReceivableSite on an error.
    bool Step();
    std::string Text(int Column) const;
    double Number(int Column) const;
    long long Integer(int Column) const;

private:
    TReportStatement(const TReportDatabase& Db, const char* Sql, int);
    const TReportDatabase& FDb;
    sqlite3_stmt* FStmt = nullptr;
};

} // namespace kqxr52s
