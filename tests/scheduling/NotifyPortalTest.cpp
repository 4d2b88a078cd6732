// The portal path: the request, the call through the relay (the real
// NetRelay.so with its in-process portal, and an echo relay that answers
// whatever the test wants), the dialog's portal user list and its failures.
#include "tests/scheduling/NotifyTestSupport.h"

#include "platform/rtl/CodePage.h"
#include "tests/support/LoopbackHttpServer.h"

#include <unistd.h>

#include <filesystem>
#include <thread>

namespace {

using namespace notify_test;
using kqxr::TfrmNotify;
using kqxr::TfrmPortalUser;
using Row = std::vector<std::string>;

// What EditRecipients is expected to put ahead of its root element; kept apart so the picked-row
// test spells out only the recipients.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

// A scratch temporary folder, so that left-over result files show.
class PortalFixture : public NotifyFixture {
protected:
    // The base class is built before FTmp, so Install.Root() can already be used here. The
    // variable names the folder first and the body then creates it, before any test body runs.
    PortalFixture() : FTmp("TMPDIR", Install.Root() + "tmp/") {
        std::filesystem::create_directories(Install.Root() + "tmp/");
    }
    // Directory order is unspecified, so the tests only ask whether the list is empty. The
    // iterator throws if the folder does not exist, which the constructor rules out.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Install.Root() + "tmp/"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Each line is an id, a tab and a name. Call this before the portal is asked for its users; a
    // second call destroys the earlier setting before making the new one.
    void Users(const std::string& lines) {
        framework_test::WriteFile(Install.Root() + "users.txt", lines);
        FUsers.emplace("VKR_PORTAL_USERS", Install.Root() + "users.txt");
    }

private:
    framework_test::ScopedEnv FTmp;
    // Stays empty in a test that never calls Users, so the variable is left alone there. Both
    // settings are destroyed before the base class and its Install, whose folder they point into.
    std::optional<framework_test::ScopedEnv> FUsers;
};

TEST(NotifyPortalRequest, CarriesUserCompanyAndLocale) {
    // The whole text is compared, so the runs of blanks between elements and the empty password
    // count as well.
    EXPECT_EQ(kqxr::PortalRequestXml("U01", "C01", "936"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication "
              "user=\"U01\" password=\"\"/>     <Connection application=\"MORVI\" source=\"\"/>     "
              "<Organization name=\"C01\"/>     <Locale language=\"zh_CN\"/>   </Access>   "
              "<RequestContent/> </Request>");
    // Only 936 and 950 have a locale of their own here; 437 and 1252 both come out as ch_US.
    const std::vector<std::pair<const char*, const char*>> locales = {
        {"936", "zh_CN"}, {"950", "zh_TW"}, {"437", "ch_US"}, {"1252", "ch_US"}};
    for (const auto& [page, locale] : locales)
        EXPECT_NE(kqxr::PortalRequestXml("U", "C", page).find(std::string("<Locale language=\"") + locale + "\"/>"),
                  std::string::npos)
            << page;
    // An odd id cannot break the request.
    EXPECT_NE(kqxr::PortalRequestXml("a\"b<c", "C&D", "936")
                  .find("user=\"a&quot;b&lt;c\" password=\"\"/>     <Connection application=\"MORVI\" "
                        "source=\"\"/>     <Organization name=\"C&amp;D\"/>"),
              std::string::npos);
}

using NotifyPortal = PortalFixture;

// Four lines go in and two records come out: the # line and the blank line are skipped. The second
// name checks that & and quotes are escaped inside an attribute.
TEST_F(NotifyPortal, RelayReachesThePortalAndLeavesNoFile) {
    Users("P01\t张三\n# a comment\n\nP02\tA&B \"x\"\n");
    const std::string answer = kqxr::CallPortalService(
        "inproc://portal", kqxr::PortalUserMethod, kqxr::PortalRequestXml("U01", "C01", "936"));
    EXPECT_EQ(answer,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Status code=\"0\" Description=\"\"/>"
              "<Record><Field name=\"Id\" value=\"P01\"/><Field name=\"Name\" value=\"张三\"/></Record>"
              "<Record><Field name=\"Id\" value=\"P02\"/><Field name=\"Name\" value=\"A&amp;B &quot;x&quot;\"/>"
              "</Record></Response>");
    // The call has returned by now, so a result file still in the scratch folder would be one it
    // failed to remove.
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(NotifyPortal, MissingRelayOrExportGivesNothing) {
    // The second path is made a std::string explicitly because the braced list needs one element
    // type. An unusable relay gives an empty answer, not the exception that a relay reporting
    // failure raises in the next test.
    for (const std::string& library : {Install.Root() + "none/NetRelay.so", std::string(KQXR_TEST_LIB_DIR) + "/missing.so"}) {
        kqxr::SetNetRelayLibrary(library);
        EXPECT_EQ(kqxr::CallPortalService("inproc://portal", kqxr::PortalUserMethod, "<Request/>"), "");
    }
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(NotifyPortal, RelayFailureRaisesWithItsReason) {
    try {
        kqxr::CallPortalService("ftp://portal.invalid/ws", kqxr::PortalUserMethod, "<Request/>");
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "no exception";
    } catch (const kqxr::EPortalServiceError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "NetRelayFx failed (2): NetRelayFx: no service is reachable at \"ftp://portal.invalid/ws\"");
    }
    // The exception path must clean up as well: no answer reaches the caller, yet no file may stay
    // behind.
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(NotifyPortal, GbkAnswerIsReadAsText) {
    kqxr::SetNetRelayLibrary(kEchoRelayPath);
    // The echo relay sends its address argument back as the answer, so these bytes are what the
    // caller must decode. There is no XML declaration to go by, and in code page 936 the character
    // is CD F5, which is not valid UTF-8.
    const std::string gbk = vcl::ToCodePageBytes("<Response><Status code=\"0\"/>王</Response>", 936);
    EXPECT_EQ(kqxr::CallPortalService(gbk, kqxr::PortalUserMethod, ""),
              "<Response><Status code=\"0\"/>王</Response>");
}

TEST_F(NotifyPortal, PortalUserIsPickedFromTheList) {
    Start();
    Users("P01\t张三\nP02\tA&B \"x\"\n");
    Row picked;
    std::vector<Row> offered;
    // Both handlers must be in place before EditRecipients, which returns only once the dialogs
    // have closed. The edit button opens the portal list inside this handler, so the second
    // handler runs to its end before EditButtonClick returns and the row is read.
    Modal.Handlers["TfrmNotify"] = [&](vcl::TCustomForm& form) {
        auto& dlg = dynamic_cast<TfrmNotify&>(form);
        dlg.grReceive->FocusCell(0, 1);
        EXPECT_TRUE(dlg.grReceive->EditButtonClick());
        picked = RowOf(dlg.grReceive, 1);
        vcl::PressButton(form, "BitBtn1");
    };
    Modal.Handlers["TfrmPortalUser"] = [&](vcl::TCustomForm& form) {
        auto& list = dynamic_cast<TfrmPortalUser&>(form);
        EXPECT_EQ(list.Caption(), "被通知人"); // the owner's caption
        // Row 0 holds no user, so the first one offered is in row 1 and FocusCell(0, 2) below
        // picks P02.
        for (int row = 1; row < list.grUser->RowCount(); ++row)
            offered.push_back({list.grUser->Cells(0, row), list.grUser->Cells(1, row)});
        list.grUser->FocusCell(0, 2);
        vcl::PressButton(form, "BitBtn1");
    };
    const std::string xml = kqxr::EditRecipients(Form, "", "Y", "inproc://portal");
    EXPECT_EQ(offered, (std::vector<Row>{{"P01", "张三"}, {"P02", "A&B \"x\""}}));
    // A pick fills in more than id and name: the type becomes 5 and the ways become Y, N, N. The
    // XML keeps only the digit of the type and joins the ways, giving Type="5" and Msg="YNN".
    EXPECT_EQ(picked, (Row{"P02", "A&B \"x\"", "", "", "5.Portal用户", "Y", "N", "N"}));
    EXPECT_EQ(xml, kDecl + "<Root><R1 ID=\"P02\" Name=\"A&amp;B &quot;x&quot;\" Type=\"5\" Msg=\"YNN\"/></Root>");
    EXPECT_TRUE(Modal.Messages.empty());
}

// Both grids open at their first column: the id column of the recipient
// grid takes F2 at once, the portal list shows the ids. A pick while the
// id cell is being typed in shows in its editor, and typing on goes on
// from the picked id.
TEST_F(NotifyPortal, BothGridsOpenAtTheirFirstColumnAndAPickReachesTheEditor) {
    Start();
    Users("P01\t张三\n");
    std::string editor, typed;
    std::vector<int> firstColumns;
    Modal.Handlers["TfrmNotify"] = [&](vcl::TCustomForm& form) {
        auto& dlg = dynamic_cast<TfrmNotify&>(form);
        firstColumns.push_back(dlg.grReceive->Col());
        firstColumns.push_back(dlg.grReceive->LeftCol());
        // Simulated keys go to the focused control, so the grid needs the focus before any typing.
        dlg.grReceive->SetFocus();
        vcl::SimulateText("P0");
        vcl::SimulateKeyStroke(vcl::VK_F2);
        editor = dlg.grReceive->EditorText();
        // With the picked id in the editor this gives P019; an editor still holding the typed text
        // would give P09.
        vcl::SimulateText("9");
        typed = dlg.grReceive->Cells(0, 1);
        vcl::PressButton(form, "BitBtn1");
    };
    Modal.Handlers["TfrmPortalUser"] = [&](vcl::TCustomForm& form) {
        auto& list = dynamic_cast<TfrmPortalUser&>(form);
        firstColumns.push_back(list.grUser->Col());
        firstColumns.push_back(list.grUser->LeftCol());
        vcl::PressButton(form, "BitBtn1");
    };
    kqxr::EditRecipients(Form, "", "Y", "inproc://portal");
    // The list's handler runs during the F2 stroke, so the order is the recipient grid's Col and
    // LeftCol, then the portal list's.
    EXPECT_EQ(firstColumns, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(editor, "P01");
    EXPECT_EQ(typed, "P019");
}

TEST_F(NotifyPortal, CancelledListKeepsTheRow) {
    Start();
    TfrmNotify* dlg = MakeNotify("Y", "inproc://portal", Form);
    SetRow(dlg->grReceive, 1, {"OLD", "旧", "", "", "", "N", "N", "Y"});
    Modal.Handlers["TfrmPortalUser"] = [](vcl::TCustomForm& form) { vcl::PressButton(form, "BitBtn2"); };
    dlg->grReceive->FocusCell(0, 1);
    dlg->grReceiveEditButtonClick(dlg->grReceive);
    // The dialog is made directly and its click handler called by hand, so the portal list is the
    // only form shown modally.
    EXPECT_EQ(Modal.Shown, (std::vector<std::string>{"TfrmPortalUser"}));
    EXPECT_EQ(RowOf(dlg->grReceive, 1), (Row{"OLD", "旧", "", "", "", "N", "N", "Y"}));

    // The starting value shows that a cancelled pick clears the result as well as returning false.
    // The handler set above still presses BitBtn2 for this call.
    Variant chosen = "x";
    EXPECT_FALSE(kqxr::PickPortalUser(dlg, vcl::VarArrayOf({vcl::VarArrayOf({"P1", "甲"})}), chosen));
    EXPECT_EQ(chosen.AsString(), "");
}

TEST_F(NotifyPortal, FailuresAreShownAndOfferNothing) {
    struct TCase {
        const char* Name;
        std::string Library;
        std::string Address;
        std::string Message; // "" : nothing shown
    };
    // For the echo relay the address column is the answer itself, except that "fail" makes it
    // report failure 7 without a reason. A failed call is shown with "Result:" at the end; an
    // answer that arrives but is rejected shows its reason after the line break. In the status 9
    // case that reason comes from a second Status element. An empty answer shows nothing.
    const std::vector<TCase> cases = {
        {"relay refuses", kRelayPath, "ftp://portal.invalid/ws",
         "Call portal webservice error! NetRelayFx failed (2): NetRelayFx: no service is reachable at "
         "\"ftp://portal.invalid/ws\"\n\rResult:"},
        {"echo relay fails", kEchoRelayPath, "fail", "Call portal webservice error! NetRelayFx failed (7)\n\rResult:"},
        {"status not 0", kEchoRelayPath, "<R><Status code=\"9\"/><Status Description=\"账号停用\"/></R>",
         "Call portal webservice error! \n\r账号停用"},
        {"no status", kEchoRelayPath, "<R><Record/></R>", "Call portal webservice error! \n\rthe answer has no status"},
        {"not XML", kEchoRelayPath, "Internal Server Error",
         "Call portal webservice error! \n\rthe answer is no XML document"},
        {"empty answer", kEchoRelayPath, "", ""},
        {"no relay", Install.Root() + "NetRelay.so", "inproc://portal", ""},
    };
    Start();
    for (const auto& c : cases) {
        kqxr::SetNetRelayLibrary(c.Library);
        // Messages are cleared for each case so that the comparison sees only its own; Shown is
        // left to grow, so the count after the loop covers all the cases.
        Modal.Messages.clear();
        TfrmNotify* dlg = MakeNotify("Y", c.Address, Form);
        EXPECT_EQ(dlg->GetPortalUsers(), "") << c.Name;
        EXPECT_EQ(Modal.Messages, c.Message.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.Message})
            << c.Name;
    }
    EXPECT_EQ(std::count(Modal.Shown.begin(), Modal.Shown.end(), "TfrmPortalUser"), 0);
}

TEST_F(NotifyPortal, AnswerWithoutDeclarationIsRead) {
    Start();
    kqxr::SetNetRelayLibrary(kEchoRelayPath);
    // Name stands before Id on purpose: fields are found by their name attribute, not their
    // position, so P9 must still land in the first column.
    const std::string answer = "<Response><Status code=\"0\"/><Record><Field name=\"Name\" value=\"乙\"/>"
                               "<Field name=\"Id\" value=\"P9\"/></Record></Response>";
    TfrmNotify* dlg = MakeNotify("Y", answer, Form);
    EXPECT_EQ(dlg->GetPortalUsers(), answer);
    std::vector<Row> offered;
    Modal.Handlers["TfrmPortalUser"] = [&](vcl::TCustomForm& form) {
        auto& list = dynamic_cast<TfrmPortalUser&>(form);
        offered.push_back({list.grUser->Cells(0, 1), list.grUser->Cells(1, 1)});
        vcl::PressButton(form, "BitBtn1");
    };
    dlg->grReceive->FocusCell(0, 1);
    dlg->grReceiveEditButtonClick(dlg->grReceive);
    EXPECT_EQ(offered, (std::vector<Row>{{"P9", "乙"}}));
    EXPECT_EQ(RowOf(dlg->grReceive, 1), (Row{"P9", "乙", "", "", "5.Portal用户", "Y", "N", "N"}));
}

TEST_F(NotifyPortal, ThePortalRefusesARequestWithoutUser) {
    // A dialog without an owner form has no user to name.
    TfrmNotify* dlg = MakeNotify("Y", "inproc://portal");
    EXPECT_EQ(dlg->GetPortalUsers(), "");
    // The refusal has the form of a rejected answer, without "Result:", so the relay call itself
    // succeeded and the portal gave the reason.
    EXPECT_EQ(Modal.Messages, (std::vector<std::string>{"Call portal webservice error! \n\rthe request names no user"}));
}

} // namespace

namespace {

// The whole road over HTTP: the dialog's request (user, company and the
// locale of the system code page) reaches the web service through the
// relay, and the answer comes back.
TEST_F(NotifyPortal, RequestTravelsOverHttp) {
    const std::string answer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Status code=\"0\"/>"
                               "<Record><Field name=\"Id\" value=\"W1\"/><Field name=\"Name\" value=\"網\"/></Record></Response>";
    // Content-Length counts bytes, which is what size() gives for the UTF-8 text; the non-ASCII
    // name takes three. The server has to exist before the dialog is made, because its port goes
    // into the address.
    test_support::TLoopbackHttpServer service("HTTP/1.0 200 OK\r\nContent-Length: " +
                                              std::to_string(answer.size()) + "\r\n\r\n" + answer);
    Start();
    TfrmNotify* dlg = MakeNotify("Y", "http://127.0.0.1:" + std::to_string(service.Port) + "/portal", Form);
    // Stops the test here if the code page differs, since the request compared below is built for
    // 936.
    ASSERT_EQ(dlg->GetSystemCodePage(), "936");
    EXPECT_EQ(dlg->GetPortalUsers(), answer);
    const std::string& got = service.Received;
    EXPECT_NE(got.find("\r\nSOAPAction: \"PORTAL.getAllUser\"\r\n"), std::string::npos) << got;
    // The four added characters are the blank line that ends the headers; all that follows must be
    // exactly the request, with no envelope around it.
    EXPECT_EQ(got.substr(got.find("\r\n\r\n") + 4), kqxr::PortalRequestXml("U01", "C01", "936"));
    EXPECT_TRUE(Modal.Messages.empty());
    EXPECT_TRUE(TempFiles().empty());
}

} // namespace
