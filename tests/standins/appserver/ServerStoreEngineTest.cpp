// The server object's store (schemes, rights, jobs) on both engines, as the
// server configuration chooses it: the company's SQLite file without a
// [Store] section, a PostgreSQL server with Engine=POSTGRESQL.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/dmReportCounter.h"

#include "platform/variant/ComObj.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SmallJobRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace kqxr {
namespace {

// Runs one set of tests against the server object's store twice, once on SQLite and once on
// PostgreSQL. The fixture writes a registry file and a server configuration, points VKR_REGISTRY
// at them and only then makes a TdmReportCounter, since that object chooses its engine from them.
// Tests reach the store directly through Store(), or through an OLE server object that reads the
// same configuration, so rows written by one route can be checked by the other. Each PostgreSQL
// run gets a new database and is skipped when there is no server.
enum class TEngine { Sqlite, Postgres };

class ServerStoreEngine : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        std::string store;
        if (GetParam() == TEngine::Postgres) {
            test_support::TPostgresServer* server = test_support::TPostgresServer::Shared();
            // GTEST_SKIP returns from SetUp here, so Counter stays null; gtest then leaves out the
            // test body, which would otherwise dereference it in Store().
            if (!server) GTEST_SKIP() << test_support::TPostgresServer::Missing();
            Conninfo = server->NewDatabase();
            store = "[Store]\nEngine=POSTGRESQL\nConnection=" + Conninfo + "\n";
        }
        test_support::WriteFile(Folder.Path() + "registry.ini",
                                "[HKEY_LOCAL_MACHINE\\\\Software\\\\VKR\\\\Relvane]\nServerPath=" + Folder.Path() +
                                    "server/\nProfileType=0\n");
        // For SQLite the text is still empty, so the configuration exists but has no [Store]
        // section, which is the case that selects the company file.
        test_support::WriteFile(Folder.Path() + "server/RelvaneS.ini", store);
        Registry = std::make_unique<test_support::ScopedEnv>("VKR_REGISTRY", Folder.Path() + "registry.ini");
        Counter = std::make_unique<TdmReportCounter>(Folder.Path() + "company.sqlite");
    }
    // Data() is the store the configuration chose. Counter->Store() is a different thing, the
    // SQLite file, and is used below to show that a PostgreSQL job did not land there.
    TServerStore& Store() { return Counter->Data(); }

    // Members are destroyed in reverse order: Counter goes first, while VKR_REGISTRY still names
    // this test's registry, and Folder goes last, after the objects that use its files.
    testing::TTempFolder Folder;
    std::string Conninfo;
    std::unique_ptr<test_support::ScopedEnv> Registry;
    std::unique_ptr<TdmReportCounter> Counter;
};

TEST_P(ServerStoreEngine, KeepsSchemesByTheirExactKey) {
    const TSchemeRow a{{"a", "U1", "P1"}, "f\x01", "v\r\n", "20260310"};
    EXPECT_EQ(Store().InsertScheme(a, false), TStoreResult::Done);
    EXPECT_EQ(Store().InsertScheme({{"a", "U1", "P1"}, "x", "y", "20260311"}, false), TStoreResult::Exists);
    // The key differs from the first row only in the case of its name and still counts as new, so
    // neither engine may compare names without regard to case.
    EXPECT_EQ(Store().InsertScheme({{"A", "U1", "P1"}, "F", "V", "20260312"}, false), TStoreResult::Done);
    EXPECT_EQ(Store().InsertScheme({{"方案", "U1", "P1"}, "", "", "20260312"}, false), TStoreResult::Done);
    auto rows = Store().Schemes("U1", "P1");
    ASSERT_EQ(rows.size(), 3u);
    // By bytes: capitals before small letters, CJK last.
    EXPECT_EQ(rows[0].Key.Name, "A");
    EXPECT_EQ(rows[1].Key.Name, "a");
    EXPECT_EQ(rows[1].Fields, "f\x01");
    EXPECT_EQ(rows[1].Values, "v\r\n") << "kept byte for byte";
    EXPECT_EQ(rows[2].Key.Name, "方案");
    // With the replace flag the existing row is overwritten instead of answering Exists. The key
    // stays the same, so the row keeps its place at index 1.
    EXPECT_EQ(Store().InsertScheme({{"a", "U1", "P1"}, "x", "y", "20260311"}, true), TStoreResult::Done);
    EXPECT_EQ(Store().Schemes("U1", "P1")[1].Fields, "x");

    EXPECT_EQ(Store().RenameScheme({"none", "U1", "P1"}, "b"), TStoreResult::Missing);
    // Renaming onto a name in use is refused and leaves both rows. After the next rename and the
    // delete of "b", the rows "A" and "方案" remain, hence the count of 2 below.
    EXPECT_EQ(Store().RenameScheme({"a", "U1", "P1"}, "A"), TStoreResult::Exists);
    EXPECT_EQ(Store().RenameScheme({"a", "U1", "P1"}, "b"), TStoreResult::Done);
    EXPECT_EQ(Store().DeleteScheme({"a", "U1", "P1"}), TStoreResult::Missing);
    EXPECT_EQ(Store().DeleteScheme({"b", "U1", "P1"}), TStoreResult::Done);
    EXPECT_EQ(Store().Schemes("U1", "P1").size(), 2u);
    EXPECT_TRUE(Store().Schemes("U2", "P1").empty());
}

