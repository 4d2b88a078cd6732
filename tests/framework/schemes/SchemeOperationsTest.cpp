// Schemes saved, listed, opened, renamed and deleted against the
// application server library over a scratch company database.
#include "SchemeTestSupport.h"

#include "framework/ClientDataSet.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/ToolButton.h"

using namespace scheme_test;

namespace {

// Drives a condition form's scheme buttons, list and popup handlers, and checks what reached the
// database through a second server object instead of the form's own. The fixture starts the form
// and fills three controls; Fields names the properties a save reads from them. A typical test
// saves, calls RefreshConditionList so that the list and the form's data set hold the record,
// selects an item and fires a handler. Results show in control values, recorded hooks, captured
// dialogs and stored rows. Changes made through OtherServer stay unknown to the form until its
// next refresh.
const std::string Fields = "edA.text;cbB.itemindex;chkC.checked;";

// The schemes of a user and program as the provider delivers them to
// another client: "name|fields|values|date" each.
std::vector<std::string> StoredSchemes(Variant server, const std::string& user = "U01") {
    Variant key = vcl::VarArrayOf({user, "BASXR1"});
    // LoadTable selects the rows by user and program. It has to come before AS_GetRecords, which
    // is given only the provider name and no key.
    server.CallRef("LoadTable", key);
    Variant provider("pvdConSave");
    Variant packet = server.CallRef("AS_GetRecords", provider);
    std::vector<std::string> rows;
    const Variant& list = packet[1];
    for (int i = vcl::VarArrayLowBound(list, 1); i <= vcl::VarArrayHighBound(list, 1); ++i) {
        // The delivered record has the name at 0, the fields at 3, the values at 4 and the date at
        // 5. That is not the order InsertConTable takes, where the date is at 2 and the fields and
        // values are at 4 and 5.
        const Variant& r = list[i];
        rows.push_back(vcl::VarToStr(r[0]) + "|" + vcl::VarToStr(r[3]) + "|" + vcl::VarToStr(r[4]) + "|" +
                       vcl::VarToStr(r[5]));
    }
    return rows;
}

class Schemes : public SchemeFixture {
protected:
    // The base SetUp writes the registry entry of the server library, so it must run before Start,
    // which initialises the form against that entry. The three values set here are what a save
    // stores as "abc", "2" and "True".
    void SetUp() override {
        SchemeFixture::SetUp();
        Start();
        Form->edA->SetText("abc");
        Form->cbB->SetItemIndex(2);
        Form->chkC->SetChecked(true);
    }
    // The replace flag is false, so the name must still be free. The assertion returns from this
    // helper only; the calling test carries on with the failure recorded.
    void Save(const std::string& name) {
        ASSERT_TRUE(Form->SaveCondition(Fields, name, false)) << name;
    }
    // Gives the date in the form in which scheme records store it, both for comparing and for
    // records inserted directly.
    std::string Today() const { return vcl::FormatDateTime("yyyymmdd", vcl::Date()); }
};

TEST_F(Schemes, ASavedSchemeIsStoredListedAndOpened) {
    Save("月报");
    // The values are stored one to a line in the order of Fields, each ended by a carriage return
    // and line feed, so the last one has a line end too.
    EXPECT_EQ(StoredSchemes(OtherServer()),
              std::vector<std::string>{"月报|" + Fields + "|abc\r\n2\r\nTrue\r\n|" + Today()});
    ASSERT_TRUE(Form->RefreshConditionList());
    EXPECT_EQ(Captions(Form->lstCondition), std::vector<std::string>{"月报"});
    // The record keeps the date as yyyymmdd, while the list's first sub-item shows it in the local
    // date format.
    EXPECT_EQ(Item("月报")->SubItems()->Strings(0), vcl::DateToStr(vcl::Date()));

    // The controls are moved away from the saved values, so the checks below can pass only if
    // opening puts the values back.
    Form->edA->SetText("");
    Form->cbB->SetItemIndex(0);
    Form->chkC->SetChecked(false);
    Form->Hooks.clear();
    Select("月报");
    Form->btnOpenClick(Form->btnOpen);
    EXPECT_EQ(Form->edA->Text(), "abc");
    EXPECT_EQ(Form->cbB->ItemIndex(), 2);
    EXPECT_TRUE(Form->chkC->Checked());
    EXPECT_EQ(Form->Hooks.back(), "Loaded");
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(Schemes, TheListAndItsPopupOpenTheSchemeToo) {
    Save("A");
    ASSERT_TRUE(Form->RefreshConditionList());
    Select("A");
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and could not share one initializer list.
    for (auto open : {+[](TSchemeForm* f) { f->lstCondition->OnDblClick(f->lstCondition); },
                      +[](TSchemeForm* f) { f->N2->Click(); }}) {
        Form->edA->SetText("");
        Form->Hooks.clear();
        open(Form);
        EXPECT_EQ(Form->edA->Text(), "abc");
        EXPECT_EQ(Form->Hooks.back(), "Loaded");
    }
}

TEST_F(Schemes, SavingANameTakenNeedsTheReplaceFlag) {
    Save("A");
    Form->edA->SetText("second");
    EXPECT_FALSE(Form->SaveCondition(Fields, "A", false));
    // Compares only a prefix: 2 characters for "A|", the 36 of Fields and 4 for "|abc", 42 in all.
    // The remaining values and the date are left out.
    EXPECT_EQ(StoredSchemes(OtherServer())[0].substr(0, 2 + Fields.size() + 4), "A|" + Fields + "|abc");
    EXPECT_TRUE(Form->SaveCondition(Fields, "A", true));
    EXPECT_EQ(StoredSchemes(OtherServer())[0].substr(0, 2 + Fields.size() + 7),
              "A|" + Fields + "|second");
    // Refusals say nothing: the caller's list shows what was kept.
    EXPECT_FALSE(Form->SaveCondition(Fields, "  ", false));
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(Schemes, SavingWithoutAServerFailsSilently) {
    // Only the form loses its server. OtherServer still reaches the same database, which lets the
    // last check show that no row was written.
    Form->FAppServer = vcl::Unassigned();
    EXPECT_FALSE(Form->SaveCondition(Fields, "A", false));
    EXPECT_FALSE(Form->RefreshConditionList());
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_TRUE(StoredSchemes(OtherServer()).empty());
}

TEST_F(Schemes, ASchemeThatCannotBeRestoredSaysSo) {
    Variant server = OtherServer();
    // Inserted directly, because the value "not a number" for the item index of a radio group is
    // not something a save from the controls would give. The entries are name, user, date,
    // program, fields, values and a flag.
    Variant record = vcl::VarArrayOf({"坏", "U01", Today(), "BASXR1", "edA.text;rgD.itemindex;",
                                      "restored\r\nnot a number\r\n", false});
    // The server answers with an error text, so an empty string means success.
    ASSERT_EQ(vcl::VarToStr(server.CallRef("InsertConTable", record)), "");
    ASSERT_TRUE(Form->RefreshConditionList());
    Form->Hooks.clear();
    Select("坏");
    Form->btnOpenClick(Form->btnOpen);
    // The field ahead of the failing one is still applied; the failure does not undo it.
    EXPECT_EQ(Form->edA->Text(), "restored");
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    // rfind with position 0 tests whether the text starts with the code, whatever follows it.
    EXPECT_EQ(Dialogs.Dialogs[0].Text.rfind("R200235", 0), 0u) << Dialogs.Dialogs[0].Text;
    EXPECT_EQ(Form->Hooks.back(), "Loaded");
}

TEST_F(Schemes, OpeningWithoutASchemeDoesNothing) {
    Save("A");
    ASSERT_TRUE(Form->RefreshConditionList());
    // Opening "A" would put "abc" back, so the empty text checked at the end covers both clicks
    // below.
    Form->edA->SetText("");
    // Nothing selected.
    Form->btnOpenClick(Form->btnOpen);
    // Deleted by another client after the list was loaded.
    Select("A");
    Variant server = OtherServer();
    Variant key = vcl::VarArrayOf({"A", "U01", "BASXR1"});
    ASSERT_EQ(vcl::VarToStr(server.CallRef("DeleteConTable", key)), "");
    ASSERT_TRUE(Form->RefreshConditionList());
    // The refresh has already dropped the deleted scheme; clearing the selection makes sure the
    // second click has no item to work from.
    Form->lstCondition->SetSelected(nullptr);
    Form->Hooks.clear();
    Form->btnOpenClick(Form->btnOpen);
    EXPECT_EQ(Form->edA->Text(), "");
    EXPECT_TRUE(Form->Hooks.empty());
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(Schemes, ASchemeNotInTheDataSetIsNotOpened) {
    Save("A");
    ASSERT_TRUE(Form->RefreshConditionList());
    Select("A");
    // The data set no longer holds the record the list shows.
    Form->ClientDataSet1->First();
    // Renames the only local record while the list item still reads "A". Opening looks the scheme
    // up in the data set, finds no match and leaves the controls and hooks alone.
    Form->ClientDataSet1->SetFieldValue("NCONDITION", "other");
    Form->edA->SetText("");
    Form->Hooks.clear();
    Form->btnOpenClick(Form->btnOpen);
    EXPECT_EQ(Form->edA->Text(), "");
    EXPECT_TRUE(Form->Hooks.empty());
}

TEST_F(Schemes, DeletingAsksFirst) {
    Save("A");
    Save("B");
    ASSERT_TRUE(Form->RefreshConditionList());
    Select("A");
    // The responder falls back to OK, Yes or Cancel when the named button is missing, so the two
    // rows counted below also show that the dialog really offers a No.
    Dialogs.Answer = "No";
    Form->btnDeleteClick(Form->btnDelete);
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs[0].Text.rfind("确实要删除此方案吗？A", 0), 0u) << Dialogs.Dialogs[0].Text;
    EXPECT_EQ(StoredSchemes(OtherServer()).size(), 2u);

    Dialogs.Answer = "Yes";
    Form->N3->Click();
    // The test does not refresh here: a successful delete reloads the list itself.
    EXPECT_EQ(Captions(Form->lstCondition), std::vector<std::string>{"B"});
    ASSERT_EQ(StoredSchemes(OtherServer()).size(), 1u);
    EXPECT_EQ(StoredSchemes(OtherServer())[0].substr(0, 2), "B|");
}

TEST_F(Schemes, ARefusedDeleteRaisesTheServersText) {
    Save("A");
    ASSERT_TRUE(Form->RefreshConditionList());
    Select("A");
    Variant server = OtherServer();
    Variant key = vcl::VarArrayOf({"A", "U01", "BASXR1"});
    // Removes the row behind the form's back, so the form's own delete finds nothing and is
    // refused by the server.
    ASSERT_EQ(vcl::VarToStr(server.CallRef("DeleteConTable", key)), "");
    Dialogs.Answer = "Yes";
    try {
        Form->btnDeleteClick(Form->btnDelete);
        ADD_FAILURE() << "no exception";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "方案不存在: A");
    }
    // Not refreshed.
    EXPECT_EQ(Captions(Form->lstCondition), std::vector<std::string>{"A"});
}

TEST_F(Schemes, RenamingChecksTheNewName) {
    Save("A");
    Save("Taken");
    ASSERT_TRUE(Form->RefreshConditionList());
    struct TCase {
        std::string NewName;
        const char* Dialog; // "" for none
    } cases[] = {
        {"   ", "方案名不可空白!"},
        {"123456789012345678901", "方案名长度不可大于20!"},
        {"方案名称一二三四五六七", "方案名长度不可大于20!"}, // 11 characters, 22 bytes
        {"Taken", "此方案名称已经存在！"},
    };
    for (const TCase& c : cases) {
        Dialogs.Dialogs.clear();
        // The handler takes the new name by reference and writes the old one back when it refuses,
        // so it gets a copy and the case stays intact for the messages.
        std::string name = c.NewName;
        Form->lstConditionEdited(Form->lstCondition, Item("A"), name);
        EXPECT_EQ(name, "A") << c.NewName;
        ASSERT_EQ(Dialogs.Dialogs.size(), 1u) << c.NewName;
        EXPECT_EQ(Dialogs.Dialogs[0].Text.rfind(c.Dialog, 0), 0u) << Dialogs.Dialogs[0].Text;
    }
    EXPECT_EQ(StoredSchemes(OtherServer()).size(), 2u);
    EXPECT_EQ(StoredSchemes(OtherServer())[0].substr(0, 2), "A|");
}

TEST_F(Schemes, AcceptedNamesRenameOnTheServerAndInTheDataSet) {
    Save("A");
    Save("Taken");
    ASSERT_TRUE(Form->RefreshConditionList());
    // Looked up once, since the caption changes on every turn. The same item goes from "A" through
    // the three names to "taken".
    vcl::TListItem* item = Item("A");
    // 20 characters; 10 Chinese characters (20 bytes); another case only.
    for (std::string name : {std::string("12345678901234567890"), std::string("方案名称一二三四五六"),
                             std::string("taken")}) {
        Dialogs.Dialogs.clear();
        std::string edited = name;
        Form->lstConditionEdited(Form->lstCondition, item, edited);
        EXPECT_EQ(edited, name);
        EXPECT_TRUE(Dialogs.Dialogs.empty()) << name;
        // The handler is called directly, so the test itself sets the accepted caption, as the
        // list control would after an edit. Select("taken") below finds the item by this caption.
        item->SetCaption(edited);
        std::vector<std::string> stored;
        for (const std::string& row : StoredSchemes(OtherServer())) stored.push_back(row.substr(0, row.find('|')));
        // Both sides are sorted, so the comparison does not depend on the order in which the
        // server delivers rows.
        std::sort(stored.begin(), stored.end());
        std::vector<std::string> expected{name, "Taken"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected);
    }
    // The local record follows, so the scheme opens under its new name.
    Form->edA->SetText("");
    Select("taken");
    Form->btnOpenClick(Form->btnOpen);
    EXPECT_EQ(Form->edA->Text(), "abc");
}

TEST_F(Schemes, RenamingToTheSameTextDoesNotAskTheServer) {
    Save("A");
    ASSERT_TRUE(Form->RefreshConditionList());
    // Gone on the server: a call would be refused.
    Variant server = OtherServer();
    Variant key = vcl::VarArrayOf({"A", "U01", "BASXR1"});
    ASSERT_EQ(vcl::VarToStr(server.CallRef("DeleteConTable", key)), "");
    std::string name = "A";
    // "A" is itself in the list, so the missing dialog also shows that a name does not count as
    // its own duplicate.
    EXPECT_NO_THROW(Form->lstConditionEdited(Form->lstCondition, Item("A"), name));
    EXPECT_EQ(name, "A");
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(Schemes, ARefusedRenameSaysSoAndRaisesTheServersText) {
    Save("A");
    ASSERT_TRUE(Form->RefreshConditionList());
    // Another client took the name after the list was loaded.
    Variant server = OtherServer();
    Variant record = vcl::VarArrayOf({"B", "U01", Today(), "BASXR1", "", "", false});
    // The form's list still lacks "B", so the local check lets the name through and only the
    // server can refuse it.
    ASSERT_EQ(vcl::VarToStr(server.CallRef("InsertConTable", record)), "");
    std::string name = "B";
    try {
        Form->lstConditionEdited(Form->lstCondition, Item("A"), name);
        ADD_FAILURE() << "no exception";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "方案名称已经存在: B");
    }
    // The old name is put back before the exception leaves the handler.
    EXPECT_EQ(name, "A");
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs[0].Text.rfind("更改方案名失败!", 0), 0u) << Dialogs.Dialogs[0].Text;
}

TEST_F(Schemes, TheListShowsOnlyTheUsersOwnSchemes) {
    Save("mine");
    Variant server = OtherServer();
    // Each foreign record differs from the form's key in one part, this one in the user and the
    // next in the program, so both parts must take part in the filter.
    Variant theirs = vcl::VarArrayOf({"theirs", "U02", Today(), "BASXR1", "", "", false});
    Variant other = vcl::VarArrayOf({"other program", "U01", Today(), "BASXR2", "", "", false});
    ASSERT_EQ(vcl::VarToStr(server.CallRef("InsertConTable", theirs)), "");
    ASSERT_EQ(vcl::VarToStr(server.CallRef("InsertConTable", other)), "");
    ASSERT_TRUE(Form->RefreshConditionList());
    EXPECT_EQ(Captions(Form->lstCondition), std::vector<std::string>{"mine"});
}

TEST_F(Schemes, TheBaseSaveStopsWhenTheActiveFieldFailsItsCheck) {
    // The page is shown first so that edDay, which sits on it, can take the focus and be the
    // active field.
    Form->tsOption1->Show();
    Form->edDay->SetFocus();
    Form->edDay->SetText("2024/13/45");
    Form->btnInsertClick(Form->btnInsert);
    EXPECT_TRUE(Form->FCheckFailed);
    Form->edDay->SetFocus();
    Form->edDay->SetText("2024/01/31");
    Form->btnInsertClick(Form->btnInsert);
    // The second click passes with a valid date and resets the flag, so an earlier failure does
    // not stick.
    EXPECT_FALSE(Form->FCheckFailed);
}

} // namespace
