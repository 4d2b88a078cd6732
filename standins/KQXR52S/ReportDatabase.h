// The company database as the receivable report reads it, on SQLite or
// PostgreSQL (standins/companydata): opened read-only, statements fixed
// texts with bound parameters (the overload taking a std::string is
// deleted, so a composed statement does not compile). A statement whose
// shape depends on the conditions is put together as a TSqlText, from
// literal fragments and "?" placeholders only.
#pragma once

#include "standins/companydata/CompanyConnection.h"
#include "standins/companydata/CompanySettings.h"
#include "standins/KQXR52S/ReportStatementCache.h"

#include <memory>
#include <string>

struct sqlite3;

namespace kqxr {
class TCompanyCursor;
}

namespace kqxr52s {

class TReportDatabase {
public:
    // Raises EReceivableSite when the database cannot be opened.
    explicit TReportDatabase(const std::string& FileName);
    explicit TReportDatabase(const kqxr::TCompanySettings& Settings);
    ~TReportDatabase();
    TReportDatabase(const TReportDatabase&) = delete;
    TReportDatabase& operator=(const TReportDatabase&) = delete;

    kqxr::TCompanyConnection& Connection() const { return *FConnection; }
    kqxr::TCompanyEngine Engine() const { return FConnection->Engine(); }
    // The file, or "PostgreSQL (connection string)".
    const std::string& FileName() const { return FConnection->Name(); }
    bool HasTable(const char* Name) const;
    // The SQLite connection underneath (nullptr on PostgreSQL), for tests.
    sqlite3* Handle() const;
    // The statements of this connection kept prepared for their next use.
    TReportStatementCache& Statements() const { return *FStatements; }

private:
    std::unique_ptr<kqxr::TCompanyConnection> FConnection;
    // After the connection: its kept statements go first.
    std::unique_ptr<TReportStatementCache> FStatements = std::make_unique<TReportStatementCache>();
};

// SQL text made of string literals and numbered placeholders; no outside
// text can enter it (values are bound to the placeholders).
class TSqlText {
public:
    template <std::size_t N>
    TSqlText& operator<<(const char (&Fragment)[N]) {
        FText.append(Fragment, N - 1);
        return *this;
    }
    // Appends "?n" for the next parameter and returns n.
    int Placeholder() {
        FText += "?" + std::to_string(++FParameters);
        return FParameters;
    }
    // Another text behind this one; its placeholders count on from ours.
    TSqlText& Append(const TSqlText& Other);
    const std::string& Text() const { return FText; }
    int Parameters() const { return FParameters; }

private:
    std::string FText;
    int FParameters = 0;
};

// A read transaction over a whole report: every statement of the run sees
// the same state of the database (on PostgreSQL REPEATABLE READ). Ends
// when it goes out of scope.
class TReadTransaction {
public:
    explicit TReadTransaction(const TReportDatabase& Db);
    ~TReadTransaction();
    TReadTransaction(const TReadTransaction&) = delete;
    TReadTransaction& operator=(const TReadTransaction&) = delete;

private:
    const TReportDatabase& FDb;
};

class TReportStatement {
public:
    template <std::size_t N>
    TReportStatement(const TReportDatabase& Db, const char (&Sql)[N])
        : TReportStatement(Db, Sql, kqxr::TCompanyRows::Few) {}
    TReportStatement(const TReportDatabase& Db, const std::string& Sql) = delete;
    TReportStatement(const TReportDatabase& Db, const TSqlText& Sql);
    ~TReportStatement();
    TReportStatement(const TReportStatement&) = delete;
    TReportStatement& operator=(const TReportStatement&) = delete;

    // Parameters count from 1.
    void Bind(int Index, const std::string& Value);
    // Back to before the first row, bindings kept.
    void Reset();
    // True while a row is there; raises EReceivableSite on an error.
    bool Step();
    std::string Text(int Column) const;
    // The same text into Out (its capacity kept, for a row read again and again).
    void TextInto(int Column, std::string& Out) const;
    bool TextEquals(int Column, const std::string& Text) const;
    double Number(int Column) const;
    long long Integer(int Column) const;

private:
    TReportStatement(const TReportDatabase& Db, const char* Sql, kqxr::TCompanyRows Rows);
    const TReportDatabase& FDb;
    std::string FKey; // the text and kind the cache knows the statement by
    std::unique_ptr<kqxr::TCompanyCursor> FCursor;
};

} // namespace kqxr52s
