// The sample company on either engine of the company database, for tests
// that must give the same answers on both: a SQLite file, or a database of
// the tests' own PostgreSQL server (tests/support/PostgresServer.h) copied
// from one sample company made once per test program.
#pragma once

#include "standins/companydata/CompanySettings.h"
#include "standins/shell/CompanySampleData.h"
#include "tests/support/PostgresServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kqxr::testing {

inline std::string EngineName(const ::testing::TestParamInfo<TCompanyEngine>& info) {
    return info.param == TCompanyEngine::Sqlite ? "Sqlite" : "Postgres";
}

inline const auto kBothEngines = ::testing::Values(TCompanyEngine::Sqlite, TCompanyEngine::Postgres);

// A fresh database of the tests' server: empty, or a copy of the sample
// company. nullopt when the server's binaries are missing.
inline std::optional<TCompanySettings> PgCompany(bool sample = true) {
    test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
    if (!pg) return std::nullopt;
    static bool built = false;
    if (sample && !built) {
        pg->Sql("CREATE DATABASE company_sample");
        built = true; // a failure below is one to see, not to repeat in every test
        TCompanySettings settings;
        settings.Engine = TCompanyEngine::Postgres;
        settings.Database = pg->Conninfo("company_sample");
        CreateCompanyDatabase(settings);
    }
    static int count = 0;
    const std::string name = "company" + std::to_string(++count);
    pg->Sql("CREATE DATABASE " + name + (sample ? " TEMPLATE company_sample" : ""));
    TCompanySettings settings;
    settings.Engine = TCompanyEngine::Postgres;
    settings.Database = pg->Conninfo(name);
    return settings;
}

// The sample company on `engine`; the SQLite one as `file`. nullopt (skip)
// when PostgreSQL is wanted and missing.
inline std::optional<TCompanySettings> SampleCompany(TCompanyEngine engine, const std::string& file) {
    if (engine == TCompanyEngine::Postgres) return PgCompany();
    CreateCompanyDatabase(file);
    return SqliteCompanySettings(file);
}

} // namespace kqxr::testing
