// A prepared statement over the company database: bound parameters
// (1-based), column reads (0-based). Only fixed texts are prepared; values
// never enter a statement's text.
#pragma once

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <string>
#include <string_view>

namespace kqxr {

class TCompanyCursor;
class TCompanyDatabase;

class TCompanyStatement {
public:
    TCompanyStatement(TCompanyDatabase& db, const char* sql);
    // Statement texts are constants of this library, never composed.
    TCompanyStatement(TCompanyDatabase& db, const std::string& sql) = delete;
    ~TCompanyStatement();
    TCompanyStatement(const TCompanyStatement&) = delete;
    TCompanyStatement& operator=(const TCompanyStatement&) = delete;

    TCompanyStatement& Bind(int index, std::string_view text);
    TCompanyStatement& Bind(int index, vcl::Int64 value);
    TCompanyStatement& Bind(int index, double value);
    int ParameterCount() const;

    // True while a row is ready, false when done. ECompanyDbError on failure.
    bool Step();
    // Runs a statement that returns no rows; the number of rows changed.
    int Run();
    // Ready for another run with new bindings.
    void Reset();

    int ColumnCount() const;
    std::string Text(int column) const;
    vcl::Int64 Int(int column) const;
    // The column as its stored type: text, Integer (Int64 when wider), Double or Null.
    vcl::Variant Value(int column) const;
    // Every column of the current row as a 0-based array.
    vcl::Variant Row() const;

private:
    std::unique_ptr<TCompanyCursor> FCursor;
};

} // namespace kqxr
