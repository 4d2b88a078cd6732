// A statement of a PostgreSQL company database. It runs at the first Step
// with the values bound by then. Outside a transaction the rows come whole
// (the lookups' short answers), and so do those of few rows inside one; a
// query of many rows inside one (a report's documents in its snapshot)
// reads through a cursor of the server, a block of rows at a time, so that
// a report over a large company holds one block in memory. Either way other
// statements may run on the connection while the rows are read.
#pragma once

#include "standins/companydata/CompanyConnection.h"
#include "standins/companydata/CompanyCursor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kqxr {

class TPgCompanyConnection;
class TPgResult;

class TPgCompanyCursor : public TCompanyCursor {
public:
    TPgCompanyCursor(TPgCompanyConnection& db, const char* sql, TCompanyRows rows = TCompanyRows::Few);
    ~TPgCompanyCursor() override;
    TPgCompanyCursor(const TPgCompanyCursor&) = delete;
    TPgCompanyCursor& operator=(const TPgCompanyCursor&) = delete;

    void Bind(int index, std::string_view text) override;
    void Bind(int index, vcl::Int64 value) override;
    void Bind(int index, double value) override;
    int ParameterCount() const override { return FParameterCount; }
    bool Step() override;
    void Reset() override;
    void ClearBindings() override;
    int Changes() const override { return FChanges; }
    int ColumnCount() const override;
    TCompanyValue Type(int column) const override;
    std::string_view View(int column) const override;
    vcl::Int64 Int(int column) const override;
    double Number(int column) const override;

    // Rows a cursor fetches at a time.
    static constexpr int kBlockRows = 1000;

private:
    void Run();
    void Fetch();
    void Close() noexcept;
    void CheckRow(int column) const;

    TPgCompanyConnection& FDb;
    std::string FSql;      // as written, for messages
    std::string FPgSql;    // as sent
    int FParameterCount = 0;
    std::vector<std::string> FValues; // by parameter number - 1
    std::unique_ptr<TPgResult> FResult;
    int FRow = -1;
    int FChanges = 0;
    TCompanyRows FRows;
    std::string FCursorName; // the server's cursor while one is open
    bool FLastBlock = true;  // no rows after the block in FResult
};

} // namespace kqxr
