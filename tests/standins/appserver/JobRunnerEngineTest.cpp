// What a job's run leads to besides its report, on both engines of the job
// store (the company's SQLite file, a PostgreSQL server the test starts
// itself): the recipients told on screen, by mail, SMS and the portal, and
// the daily removal of old reports and jobs.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunner.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/PgServerStore.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"

#include "platform/json/JsonDate.h"
#include "platform/json/VariantJson.h"
#include "tests/standins/appserver/JobRunnerRecord.h"
#include "tests/standins/appserver/NoticeSinks.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>

namespace kqxr {
namespace {

using testing::At;
using testing::kCode;
using testing::Record;
using testing::Wide;
using vcl::TDateTime;
using vcl::Variant;

// The suite's parameter: each test body runs once per value. OpenQueue and Store branch on it to
// pick the job store; the company settings stay in the SQLite file for both values, so a test that
// changes them writes to that file whatever the engine.
enum class TEngine { Sqlite, Postgres };

class JobRunnerEngine : public ::testing::TestWithParam<TEngine> {
protected:
    // Gives each test a folder, a company file and, for Postgres, a database of its own, so no
    // jobs carry over between tests. GTEST_SKIP returns from here and gtest then leaves the body
    // out, so a machine without a PostgreSQL server reports a skip and not a failure.
    void SetUp() override {
        std::filesystem::create_directories(Reports());
        Site.WorkLibraryFolders = {KQXR_TEST_LIB_DIR};
        Site.ServerPath = Folder.Path() + "server/";
        TAppServerStore create(Database()); // the company database, on either engine
        if (GetParam() == TEngine::Postgres) {
            test_support::TPostgresServer* server = test_support::TPostgresServer::Shared();
            if (!server) GTEST_SKIP() << test_support::TPostgresServer::Missing();
            Conninfo = server->NewDatabase();
        }
    }

    std::string Database() const { return Folder.Path() + "company.sqlite"; }
    std::string Reports() const { return Folder.Path() + "server/Reports"; }

