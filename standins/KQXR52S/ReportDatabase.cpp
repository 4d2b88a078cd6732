#include "standins/KQXR52S/ReportDatabase.h"

#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/companydata/CompanyCursor.h"
#include "standins/companydata/CompanyDialect.h"
#include "standins/companydata/SqliteCompanyConnection.h"

namespace kqxr52s {

namespace {

void Raise(const std::string& message) { throw EReceivableSite(message); }

} // namespace

TReportDatabase::TReportDatabase(const std::string& FileName)
    : TReportDatabase(kqxr::SqliteCompanySettings(FileName)) {}

TReportDatabase::TReportDatabase(const kqxr::TCompanySettings& Settings)
    : FConnection(kqxr::OpenCompanyConnection(Settings, kqxr::TCompanyOpen::ReadOnly, &Raise)) {}

TReportDatabase::~TReportDatabase() {
    FStatements->Clear();
}

sqlite3* TReportDatabase::Handle() const {
    const auto* sqlite = dynamic_cast<const kqxr::TSqliteCompanyConnection*>(FConnection.get());
    return sqlite ? sqlite->Handle() : nullptr;
}

bool TReportDatabase::HasTable(const char* Name) const {
    return FConnection->TableExists(Name);
}

TSqlText& TSqlText::Append(const TSqlText& Other) {
    if (FParameters != 0)
        throw EReceivableSite("A statement with placeholders takes no further text with its own");
    FText += Other.FText;
    FParameters = Other.FParameters;
    return *this;
}

TReadTransaction::TReadTransaction(const TReportDatabase& Db) : FDb(Db) {
    Db.Connection().Begin(kqxr::TTransactionKind::Read);
}

TReadTransaction::~TReadTransaction() {
    // Nothing was written: ending the snapshot either way is the same.
    FDb.Connection().Rollback();
}

// A statement put together from the conditions is a selection of documents:
// many rows, read block by block on PostgreSQL; the fixed texts read
// masters and lines.
TReportStatement::TReportStatement(const TReportDatabase& Db, const TSqlText& Sql)
    : TReportStatement(Db, Sql.Text().c_str(), kqxr::TCompanyRows::Many) {}

TReportStatement::TReportStatement(const TReportDatabase& Db, const char* Sql, kqxr::TCompanyRows Rows)
    : FDb(Db), FKey(Rows == kqxr::TCompanyRows::Many ? "M" : "F") {
    FKey += Sql;
    FCursor = Db.Statements().Take(FKey);
    if (!FCursor) FCursor = Db.Connection().Prepare(Sql, Rows);
}

TReportStatement::~TReportStatement() {
    FDb.Statements().Keep(FKey, std::move(FCursor));
}

void TReportStatement::Bind(int Index, const std::string& Value) {
    FCursor->Bind(Index, Value);
}

void TReportStatement::Reset() {
    FCursor->Reset();
}

bool TReportStatement::Step() {
    return FCursor->Step();
}

std::string TReportStatement::Text(int Column) const {
    return FCursor->Text(Column);
}

void TReportStatement::TextInto(int Column, std::string& Out) const {
    const std::string_view text = FCursor->View(Column);
    Out.assign(text.data(), text.size());
}

bool TReportStatement::TextEquals(int Column, const std::string& Text) const {
    return FCursor->View(Column) == Text;
}

double TReportStatement::Number(int Column) const {
    return FCursor->Number(Column);
}

long long TReportStatement::Integer(int Column) const {
    return FCursor->Int(Column);
}

} // namespace kqxr52s
