/*
 * Edits the recipients of a notice in a grid and turns them into XML text. EditRecipients fills
 * the grid through LoadRecipientXml, runs the form and returns the text that BitBtn1Click had
 * BuildRecipientXml make. Meanwhile the ID column's button, F2 and the lookup message all lead to
 * grReceiveEditButtonClick, which fills the current row from the owner's lookup or from the
 * portal. The memos me01 and me04 serve as text stores for the recipient kinds and the hint;
 * FormCreate narrows me01 before the other methods read it.
 */
#include "scheduling/VkNotify.h"

#include "controls/LookupRequest.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Strings.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalResult.h"
#include "scheduling/BaseOpt.h"
#include "scheduling/NotifyXml.h"
#include "scheduling/PortalUser.h"
#include "scheduling/SchedulingClasses.h"
#include "scheduling/VKDialogCF.h"
#include "scheduling/VkNotifyGrid.h"
#include "scheduling/VkNotifyPortal.h"

#include <memory>
#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

// The order matters: kColumnWidths and kHeaders follow it, PickSystemUser copies the first four
// columns by position, and LoadRecipientXml reaches the three check boxes as colMessage + k.
enum TRecipientColumn { colID, colName, colMobile, colMail, colType, colMessage, colSms, colEmail };
constexpr int kColumnCount = 8;
constexpr int kColumnWidths[kColumnCount] = {47, 50, 80, 133, 68, 33, 32, 32};
constexpr const char* kHeaders[kColumnCount] = {"收件人", "姓名", "手机号码", "邮箱地址",
                                                "类型",   "消息", "短信",     "邮件"};
constexpr const char* kPortalError = "Call portal webservice error! ";

std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return "";
    auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length of a UTF-8 character: "1" is 0x31 and takes 1 byte, "收"
    // starts with 0xE6 and takes 3. A stray continuation byte counts as 1.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, length);
}

} // namespace

void RegisterNotifyClasses() {
    static const bool done = [] {
        RegisterSchedulingClasses();
        RegisterClasses({&TStringAlignGrid::StaticClassInfo()});
        RegisterFormClass<TfrmVKDialog>();
        RegisterFormClass<TfrmPortalUser>();
        RegisterFormClass<TfrmNotify>();
        return true;
    }();
    (void)done;
}

const TClassInfo& TfrmNotify::StaticClassInfo() {
    using C = TfrmNotify;
    static const TClassInfo info = TClassBuilder<C>("TfrmNotify")
        .Method<&C::FormKeyDown>("FormKeyDown")
        .Method<&C::BitBtn1Click>("BitBtn1Click")
        .Method<&C::grReceiveKeyDown>("grReceiveKeyDown")
        .Method<&C::grReceiveShowHintCell>("grReceiveShowHintCell")
        .Method<&C::grReceiveEditButtonClick>("grReceiveEditButtonClick")
        .Build();
    return info;
}

TfrmNotify::TfrmNotify(TComponent* owner, const std::string& PortalStartup,
                       const std::string& PortalAddress)
    : TVKForm(owner), FPortalStartup(PortalStartup), FPortalAddress(PortalAddress) {}

TfrmNotify::~TfrmNotify() = default;

void TfrmNotify::Loaded() {
    TVKForm::Loaded();
    grReceive = NeedComponent<TStringAlignGrid>(this, "grReceive");
    me04 = NeedComponent<TMemo>(this, "me04");
    me01 = NeedComponent<TMemo>(this, "me01");
    BitBtn1 = NeedComponent<TBitBtn>(this, "BitBtn1");
    BitBtn2 = NeedComponent<TBitBtn>(this, "BitBtn2");
}

bool TfrmNotify::PortalInUse() const { return FPortalStartup == "Y" && !FPortalAddress.empty(); }

TfrmBaseGene* TfrmNotify::OwnerForm() const { return dynamic_cast<TfrmBaseGene*>(Owner()); }

