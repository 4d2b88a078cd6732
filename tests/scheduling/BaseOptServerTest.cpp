// The submission against the application server itself: the server library
// found through the registry, and the daemon over TCP; the job kept in the
// company database's JOBS table.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/SqliteQuery.h"

#include "controls/VkRadioButton.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpinEdit.h"

#include <filesystem>
#include <fstream>

using namespace opt_test;

namespace {

// Both come from the build folder, so the server library and the daemon have to be built before
// these tests run.
const std::string kServerLibrary = std::string(KQXR_BUILD_DIR) + "/bin/KqxrAppServer.so";
const std::string kDaemon = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

// An empty file is an empty SQLite database; the daemon adds its tables
// when told --migrate (it never creates a missing file).
const std::string& Existing(const std::string& database) {
    // The temporary stream creates the file and closes it at once; a database that already exists
    // is left untouched.
    if (!std::filesystem::exists(database)) std::ofstream{database};
    return database;
}

// The daemon on a free loopback port, killed when this goes.
class TDaemon : public test_support::TChildProcess {
public:
    // Existing runs while the base class arguments are built, so the file is there before the
    // process starts. Port 0 lets the system pick a free port, which is why Port has to read it
    // from the output.
    explicit TDaemon(const std::string& database)
        : TChildProcess(kDaemon, {"--db", Existing(database), "--migrate", "--listen", "127.0.0.1:0"}) {}
    // The port of its first line; 0 when none comes within ten seconds.
    int Port() { return test_support::ListeningPort(Line()); }
};

// Runs the form against the real server library, with a registry entry and a database in an
// installation of its own. The tests submit through the form and then read the JOBS table directly
// with Query.
class BaseOptServer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kServerLibrary)) << kServerLibrary;
        kqxr::RegisterSchedulingClasses();
        // Messages left by an earlier test could otherwise reach this one when Process runs.
        vcl::ClearMessageQueue();
        // Only the registry may answer for the server.
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        Database = Install.Root() + "company.sqlite";
        // Opened for appending, so the entries already in the registry file stay. The text is on
        // disk once the stream closes at the end of SetUp, before a test calls InitForm.
        std::ofstream registry(Install.Root() + "registry.ini", std::ios::app);
        registry << "[HKEY_CLASSES_ROOT\\" << framework_test::AppServerProgID << "]\n"
                 << "Library=" << kServerLibrary << "\nFactory=CreateReportCounter\n"
                 << "Database=" << Database << "\n";
    }
    void TearDown() override {
        // A form can go by itself while messages are processed; Watch then sets Destroyed, and
        // deleting it here would be a second delete.
        if (Form != nullptr && !Destroyed) delete Form;
        vcl::ClearMessageQueue();
    }
    void Process() { vcl::Application->ProcessMessages(); }
    std::string Query(const char* sql) {
        return test_support::QueryText(Database, sql);
    }

    framework_test::TInstallation Install;
    framework_test::TDialogRecorder Dialogs;
    framework_test::TCalls Calls;
    std::string Database;
    TOptForm* Form = nullptr;
    // Declared before Watch, which refers to it; members go in reverse order, so the flag outlives
    // the watch.
    bool Destroyed = false;
    std::unique_ptr<framework_test::TDestroyWatch> Watch;
};

TEST_F(BaseOptServer, TheJobAtAGivenTimeIsStoredWithWideTexts) {
    framework_test::THostOptions host;
    host.SysOptions["Sys001"] = "1";
    host.SysOptions["Sys002"] = "/";
    Form = vcl::CreateForm<TOptForm>(nullptr);
    Watch = std::make_unique<framework_test::TDestroyWatch>(Form, Destroyed);
    Form->SetModulePath("/opt/vkr/BASXR1C.so");
    Form->FHostObject = Variant(std::make_shared<framework_test::THost>(Calls, host));
    ASSERT_TRUE(Form->InitForm(framework_test::StandardParams()));
    // The class was unregistered in SetUp, so a server here was found through the registry entry.
    ASSERT_FALSE(vcl::VarIsEmpty(Form->FAppServer));

    // Items 9 to 12 from the form itself.
    Form->rdoExceptTime->Click();
    Form->edDate->SetText("2024/03/05");
    Form->edHour->SetText("8");
    Form->edMin->SetText("30");
    Form->edSec->SetText("15");
    // The environment is filled in a local copy and stored back, after the time controls are set,
    // so that the record carries the chosen time.
    Variant env = Form->Record[0];
    Form->GetEnvironment(env);
    Form->Record[0] = env;

    Form->btnOk->Click();
    ASSERT_EQ(Form->FResultCode, 1) << Form->FMessageSpecs;
    const std::string jobNo = vcl::VarToStr(Form->FResultData);
    EXPECT_EQ(jobNo.size(), 8u);
    EXPECT_EQ(Form->FMessageSpecs, "I;000004;" + jobNo + "; ");

    EXPECT_EQ(Query("SELECT JOB_NO || '|' || METHOD || '|' || STATUS FROM JOBS"),
              jobNo + "|Request|QUEUED\n");
    // The database is new for each test, so this one job is the whole table and no job number is
    // needed in the query.
    const std::string record = Query("SELECT RECORD FROM JOBS");
    EXPECT_NE(record.find("{\"wide\":\"客户\"}"), std::string::npos) << record;
    EXPECT_NE(record.find("{\"wide\":\"U01\"}"), std::string::npos) << record;
    EXPECT_NE(record.find("{\"wide\":\"BASXR1\"}"), std::string::npos) << record;
    EXPECT_NE(record.find("{\"date\":\"2024-03-05T08:30:15.000\"}"), std::string::npos) << record;
    // The form is destroyed while its pending messages run, so everything read from it has to come
    // before this line.
    Process();
    EXPECT_TRUE(Destroyed);
}

