// Start-up of the condition form: parameters, host services, program
// master, connection to the application server, and the failures.
#include "FrameworkTestSupport.h"

#include "framework/BaseGeneU.h"
#include "framework/SocketConnection.h"
#include "platform/classes/StringList.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// Fixture for start-ups that differ in installation, host and module. Each test that starts a form
// creates its own TInstallation first, then calls Make, InitForm and, where closing matters,
// Process, since a failed start-up posts its close request instead of freeing the form at once.
class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        // The factory captures the fixture, so TearDown has to unregister it before the fixture
        // goes.
        vcl::RegisterOleClass(AppServerProgID, [this] {
            return std::make_shared<TAppServer>(Calls, std::vector<std::vector<std::string>>{});
        });
    }
    void TearDown() override {
        vcl::UnregisterOleClass(AppServerProgID);
        // Whatever a test left alive goes now.
        if (!Destroyed && Form != nullptr) delete Form;
        vcl::ClearMessageQueue();
    }

    // A form as the controller makes it: module path, host object, server name.
    TfrmBaseGene* Make(const std::string& module = "/opt/vkr/BASXR1C.so",
                       const THostOptions& host = {}, bool serverName = true) {
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        // Attached right after creation, before anything can close the form. Form, Watch and
        // Destroyed describe a single form, so a test calls Make once.
        Watch = std::make_unique<TDestroyWatch>(Form, Destroyed);
        Form->SetModulePath(module);
        // The host options are read while THost is built and not kept, so the temporary default
        // argument is enough. Calls is kept by reference.
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, host));
        if (serverName) Form->MainMidas->SetServerName(AppServerProgID);
        return Form;
    }
    // Runs the message loop (a posted close request frees the form).
    void Process() { vcl::Application->ProcessMessages(); }

    TCalls Calls;
    // Not reset when the form frees itself; look at Destroyed before using it after Process.
    TfrmBaseGene* Form = nullptr;
    // Set through Watch. It is what stops TearDown from deleting a form that the message loop has
    // already freed.
    bool Destroyed = false;
    // Has to live as long as the form, whose OnDestroy points to it; as a member it is still there
    // when TearDown deletes the form.
    std::unique_ptr<TDestroyWatch> Watch;
};

TEST_F(StartupTest, FiveParametersStartTheFormAgainstTheLocalServer) {
    TInstallation install;
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    ASSERT_TRUE(form->InitForm(StandardParams()));
    EXPECT_TRUE(dialogs.Dialogs.empty());
    EXPECT_EQ(form->FUserID, "U01");
    EXPECT_EQ(form->FCompanyID, "C01");
    EXPECT_EQ(form->FDBName, "DB1");
    EXPECT_EQ(form->FProgramCode, "BASXR1");
    // Built from the program code: BASXR1 plus "S.Class1".
    EXPECT_EQ(form->FServerClass, "BASXR1S.Class1");
    EXPECT_EQ(form->FProgramName, "应收账款报表");
    EXPECT_TRUE(form->WantLog());
    // The fake host's own value; a host without the property gives 3 instead, as a later test
    // shows.
    EXPECT_EQ(form->FProductID, 7);
    EXPECT_EQ(form->FCompanyName, "测试公司");
    EXPECT_TRUE(form->FIsLocalServer);
    EXPECT_NE(form->FAppServer.AsDispatch(), nullptr);
    EXPECT_EQ(form->FFrameworkVersion, "870401-0.00.00");
    EXPECT_EQ(form->FEnvCount, 9);
    EXPECT_EQ(form->FConditionCount, 1);
    EXPECT_EQ(form->FDateFields, "edPrintDate");
    // One question to the program master, logged as table, kind, database and first key.
    EXPECT_EQ(Calls.Checks, std::vector<std::string>{"ADMMB|01|DB1|BASXR1"});
    EXPECT_FALSE(form->Visible());
    // Processing the queue shows that a successful start-up has not posted a close request.
    Process();
    EXPECT_FALSE(Destroyed);
    // A second start-up changes nothing.
    EXPECT_FALSE(form->InitForm(vcl::VarArrayOf({"U02", "C02", "DB2", 0, 0})));
    // The refused second call had U02, so the first call's user must still stand.
    EXPECT_EQ(form->FUserID, "U01");
}

TEST_F(StartupTest, ThreeParametersReportTwiceThenNoServerAndClose) {
    TInstallation install;
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    EXPECT_FALSE(form->InitForm(vcl::VarArrayOf({"U01", "C01", "DB1"})));
    // The fake catalogue's text is type, number and first argument, so the trailing blank in the
    // second entry is an argument of one space and tells the two reports apart.
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"E000038", "E000038 ", "E000006"}));
    // The host window is the fourth parameter, which is absent here, so it stays zero.
    EXPECT_EQ(form->FHostWindow, 0u);
    Process();
    EXPECT_TRUE(Destroyed);
}

