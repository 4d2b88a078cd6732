// The application server object's store on PostgreSQL (TServerStore): the
// same tables and rules as TAppServerStore (AppServerStore.h). One per
// process and connection string (Shared), its one connection used by every
// server object of the process in turn, so that a daemon with a thousand
// clients holds one connection to the database server, not a thousand.
#pragma once

#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/ServerStore.h"

#include <memory>
#include <mutex>
#include <string>

namespace kqxr {

struct TStoreSettings;

class TPgServerStore : public TServerStore {
public:
    TPgServerStore(const std::string& conninfo, const std::string& password); // EPgError

    // The process's store for these settings, made on the first call.
    static std::shared_ptr<TPgServerStore> Shared(const TStoreSettings& settings);

    // EPgError when the database server does not answer (a dropped
    // connection is opened again first).
    void CheckAnswers();

    std::vector<TSchemeRow> Schemes(const std::string& creator, const std::string& programme) override;
    TStoreResult InsertScheme(const TSchemeRow& row, bool replace) override;
    TStoreResult DeleteScheme(const TSchemeKey& key) override;
    TStoreResult RenameScheme(const TSchemeKey& from, const std::string& newName) override;
    bool FindPower(const std::string& user, const std::string& programme, TUserPower& power) override;
    void PutPower(const std::string& user, const std::string& programme, const TUserPower& power) override;
    std::string AddJob(const TJobRow& job) override;
    TStoreResult UpdateJob(const std::string& jobNo, const std::string& status, const std::string& messages,
                           const std::string& statusTime) override;
    bool FindJob(const std::string& jobNo, TJobRow& job) override;
    vcl::Variant JobList(const std::string& user) override;
    std::string CancelJob(const std::string& user, const std::string& jobNo) override;
    vcl::Variant ReadNotices(const std::string& user) override;
    std::string LastJobNumber() override;

private:
    bool SchemeExists(const TSchemeKey& key);

    std::mutex FLock;
    TPgJobQueue FQueue; // the connection, the tables, and adding a job
};

} // namespace kqxr
