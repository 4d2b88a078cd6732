/*
 * Copies the server's store tables, and the company's tables where they move, from one database to
 * another and compares checksums afterwards. CopyStore first settles both places and refuses
 * unsuitable ones, then copies everything in one write transaction on the target, with the
 * source's checks taken from the same snapshot as its rows. After the commit the target is read
 * back and compared with those checks. Refusals raised here go through Refuse, which gives them a
 * common prefix.
 */
#include "standins/appserver/StoreCopy.h"

#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/SqliteError.h"
#include "standins/shell/CompanyCopy.h"

#include <filesystem>
#include <memory>

namespace kqxr {

namespace {

// The store's tables with their columns, in the order of the SQLite store.
// Job and notice numbers stay as they were.
constexpr TCopiedTable kTables[] = {
    {"GENES", "NCONDITION, CREATOR, PROGRAMME, SCONDITION, VCONDITION, CREATE_DATE"},
    {"USER_POWER", "USER_ID, PROGRAMME, RIGHTS, LIMIT_PREFIX, LIMITS"},
    {"JOBS",
     "ID, JOB_NO, METHOD, COMPUTER, RECORD, STATUS, MESSAGES, SUBMIT_TIME, STATUS_TIME, REPORT_FILE, "
     "ERROR_TEXT, NEXT_RUN, RUN_COUNT, RUNNER, LEASE_UNTIL, STOPPED",
     "ID"},
    {"JOB_RUNS", "JOB_NO, RUN_NO, PLANNED, STARTED, ENDED, VALUES_JSON, STATUS, REPORT_FILE, ERROR_TEXT"},
    {"NOTICES", "ID, USER_ID, JOB_NO, RUN_NO, PROGRAM, REPORT_FILE, STATUS, CREATED, SEEN", "ID"},
};

[[noreturn]] void Refuse(const std::string& message) { throw EAppServerDatabase("--copy-store: " + message); }

// Turns a place's text into connection settings and refuses one that cannot be read; the password
// is set afterwards, because the place itself does not carry it.
TCompanySettings PlaceSettings(const std::string& place, const std::string& password) {
    TCompanySettings settings = CompanySettingsOfPlace(place);
    if (!settings.Problem.empty()) Refuse(settings.Problem);
    settings.Password = password;
    return settings;
}

// Refuse is also handed on as the callback for connection problems. A SQLite file is looked for
// first unless the mode is Create, so that a mistyped name gets a plain message.
std::unique_ptr<TCompanyConnection> Open(const TCompanySettings& place, TCompanyOpen mode) {
    if (mode != TCompanyOpen::Create && place.Engine == TCompanyEngine::Sqlite &&
        !std::filesystem::exists(place.Database))
        Refuse("no such database file: " + place.Database);
    return OpenCompanyConnection(place, mode, Refuse);
}

bool SamePlace(const TCompanySettings& a, const TCompanySettings& b) {
    return a.Engine == b.Engine && a.Database == b.Database;
}

// The store's tables as the server makes them (and the runner's, on SQLite).
void MakeStoreTables(const TCompanySettings& place) {
    // The object is built only for what its constructor does to the database and is gone at the
    // end of the statement.
    if (place.Engine == TCompanyEngine::Postgres) TPgJobQueue(place.Database, place.Password);
    else TAppServerStore{place.Database};
}

struct TCheckedCopy {
    std::vector<TTableCheck> Store, Company;
};

// Both sets of checks are read under one snapshot, so that they describe the same moment even
// while others write.
TCheckedCopy CheckSite(TCompanyConnection& db, bool company) {
    const TReadSnapshot snapshot(db);
    TCheckedCopy checks{CheckTables(db, kTables), {}};
    if (company) checks.Company = CheckTables(db, CompanyCopyTables());
    return checks;
}

} // namespace

std::vector<TTableCheck> CheckStore(const std::string& place, const std::string& password) {
    // The temporary connection lives until the end of the full expression, so it is still open
    // while CheckSite reads.
    return CheckSite(*Open(PlaceSettings(place, password), TCompanyOpen::ReadOnly), false).Store;
}

TStoreCopyResult CopyStore(const std::string& from, const std::string& to, const std::string& password,
                           const std::optional<TCompanySettings>& configured) {
    if (from == to) Refuse("the source and the target are the same");
    const TCompanySettings sourcePlace = PlaceSettings(from, password), targetPlace = PlaceSettings(to, password);
    // A store that predates some of the tables gets them (empty), as when
    // its server starts; a missing file is refused first, not made.
    Open(sourcePlace, TCompanyOpen::Existing);
    MakeStoreTables(sourcePlace);
    const std::unique_ptr<TCompanyConnection> source = Open(sourcePlace, TCompanyOpen::ReadOnly);

    // Where the company comes from, if it moves.
    std::unique_ptr<TCompanyConnection> configuredCompany;
    // Points to whichever connection supplies the company, without owning it; null means that no
    // company moves.
    TCompanyConnection* company = nullptr;
    // With false, a table counts as held merely by being there; the store check below passes true,
    // which asks for rows.
    if (!FirstHeldTable(*source, CompanyCopyTables(), false).empty()) {
        company = source.get();
    } else if (configured && !SamePlace(*configured, targetPlace)) {
        if (!configured->Problem.empty()) Refuse(configured->Problem);
        configuredCompany = Open(*configured, TCompanyOpen::ReadOnly);
        company = configuredCompany.get();
    }

    const std::unique_ptr<TCompanyConnection> target = Open(targetPlace, TCompanyOpen::Create);
    // Both refusals come before MakeStoreTables, so a target that is turned down does not get the
    // store's tables.
    const std::string used = FirstHeldTable(*target, kTables, true);
    if (!used.empty()) Refuse("the target store is not empty: " + used + " has rows");
    const std::string held = company ? FirstHeldTable(*target, CompanyCopyTables(), false) : std::string();
    if (!held.empty())
        Refuse("the target " + target->Name() + " already holds the company table " + held +
               "; a company is copied only into a database without one");
    MakeStoreTables(targetPlace);

    // Filled from the source during the copy and compared with the target at the end.
    TCheckedCopy before;
    // The company's tables and all copied rows belong to this transaction, so a failure undoes
    // them together. The store's tables were made before it and stay.
    target->Begin(TTransactionKind::Write);
    try {
        if (company) CreateCompanyTables(*target);
        {
            // One snapshot of the source for its checks and its rows.
            const TReadSnapshot snapshot(*source);
            before.Store = CheckTables(*source, kTables);
            CopyTables(*source, *target, kTables);
            // A company in the source itself is read under the store's snapshot, so that jobs and
            // company data match in time.
            if (company == source.get()) {
                before.Company = CheckTables(*source, CompanyCopyTables());
                CopyTables(*source, *target, CompanyCopyTables());
            }
        }
        // A company from the configured place has its own connection and therefore needs a
        // snapshot of its own.
        if (configuredCompany) {
            const TReadSnapshot snapshot(*configuredCompany);
            before.Company = CheckTables(*configuredCompany, CompanyCopyTables());
            CopyTables(*configuredCompany, *target, CompanyCopyTables());
        }
        target->Commit();
    } catch (...) {
        target->Rollback();
        throw;
    }

    // Runs after the commit, so a difference found here raises while the copied rows stay in the
    // target.
    const TCheckedCopy after = CheckSite(*target, company != nullptr);
    // When no company moved, both company lists are empty.
    for (const auto& [was, is] : {std::pair{&before.Store, &after.Store}, std::pair{&before.Company, &after.Company}}) {
        const std::string difference = FirstDifference(*was, *is);
        if (!difference.empty()) Refuse(difference + " after the copy");
    }
    return {after.Store, after.Company};
}

} // namespace kqxr
