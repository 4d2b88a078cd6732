#include "standins/KQXR52S/ReportDatabase.h"

#include "standins/KQXR52S/ReceivableErrors.h"

#include <sqlite3.h>

namespace kqxr52s {

TReportDatabase::TReportDatabase(const std::string& FileName) : FFileName(FileName) {
    // One report run reads through its connection on one thread: no mutex
    // around every column read.
    const int rc = sqlite3_open_v2(FileName.c_str(), &FDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        throw EReceivableSite("The company database " + FileName + " cannot be opened: " + why);
    }
    // The application server may be writing to the same file.
    sqlite3_busy_timeout(FDb, 5000);
}

TReportDatabase::~TReportDatabase() {
    FStatements->Clear();
    sqlite3_close(FDb);
}

bool TReportDatabase::HasTable(const char* Name) const {
    TReportStatement s(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    s.Bind(1, Name);
    return s.Step();
}

TSqlText& TSqlText::Append(const TSqlText& Other) {
    if (FParameters != 0)
        throw EReceivableSite("A statement with placeholders takes no further text with its own");
    FText += Other.FText;
    FParameters = Other.FParameters;
    return *this;
}

TReadTransaction::TReadTransaction(const TReportDatabase& Db) : FDb(Db) {
    char* error = nullptr;
    if (sqlite3_exec(Db.Handle(), "BEGIN", nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "";
        sqlite3_free(error);
        throw EReceivableSite("The company database " + Db.FileName() +
                              " does not start a read transaction: " + why);
    }
    // The first read takes the snapshot; BEGIN alone does not.
    TReportStatement(Db, "SELECT 1 FROM sqlite_master LIMIT 1").Step();
}

TReadTransaction::~TReadTransaction() {
    sqlite3_exec(FDb.Handle(), "COMMIT", nullptr, nullptr, nullptr);
}

TReportStatement::TReportStatement(const TReportDatabase& Db, const TSqlText& Sql)
    : TReportStatement(Db, Sql.Text().c_str(), 0) {}

TReportStatement::TReportStatement(const TReportDatabase& Db, const char* Sql, int) : FDb(Db) {
    FStmt = Db.Statements().Take(Sql);
    if (FStmt) return;
    if (sqlite3_prepare_v2(Db.Handle(), Sql, -1, &FStmt, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(Db.Handle());
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        throw EReceivableSite("The company database " + Db.FileName() +
                              " does not answer a query of this report: " + why);
    }
}

TReportStatement::~TReportStatement() {
    if (FStmt) FDb.Statements().Keep(sqlite3_sql(FStmt), FStmt);
}

void TReportStatement::Bind(int Index, const std::string& Value) {
    if (sqlite3_bind_text(FStmt, Index, Value.data(), static_cast<int>(Value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        throw EReceivableSite(std::string("Binding a query parameter failed: ") +
                              sqlite3_errmsg(FDb.Handle()));
}

void TReportStatement::Reset() {
    sqlite3_reset(FStmt);
}

bool TReportStatement::Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw EReceivableSite("Reading the company database " + FDb.FileName() +
                          " failed: " + sqlite3_errmsg(FDb.Handle()));
}

std::string TReportStatement::Text(int Column) const {
    const unsigned char* text = sqlite3_column_text(FStmt, Column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Column)))
                : std::string();
}

void TReportStatement::TextInto(int Column, std::string& Out) const {
    const unsigned char* text = sqlite3_column_text(FStmt, Column);
    if (!text) {
        Out.clear();
        return;
    }
    Out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Column)));
}

bool TReportStatement::TextEquals(int Column, const std::string& Text) const {
    const unsigned char* text = sqlite3_column_text(FStmt, Column);
    const std::size_t size = text ? static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Column)) : 0;
    return size == Text.size() && (size == 0 || Text.compare(0, size, reinterpret_cast<const char*>(text), size) == 0);
}

double TReportStatement::Number(int Column) const {
    return sqlite3_column_double(FStmt, Column);
}

long long TReportStatement::Integer(int Column) const {
    return sqlite3_column_int64(FStmt, Column);
}

} // namespace kqxr52s
