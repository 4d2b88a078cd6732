#include "standins/companydata/PgCompanyCursor.h"

#include "standins/companydata/CompanyDialect.h"
#include "standins/companydata/PgCompanyConnection.h"
#include "standins/pgclient/PgDb.h"

#include <charconv>

namespace kqxr {

namespace {

// pg_type oids of the columns read as numbers.
constexpr unsigned kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
                   kNumeric = 1700;

template <typename T> T Parse(std::string_view text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

TPgCompanyCursor::TPgCompanyCursor(TPgCompanyConnection& db, const char* sql, TCompanyRows rows)
    : FDb(db), FSql(sql), FRows(rows) {
    FPgSql = PgStatementText(sql, FParameterCount);
    FValues.resize(static_cast<std::size_t>(FParameterCount));
}

TPgCompanyCursor::~TPgCompanyCursor() { Close(); }

void TPgCompanyCursor::Bind(int index, std::string_view text) {
    if (index < 1 || index > FParameterCount)
        FDb.Fail("Company database " + FDb.Name() + ", binding parameter " + std::to_string(index) +
                 " of \"" + FSql + "\": it has " + std::to_string(FParameterCount));
    FValues[static_cast<std::size_t>(index - 1)].assign(text);
}

void TPgCompanyCursor::Bind(int index, vcl::Int64 value) { Bind(index, std::to_string(value)); }

void TPgCompanyCursor::Bind(int index, double value) {
    // The shortest text that reads back as the same double.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    Bind(index, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void TPgCompanyCursor::Run() {
    std::vector<TPgParam> params(FValues.begin(), FValues.end());
    // A cursor holds queries only (an EXPLAIN of one comes whole).
    const bool query = FPgSql.compare(0, 7, "SELECT ") == 0 || FPgSql.compare(0, 5, "WITH ") == 0;
    try {
        if (FRows == TCompanyRows::Many && query && FDb.Db().InTransaction()) {
            // The cursor's name is the connection's own counter; the query
            // is the fixed text, its values still bound parameters.
            FCursorName = FDb.NextCursorName();
            const std::string declare = "DECLARE " + FCursorName + " NO SCROLL CURSOR FOR " + FPgSql;
            FDb.Db().Run(FSql.c_str(), declare.c_str(), params);
            Fetch();
            FChanges = 0;
            return;
        }
        FResult = std::make_unique<TPgResult>(FDb.Db().Run(FSql.c_str(), FPgSql.c_str(), params));
    } catch (const EPgError& e) {
        FDb.FailWith(std::string("running \"") + FSql + "\"", e);
    }
    FChanges = FResult->Changed();
    FLastBlock = true;
    FRow = -1;
}

void TPgCompanyCursor::Fetch() {
    const std::string fetch = "FETCH " + std::to_string(kBlockRows) + " FROM " + FCursorName;
    FResult = std::make_unique<TPgResult>(FDb.Db().Run(FSql.c_str(), fetch.c_str()));
    FLastBlock = FResult->Rows() < kBlockRows;
    FRow = -1;
}

void TPgCompanyCursor::Close() noexcept {
    if (FCursorName.empty()) return;
    const std::string close = "CLOSE " + FCursorName;
    FCursorName.clear();
    // A cursor ends with its transaction: after a commit or rollback there is
    // nothing left to close.
    if (!FDb.Db().InTransaction()) return;
    try {
        FDb.Db().Exec(close.c_str());
    } catch (const EPgError&) {
        // The transaction failed already; it is rolled back as a whole.
    }
}

bool TPgCompanyCursor::Step() {
    if (!FResult) Run();
    if (FRow + 1 < FResult->Rows()) {
        ++FRow;
        return true;
    }
    if (!FLastBlock) {
        try {
            Fetch();
        } catch (const EPgError& e) {
            FDb.FailWith(std::string("reading the rows of \"") + FSql + "\"", e);
        }
        if (FResult->Rows() > 0) {
            FRow = 0;
            return true;
        }
    }
    FRow = FResult->Rows();
    return false;
}

void TPgCompanyCursor::Reset() {
    Close();
    FResult.reset();
    FRow = -1;
}

void TPgCompanyCursor::ClearBindings() {
    for (std::string& v : FValues) v.clear();
}

int TPgCompanyCursor::ColumnCount() const {
    if (FResult) return FResult->Columns();
    // Not run yet: a statement only tells its columns when described; run
    // counts are only asked for after a Step in this code base.
    return 0;
}

void TPgCompanyCursor::CheckRow(int column) const {
    if (!FResult || FRow < 0 || FRow >= FResult->Rows() || column < 0 || column >= FResult->Columns())
        FDb.Fail("Company database " + FDb.Name() + ", reading column " + std::to_string(column) +
                 " of \"" + FSql + "\" without a row");
}

TCompanyValue TPgCompanyCursor::Type(int column) const {
    CheckRow(column);
    if (FResult->IsNull(FRow, column)) return TCompanyValue::Null;
    switch (FResult->TypeOid(column)) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8: return TCompanyValue::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric: return TCompanyValue::Number;
    default: return TCompanyValue::Text;
    }
}

std::string_view TPgCompanyCursor::View(int column) const {
    CheckRow(column);
    return FResult->View(FRow, column);
}

vcl::Int64 TPgCompanyCursor::Int(int column) const {
    CheckRow(column);
    const std::string_view text = FResult->View(FRow, column);
    if (FResult->TypeOid(column) == kBool) return text == "t" ? 1 : 0;
    // A numeric column reads as SQLite reads a REAL as an integer: truncated.
    if (FResult->TypeOid(column) != kInt2 && FResult->TypeOid(column) != kInt4 &&
        FResult->TypeOid(column) != kInt8)
        return static_cast<vcl::Int64>(Parse<double>(text));
    return Parse<vcl::Int64>(text);
}

double TPgCompanyCursor::Number(int column) const {
    CheckRow(column);
    const std::string_view text = FResult->View(FRow, column);
    if (FResult->TypeOid(column) == kBool) return text == "t" ? 1 : 0;
    return Parse<double>(text);
}

} // namespace kqxr
