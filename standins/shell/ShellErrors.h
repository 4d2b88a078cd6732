// The failures of the shell's services: the company database, and a call
// the services refuse (a malformed argument, an unknown table, a query that
// is not on the whitelist). Automation callers see either as EOleException
// naming the member.
#pragma once

#include "platform/rtl/Exception.h"

namespace kqxr {

class ECompanyDbError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "ECompanyDbError"; }
};

class EShellServiceError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EShellServiceError"; }
};

} // namespace kqxr
