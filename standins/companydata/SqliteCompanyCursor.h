// A prepared statement of a SQLite company database.
#pragma once

#include "standins/companydata/CompanyCursor.h"

struct sqlite3_stmt;

namespace kqxr {

class TSqliteCompanyConnection;

class TSqliteCompanyCursor : public TCompanyCursor {
public:
    TSqliteCompanyCursor(TSqliteCompanyConnection& db, const char* sql);
    ~TSqliteCompanyCursor() override;
    // A copy would finalize the same statement twice.
    TSqliteCompanyCursor(const TSqliteCompanyCursor&) = delete;
    TSqliteCompanyCursor& operator=(const TSqliteCompanyCursor&) = delete;

    void Bind(int index, std::string_view text) override;
    void Bind(int index, vcl::Int64 value) override;
    void Bind(int index, double value) override;
    int ParameterCount() const override;
    bool Step() override;
    void Reset() override;
    void ClearBindings() override;
    int Changes() const override { return FChanges; }
    int ColumnCount() const override;
    TCompanyValue Type(int column) const override;
    // The view points into SQLite's memory and ends with the next Step, Reset or the cursor
    // itself.
    std::string_view View(int column) const override;
    vcl::Int64 Int(int column) const override;
    double Number(int column) const override;

private:
    // Turns a failed bind into an error naming the parameter and the statement.
    void Check(int rc, int index) const;

    // Borrowed; also supplies the error text and the change count.
    TSqliteCompanyConnection& FDb;
    sqlite3_stmt* FStmt = nullptr;
    std::string FSql;
    // Stays 0 until a run reaches its end; Reset keeps the last count.
    int FChanges = 0;
};

} // namespace kqxr
