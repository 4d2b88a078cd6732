// Where the web report site listens: the address the company's
// configuration gives the report form (table CMSMA, kind "02"), or one the
// server is told; only on a loopback address unless told otherwise.
#pragma once

#include "standins/ReportWeb/ReportWebSite.h"

#include <memory>
#include <string>

namespace reportweb {

struct TWebAddress {
    std::string Host;
    int Port = 80;
    std::string BasePath; // "/VKRWeb"; "" for the root

    // "http://HOST[:PORT][/PATH]"; raises EReportWebSite for anything else.
    static TWebAddress Parse(const std::string& Url);
    static bool IsLoopback(const std::string& Host);
};

// The configured address (CMSMA kind "02"); raises EReportWebSite when the
// table or the entry is missing.
TWebAddress ConfiguredWebAddress(const std::string& Database);

// Starts the site of Database. Listen: "" for the configured address,
// "HOST:PORT" for another (port 0 picks one), "off" for none (nullptr).
// The configured address must be a loopback one; raises EReportWebSite.
std::unique_ptr<TReportWebSite> StartReportWebSite(const std::string& Database,
                                                   const std::string& Listen,
                                                   TReportWebSite::TLog Log);

// The site of an in-process application server (the shell's, or the
// server library's): the registry's class entry of the server may say
// where ("WebSite" = HOST:PORT) or "off"; a site that cannot start is
// reported on standard error and the server goes on without it (nullptr).
std::unique_ptr<TReportWebSite> StartInProcessReportWebSite(const std::string& Database);

} // namespace reportweb
