// The failures of the receivable report's server library; each message says
// which part of the request or of the installation is at fault.
#pragma once

#include "platform/rtl/Exception.h"

namespace kqxr52s {

// The request array or one of its condition values has the wrong shape.
class EReceivableRequest : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EReceivableRequest"; }
};

// The installation (registry, server configuration, company database,
// report folder) does not let the report be produced.
class EReceivableSite : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EReceivableSite"; }
};

} // namespace kqxr52s
