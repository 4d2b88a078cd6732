// The sample company database: every shell table with the sample company's
// rows, built the same way every time.
#pragma once

#include "standins/companydata/CompanySettings.h"

#include <string>

namespace kqxr {

// The sample company and the database it lives in.
inline constexpr const char* kSampleCompanyId = "DEMO";
inline constexpr const char* kSampleDatabase = "VKRDEMO";
inline constexpr int kSampleCustomerCount = 300;
// Staff S0001..: 8 management, 6 warehouse, 46 salespeople of the sales
// departments D01..D07, then 7 salespeople in each regional office.
inline constexpr int kSampleStaffCount = 214;
// Departments: the 12 written by hand and one office per region (D301..).
inline constexpr int kSampleDepartmentCount = 34;
// Currencies: the 12 written by hand and 20 more.
inline constexpr int kSampleCurrencyCount = 32;

// Receivable documents (ACRTA) on the days of 2023 and 2024, a few per
// customer; receivables carry goods lines (ACRTB).
inline constexpr int kSampleDocumentDays = 731;
constexpr int SampleDocumentsOf(int customerIndex) { return 6 + (customerIndex * 7) % 9; }
constexpr int SampleDocumentCount() {
    int count = 0;
    for (int i = 0; i < kSampleCustomerCount; ++i) count += SampleDocumentsOf(i);
    return count;
}
inline constexpr int kSampleDocumentCount = SampleDocumentCount();

// Creates the file when missing, creates every shell table (and GENES when
// missing) and fills them, in one transaction. ECompanyDbError when the file
// already holds a shell table: remove the file to build it anew. Tables of
// the application server in the same file are left alone.
void CreateCompanyDatabase(const std::string& path);
// The same in the database the settings name: a SQLite file, or an existing
// PostgreSQL database (whose shell tables must not exist yet).
void CreateCompanyDatabase(const TCompanySettings& settings);

} // namespace kqxr
