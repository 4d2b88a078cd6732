// The refusals of the web report site; each becomes an HTTP status.
#pragma once

#include "platform/rtl/Exception.h"

namespace reportweb {

// A parameter is missing or not of its form (400).
class EReportViewRequest : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EReportViewRequest"; }
};

// The job is not the asking user's (403).
class EReportViewForbidden : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EReportViewForbidden"; }
};

// No such job or report (404).
class EReportViewMissing : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EReportViewMissing"; }
};

// The site cannot be started (configuration, address) (no HTTP status).
class EReportWebSite : public vcl::Exception {
public:
    using vcl::Exception::Exception;
    std::string ClassName() const override { return "EReportWebSite"; }
};

} // namespace reportweb
