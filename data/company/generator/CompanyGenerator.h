// A large company for measuring the receivable report: the sample company's
// masters, Customers customers (codes "C" + digits, each modelled on a
// sample customer: department, salesperson, currency) and Documents
// receivable documents spread evenly over them on the days of 2023 and
// 2024, with goods lines under the receivables. The same every time.
#pragma once

#include <string>

namespace kqxr {

struct TCompanyGeneration {
    int Documents = 1000000;
    int Customers = 99900;
};

// Writes a new company database to Path (the file must not exist).
// ECompanyDbError from the database layer on a failure.
void GenerateCompany(const std::string& Path, const TCompanyGeneration& Size);

// The code of customer Index (0-based) of a company of Customers customers.
std::string GeneratedCustomerCode(int Index, int Customers);

} // namespace kqxr