TEST_F(StartupTest, FewerThanThreeParametersFailOnTheMissingElement) {
    TInstallation install;
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    EXPECT_FALSE(form->InitForm(vcl::VarArrayOf({"U01", "C01"})));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"E000038"});
    // The missing third element is recorded under number -1 without a dialog, which is why the
    // recorder holds a single text.
    EXPECT_NE(form->FMessageSpecs.find("E;-1; "), std::string::npos);
    Process();
    EXPECT_TRUE(Destroyed);
}

TEST_F(StartupTest, ModuleNameThatDoesNotMatchTheFormClosesIt) {
    TInstallation install;
    TDialogRecorder dialogs;
    // The fake program master knows KQXR52 as well, so an unknown program cannot be the reason for
    // the refusal.
    TfrmBaseGene* form = Make("/opt/vkr/KQXR52C.so");
    // InitForm returns true although the form is about to close, so true alone does not mean that
    // the form stays.
    EXPECT_TRUE(form->InitForm(StandardParams()));
    EXPECT_EQ(form->FProgramCode, "KQXR52");
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"E000036"});
    EXPECT_EQ(form->FAppServer.AsDispatch(), nullptr);
    Process();
    EXPECT_TRUE(Destroyed);
}

struct TNoServerCase {
    const char* Name;
    std::string Servers; // configured ComputerName
    bool ServerName;     // a subclass named the server
    bool Registry;
    std::vector<std::string> Dialogs;
};

// StartupTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class NoServerTest : public StartupTest, public testing::WithParamInterface<TNoServerCase> {};