    // The job store as a runner opens it: the company settings come from
    // the company file on both engines.
    std::unique_ptr<TJobQueue> OpenQueue() {
        if (GetParam() == TEngine::Postgres) return std::make_unique<TPgJobQueue>(Conninfo, "", Database());
        return std::make_unique<TJobRunnerQueue>(Database());
    }
    // The server object's side of the same store (the users' notices).
    std::unique_ptr<TServerStore> Store() {
        if (GetParam() == TEngine::Postgres) return std::make_unique<TPgServerStore>(Conninfo, "");
        return std::make_unique<TAppServerStore>(Database());
    }
    // Each call makes a runner with its own connection to the store. The two lambdas read Site and
    // Now when the runner asks for them, so a test sets Site before RunDue and may move Now
    // between runs.
    TJobRunner Runner() {
        return TJobRunner(OpenQueue(), [this] { return Site; }, [this] { return Now.load(); });
    }
    // The empty first field is the job number: the store assigns one and returns it. The job goes
    // in as QUEUED, so the next RunDue can pick it up.
    std::string Submit(const Variant& record) {
        return OpenQueue()->AddJob(
            {"", "Request", "", vcl::VariantToJson(record), "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    }
    // A job that is not found fails the test but does not stop it; the caller then compares
    // against a default state.
    TJobRunState State(const std::string& jobNo) {
        TJobRunState state;
        EXPECT_TRUE(OpenQueue()->Find(jobNo, state)) << jobNo;
        return state;
    }

    // Must stay declared ahead of ReportsEnv, whose initialiser calls Folder.Path(): members are
    // built in the order they are declared.
    testing::TTempFolder Folder;
    test_support::ScopedEnv ReportsEnv{"JOBRUNNER_TEST_REPORTS", Folder.Path() + "server/Reports"};
    std::string Conninfo;
    TJobRunnerSite Site;
    std::atomic<TDateTime> Now{At(2026, 3, 10, 9, 0)};
};

// Builds a list of one recipient, ADMIN. The arguments are pasted in as they are, so a quote, an
// ampersand or an angle bracket in one of them would break the XML.
std::string Recipients(const std::string& mail, const std::string& mobile, const char* msg) {
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"ADMIN\" Name=\"管理员\" Mob=\"" + mobile +
           "\" Mail=\"" + mail + "\" Type=\"1\" Msg=\"" + msg + "\"/></Root>";
}

std::string Base64Decoded(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const auto at = digits.find(c);
        // Stops at the first character outside the alphabet, so the caller can pass the whole rest
        // of a mail: the padding or the question mark that closes the encoded word ends the text.
        // A subject split over several encoded words would be decoded up to the end of the first
        // one.
        if (at == std::string::npos) break;
        bits = bits << 6 | static_cast<unsigned>(at);
        // Each digit adds 6 bits and a byte is taken as soon as 8 are there. For "TWFu" the digits
        // are 19, 22, 5 and 46: after two there are 12 bits, 1238, and 1238 >> 4 is 77, "M", with
        // 4 bits left over. At most 12 bits are unread at a time, so what bits loses at its top
        // has been used already.
        if ((count += 6) >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xFF);
    }
    return out;
}

// One job and one recipient, checked on three channels in turn. The sinks choose their ports, so
// their addresses can go into Site only after they are built, and must be there before the run.
TEST_P(JobRunnerEngine, RecipientsAreToldOnScreenByMailAndBySms) {
    testing::TSmtpSink smtp;
    testing::THttpSink gateway;
    Site.SmtpServer = "smtp://127.0.0.1:" + std::to_string(smtp.Port());
    Site.SmsGateway = "http://127.0.0.1:" + std::to_string(gateway.Port()) + "/sms";
    Variant record = Record(kCode, 0, Now, "ok");
    Variant env = record[0];
    // Item 12 of the environment holds the recipients; Record leaves it empty, which is why the
    // other tests of this suite fill it themselves.
    env[12] = Wide(Recipients("admin@example.test", "13800000000", "YYY"));
    record[0] = env;
    const std::string job = Submit(record);
    EXPECT_EQ(Runner().RunDue(), 1);

    const std::vector<std::string> mails = smtp.Wait(1);
    ASSERT_EQ(mails.size(), 1u);
    // rfind with position 0 matches at the very start or not at all, so this asks for the
    // recipient's line to come first in what the sink noted.
    EXPECT_EQ(mails[0].rfind("RCPT admin@example.test\n", 0), 0u) << mails[0];
    const std::string prefix = "Subject: =?UTF-8?B?";
    const auto subject = mails[0].find(prefix);
    ASSERT_NE(subject, std::string::npos) << mails[0];
    EXPECT_EQ(Base64Decoded(mails[0].substr(subject + prefix.size())),
              "报表作业 " + job + " (" + kCode + ") DONE");
    EXPECT_NE(mails[0].find(job + "0001.html"), std::string::npos) << "the report's name";

    const std::vector<std::string> sms = gateway.Wait(1);
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(sms[0].rfind("POST /sms HTTP/1.1\n", 0), 0u) << sms[0];
    EXPECT_NE(sms[0].find("to=13800000000&text="), std::string::npos) << sms[0];

    const Variant notices = Store()->ReadNotices("ADMIN");
    // A high bound of 0 means exactly one notice and -1 an empty list. The second reading below
    // must give -1, because reading a user's notices also takes them away.
    ASSERT_EQ(vcl::VarArrayHighBound(notices, 1), 0);
    EXPECT_EQ(vcl::VarToStr(notices[0][0]), job);
    EXPECT_EQ(vcl::VarToStr(notices[0][3]), "DONE");
    EXPECT_EQ(vcl::VarArrayHighBound(Store()->ReadNotices("ADMIN"), 1), -1) << "read once";
}

// The earlier release line's item 12 is a number: 2 and 4 tell the user
// who submitted the job on screen, 1 and 3 do not (3 has no pager number
// to go to); the runs themselves are unaffected.
TEST_P(JobRunnerEngine, TheEarlierLinesNumberTellsTheSubmittingUserOnScreen) {
    const struct {
        int Number;
        bool OnScreen;
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, true}};
    // One store serves all four cases. The reading after each run empties ADMIN's notices, so a
    // notice from case 2 cannot be mistaken for one of case 3.
    const std::unique_ptr<TServerStore> store = Store();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        Variant record = Record(kCode, 0, Now, "ok");
        Variant env = record[0];
        env[12] = c.Number;
        record[0] = env;
        const std::string job = Submit(record);
        EXPECT_EQ(Runner().RunDue(), 1);
        EXPECT_EQ(State(job).Status, "DONE");
        const Variant notices = store->ReadNotices("ADMIN");
        ASSERT_EQ(vcl::VarArrayHighBound(notices, 1), c.OnScreen ? 0 : -1);
        if (c.OnScreen) {
            EXPECT_EQ(vcl::VarToStr(notices[0][0]), job);
        }
    }
}

TEST_P(JobRunnerEngine, APortalUserIsToldThroughThePortalRelayWhenThePortalIsInUse) {
    testing::THttpSink portal("<Response><Status code=\"0\" Description=\"\"/></Response>");
    Site.NetRelayLibrary = std::string(KQXR_BUILD_DIR) + "/bin/NetRelay.so";
    {
        // The block closes the database before the runner opens it. The two rows, a switch and the
        // portal's address, go into the company file on the Postgres engine too, since its queue
        // reads the company settings there.
        TSqliteDb db(Database());
        db.Exec("CREATE TABLE VKRINTMA (MA001 TEXT, MA002 TEXT, MA003 TEXT)");
        TSqliteStatement add(db, "INSERT INTO VKRINTMA VALUES (?1, '', ?2)");
        add.Bind(1, "StartupPortal").Bind(2, "Y").Run();
        TSqliteStatement address(db, "INSERT INTO VKRINTMA VALUES (?1, '', ?2)");
        address.Bind(1, "Portal WS").Bind(2, "http://127.0.0.1:" + std::to_string(portal.Port()) + "/PortalWS").Run();
    }
    Variant record = Record(kCode, 0, Now, "ok");
    Variant env = record[0];
    env[12] = Wide("<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"P0007\" Name=\"\" Type=\"5\" "
                   "Msg=\"YNN\"/></Root>");
    record[0] = env;
    const std::string job = Submit(record);
    std::vector<std::string> lines;
    // The runner is kept in a variable because the log has to be attached before RunDue. The
    // vector it writes to is declared earlier and so outlives it.
    TJobRunner runner = Runner();
    runner.SetLog([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(runner.RunDue(), 1);
    const std::vector<std::string> posted = portal.Wait(1);
    ASSERT_EQ(posted.size(), 1u) << ::testing::PrintToString(lines);
    // The minor HTTP version is left open here, unlike in the SMS check, so the test does not
    // depend on which one the relay library speaks.
    EXPECT_EQ(posted[0].rfind("POST /PortalWS HTTP/1.", 0), 0u) << posted[0];
    EXPECT_NE(posted[0].find("PORTAL.sendMessage"), std::string::npos) << posted[0];
    EXPECT_NE(posted[0].find("<Message to=\"P0007\""), std::string::npos) << posted[0];
    EXPECT_NE(posted[0].find(job + "0001.html"), std::string::npos) << posted[0];
    EXPECT_NE(::testing::PrintToString(lines).find("portal message sent to P0007"), std::string::npos);
}

TEST_P(JobRunnerEngine, AnUnreachableRecipientIsLoggedAndNothingElseFails) {
    int closedPort = 0;
    {
        // The sink is used just to obtain a port number that was free a moment ago; it is gone
        // before the runner tries to connect.
        testing::THttpSink gone; // a port nobody listens on any more
        closedPort = gone.Port();
    }
    Site.SmtpServer = "smtp://127.0.0.1:" + std::to_string(closedPort);
    Variant record = Record(kCode, 0, Now, "ok");
    Variant env = record[0];
    // The mobile number is empty as well, yet the log line expected below names the missing
    // gateway, so that is the reason to be reported when both are absent.
    env[12] = Wide(Recipients("admin@example.test", "", "YYY"));
    record[0] = env;
    const std::string job = Submit(record);
    std::vector<std::string> lines;
    TJobRunner runner = Runner();
    runner.SetLog([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(runner.RunDue(), 1);
    EXPECT_EQ(State(job).Status, "DONE");
    auto logged = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("recipient ADMIN not reached by mail: ")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(logged("recipient ADMIN not reached by SMS: no SMS gateway is configured"));
}

TEST_P(JobRunnerEngine, HousekeepingRemovesOldReportsAndJobsButNotARunningJobsReport) {
    // The rest of the test is built round this number: the runner's clock ends up 91 days past the
    // wall clock, so a file written during the test is one day over the limit.
    Site.KeepDays = 90;
    const std::string old = Submit(Record(kCode, 0, Now, "ok"));
    EXPECT_EQ(Runner().RunDue(), 1);
    const std::string running = Submit(Record(kCode, 0, Now, "ok"));
    {
        const std::unique_ptr<TJobQueue> queue = OpenQueue();
        const std::string now = vcl::FormatJsonDate(Now);
        // Another runner's claim makes the job a running one without running anything. The lease
        // of 1000 days, from 10 March 2026 to 4 December 2028, has to reach past the moved clock,
        // or the last RunDue would take the job over as abandoned.
        ASSERT_TRUE(queue->Claim(queue->Waiting(now).at(0), "other#1", now, vcl::FormatJsonDate(Now + 1000),
                                {running, 1, now, now, "", "", "RUNNING", "", ""}));
    }
    const std::string oldReport = Reports() + "/" + old + "0001.html";
    const std::string runningReport = Reports() + "/" + running + "0001.html";
    const std::string fresh = Reports() + "/fresh.html";
    // By the runner's clock this file is as old as the finished job's report, so nothing but the
    // state of its job can keep it.
    test_support::WriteFile(runningReport, "half");
    test_support::WriteFile(fresh, "new");
    // The files' times are the wall clock's; the runner's clock is moved past
    // them from the wall clock too (the suite may run with the process clock
    // set elsewhere, KQXR_CLOCK).
    {
        test_support::ScopedTestClock wall(std::chrono::system_clock::now());
        Now = vcl::Now() + 91;
    }
    const auto yesterday = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Dates the file 89 days ahead of the wall clock: one day back, then 90 forward. Seen from the
    // runner's clock at 91 days it is 2 days old and has to stay.
    std::filesystem::last_write_time(fresh, yesterday + std::chrono::hours(24 * 90));
    // The cleaning is part of RunDue, so no job needs to be due for it. The result is not checked,
    // as the files and rows below are what counts.
    Runner().RunDue();
    EXPECT_FALSE(std::filesystem::exists(oldReport));
    EXPECT_TRUE(std::filesystem::exists(runningReport)) << "its job is running";
    EXPECT_TRUE(std::filesystem::exists(fresh));
    TJobRunState state;
    EXPECT_FALSE(OpenQueue()->Find(old, state)) << "a finished job that old goes";
    EXPECT_TRUE(OpenQueue()->Runs(old).empty()) << "with its runs";
    EXPECT_EQ(OpenQueue()->Runs(running).size(), 1u);
    EXPECT_TRUE(OpenQueue()->Find(running, state));
}


INSTANTIATE_TEST_SUITE_P(Engines, JobRunnerEngine, ::testing::Values(TEngine::Sqlite, TEngine::Postgres),
                         [](const auto& info) {
                             // Names the instances by engine in place of an index; gtest accepts
                             // only letters, digits and underscores here.
                             return std::string(info.param == TEngine::Sqlite ? "Sqlite" : "Postgres");
                         });

} // namespace
} // namespace kqxr
