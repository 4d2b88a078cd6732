// btnNotify on the generation-option form, end to end: the portal
// settings read through the shell, the dialog they choose, and what
// becomes of FNotifyXml.
#include "tests/scheduling/NotifyTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"

namespace {

using namespace notify_test;
using kqxr::TfrmNotify;
using Row = std::vector<std::string>;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

// The members are copies taken while the dialog is open, so a test can compare them after it has
// closed.
struct TSeen {
    std::string Startup, Address;
    std::vector<std::string> Types;
    Row First;
};

class NotifyButton : public NotifyFixture {
protected:
    // Records what the dialog got; answers with the button named.
    void Answer(const char* button, std::function<void(TfrmNotify&)> edit = {}) {
        // The handler is found by the form's class name and stays installed, so one Answer serves
        // several clicks. The snapshot is taken before the edit and therefore shows what the form
        // passed in, not what the test changed.
        Modal.Handlers["TfrmNotify"] = [this, button, edit](vcl::TCustomForm& form) {
            auto& dlg = dynamic_cast<TfrmNotify&>(form);
            Seen.push_back({dlg.FPortalStartup, dlg.FPortalAddress, dlg.me01->TextLines(),
                            RowOf(dlg.grReceive, 1)});
            // The edit is optional, and calling an empty std::function would throw.
            if (edit) edit(dlg);
            vcl::PressButton(form, button);
        };
    }
    std::vector<TSeen> Seen;
};

TEST_F(NotifyButton, ReadsTheSettingsAndKeepsTheConfirmedRecipients) {
    Start();
    Shell.Settings = {{kStartupSql, "N"}, {kAddressSql, ""}};
    // Switching the notice on fills FNotifyXml, so the dialog below opens with recipient U01
    // although the test never sets the text itself.
    Form->chkNotify->Click(); // on: the default recipient
    ASSERT_TRUE(Form->chkNotify->Checked());
    ASSERT_TRUE(Form->btnNotify->Enabled());
    Answer("BitBtn1", [](TfrmNotify& dlg) { SetRow(dlg.grReceive, 1, {"U01", "本人", "", "me@vkr.cn"}); });
    Form->btnNotify->Click(); // through the form file's binding
    // Both settings are asked for on one click, the startup switch before the address. The
    // comparison fixes the order as well as the texts.
    EXPECT_EQ(Shell.CounterQueries,
              (std::vector<std::string>{std::string("SIMPLESQL|") + kStartupSql + "|MA003",
                                        std::string("SIMPLESQL|") + kAddressSql + "|MA003"}));
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Startup, "N");
    EXPECT_EQ(Seen[0].Types, (std::vector<std::string>{"1.系统用户"}));
    // The default recipient (a portal type) was loaded into the dialog.
    EXPECT_EQ(Seen[0].First, (Row{"U01", "", "", "", "", "Y", "N", "N"}));
    // Mob and Type are missing because their cells are empty. Msg joins the three check-box
    // columns, here Y, N and N as loaded, which the edit did not touch.
    EXPECT_EQ(Form->FNotifyXml,
              kDecl + "<Root><R1 ID=\"U01\" Name=\"本人\" Mail=\"me@vkr.cn\" Msg=\"YNN\"/></Root>");
}

TEST_F(NotifyButton, CancelKeepsTheTextAndSettingsAreReadAnew) {
    Start();
    Form->FNotifyXml = kqxr::TfrmBaseOpt::DefaultRecipientXml("U01");
    Answer("BitBtn2");
    Shell.Settings = {{kStartupSql, "Y"}, {kAddressSql, "inproc://portal"}};
    Form->btnNotifyClick(Form->btnNotify);
    // Only the switch changes between the two clicks. The second dialog must offer the system-user
    // type, which it would not do if the first reading were kept.
    Shell.Settings = {{kStartupSql, "N"}, {kAddressSql, "inproc://portal"}};
    Form->btnNotifyClick(Form->btnNotify);
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].Types, (std::vector<std::string>{"5.Portal用户"}));
    EXPECT_EQ(Seen[0].First, (Row{"U01", "", "", "", "5.Portal用户", "Y", "N", "N"}));
    EXPECT_EQ(Seen[1].Startup, "N");
    EXPECT_EQ(Seen[1].Types, (std::vector<std::string>{"1.系统用户"}));
    EXPECT_EQ(Form->FNotifyXml, kqxr::TfrmBaseOpt::DefaultRecipientXml("U01"));
}

TEST_F(NotifyButton, UnreadableOrMissingSettingsKeepTheirValues) {
    Start();
    Answer("BitBtn2");
    // Nothing has been read yet, so a failing query leaves the startup value empty and the dialog
    // falls back to the system-user list.
    Shell.CounterRaises = true;
    Form->btnNotifyClick(Form->btnNotify);
    EXPECT_EQ(Seen.back().Startup, "");
    EXPECT_EQ(Seen.back().Types, (std::vector<std::string>{"1.系统用户"}));

    Shell.CounterRaises = false;
    Shell.Settings = {{kStartupSql, "Y"}, {kAddressSql, "inproc://portal"}};
    Form->btnNotifyClick(Form->btnNotify);
    Shell.Settings.clear(); // no rows: the last values stand
    Form->btnNotifyClick(Form->btnNotify);
    EXPECT_EQ(Seen.back().Startup, "Y");
    EXPECT_EQ(Seen.back().Address, "inproc://portal");
    // This time there are earlier values, and a raised error must keep them just as an empty
    // result does.
    Shell.CounterRaises = true;
    Form->btnNotifyClick(Form->btnNotify);
    EXPECT_EQ(Seen.back().Startup, "Y");
    // A failed reading of the settings is not reported to the user; the dialog simply opens.
    EXPECT_TRUE(Modal.Messages.empty());
}

TEST_F(NotifyButton, EmptyGridConfirmedMeansNoRecipients) {
    Start();
    Form->FNotifyXml = kqxr::TfrmBaseOpt::DefaultRecipientXml("U01");
    Answer("BitBtn1", [](TfrmNotify& dlg) {
        // The deleted row held the only recipient, so OK has nothing to write and the form
        // receives "N".
        dlg.grReceive->FocusCell(0, 1);
        dlg.grReceive->DeleteRow(1);
    });
    Form->btnNotifyClick(Form->btnNotify);
    EXPECT_EQ(Form->FNotifyXml, "N");
    // Switching the notice on and off and on again keeps the text.
    for (int i = 0; i < 3; ++i) Form->chkNotify->Click();
    ASSERT_TRUE(Form->chkNotify->Checked());
    EXPECT_EQ(Form->FNotifyXml, "N");
}

} // namespace
