// A PostgreSQL server of the tests' own: a fresh cluster (initdb) in a
// scratch folder, started with pg_ctl on a unix socket in that folder (no
// TCP port at all), stopped and removed at the end of the test program.
//
// PostgreSQL refuses to run as root, so under root (CI) the server runs as
// the system user "kqxr-pg", made with useradd when missing. The binaries
// are looked for in KQXR_PG_BIN, else the newest /usr/lib/postgresql/N/bin
// (Debian's postgresql package); without them the tests skip and say why.
//
//   test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
//   if (!pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
//   std::string conninfo = pg->NewDatabase();   // an empty database of its own
//
// OnLoopback makes a server of the test's own that also listens on
// 127.0.0.1 (a port free below the ephemeral range, so that it is still
// free when the test starts the server again) and asks TCP clients for a
// password (scram-sha-256); its socket still lets the test in without one.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/LoopbackPort.h"

#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

class TPostgresServer {
public:
    // The program's one server, started on the first call; nullptr when the
    // binaries are missing. Raises when they are there but the server does
    // not start (that is a fault to see, not a skip).
    static TPostgresServer* Shared() {
        static std::unique_ptr<TPostgresServer> server;
        static bool tried = false;
        if (!tried) {
            tried = true;
            if (!BinDir().empty()) server.reset(new TPostgresServer());
        }
        return server.get();
    }
    // nullptr when the binaries are missing.
    static std::unique_ptr<TPostgresServer> OnLoopback(const std::string& password) {
        if (BinDir().empty()) return nullptr;
        std::unique_ptr<TPostgresServer> server(new TPostgresServer(RestartableLoopbackPort()));
        server->Sql("ALTER USER kqxr PASSWORD '" + password + "'");
        return server;
    }
    static std::string Missing() {
        return "PostgreSQL server binaries (initdb, pg_ctl) not found in KQXR_PG_BIN or "
               "/usr/lib/postgresql/*/bin: ./kqxr deps installs Debian's postgresql";
    }

    ~TPostgresServer() {
        Run({Bin("pg_ctl"), "-D", FFolder + "data", "-m", "immediate", "-w", "stop"});
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }

    // A connection string (libpq keywords) of the server's "postgres" database.
    std::string Conninfo(const std::string& database = "postgres") const {
        return "host=" + FFolder + "sock port=" + std::to_string(FPort) + " user=kqxr dbname=" + database;
    }
    // The same over TCP (OnLoopback), without the password.
    std::string TcpConninfo(const std::string& database) const {
        return "host=127.0.0.1 port=" + std::to_string(FPort) + " user=kqxr dbname=" + database;
    }
    // A new empty database; its connection string.
    std::string NewDatabase() {
        const std::string name = "t" + std::to_string(++FDatabases);
        Sql("CREATE DATABASE " + name);
        return Conninfo(name);
    }
    // Runs one fixed statement on the "postgres" database (tests only).
    void Sql(const std::string& sql, const std::string& database = "postgres") const {
        PGconn* c = PQconnectdb(Conninfo(database).c_str());
        PGresult* r = PQstatus(c) == CONNECTION_OK ? PQexec(c, sql.c_str()) : nullptr;
        const bool ok = r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        const std::string error = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        if (!ok) throw std::runtime_error("PostgreSQL test server: " + sql + ": " + error);
    }
    const std::string& Folder() const { return FFolder; }

    static std::string BinDir() {
        if (const char* dir = std::getenv("KQXR_PG_BIN"))
            return std::filesystem::exists(std::string(dir) + "/initdb") ? std::string(dir) + "/" : "";
        std::vector<std::string> found;
        std::error_code e;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", e))
            if (std::filesystem::exists(entry.path() / "bin" / "initdb") &&
                std::filesystem::exists(entry.path() / "bin" / "pg_ctl"))
                found.push_back(entry.path().string() + "/bin/");
        std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b; // "9" before "15"
        });
        return found.empty() ? "" : found.back();
    }

private:
    static constexpr const char* kUser = "kqxr-pg";

    explicit TPostgresServer(int tcpPort = 0) : FTcp(tcpPort != 0), FPort(tcpPort ? tcpPort : 5432) {
        std::string pattern = "/tmp/kqxr-pg-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("PostgreSQL test server: mkdtemp failed");
        FFolder = pattern + "/";
        std::filesystem::create_directory(FFolder + "sock");
        if (::geteuid() == 0) {
            passwd* user = ::getpwnam(kUser);
            // Another test program may make it at the same moment (useradd
            // then finds /etc/passwd locked or the user there): look again.
            for (int attempt = 0; !user && attempt < 20; ++attempt) {
                Run({"/usr/sbin/useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kUser});
                user = ::getpwnam(kUser);
                if (!user) ::usleep(100000);
            }
            if (!user) throw std::runtime_error("PostgreSQL test server: cannot make the user kqxr-pg");
            FUid = user->pw_uid;
            FGid = user->pw_gid;
            for (const char* path : {"", "sock"})
                if (::chown((FFolder + path).c_str(), FUid, FGid) != 0)
                    throw std::runtime_error("PostgreSQL test server: chown failed");
        }
        if (Run({Bin("initdb"), "-D", FFolder + "data", "-U", "kqxr", "--auth-local=trust",
                 FTcp ? "--auth-host=scram-sha-256" : "--auth-host=trust", "-E", "UTF8", "--locale=C",
                 "--no-sync", "--no-instructions"}) != 0)
            throw std::runtime_error("PostgreSQL test server: initdb failed (" + FFolder + "initdb.log)");
        Start();
    }

public:
    // The database server going away and coming back (its clients' connections drop).
    void Stop() { Run({Bin("pg_ctl"), "-D", FFolder + "data", "-m", "fast", "-w", "stop"}); }
    // The same as a crash would: every backend ends at once, nothing is flushed.
    void StopImmediately() { Run({Bin("pg_ctl"), "-D", FFolder + "data", "-m", "immediate", "-w", "stop"}); }
    void Start() {
        // A TCP listener only for OnLoopback; fsync off: the tests' data is scratch.
        const std::string listen = FTcp ? "-c listen_addresses=127.0.0.1" : "-c listen_addresses=''";
        const std::string options = "-k " + FFolder + "sock " + listen + " -p " + std::to_string(FPort) +
                                    " -c fsync=off -c max_connections=60 -c shared_buffers=16MB";
        if (Run({Bin("pg_ctl"), "-D", FFolder + "data", "-o", options, "-l", FFolder + "server.log", "-w",
                 "-t", "30", "start"}) != 0)
            throw std::runtime_error("PostgreSQL test server: pg_ctl start failed (" + FFolder + "server.log)");
    }

private:

    static std::string Bin(const char* name) { return BinDir() + name; }

    // Runs a program (as the server's user under root), output to the log; its status.
    int Run(std::vector<std::string> args) const {
        const std::string log = FFolder + "initdb.log";
        const pid_t pid = ::fork();
        if (pid < 0) return -1;
        if (pid == 0) {
            std::FILE* out = std::fopen(log.c_str(), "a");
            if (out) {
                ::dup2(::fileno(out), 1);
                ::dup2(::fileno(out), 2);
            }
            if (FUid != 0 && args[0].find("useradd") == std::string::npos &&
                (::setgroups(0, nullptr) != 0 || ::setgid(FGid) != 0 || ::setuid(FUid) != 0))
                ::_exit(126);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool FTcp = false;
    int FPort = 5432;
    std::string FFolder;
    uid_t FUid = 0;
    gid_t FGid = 0;
    int FDatabases = 0;
};

} // namespace test_support
