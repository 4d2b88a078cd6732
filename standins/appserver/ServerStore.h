// The application server object's store (dmReportCounter.h), whatever the
// engine: condition schemes, rights and the jobs handed in. TAppServerStore
// keeps it in the company's SQLite file; TPgServerStore on a PostgreSQL
// server several daemons share ([Store] of the server configuration,
// StoreSettings.h). Every write is committed when the call returns.
#pragma once

#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace kqxr {

struct TSchemeKey {
    std::string Name, Creator, Programme;
};

struct TSchemeRow {
    TSchemeKey Key;
    std::string Fields, Values, CreateDate;
};

struct TUserPower {
    std::string Rights;
    std::string LimitPrefix;
    std::vector<std::string> Limits;
};

struct TJobRow {
    std::string JobNo, Method, Computer, Record, Status, Messages, SubmitTime, StatusTime;
};

enum class TStoreResult { Done, Exists, Missing };

class TServerStore {
public:
    virtual ~TServerStore() = default;

    virtual std::vector<TSchemeRow> Schemes(const std::string& creator, const std::string& programme) = 0;
    // Exists: the key is taken and replace is off.
    virtual TStoreResult InsertScheme(const TSchemeRow& row, bool replace) = 0;
    virtual TStoreResult DeleteScheme(const TSchemeKey& key) = 0;
    // Missing: no scheme under from; Exists: the new name is taken.
    virtual TStoreResult RenameScheme(const TSchemeKey& from, const std::string& newName) = 0;
    // The most specific row for the user and program (exact, user with "*",
    // "*" with program, "*" with "*"); false when there is none.
    virtual bool FindPower(const std::string& user, const std::string& programme, TUserPower& power) = 0;
    virtual void PutPower(const std::string& user, const std::string& programme, const TUserPower& power) = 0;
    // The new job's number, once it is committed.
    virtual std::string AddJob(const TJobRow& job) = 0;
    // Missing when there is no such job.
    virtual TStoreResult UpdateJob(const std::string& jobNo, const std::string& status,
                                   const std::string& messages, const std::string& statusTime) = 0;
    virtual bool FindJob(const std::string& jobNo, TJobRow& job) = 0;

    // The users' side of the jobs, as JobDesk.h describes it.
    virtual vcl::Variant JobList(const std::string& user) = 0;
    virtual std::string CancelJob(const std::string& user, const std::string& jobNo) = 0;
    virtual vcl::Variant ReadNotices(const std::string& user) = 0;
    virtual std::string LastJobNumber() = 0;
};

} // namespace kqxr
