/*
 * Builds the runner's site from a newly created TRelvaneIniS on each call, leaving out empty
 * folder entries but keeping the search order.
 */
#include "standins/appserver/JobRunnerSite.h"

#include "platform/classes/StringList.h"
#include "platform/os/Paths.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

TJobRunnerSite ConfiguredJobRunnerSite() {
    TJobRunnerSite site;
    TRelvaneIniS configuration;
    vcl::TStringList folders;
    configuration.GetWorkDLLPaths(folders);
    for (int i = 0; i < folders.Count(); ++i)
        if (!folders[i].empty()) site.WorkLibraryFolders.push_back(folders[i]);
    // An empty path must stay empty to mean unknown; with a delimiter added it could read as the
    // root folder.
    if (!configuration.ServerPath.empty())
        site.ServerPath = vcl::IncludeTrailingPathDelimiter(configuration.ServerPath);
    site.UICodePage = configuration.UICodePage.empty() ? "936" : configuration.UICodePage;
    return site;
}

} // namespace kqxr