std::string TfrmNotify::TypeLine() const {
    std::vector<std::string> lines = me01->TextLines();
    // After FormCreate me01 holds only lines of the kind kept, so this is the first of them; both
    // pick methods write it into the type cell.
    return lines.empty() ? "" : lines.front();
}

void TfrmNotify::FormCreate(TObject* Sender) {
    TVKForm::FormCreate(Sender);
    // The one kind of recipient this company picks from.
    const std::string keep = PortalInUse() ? "5" : "1";
    std::vector<std::string> types;
    for (const std::string& line : me01->TextLines())
        if (FirstCharacter(line) == keep) types.push_back(line);
    // Written back because TypeLine and LoadRecipientXml read the kinds from me01 later.
    me01->SetTextLines(types);

    grReceive->SetColumnEditButton(colID);
    grReceive->SetColumnPickList(colType, types);
    for (int col : {colMessage, colSms, colEmail}) grReceive->SetColumnCheckBox(col, "Y", "N");
    for (int col = 0; col < kColumnCount; ++col) {
        grReceive->SetColWidths(col, kColumnWidths[col]);
        grReceive->SetCells(col, 0, kHeaders[col]);
    }
    ConvertOnce();
    for (int col = 0; col < kColumnCount; ++col) {
        std::string text;
        // The text's name joins the column and row 0, so column 2 asks for "Cells20"; an empty
        // answer keeps the heading.
        GetLangText("TfrmNotify", "Cells" + std::to_string(col) + "0", text, false,
                    grReceive->Cells(col, 0));
        if (!text.empty()) grReceive->SetCells(col, 0, text);
    }
}

// Asks each column for its editor, so FormCreate must have set up the check box columns first.
void TfrmNotify::ClearRow(int Row) {
    for (int col = 0; col < kColumnCount; ++col)
        grReceive->SetCells(col, Row,
                            grReceive->ColumnEditor(col) == TColumnEditor::CheckBox ? "N" : "");
}

// Needs the columns and me01 as FormCreate leaves them. A text without a root element, such as the
// "N" that BuildRecipientXml gives for an empty list, shows one blank row.
void TfrmNotify::LoadRecipientXml(const std::string& Xml) {
    TXmlDocument doc = NewXmlDocument(Xml);
    grReceive->SetRowCount(2);
    ClearRow(1);
    TXmlNode root = doc.Root();
    if (!root) return;
    int count = 0;
    for (TXmlNode child = root.first_child(); child; child = child.next_sibling()) ++count;
    // One heading row plus the recipients, with at least one data row: 3 children give 4 rows,
    // none gives 2.
    grReceive->SetRowCount(std::max(count + 1, 2));
    const std::vector<std::string> types = me01->TextLines();
    for (int i = 1; i <= count; ++i) {
        // Recipients are found by name, not by position, and i stops at the number of children, so
        // the names must run from R1 without gaps, as BuildRecipientXml writes them.
        TXmlNode node = XmlChild(root, "R" + std::to_string(i), false);
        if (!node) continue;
        grReceive->SetCells(colID, i, XmlGetAttr(node, "ID"));
        grReceive->SetCells(colName, i, XmlGetAttr(node, "Name"));
        if (node.attribute("Mob")) grReceive->SetCells(colMobile, i, XmlGetAttr(node, "Mob"));
        if (node.attribute("Mail")) grReceive->SetCells(colMail, i, XmlGetAttr(node, "Mail"));
        // The XML holds only the first character of the kind, while the cell shows the whole me01
        // line. A kind that FormCreate did not keep matches no line, and its cell is not set.
        if (node.attribute("Type")) {
            const std::string type = XmlGetAttr(node, "Type");
            for (const std::string& line : types)
                if (!type.empty() && FirstCharacter(line) == type) {
                    grReceive->SetCells(colType, i, line);
                    break;
                }
        }
        const std::string msg = XmlGetAttr(node, "Msg");
        // Msg is read by position: "YNY" ticks colMessage and colEmail but not colSms, and a
        // shorter text leaves the remaining boxes alone.
        for (int k = 0; k < 3; ++k)
            if (msg.size() > static_cast<std::size_t>(k) && msg[k] == 'Y')
                grReceive->SetCells(colMessage + k, i, "Y");
    }
}

