// The sample company database: every shell table with the sample company's
// rows, built the same way every time.
#pragma once

#include <string>

namespace kqxr {

// The sample company and the database it lives in.
inline constexpr const char* kSampleCompanyId = "DEMO";
inline constexpr const char* kSampleDatabase = "VKRDEMO";
inline constexpr int kSampleCustomerCount = 300;
inline constexpr int kSampleStaffCount = 60;

// Creates the file when missing, creates every shell table (and GENES when
// missing) and fills them, in one transaction. ECompanyDbError when the file
// already holds a shell table: remove the file to build it anew. Tables of
// the application server in the same file are left alone.
void CreateCompanyDatabase(const std::string& path);

} // namespace kqxr