TEST_P(ServerStoreEngine, FindsTheMostSpecificRights) {
    TUserPower found;
    EXPECT_FALSE(Store().FindPower("U1", "P1", found));
    Store().PutPower("*", "*", {"any", "", {}});
    Store().PutPower("*", "P1", {"program", "", {}});
    Store().PutPower("U1", "*", {"user", "X", {"1", "2"}});
    // U1 with P1 matches all three rows stored so far, and the row naming the user wins over the
    // one naming the programme. U2 with P1 falls to the programme row, and U2 with P2 matches only
    // the row with two stars.
    struct {
        const char *User, *Programme, *Rights;
    } cases[] = {{"U1", "P1", "user"}, {"U2", "P1", "program"}, {"U2", "P2", "any"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Store().FindPower(c.User, c.Programme, found)) << c.User;
        EXPECT_EQ(found.Rights, c.Rights) << c.User << "/" << c.Programme;
    }
    // A row naming both user and programme beats the three wildcard rows, and its limits come with
    // it rather than being merged with those of the user row.
    Store().PutPower("U1", "P1", {"exact", "P", {"a"}});
    ASSERT_TRUE(Store().FindPower("U1", "P1", found));
    EXPECT_EQ(found.Rights, "exact");
    EXPECT_EQ(found.Limits, std::vector<std::string>{"a"});
}

// Request through the server object lands in the configured store, where
// the job runners of that store find it.
TEST_P(ServerStoreEngine, RequestQueuesTheJobInTheConfiguredStore) {
    RegisterAppServerClass(Folder.Path() + "company.sqlite");
    vcl::Variant server = vcl::CreateOleObject(kAppServerProgID);
    vcl::Variant record = test_support::SmallJobRecord("m");
    const std::string number = server.CallRef("Request", record).AsString();
    vcl::UnregisterOleClass(kAppServerProgID);
    // The store starts empty, so the first job gets number 1, padded to eight digits.
    // ErrorDescript is printed because a refused request gives its reason there.
    EXPECT_EQ(number, "00000001") << server.Get("ErrorDescript").AsString();
    TJobRow job;
    ASSERT_TRUE(Store().FindJob(number, job));
    EXPECT_EQ(job.Status, "QUEUED");
    EXPECT_EQ(Store().UpdateJob(number, "DONE", "m", "2026-01-01T00:00:00.000"), TStoreResult::Done);
    EXPECT_EQ(Store().UpdateJob("99999999", "DONE", "m", "t"), TStoreResult::Missing);
    // The queue opens its own connection from Conninfo, so finding the job proves it is on the
    // server, and the status DONE shows that UpdateJob went there too.
    if (GetParam() == TEngine::Postgres) {
        TJobRunState state;
        ASSERT_TRUE(TPgJobQueue(Conninfo).Find(number, state)) << "not on the PostgreSQL server";
        EXPECT_EQ(state.Status, "DONE");
        TJobRow local;
        EXPECT_FALSE(Counter->Store().FindJob(number, local)) << "the job went into the SQLite file";
    }
}