std::string TfrmNotify::BuildRecipientXml() {
    TXmlDocument doc = NewXmlDocument(std::string(XmlDeclaration) + "<Root/>");
    TXmlNode root = doc.Root();
    int k = 0;
    for (int row = 1; row < grReceive->RowCount(); ++row) {
        // A row counts by its ID alone, so one with just a name is dropped. k moves only for rows
        // that are written: filled rows 1 and 3 become R1 and R2.
        if (grReceive->Cells(colID, row).empty()) continue;
        ++k;
        TXmlNode node = XmlChild(root, "R" + std::to_string(k), true);
        XmlSetAttr(node, "ID", grReceive->Cells(colID, row));
        XmlSetAttr(node, "Name", grReceive->Cells(colName, row));
        if (!grReceive->Cells(colMobile, row).empty())
            XmlSetAttr(node, "Mob", grReceive->Cells(colMobile, row));
        if (!grReceive->Cells(colMail, row).empty())
            XmlSetAttr(node, "Mail", grReceive->Cells(colMail, row));
        if (!grReceive->Cells(colType, row).empty())
            XmlSetAttr(node, "Type", FirstCharacter(grReceive->Cells(colType, row)));
        XmlSetAttr(node, "Msg",
                   grReceive->Cells(colMessage, row) + grReceive->Cells(colSms, row) +
                       grReceive->Cells(colEmail, row));
    }
    if (k == 0) return "N";
    return XmlDeclaration + XmlNodeText(root);
}

// An empty address or answer gives "" silently; a failed call, or an answer without status code
// "0", shows a message first. The caller therefore only has to test for "".
std::string TfrmNotify::GetPortalUsers() {
    if (FPortalAddress.empty()) return "";
    TfrmBaseGene* owner = OwnerForm();
    const std::string request = PortalRequestXml(owner != nullptr ? owner->FUserID : "",
                                                 owner != nullptr ? owner->FCompanyID : "",
                                                 GetSystemCodePage());
    std::string response;
    try {
        response = CallPortalService(FPortalAddress, PortalUserMethod, request);
    } catch (const std::exception& e) {
        ShowMessage(kPortalError + std::string(e.what()) + "\n\rResult:" + response);
        return "";
    }
    if (response.empty()) return "";
    TXmlDocument doc = LoadXmlText(response);
    // The search starts at the document node, so an answer that did not parse, whose document is
    // empty, simply finds no status.
    TXmlNode status = XmlChild(doc.Node(), "//Status[@code]", false);
    if (status && XmlGetAttr(status, "code") == "0") return response;
    // No status at all counts as a failure too: nothing says the list is whole.
    std::string description =
        XmlGetAttr(XmlChild(doc.Node(), "//Status[@Description]", false), "Description");
    if (!status && description.empty())
        description = doc.HasRoot() ? "the answer has no status" : "the answer is no XML document";
    ShowMessage(kPortalError + std::string("\n\r") + description);
    return "";
}

void TfrmNotify::BitBtn1Click(TObject* Sender) { FResultXml = BuildRecipientXml(); }

void TfrmNotify::PickSystemUser(int Row) {
    TfrmBaseGene* owner = OwnerForm();
    if (owner == nullptr) return;
    Variant data;
    owner->QueryLookup("VKRMA", "04", Variant(std::string()), "", false, data);
    if (!VarIsArray(data) || VarArrayHighBound(data, 1) < VarArrayLowBound(data, 1)) return;
    // The lookup fills one grid row, so only the first record is used.
    Variant user = data[VarArrayLowBound(data, 1)];
    if (!VarIsArray(user)) return;
    const int low = VarArrayLowBound(user, 1);
    // Fields go to the columns from ID to mail in order; a record of two fields blanks mobile and
    // mail, so nothing of the row's former recipient stays there.
    for (int col = colID; col <= colMail; ++col)
        grReceive->SetCells(col, Row,
                            low + col <= VarArrayHighBound(user, 1) ? VarToStr(user[low + col]) : "");
    grReceive->SetCells(colType, Row, TypeLine());
    grReceive->SetCells(colMessage, Row, "Y");
}

