// The web report: the site's address, the page's URL, the reachability
// check, the browser and the system's opener, the program kind while it
// runs, and each failure.
#include "DispatchTestSupport.h"

#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/BitBtn.h"
#include "tests/support/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace dispatch_test;
using vcl::VarToStr;

namespace {

// Follows a web click from the job and module run to the page's URL, a trial request to that URL,
// and the browser or, failing that, the system's opener. The fixture stores the site record first
// and starts the form separately, so a test can change the installation or environment in between.
// Fake COM objects record the HTTP and browser calls in order, and a small script records what the
// opener receives.
const char* const kSite = "http://reports.example:8080/vkr";
const char* const kNoSite = "WebReportSiteUrl not Exists, Please Check the table WebReportConfig";

class WebTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Shell.Records["CMSMA|"] = {kSite, "WebReportConfig"};
    }
    void StartForm() {
        Start();
        ASSERT_TRUE(Started) << Form->FMessageSpecs;
        Form->SetReportFormat("A1");
        Form->Pressed = Form->btnWebDesign;
        WatchWaitingWindow();
    }
    // MainTable joins program, job number, report key and format without separators: BASXR1,
    // 2026122200012, 202612220001 and A1. An empty sendKey gives the fixed front part of the URL,
    // for tests where the time is not known.
    std::string ExpectedUrl(const std::string& culture, const std::string& sendKey) const {
        return std::string(kSite) +
               "/Server/ReportView.aspx?UserID=U01&CompanyID=C01&DbName=DB1&Culture=" + culture +
               "&ReportID=BASXR1&ExtName=A1&MainTable=BASXR12026122200012202612220001A1"
               "&IsPageBreak='N'&SendKey=" + sendKey;
    }
    // The URL the browser was sent to.
    std::string Navigated() const {
        // The first navigation counts; 9 is the length of the prefix with its bar. An empty result
        // means that the browser was not sent anywhere.
        for (const std::string& call : World.BrowserCalls)
            if (call.rfind("Navigate|", 0) == 0) return call.substr(9);
        return "";
    }
};

TEST_F(WebTest, TheUrlCarriesTheJobUnescaped) {
    StartForm();
    const vcl::TDateTime at = vcl::EncodeDate(2026, 12, 22) + vcl::EncodeTime(9, 5, 7, 0);
    // The send key is the time as fourteen digits with leading zeros, so 9:05:07 on 22 December
    // 2026 becomes 20261222090507.
    EXPECT_EQ(Form->WebReportUrl(kSite, "2026122200012", at), ExpectedUrl("zh-CHS", "20261222090507"));
    Form->FUserID = "U 01&x";
    const std::string url = Form->WebReportUrl(kSite, "2026122200012", at);
    EXPECT_NE(url.find("UserID=U 01&x&CompanyID"), std::string::npos) << url;
}

// Code page 1252 gives zh-CHT just as 950 does, so a Western page is not taken for English.
TEST_F(WebTest, CultureFollowsTheUserInterfaceCodePage) {
    for (const auto& [page, culture] : std::vector<std::pair<std::string, std::string>>{
             {"437", "en"}, {"936", "zh-CHS"}, {"950", "zh-CHT"}, {"1252", "zh-CHT"}})
        EXPECT_EQ(kqxr::TfrmBaseRpt::CultureOf(page), culture) << page;
}

TEST_F(WebTest, AnEnglishInstallationAsksForEn) {
    // Assigning directly would build the new installation before destroying the old one, whose
    // clean-up would then overwrite the new environment.
    Install.reset(); // the old one puts its environment back when it goes
    Install = std::make_unique<framework_test::TInstallation>("437");
    StartForm();
    Form->btnWebDesignClick(Form->btnWebDesign);
    EXPECT_NE(Navigated().find("&Culture=en&"), std::string::npos) << Navigated();
}

TEST_F(WebTest, PreparesChecksAndOpensThePage) {
    StartForm();
    Form->btnWebDesignClick(Form->btnWebDesign);

    ASSERT_EQ(World.Requests.size(), 1u);
    EXPECT_EQ(Form->FResultCode, 1);
    ASSERT_EQ(Form->ModuleCalls.size(), 1u);
    // The kind is CR while the module runs and must be back to R after the click.
    EXPECT_EQ(Form->ModuleCalls[0].ProgramKind, "CR");
    EXPECT_EQ(Form->ModuleCalls[0].ReportKey, "202612220001");
    EXPECT_FALSE(Form->ModuleCalls[0].DirectRun);
    EXPECT_FALSE(Form->ModuleCalls[0].ButtonEnabled);
    EXPECT_EQ(World.Updates.size(), 1u);

    const std::string url = Navigated();
    const std::string prefix = ExpectedUrl("zh-CHS", "");
    // Asserted, because the substr below would throw if the URL were shorter than the prefix. The
    // rest comes from the clock, so just its length and digits are checked.
    ASSERT_EQ(url.substr(0, prefix.size()), prefix);
    const std::string sendKey = url.substr(prefix.size());
    EXPECT_EQ(sendKey.size(), 14u);
    EXPECT_EQ(sendKey.find_first_not_of("0123456789"), std::string::npos) << sendKey;

    // The trial request is synchronous and uses exactly the URL that the browser opens afterwards.
    EXPECT_EQ(World.HttpCalls, (std::vector<std::string>{"open|Get|" + url + "|false", "send"}));
    EXPECT_EQ(World.BrowserCalls,
              (std::vector<std::string>{"Visible=True", "left=0", "top=0", "height=720", "width=1024",
                                        "menubar=0", "addressbar=0", "toolbar=0", "Navigate|" + url}));
    EXPECT_EQ(Waiting, (std::vector<std::string>{"http:shown", "browser:shown"}));
    EXPECT_EQ(Form->RunningWindow(), nullptr);
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_EQ(Form->FProgramKind, "R");
    EXPECT_TRUE(Form->btnWebDesign->Enabled());
}