TEST_P(NoServerTest, ReportsNoServerAndCloses) {
    const TNoServerCase& c = GetParam();
    TInstallation install("936", c.Servers, 1); // nothing listens on port 1
    // The installation's constructor writes the key, so it is taken away afterwards, and before
    // the form reads the configuration.
    if (!c.Registry) install.RemoveRegistryKey();
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make("/opt/vkr/BASXR1C.so", {}, c.ServerName);
    // Limits how long an attempt may take; the case with two unreachable servers waits for both.
    form->MainMidas->SetConnectTimeout(2000);
    EXPECT_FALSE(form->InitForm(StandardParams()));
    // Compares the whole list, so two servers that fail must still give one E000006 and not one
    // for each.
    EXPECT_EQ(dialogs.Texts(), c.Dialogs);
    EXPECT_EQ(form->FAppServer.AsDispatch(), nullptr);
    Process();
    EXPECT_TRUE(Destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoServerTest,
    testing::Values(
        // Unreachable: the socket error is recorded, then no server.
        TNoServerCase{"Unreachable", "127.0.0.2", true, true, {"E000006"}},
        // Every server of the list tried in turn, none answers.
        TNoServerCase{"NoneOfTheListAnswers", "127.0.0.2;127.0.0.3", true, true, {"E000006"}},
        // No subclass named a server.
        TNoServerCase{"NoServerName", "127.0.0.1", false, true, {"E000006"}},
        // No installation key: the configuration's error, then no server.
        TNoServerCase{"NoInstallation", "127.0.0.1", true, false, {"E000015", "E000006"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StartupTest, UnreachableServerRecordsTheSocketError) {
    TInstallation install("936", "127.0.0.2", 1);
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    EXPECT_FALSE(form->InitForm(StandardParams()));
    EXPECT_FALSE(form->FIsLocalServer);
    // The six characters of "E;-1; " open the record: the socket error comes first, and the
    // E;000006 entry follows it.
    EXPECT_EQ(form->FMessageSpecs.substr(0, 6), "E;-1; ");
    EXPECT_NE(form->FMessageSpecs.find("E;000006"), std::string::npos);
}

// The first server of the list does not answer: the form goes on to the
// second (here the installation's own, served in process) and starts.
TEST_F(StartupTest, AServerThatDoesNotAnswerGivesWayToTheNextOfTheList) {
    TInstallation install("936", "127.0.0.2;127.0.0.1", 1); // nothing listens on 127.0.0.2:1
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    form->MainMidas->SetConnectTimeout(2000);
    ASSERT_TRUE(form->InitForm(StandardParams()));
    // A failure that a later server makes good stays out of the dialogs and is found only in the
    // message record.
    EXPECT_TRUE(dialogs.Dialogs.empty());
    // The address is left at the server that answered, not at the first of the list.
    EXPECT_EQ(form->MainMidas->Address(), "127.0.0.1");
    EXPECT_TRUE(form->FIsLocalServer);
    EXPECT_NE(form->FAppServer.AsDispatch(), nullptr);
    EXPECT_EQ(form->FMessageSpecs.substr(0, 6), "E;-1; ") << "the first server's socket error is recorded";
}

TEST_F(StartupTest, HostWithoutVersionTypeFailsTheStartUp) {
    TInstallation install;
    TDialogRecorder dialogs;
    THostOptions host;
    host.VersionType = false;
    TfrmBaseGene* form = Make("/opt/vkr/BASXR1C.so", host);
    EXPECT_FALSE(form->InitForm(StandardParams()));
    EXPECT_TRUE(dialogs.Dialogs.empty());
    // Compared as a whole: reading the absent property is the one error recorded, and start-up
    // stops before a server is connected.
    EXPECT_EQ(form->FMessageSpecs, "E;-1; ");
    EXPECT_NE(form->FMessageTexts.find("VersionType"), std::string::npos);
    EXPECT_EQ(form->FAppServer.AsDispatch(), nullptr);
}

TEST_F(StartupTest, UnreadableServicesLeaveEmptyResults) {
    TInstallation install;
    TDialogRecorder dialogs;
    THostOptions host;
    // Takes away the counter and the validator together. Unlike a missing VersionType, this does
    // not stop the start-up.
    host.Services = false;
    host.ProductID = false;
    TfrmBaseGene* form = Make("/opt/vkr/BASXR1C.so", host);
    ASSERT_TRUE(form->InitForm(StandardParams()));
    EXPECT_EQ(form->FProductID, 3);
    EXPECT_TRUE(vcl::VarIsEmpty(form->FCounterService));
    EXPECT_TRUE(vcl::VarIsEmpty(form->FValidatorService));
    // The default host would answer this option; without the counter service the result is an
    // empty string, not an error.
    EXPECT_EQ(form->GetSysOption("VKR002"), "");
    // The program master cannot be asked: no name, no log.
    EXPECT_EQ(form->FProgramName, "");
    EXPECT_FALSE(form->WantLog());
    Variant data;
    // With no validator to ask, the check answers false instead of throwing.
    EXPECT_FALSE(form->CheckValue("ADMMB", "01", false, data, vcl::VarArrayOf({"BASXR1"})));
}

TEST(ProgramCode, ComesFromTheModuleFileName) {
    struct {
        const char* Path;
        const char* Code;
    } cases[] = {
        {"X12345C.dll", "X12345"},          {"/opt/vkr/client/bin/KQXR52C.so", "KQXR52"},
        {"/opt/vkr/kqxr52c.so", "KQXR52"},  {"ABCDEFGHC.so", "ABCDEFGH"},
        {"ABC.so", "ABC"},                  {"C:\\Erp\\X12345C.DLL", "X12345"},
    };
    // The folder is cut at either kind of slash, the extension dropped and the rest put in upper
    // case. A final C goes too, as in KQXR52C, but the short name ABC keeps its own.
    for (const auto& c : cases) EXPECT_EQ(kqxr::ProgramCodeFromModulePath(c.Path), c.Code) << c.Path;
}

TEST_F(StartupTest, SystemOptionsAndTheirDefaults) {
    TInstallation install;
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    // Before the start-up there is no cache: only the default labels.
    EXPECT_EQ(form->GetSysOption("Sys001"), "");
    // The defaults are found whatever the case of the name, as the lower-case sys010 below shows.
    EXPECT_EQ(form->GetSysOption("SYS007"), "商品分类方式一");
    EXPECT_EQ(form->GetSysOption("sys010"), "商品分类方式四");
    EXPECT_EQ(form->DateStyle(), 1);
    EXPECT_EQ(form->DateSeparator(), "/");
    ASSERT_TRUE(form->InitForm(StandardParams()));
    EXPECT_EQ(form->GetSysOption("VKR002"), "测试公司");
    // The service supplies SYS008, which replaces the default label; SYS009 is not among its
    // options, so the default remains.
    EXPECT_EQ(form->GetSysOption("SYS008"), "类二");
    EXPECT_EQ(form->GetSysOption("SYS009"), "商品分类方式三");
    EXPECT_EQ(form->GetSysOption("Unknown"), "");
    // Style and separator now follow Sys001 ("2") and Sys002 ("-") in place of the defaults 1 and
    // "/".
    EXPECT_EQ(form->DateStyle(), 2);
    EXPECT_EQ(form->DateSeparator(), "-");
}

TEST_F(StartupTest, WesternUserInterfaceGetsEnglishLabelsAndName) {
    // Changes the user interface code page alone; the database and system code pages stay at 936,
    // so the language must follow the first.
    TInstallation install("437");
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    EXPECT_EQ(form->GetSysOption("SYS008"), "Inv.Cate.2");
    ASSERT_TRUE(form->InitForm(StandardParams()));
    // The last element of the validator's row, where the Chinese start-up takes the first.
    EXPECT_EQ(form->FProgramName, "Receivables");
    // SYS007 is asked because the service does not supply it; SYS008 would now return the
    // service's own text.
    EXPECT_EQ(form->GetSysOption("SYS007"), "Inv.Cate.1");
}

TEST_F(StartupTest, ClosingFreesTheFormAndReleasesItsServices) {
    TInstallation install;
    TDialogRecorder dialogs;
    TfrmBaseGene* form = Make();
    ASSERT_TRUE(form->InitForm(StandardParams()));
    // Close leaves the freeing to the message loop, so Destroyed is checked after Process.
    form->Close();
    Process();
    EXPECT_TRUE(Destroyed);
}

} // namespace