void TfrmNotify::PickPortalUserInto(int Row) {
    const std::string response = GetPortalUsers();
    if (response.empty()) return;
    TXmlDocument doc = LoadXmlText(response);
    std::vector<Variant> users;
    for (const pugi::xpath_node& found : doc.Node().select_nodes("//Record")) {
        TXmlNode record = found.node();
        users.push_back(VarArrayOf({XmlGetAttr(XmlChild(record, "Field[@name='Id']", false), "value"),
                                    XmlGetAttr(XmlChild(record, "Field[@name='Name']", false), "value")}));
    }
    Variant chosen;
    // With no records the array has bounds 0 to -1, which SetUsers counts as 0 users.
    if (!PickPortalUser(this, users.empty() ? VarArrayCreate({0, -1}) : VarArrayOf(users), chosen))
        return;
    grReceive->SetCells(colID, Row, VarToStr(chosen[0]));
    grReceive->SetCells(colName, Row, VarToStr(chosen[1]));
    grReceive->SetCells(colType, Row, TypeLine());
    grReceive->SetCells(colMessage, Row, "Y");
}

void TfrmNotify::grReceiveEditButtonClick(TObject* Sender) {
    // Every way into the lookup passes through here, so this one test keeps it from changing a
    // grid that is not open for editing.
    if (!grReceive->Options().Contains(goEditing)) return;
    const int row = grReceive->Row();
    if (grReceive->Col() != colID || row < grReceive->FixedRows()) return;
    if (FPortalStartup != "Y") PickSystemUser(row);
    else PickPortalUserInto(row);
}

void TfrmNotify::grReceiveKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    if (Key == VK_DOWN && grReceive->Row() == grReceive->RowCount() - 1) {
        // Rows count from 0: with 3 rows the last is 2, and after the append the focus goes to row
        // 3. Clearing the key keeps the grid from acting on it as well.
        grReceive->AppendRow();
        grReceive->FocusCell(grReceive->Col(), grReceive->RowCount() - 1);
        Key = 0;
    } else if (Key == VK_DELETE && Shift.Contains(ssCtrl)) {
        grReceive->DeleteRow(grReceive->Row());
        Key = 0;
    }
}

void TfrmNotify::grReceiveShowHintCell(TObject* Sender, int ACol, int ARow, std::string& Hint) {
    if (ACol != colID || !grReceive->Options().Contains(goEditing)) return;
    std::vector<std::string> lines = me04->TextLines();
    if (!lines.empty()) Hint = lines.front();
}

void TfrmNotify::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    if (Key == VK_F2 && ActiveControl() == grReceive) grReceiveEditButtonClick(grReceive);
}

void TfrmNotify::Dispatch(TMessage& message) {
    if (message.Msg == WM_LOOKUPREQUEST) {
        // A request from any other control is answered too, but has no effect.
        if (LParamToObject<TControl>(message.LParam) == grReceive) grReceiveEditButtonClick(grReceive);
        message.Result = 0;
        return;
    }
    TVKForm::Dispatch(message);
}

std::string EditRecipients(TfrmBaseOpt* Owner, const std::string& Xml,
                           const std::string& PortalStartup, const std::string& PortalAddress) {
    RegisterNotifyClasses();
    // Starting from Xml makes Cancel return the list unchanged; OK replaces it with FResultXml,
    // which is "N" when no recipient is left.
    std::string result = Xml;
    std::unique_ptr<TfrmNotify> form(CreateForm<TfrmNotify>(Owner, PortalStartup, PortalAddress));
    // Loading follows creation because it relies on what FormCreate sets up, and precedes
    // ShowModal so that the dialog opens with the list filled.
    form->LoadRecipientXml(Xml);
    if (form->ShowModal() == mrOk) result = form->FResultXml;
    return result;
}

} // namespace kqxr
