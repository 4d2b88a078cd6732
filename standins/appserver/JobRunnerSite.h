// Where the job runner finds the report's server libraries and the
// installation: the server configuration (TRelvaneIniS), read afresh for
// every run so that a changed configuration counts from the next job.
#pragma once

#include <string>
#include <vector>

namespace kqxr {

struct TJobRunnerSite {
    std::vector<std::string> WorkLibraryFolders; // in search order
    std::string ServerPath;                      // ends in "/"; "" when unknown
    std::string UICodePage;                      // as the configuration reads it
};

TJobRunnerSite ConfiguredJobRunnerSite();

} // namespace kqxr
