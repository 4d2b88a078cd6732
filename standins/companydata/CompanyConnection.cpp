#include "standins/companydata/CompanyConnection.h"

#include <cstdlib>

namespace kqxr {

void TCompanyConnection::Fail(const std::string& message) const {
    FFailure(message);
    std::abort(); // a failure routine that returns is a fault of the caller
}

} // namespace kqxr