TEST_F(WebTest, FailuresOnTheWayToThePage) {
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<std::string> Shown;
        bool Navigates;
    };
    const std::vector<TCase> cases = {
        {"no site record", [this] { Shell.Records.erase("CMSMA|"); },
         {kNoSite, "开启报表失败! "}, false},
        {"blank address", [this] { Shell.Records["CMSMA|"] = {" "}; },
         {kNoSite, "开启报表失败! "}, false},
        {"site unreachable", [this] { World.SendRaises = true; },
         {"web报表网址配置不正确或无法访问！\r已准备; "}, false},
        {"no request object",
         [] { vcl::UnregisterOleClass(kqxr::TfrmBaseRpt::HttpRequestProgID); },
         {"web报表网址配置不正确或无法访问！\r已准备; "}, false},
        {"module raises", [this] { Form->Outcome = TModuleOutcome::Raises; },
         {"产生报表失败! 原因: \r已准备; "}, false},
        {"job refused", [this] { World.JobAnswer = "ERROR"; }, {"E000013队列已满"}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must come before StartForm: the fresh World also drops the WhileCalled hook, which
        // StartForm sets again.
        World = TWorld();
        Shell.Records["CMSMA|"] = {kSite};
        StartForm();
        Form->ModuleMessage = "已准备";
        // The fault is set after start-up, so the first two cases also show that the site's
        // address is looked up at the click.
        c.Arrange();
        Form->btnWebDesignClick(Form->btnWebDesign);
        // A missing or blank address gives two dialogs, the reason and then the general failure.
        // An unreachable site gives one, with the module's message added after the line break.
        EXPECT_EQ(Dialogs.Texts(), c.Shown);
        EXPECT_EQ(!Navigated().empty(), c.Navigates);
        EXPECT_EQ(Form->RunningWindow(), nullptr);
        EXPECT_EQ(Form->FProgramKind, "R");
        EXPECT_TRUE(Form->btnWebDesign->Enabled());
        delete Form;
        Form = nullptr;
        Dialogs.Dialogs.clear();
        // One case removes the request object, so it is registered again for the next.
        vcl::RegisterOleClass(kqxr::TfrmBaseRpt::HttpRequestProgID,
                              [this] { return std::make_shared<THttpRequest>(World); });
    }
}

// A program standing in for the system's opener: it writes its arguments,
// one a line, to the file beside it.
class OpenerTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        Script = Install->Root() + "opener.sh";
        Record = Install->Root() + "opened.txt";
        // The script appends one line per argument, so the number of lines in the record is the
        // number of arguments received.
        test_support::WriteFile(Script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                            Record + "'; done\nexit ${OPENER_EXIT:-0}\n");
        ::chmod(Script.c_str(), 0755);
    }
    // If the script did not run, there is no file and the result is an empty string.
    std::string Opened() const {
        std::ifstream in(Record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Script, Record;
};

TEST_F(OpenerTest, WithoutABrowserTheOpenerGetsTheUrlAsOneArgument) {
    test_support::ScopedEnv opener("VKR_OPENER", Script);
    vcl::UnregisterOleClass(kqxr::TfrmBaseRpt::BrowserProgID);
    StartForm();
    Form->btnWebDesignClick(Form->btnWebDesign);
    const std::string opened = Opened();
    EXPECT_EQ(opened.substr(0, ExpectedUrl("zh-CHS", "").size()), ExpectedUrl("zh-CHS", ""));
    // One line break means one argument: the ampersands in the URL did not split it.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), 1) << opened;
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(OpenerTest, ABrowserThatFailsHandsOverToTheOpener) {
    test_support::ScopedEnv opener("VKR_OPENER", Script);
    World.BrowserRaises = true;
    StartForm();
    Form->OpenInBrowser("http://h/a b;rm -rf x&y='z'");
    // Spaces, quotes, semicolons and ampersands must arrive unchanged, as they would not if a
    // shell read the text.
    EXPECT_EQ(Opened(), "http://h/a b;rm -rf x&y='z'\n");
}

TEST_F(OpenerTest, AnOpenerThatFailsOrIsMissingIsAFailedOpening) {
    // The first program starts but exits with a failure code, the second cannot be started; both
    // must raise the same exception.
    for (const std::string& program : {std::string("/bin/false"), Install->Root() + "no-such-opener"}) {
        SCOPED_TRACE(program);
        test_support::ScopedEnv opener("VKR_OPENER", program);
        EXPECT_THROW(kqxr::TfrmBaseRpt::ShellOpen("http://h/"), vcl::EWin32Error);
    }
    test_support::ScopedEnv opener("VKR_OPENER", "/bin/false");
    vcl::UnregisterOleClass(kqxr::TfrmBaseRpt::BrowserProgID);
    StartForm();
    Form->btnWebDesignClick(Form->btnWebDesign);
    // Through the button, the opener's exception becomes a single dialog instead of leaving the
    // click handler.
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"开启报表失败! "});
}

} // namespace
