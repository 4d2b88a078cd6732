// The recipient dialog: its type list and grid, the recipient XML both
// ways, the keys of the grid, and EditRecipients through the modal
// responder (adding a system user by lookup, removing, OK and Cancel).
#include "tests/scheduling/NotifyTestSupport.h"

namespace {

using namespace notify_test;
using kqxr::TfrmNotify;
using kqxr::TStringAlignGrid;
using Row = std::vector<std::string>;

// Stands before the root element whenever there is at least one recipient. Without any, the result
// is the bare "N" and has no declaration.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

using NotifyDialog = NotifyFixture;

TEST_F(NotifyDialog, TypeListFollowsThePortalSwitch) {
    struct TCase {
        const char* Startup;
        const char* Address;
        std::vector<std::string> Types;
    };
    // The portal type is offered only if the switch is "Y" and an address is given; the other rows
    // each break one of the two conditions.
    const std::vector<TCase> cases = {
        {"N", "", {"1.系统用户"}},
        {"Y", "inproc://portal", {"5.Portal用户"}},
        {"Y", "", {"1.系统用户"}}, // no address: no portal
        {"", "inproc://portal", {"1.系统用户"}},
    };
    for (const auto& c : cases) {
        TfrmNotify* dlg = MakeNotify(c.Startup, c.Address);
        EXPECT_EQ(dlg->me01->TextLines(), c.Types) << c.Startup << "/" << c.Address;
        // The memo and the pick list of the type column (4) must offer the same lines.
        EXPECT_EQ(dlg->grReceive->PickList(4), c.Types);
    }
}

TEST_F(NotifyDialog, GridIsSetUpAsDesigned) {
    TStringAlignGrid* grid = MakeNotify("N", "")->grReceive;
    // Row 0 holds the headings and recipients start at row 1. The column order fixes every index
    // used in these tests: 0 to 3 are id, name, mobile and mail address, 4 is the type, and 5 to 7
    // are the three ways of notice.
    EXPECT_EQ(RowOf(grid, 0), (Row{"收件人", "姓名", "手机号码", "邮箱地址", "类型", "消息", "短信", "邮件"}));
    const int widths[] = {47, 50, 80, 133, 68, 33, 32, 32};
    for (int col = 0; col < 8; ++col) EXPECT_EQ(grid->ColWidths(col), widths[col]) << col;
    EXPECT_EQ(grid->DefaultRowHeight(), 18);
    EXPECT_EQ(grid->ColumnEditor(0), kqxr::TColumnEditor::EditButton);
    EXPECT_EQ(grid->ColumnEditor(4), kqxr::TColumnEditor::PickList);
    for (int col : {5, 6, 7}) EXPECT_EQ(grid->ColumnEditor(col), kqxr::TColumnEditor::CheckBox);
    // Check-box cells read Y or N, new rows too.
    grid->AppendRow();
    EXPECT_EQ(RowOf(grid, 2), (Row{"", "", "", "", "", "N", "N", "N"}));
    EXPECT_EQ(grid->CellHint(0, 1), "[F2]系统用户开窗");
    EXPECT_EQ(grid->CellHint(1, 1), "");
}

TEST_F(NotifyDialog, GapsAreClosedBothWays) {
    TfrmNotify* dlg = MakeNotify("N", "");
    TStringAlignGrid* grid = dlg->grReceive;
    // Four rows are the heading and three for recipients. Row 2 stays empty to make the gap, so
    // U03 from row 3 is written as R2 and is loaded back into row 2.
    grid->SetRowCount(4);
    SetRow(grid, 1, {"U01", "张三", "13800000000", "zs@vkr.cn", "1.系统用户", "Y", "N", "Y"});
    SetRow(grid, 3, {"U03", "", "", "", "", "N", "N", "N"});
    const std::string xml = dlg->BuildRecipientXml();
    // Empty Mob, Mail and Type cells leave their attributes out, while Name is written even when
    // empty. Type keeps only the number of its line: "1.系统用户" becomes "1".
    EXPECT_EQ(xml, kDecl + "<Root><R1 ID=\"U01\" Name=\"张三\" Mob=\"13800000000\" Mail=\"zs@vkr.cn\" "
                           "Type=\"1\" Msg=\"YNY\"/><R2 ID=\"U03\" Name=\"\" Msg=\"NNN\"/></Root>");

    TfrmNotify* again = MakeNotify("N", "");
    again->LoadRecipientXml(xml);
    ASSERT_EQ(again->grReceive->RowCount(), 3);
    EXPECT_EQ(RowOf(again->grReceive, 1), (Row{"U01", "张三", "13800000000", "zs@vkr.cn", "1.系统用户", "Y", "N", "Y"}));
    EXPECT_EQ(RowOf(again->grReceive, 2), (Row{"U03", "", "", "", "", "N", "N", "N"}));
}

TEST_F(NotifyDialog, EmptyGridIsN) {
    TfrmNotify* dlg = MakeNotify("N", "");
    EXPECT_EQ(dlg->BuildRecipientXml(), "N");
    dlg->grReceive->SetCells(1, 1, "名字而无编号"); // a row without an id is no recipient
    EXPECT_EQ(dlg->BuildRecipientXml(), "N");
}

TEST_F(NotifyDialog, UntouchedWaysAreWrittenAsN) {
    TfrmNotify* dlg = MakeNotify("N", "");
    // SetCells takes the column first, then the row. Columns 6 and 7 are never set here and still
    // have to appear as N in Msg.
    dlg->grReceive->SetCells(0, 1, "U02");
    dlg->grReceive->SetCells(5, 1, "Y");
    EXPECT_EQ(dlg->BuildRecipientXml(), kDecl + "<Root><R1 ID=\"U02\" Name=\"\" Msg=\"YNN\"/></Root>");
}

TEST_F(NotifyDialog, LoadingResetsTheGridAndMapsTheType) {
    const std::string portalDefault = kqxr::TfrmBaseOpt::DefaultRecipientXml("U01");
    struct TCase {
        const char* Name;
        const char* Startup;
        std::string Xml;
        // The heading row is included, so 2 means one recipient row, whether filled or empty.
        int Rows;
        Row First;
    };
    // The type number is looked up in the dialog's own list: 5 gives "5.Portal用户" in the portal
    // dialog. Text that cannot be parsed acts like an empty list, and a flag missing from Msg
    // reads as N, so "NY" gives N, Y, N.
    const std::vector<TCase> cases = {
        {"portal default, portal dialog", "Y", portalDefault, 2, {"U01", "", "", "", "5.Portal用户", "Y", "N", "N"}},
        // Type 5 has no line in the system-user list: the cell stays empty.
        {"portal default, system dialog", "N", portalDefault, 2, {"U01", "", "", "", "", "Y", "N", "N"}},
        {"no recipients", "N", "N", 2, {"", "", "", "", "", "N", "N", "N"}},
        {"empty", "N", "", 2, {"", "", "", "", "", "N", "N", "N"}},
        {"broken", "N", "<Root><R1 ID=\"X\"></Root>", 2, {"", "", "", "", "", "N", "N", "N"}},
        {"short flags", "N", "<Root><R1 ID=\"X\" Msg=\"NY\"/></Root>", 2, {"X", "", "", "", "", "N", "Y", "N"}},
    };
    for (const auto& c : cases) {
        // The address is the same in all cases, which leaves the switch alone to decide the type
        // list.
        TfrmNotify* dlg = MakeNotify(c.Startup, "inproc://portal");
        // The grid starts with extra rows and an old recipient. Loading must remove both even when
        // the text is "N", empty or broken, or old cells would be taken for recipients.
        dlg->grReceive->SetRowCount(5);
        SetRow(dlg->grReceive, 1, {"OLD", "旧", "1", "2", "x", "Y", "Y", "Y"});
        dlg->LoadRecipientXml(c.Xml);
        EXPECT_EQ(dlg->grReceive->RowCount(), c.Rows) << c.Name;
        EXPECT_EQ(RowOf(dlg->grReceive, 1), c.First) << c.Name;
    }
}

TEST_F(NotifyDialog, EditRecipientsOkGivesTheNewXmlCancelTheOld) {
    Start();
    const std::string old = kqxr::TfrmBaseOpt::DefaultRecipientXml("U01");
    Modal.Handlers["TfrmNotify"] = [](vcl::TCustomForm& form) {
        auto& dlg = dynamic_cast<TfrmNotify&>(form);
        // Only the id is replaced; the flags YNN come from the old text. Its portal type has no
        // line in this dialog, so the new text has no Type.
        dlg.grReceive->SetCells(0, 1, "U09");
        vcl::PressButton(form, "BitBtn1");
    };
    EXPECT_EQ(kqxr::EditRecipients(Form, old, "N", ""),
              kDecl + "<Root><R1 ID=\"U09\" Name=\"\" Msg=\"YNN\"/></Root>");

    Modal.Handlers["TfrmNotify"] = [](vcl::TCustomForm& form) {
        dynamic_cast<TfrmNotify&>(form).grReceive->SetCells(0, 1, "U09");
        vcl::PressButton(form, "BitBtn2");
    };
    // Cancel hands back the old text itself, not one rebuilt from the grid: the edited id is
    // dropped and the portal type is still there.
    EXPECT_EQ(kqxr::EditRecipients(Form, old, "N", ""), old);
    // The dialog is gone either way.
    EXPECT_EQ(Form->FindComponent("frmNotify"), nullptr);
}

TEST_F(NotifyDialog, F2AddsASystemUserFromTheLookup) {
    Start();
    // The lookup answers with an array of rows, each holding id, name, mobile and mail address in
    // the order of the first four grid columns.
    Shell.LookupAnswer = vcl::VarArrayOf({vcl::VarArrayOf({"U07", "赵六", "13900000000", "zl@vkr.cn"})});
    Row picked;
    Modal.Handlers["TfrmNotify"] = [&picked](vcl::TCustomForm& form) {
        auto& dlg = dynamic_cast<TfrmNotify&>(form);
        // The key acts on the focused control and the current cell, so the grid needs the focus
        // and the id column must be current before F2 is sent.
        dlg.grReceive->SetFocus();
        dlg.grReceive->FocusCell(0, 1);
        vcl::SimulateKeyStroke(vcl::VK_F2);
        // The row is copied inside the handler because the dialog no longer exists once
        // EditRecipients returns.
        picked = RowOf(dlg.grReceive, 1);
        vcl::PressButton(form, "BitBtn1");
    };
    const std::string xml = kqxr::EditRecipients(Form, "", "N", "");
    EXPECT_EQ(Shell.Lookups, (std::vector<std::string>{"VKRMA|04"}));
    // Besides the four values from the lookup, the row gets the system-user type and its first way
    // is switched from N to Y.
    EXPECT_EQ(picked, (Row{"U07", "赵六", "13900000000", "zl@vkr.cn", "1.系统用户", "Y", "N", "N"}));
    EXPECT_EQ(xml, kDecl + "<Root><R1 ID=\"U07\" Name=\"赵六\" Mob=\"13900000000\" "
                           "Mail=\"zl@vkr.cn\" Type=\"1\" Msg=\"YNN\"/></Root>");
}

TEST_F(NotifyDialog, LookupOnlyFromTheIdColumnAndNothingChosenKeepsTheRow) {
    Start();
    TfrmNotify* dlg = MakeNotify("N", "", Form);
    SetRow(dlg->grReceive, 1, {"U01", "甲", "", "", "", "N", "N", "N"});
    // An empty Variant stands for a lookup closed without a choice. The lookup is still counted,
    // but the row must stay as it was.
    Shell.LookupAnswer = Variant();
    dlg->grReceive->FocusCell(0, 1);
    dlg->grReceiveEditButtonClick(dlg->grReceive);
    EXPECT_EQ(Shell.Lookups.size(), 1u);
    EXPECT_EQ(RowOf(dlg->grReceive, 1), (Row{"U01", "甲", "", "", "", "N", "N", "N"}));

    Shell.LookupAnswer = vcl::VarArrayOf({vcl::VarArrayOf({"U07", "赵六", "", ""})});
    // An answer is ready this time, so an unwanted lookup from the name column would show both in
    // the count and in the row.
    dlg->grReceive->FocusCell(1, 1);
    dlg->grReceiveEditButtonClick(dlg->grReceive);
    EXPECT_EQ(Shell.Lookups.size(), 1u); // not from the name column
    EXPECT_FALSE(dlg->grReceive->EditButtonClick());

    // The lookup request message from the grid works like F2.
    dlg->grReceive->FocusCell(0, 1);
    dlg->Perform(kqxr::WM_LOOKUPREQUEST, 0, vcl::ObjectToLParam(dlg->grReceive));
    // The chosen user replaces U01 in the same row; no row is added.
    EXPECT_EQ(dlg->grReceive->Cells(0, 1), "U07");
}

TEST_F(NotifyDialog, DownAddsRowsCtrlDeleteRemovesThem) {
    Start();
    Row after;
    int rowsAfterDown = 0;
    Modal.Handlers["TfrmNotify"] = [&](vcl::TCustomForm& form) {
        auto& dlg = dynamic_cast<TfrmNotify&>(form);
        TStringAlignGrid* grid = dlg.grReceive;
        grid->SetFocus();
        // With the heading, A and B the grid has three rows, so row 2 is the last. Down adds a
        // fourth and moves to row 3.
        grid->FocusCell(0, 2);
        vcl::SimulateKeyStroke(vcl::VK_DOWN); // on the last row: a new one
        rowsAfterDown = grid->RowCount();
        EXPECT_EQ(grid->Row(), 3);
        grid->FocusCell(0, 1);
        // Ctrl+Delete removes the current row, A, and B moves up into row 1.
        vcl::SimulateKeyStroke(vcl::VK_DELETE, vcl::TShiftState{vcl::ssCtrl});
        after = RowOf(grid, 1);
        vcl::PressButton(form, "BitBtn1");
    };
    const std::string xml = kqxr::EditRecipients(
        Form, "<Root><R1 ID=\"A\" Msg=\"YNN\"/><R2 ID=\"B\" Msg=\"NYN\"/></Root>", "N", "");
    EXPECT_EQ(rowsAfterDown, 4);
    EXPECT_EQ(after, (Row{"B", "", "", "", "", "N", "Y", "N"}));
    // B is renumbered to R1. The row added with Down has no id and is therefore not written.
    EXPECT_EQ(xml, kDecl + "<Root><R1 ID=\"B\" Name=\"\" Msg=\"NYN\"/></Root>");
}

TEST_F(NotifyDialog, SpaceTogglesAWayAndTheTypeListSteps) {
    Start();
    Row row;
    Modal.Handlers["TfrmNotify"] = [&](vcl::TCustomForm& form) {
        auto& dlg = dynamic_cast<TfrmNotify&>(form);
        TStringAlignGrid* grid = dlg.grReceive;
        grid->SetFocus();
        grid->SetCells(0, 1, "U05");
        // Column 6 is the second way of notice. The space turns its N into Y, which makes Msg
        // "NYN".
        grid->FocusCell(6, 1);
        vcl::SimulateText(" ");
        grid->FocusCell(4, 1);
        // F4 in the type column steps from the empty cell to the first line of the list, "1.系统用户".
        vcl::SimulateKeyStroke(vcl::VK_F4);
        row = RowOf(grid, 1);
        vcl::PressButton(form, "BitBtn1");
    };
    EXPECT_EQ(kqxr::EditRecipients(Form, "", "N", ""),
              kDecl + "<Root><R1 ID=\"U05\" Name=\"\" Type=\"1\" Msg=\"NYN\"/></Root>");
    // An id entered by hand does not switch on the first way, unlike a user taken from the lookup:
    // column 5 stays N.
    EXPECT_EQ(row, (Row{"U05", "", "", "", "1.系统用户", "N", "Y", "N"}));
}

} // namespace
