// An installation for kqxr-appserver daemons on a PostgreSQL store: the
// registry stand-in, RelvaneS.ini (the company on SQLite, the store on the
// given connection, the run clock read from server/clock.txt), the reports
// and data folders and the company file.
#pragma once

#include "standins/appserver/AppServerStore.h"
#include "tests/support/ScopedEnv.h"

#include <string>

namespace kqxr::testing {

inline void WritePgDaemonInstallation(const std::string& root, const std::string& conninfo,
                                      const std::string& encodedPassword = "") {
    test_support::WriteFile(root + "registry.ini", "[HKEY_LOCAL_MACHINE\\\\Software\\\\VKR\\\\Relvane]\nServerPath=" +
                                                       root + "server/\nProfileType=0\n");
    std::string ini = "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=" + root + "data/company.sqlite\n" +
                      "[WorkDLLPath]\nPath1=" + KQXR_TEST_LIB_DIR + "/\n" + "[Jobs]\nClockFile=" + root +
                      "server/clock.txt\nLeaseSeconds=60\nTimeLimit=30\n" +
                      "[Store]\nEngine=POSTGRESQL\nConnection=" + conninfo + "\n";
    if (!encodedPassword.empty()) ini += "Password=" + encodedPassword + "\n";
    test_support::WriteFile(root + "server/RelvaneS.ini", ini);
    test_support::WriteFile(root + "server/clock.txt", "2026-03-10T09:00:00\n");
    test_support::WriteFile(root + "server/Reports/.keep", "");
    test_support::WriteFile(root + "data/.keep", "");
    TAppServerStore create(root + "data/company.sqlite"); // the company database stays SQLite
}

} // namespace kqxr::testing
