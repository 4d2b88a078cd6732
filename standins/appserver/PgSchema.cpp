/*
 * Makes sure that the store's tables and indexes exist before anything else uses the connection's
 * database. PreparePgSchema takes an advisory lock, counts which of the expected relations are
 * present in the current schema, and runs the DDL only if some are absent. The expected names are
 * parsed out of the DDL text itself, so there is no second list to keep in step.
 */
#include "standins/appserver/PgSchema.h"

#include "standins/pgclient/PgDb.h"

#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace kqxr {

namespace {

// Any fixed number: the advisory lock that serializes the schema work of
// several daemons starting together.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(52215201)";

// JOB_NO may be NULL because AddJob fills it in after the insert, and UNIQUE lets several NULLs
// stand side by side. Text columns that default to '' use it for "none", and the queue's
// conditions compare with it.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS GENES (
    NCONDITION  TEXT NOT NULL,
    CREATOR     TEXT NOT NULL,
    PROGRAMME   TEXT NOT NULL,
    SCONDITION  TEXT NOT NULL DEFAULT '',
    VCONDITION  TEXT NOT NULL DEFAULT '',
    CREATE_DATE TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (NCONDITION, CREATOR, PROGRAMME));
CREATE TABLE IF NOT EXISTS JOBS (
    ID          BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    JOB_NO      TEXT UNIQUE,
    METHOD      TEXT NOT NULL,
    COMPUTER    TEXT NOT NULL DEFAULT '',
    RECORD      TEXT NOT NULL,
    STATUS      TEXT NOT NULL,
    MESSAGES    TEXT NOT NULL DEFAULT '',
    SUBMIT_TIME TEXT NOT NULL,
    STATUS_TIME TEXT NOT NULL DEFAULT '',
    REPORT_FILE TEXT NOT NULL DEFAULT '',
    ERROR_TEXT  TEXT NOT NULL DEFAULT '',
    NEXT_RUN    TEXT NOT NULL DEFAULT '',
    RUN_COUNT   BIGINT NOT NULL DEFAULT 0,
    RUNNER      TEXT NOT NULL DEFAULT '',
    LEASE_UNTIL TEXT NOT NULL DEFAULT '',
    STOPPED     BIGINT NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS JOBS_STATUS ON JOBS (STATUS);
CREATE TABLE IF NOT EXISTS USER_POWER (
    USER_ID      TEXT NOT NULL,
    PROGRAMME    TEXT NOT NULL,
    RIGHTS       TEXT NOT NULL,
    LIMIT_PREFIX TEXT NOT NULL DEFAULT '',
    LIMITS       TEXT NOT NULL DEFAULT '[]',
    PRIMARY KEY (USER_ID, PROGRAMME));
CREATE TABLE IF NOT EXISTS JOB_RUNS (
    JOB_NO      TEXT NOT NULL,
    RUN_NO      BIGINT NOT NULL,
    PLANNED     TEXT NOT NULL DEFAULT '',
    STARTED     TEXT NOT NULL DEFAULT '',
    ENDED       TEXT NOT NULL DEFAULT '',
    VALUES_JSON TEXT NOT NULL DEFAULT '',
    STATUS      TEXT NOT NULL,
    REPORT_FILE TEXT NOT NULL DEFAULT '',
    ERROR_TEXT  TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (JOB_NO, RUN_NO));
CREATE TABLE IF NOT EXISTS NOTICES (
    ID          BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    USER_ID     TEXT NOT NULL,
    JOB_NO      TEXT NOT NULL,
    RUN_NO      BIGINT NOT NULL DEFAULT 0,
    PROGRAM     TEXT NOT NULL DEFAULT '',
    REPORT_FILE TEXT NOT NULL DEFAULT '',
    STATUS      TEXT NOT NULL,
    CREATED     TEXT NOT NULL,
    SEEN        BIGINT NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS NOTICES_USER ON NOTICES (USER_ID, SEEN);
)";

} // namespace

namespace {

// The tables and indexes kTables makes, as PostgreSQL names them (folded
// to lower case), read from its own text.
std::vector<std::string> SchemaRelations() {
    std::vector<std::string> names;
    // Finds only statements written exactly in this form, so a new table or index in kTables must
    // keep the wording and single spaces to be counted.
    static const std::regex made(R"(CREATE (?:TABLE|INDEX) IF NOT EXISTS (\w+))");
    const std::string text = kTables;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), made); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1].str();
        // The cast matters because tolower is undefined for negative char values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return names;
}

} // namespace

void PreparePgSchema(TPgDb& db) {
    // Parsed once per process, since kTables is constant.
    static const std::vector<std::string> relations = SchemaRelations();
    TPgTransaction transaction(db);
    // Taken before the check below, so a second daemon looks only after the first has committed
    // its tables. The lock ends with the transaction.
    db.Exec(kSchemaLock);
    // A store already made takes no DDL: CREATE INDEX IF NOT EXISTS locks its
    // table first, and against the running daemons' statements (their
    // housekeeping deletes from several tables) that deadlocks.
    std::string list;
    // Gives one parameter such as "genes,jobs,jobs_status", which the query splits again; the
    // names are made of word characters and so hold no comma.
    for (const std::string& name : relations) list += (list.empty() ? "" : ",") + name;
    const TPgResult present = db.Run(
        "looking for the store's tables",
        "SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relname = ANY(string_to_array($1, ','))",
        {list});
    // Tables and indexes both have rows in pg_class, so 5 tables and 2 indexes must give 7. Only
    // names are compared: a column added to kTables does not reach a table that already exists.
    if (present.Int(0, 0) != static_cast<vcl::Int64>(relations.size())) db.Exec(kTables);
    transaction.Commit();
}

} // namespace kqxr