// The users' side: the owner's job list, cancelling, notices read once.
TEST_P(ServerStoreEngine, TheUsersSideReadsTheConfiguredStore) {
    RegisterAppServerClass(Folder.Path() + "company.sqlite");
    vcl::Variant server = vcl::CreateOleObject(kAppServerProgID);
    vcl::Variant first = test_support::SmallJobRecord("1"), second = test_support::SmallJobRecord("2");
    const std::string a = server.CallRef("Request", first).AsString();
    const std::string b = server.CallRef("Request", second).AsString();
    EXPECT_EQ(server.Call("LastJobNumber").AsString(), b);
    const vcl::Variant list = server.Call("JobList", "ADMIN");
    // A high bound of 1 means two rows, counted from 0. The newer job b is row 0 and a is row 1;
    // an empty list has the high bound -1.
    ASSERT_EQ(vcl::VarArrayHighBound(list, 1), 1);
    EXPECT_EQ(list[0][0].AsString(), b) << "newest first";
    EXPECT_EQ(list[0][1].AsString(), "KQXR52");
    EXPECT_EQ(list[1][4].AsString(), "QUEUED");
    EXPECT_EQ(vcl::VarArrayHighBound(server.Call("JobList", "OTHER"), 1), -1);

    // The order of these calls matters: the refusal for another user must leave the job QUEUED, or
    // the owner's cancel after it would fail. The second cancel is refused because the job is no
    // longer waiting.
    EXPECT_EQ(server.Call("CancelJob", "OTHER", a).AsString(), "不可取消其他用户的作业: " + a);
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", a).AsString(), "");
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", a).AsString(), "作业已开始或已结束，不可取消: " + a);
    EXPECT_EQ(server.Call("CancelJob", "ADMIN", "99999999").AsString(), "作业不存在: 99999999");
    EXPECT_EQ(server.Call("JobList", "ADMIN")[1][4].AsString(), "CANCELLED");

    // The notice is added through the job runners' queue class and read through the server object,
    // so this passes only if both use the same store.
    std::unique_ptr<TJobQueue> queue;
    if (GetParam() == TEngine::Postgres) queue = std::make_unique<TPgJobQueue>(Conninfo);
    else queue = std::make_unique<TJobRunnerQueue>(Folder.Path() + "company.sqlite");
    queue->AddNotice({0, "ADMIN", b, 1, "KQXR52", "r.html", "DONE", "2026-01-01T09:00:00.000"});
    const vcl::Variant notices = server.Call("ReadNotices", "ADMIN");
    ASSERT_EQ(vcl::VarArrayHighBound(notices, 1), 0);
    EXPECT_EQ(notices[0][0].AsString(), b);
    EXPECT_EQ(notices[0][2].AsString(), "r.html");
    EXPECT_EQ(vcl::VarArrayHighBound(server.Call("ReadNotices", "ADMIN"), 1), -1) << "read once";
    server = vcl::Variant();
    vcl::UnregisterOleClass(kAppServerProgID);
}

// No server object while the database server is down (the client's Open is
// refused with the reason); one again, on a new connection, once it is back.
TEST_P(ServerStoreEngine, AServerObjectNeedsTheDatabaseServerToAnswer) {
    if (GetParam() == TEngine::Sqlite) GTEST_SKIP() << "the company file has no server to lose";
    test_support::TPostgresServer* server = test_support::TPostgresServer::Shared();
    // The server is shared with other tests, so it has to be started again below. ADD_FAILURE
    // records the failure without returning, which lets control reach Start().
    server->Stop();
    try {
        TdmReportCounter refused(Folder.Path() + "company.sqlite");
        ADD_FAILURE() << "made without its database server";
    } catch (const EPgError& e) {
        EXPECT_NE(std::string(e.what()).find("PostgreSQL"), std::string::npos) << e.what();
    }
    server->Start();
    // A new object is made because Counter from SetUp was connected before the stop. Its empty job
    // number shows that it can query the database, which has no jobs yet.
    TdmReportCounter again(Folder.Path() + "company.sqlite");
    EXPECT_EQ(again.Data().LastJobNumber(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerStoreEngine, ::testing::Values(TEngine::Sqlite, TEngine::Postgres),
                         [](const auto& info) {
                             // The name becomes the end of the test's name, as in
                             // KeepsSchemesByTheirExactKey/Sqlite. gtest needs these names to be
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param == TEngine::Sqlite ? "Sqlite" : "Postgres");
                         });

} // namespace
} // namespace kqxr
