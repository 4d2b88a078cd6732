// A database prepared for the application server, as an installation
// prepares it (the daemon refuses a missing or foreign one).
#pragma once

#include "standins/appserver/AppServerStore.h"

#include "platform/os/Files.h"
#include "platform/os/Paths.h"

#include <string>

namespace kqxr::testing {

// Makes the file (and its folder) with the server's tables; returns its name.
inline std::string PrepareServerDatabase(const std::string& fileName) {
    vcl::ForceDirectories(vcl::ExtractFilePath(fileName));
    TAppServerStore prepare(fileName);
    return fileName;
}

} // namespace kqxr::testing