TEST_F(BaseOptServer, AMalformedRecordIsRefusedWithTheServersReason) {
    framework_test::THostOptions host;
    Form = vcl::CreateForm<TOptForm>(nullptr);
    Watch = std::make_unique<framework_test::TDestroyWatch>(Form, Destroyed);
    Form->SetModulePath("/opt/vkr/BASXR1C.so");
    Form->FHostObject = Variant(std::make_shared<framework_test::THost>(Calls, host));
    ASSERT_TRUE(Form->InitForm(framework_test::StandardParams()));
    // Two plain numbers take the place of the job record after a successful InitForm, so the
    // refusal comes from submitting and not from the setup.
    Form->Record = vcl::VarArrayOf({1, 2});
    Form->btnOk->Click();
    EXPECT_EQ(Form->FResultCode, 0);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    ASSERT_EQ(Form->FMessageSpecs.rfind("E;000013;", 0), 0u);
    // The bare message without a reason has 11 characters; anything longer carries the server's
    // text.
    EXPECT_GT(Form->FMessageSpecs.size(), std::string("E;000013;; ").size()) << "no reason given";
    EXPECT_EQ(Query("SELECT COUNT(*) FROM JOBS"), "0\n");
}

TEST(BaseOptDaemon, TheSameJobGoesToTheDaemonOverTcp) {
    ASSERT_TRUE(std::filesystem::exists(kDaemon)) << kDaemon;
    kqxr::RegisterSchedulingClasses();
    vcl::ClearMessageQueue();
    vcl::UnregisterOleClass(framework_test::AppServerProgID);
    const std::string folder = testing::TempDir();
    // The process id keeps test processes running at the same time off each other's database; a
    // leftover file of the same name is removed next.
    const std::string database = folder + "kqxr_opt_daemon_" + std::to_string(::getpid()) + ".sqlite";
    std::filesystem::remove(database);
    TDaemon daemon(database);
    const int port = daemon.Port();
    ASSERT_GT(port, 0);
    // Not the loopback number itself: the form goes through the socket.
    framework_test::TInstallation install("936", "localhost", port);
    framework_test::TDialogRecorder dialogs;
    framework_test::TCalls calls;
    framework_test::THostOptions host;
    host.SysOptions["Sys001"] = "1";
    host.SysOptions["Sys002"] = "/";
    auto* form = vcl::CreateForm<TOptForm>(nullptr);
    form->SetModulePath("/opt/vkr/BASXR1C.so");
    form->FHostObject = Variant(std::make_shared<framework_test::THost>(calls, host));
    ASSERT_TRUE(form->InitForm(framework_test::StandardParams())) << form->FMessageSpecs;
    // Shows that the job takes the TCP way and not the one for a local server.
    EXPECT_FALSE(form->FIsLocalServer);
    // Keeps the form open after the submission, so its results can be read and the test deletes it
    // itself.
    form->FCloseAfterSubmit = false;
    form->rdoExceptTime->Click();
    form->edDate->SetText("2024/03/05");
    form->edHour->SetText("8");
    form->edMin->SetText("30");
    form->edSec->SetText("15");
    Variant env = form->Record[0];
    form->GetEnvironment(env);
    form->Record[0] = env;
    form->btnOk->Click();
    EXPECT_EQ(form->FResultCode, 1) << form->FMessageSpecs;
    const std::string jobNo = vcl::VarToStr(form->FResultData);
    const std::string record =
        test_support::QueryText(database, "SELECT RECORD FROM JOBS WHERE JOB_NO = ?1", {jobNo});
    EXPECT_NE(record.find("{\"wide\":\"客户\"}"), std::string::npos) << record;
    EXPECT_NE(record.find("{\"date\":\"2024-03-05T08:30:15.000\"}"), std::string::npos) << record;
    // The daemon is a local object and still runs here, so the form is released while its server
    // is up.
    delete form;
    vcl::ClearMessageQueue();
    std::filesystem::remove(database);
}

} // namespace
