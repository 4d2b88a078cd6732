// A statement of a PostgreSQL company database. It runs at the first Step
// with the values bound by then; the rows come whole, so that other
// statements may run on the connection while they are read.
#pragma once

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
    TPgCompanyCursor(TPgCompanyConnection& db, const char* sql);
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

private:
    void Run();
    void CheckRow(int column) const;

    TPgCompanyConnection& FDb;
    std::string FSql;      // as written, for messages
    std::string FPgSql;    // as sent
    int FParameterCount = 0;
    std::vector<std::string> FValues; // by parameter number - 1
    std::unique_ptr<TPgResult> FResult;
    int FRow = -1;
    int FChanges = 0;
};

} // namespace kqxr
