// Loading form files: inheritance across two files, events bound by name,
// references resolved after all components exist, the loading order and
// flags, every kind of property value.
#include "tests/platform/formfile/FormTestClasses.h"

#include "platform/classes/TypInfo.h"
#include "platform/formfile/FormLoader.h"
#include "platform/formfile/FormResources.h"

#include <gtest/gtest.h>

#include <functional>

namespace formfile_test {
namespace {

// True when either flag is still set, so an EXPECT_FALSE on it demands that both csLoading and
// csReading are gone. The check behind WritesOutsideReading() is stricter: there both flags must
// be present.
bool InLoadingState(const TComponent* c) {
    TComponentState s = c->ComponentState();
    return s.Contains(csLoading) || s.Contains(csReading);
}

// The log and the write counter are statics that outlive a test, so the fixture resets both before
// each one. Tests here compare the whole log, and a single entry left by an earlier test would
// break them.
class FormLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test. Registering again is harmless because each class comes back with
        // the same file text.
        RegisterTestFormFiles();
        Log().clear();
        WritesOutsideReading() = 0;
    }
    // A missing component and one of the wrong class both end as null, since the cast of null is
    // null. The check is an EXPECT because gtest's ASSERT macros need a function returning void;
    // the test goes on after a failure, so callers that dereference several results assert them
    // first.
    template <class T> static T* Find(TComponent& root, const char* name) {
        auto* c = dynamic_cast<T*>(root.FindComponent(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(FormLoad, DerivedFileOverridesAndAddsToItsAncestorsFile) {
    TFrmTestDerived form(nullptr);
    // The result counts the files applied: 2 here for the ancestor's and the form's own, 1 for the
    // ancestor form alone, 0 for a class without a file.
    ASSERT_EQ(LoadFormFromResources(&form), 2);

    EXPECT_EQ(form.Name(), "frmDerived");
    EXPECT_EQ(form.FTitle, "派生窗体");
    auto* pnl = Find<TTestContainer>(form, "pnlMain");
    auto* ok = Find<TTestLeaf>(form, "btnOk");
    auto* cancel = Find<TTestLeaf>(form, "btnCancel");
    auto* added = Find<TTestLeaf>(form, "btnNew");
    auto* menu = Find<TTestMenu>(form, "mnList");
    ASSERT_TRUE(pnl && ok && cancel && added && menu);
    // pnlMain, btnOk, btnCancel, btnNew and mnList. The form owns all five, although three of them
    // are children of pnlMain: ownership and parent are separate relations.
    EXPECT_EQ(form.ComponentCount(), 5);
    for (int i = 0; i < form.ComponentCount(); ++i) EXPECT_EQ(form.Components(i)->Owner(), &form);

    // The derived file changed the caption only; the width is the ancestor's.
    EXPECT_EQ(ok->Caption(), "后台处理");
    EXPECT_EQ(ok->Width(), 75);
    EXPECT_EQ(pnl->FTitle, "主面板");
    EXPECT_FALSE(menu->FAutoPopup);
    // Parents follow the nesting, in both files.
    EXPECT_EQ(form.Children(), (std::vector<TTestControl*>{pnl}));
    EXPECT_EQ(pnl->Children(), (std::vector<TTestControl*>{ok, cancel, added}));
    EXPECT_EQ(added->GetParentComponent(), pnl);

    // References, forward ones and one to the form itself.
    EXPECT_EQ(ok->PopupMenu(), menu);
    EXPECT_EQ(cancel->Buddy(), ok);
    EXPECT_EQ(added->Buddy(), &form);

    // Events bound to the form's published methods, its ancestor's included.
    ok->FOnClick(ok);
    // The handler takes the key by reference, so it needs a variable and not a literal. Its value
    // comes back in Calls as "FormKeyDown:13".
    Word key = 13;
    ok->FOnKeyDown(ok, key, TShiftState{});
    // This binding comes from the derived file; with the ancestor's file alone the event is
    // unassigned. The handler is the one btnOk uses, and only the sender's name tells the two
    // calls apart.
    cancel->FOnClick(cancel);
    added->FOnClick(added);
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"btnOkClick:btnOk", "FormKeyDown:13",
                                                    "btnOkClick:btnCancel", "btnNewClick"}));

    // Everything was written while reading, in file order, the ancestor's file
    // first; references after their file's components; Loaded() last, in
    // creation order with the root first.
    EXPECT_EQ(WritesOutsideReading(), 0);
    // Only what goes through Note() or TTestControl::Loaded() shows up here. Titles, AutoPopup and
    // events are plain fields, SetBuddy writes no entry, and mnList is no TTestControl, so none of
    // these appear. The first entry says frmBase because the derived file had not yet renamed the
    // form, while the Loaded entry already has frmDerived. Each control is Loaded once, after both
    // files, not once per file.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "pnlMain.Parent=frmBase", "btnOk.Parent=pnlMain", "btnOk.Caption=确定",
                         "btnOk.Width=75", "btnCancel.Parent=pnlMain", "btnCancel.Caption=取消",
                         "btnCancel.Width=75", "btnOk.PopupMenu=mnList",
                         "btnOk.Caption=后台处理", "btnNew.Parent=pnlMain", "btnNew.Caption=新增",
                         "Loaded frmDerived", "Loaded pnlMain", "Loaded btnOk", "Loaded btnCancel",
                         "Loaded btnNew"}));
    EXPECT_FALSE(InLoadingState(&form));
    for (int i = 0; i < form.ComponentCount(); ++i) EXPECT_FALSE(InLoadingState(form.Components(i)));
}

TEST_F(FormLoad, AncestorFormLoadsOnlyItsOwnFile) {
    TFrmTestBase form(nullptr);
    EXPECT_EQ(LoadFormFromResources(&form), 1);
    EXPECT_EQ(form.Name(), "frmBase");
    EXPECT_EQ(Find<TTestLeaf>(form, "btnOk")->Caption(), "确定");
    EXPECT_EQ(form.FindComponent("btnNew"), nullptr);
    // The ancestor's file leaves this event alone; the derived file is what binds it.
    EXPECT_FALSE(Find<TTestLeaf>(form, "btnCancel")->FOnClick.Assigned());

    // A class with no file anywhere in its ancestry is no error: nothing is created and the count
    // is 0. That a descendant, TFrmTestBase, has a file makes no difference.
    TTestContainer noFile(nullptr);
    EXPECT_EQ(LoadFormFromResources(&noFile), 0);
    EXPECT_EQ(noFile.ComponentCount(), 0);
}

// Both forms ask for the name frmBase under one owner, where names have to differ. The second gets
// a suffix instead of failing, and its own components keep the names from the file because they
// belong to another owner.
TEST_F(FormLoad, SecondFormOfTheSameOwnerIsNumbered) {
    TComponent application(nullptr);
    auto* first = new TFrmTestBase(&application);
    auto* second = new TFrmTestBase(&application);
    LoadFormFromResources(first);
    LoadFormFromResources(second);
    EXPECT_EQ(first->Name(), "frmBase");
    EXPECT_EQ(second->Name(), "frmBase_1");
    // Both forms contain an mnList. The reference must find the one in its own form, not the first
    // one loaded.
    EXPECT_EQ(Find<TTestLeaf>(*second, "btnOk")->PopupMenu(), second->FindComponent("mnList"));
}

TEST_F(FormLoad, InheritedTakesAComponentMadeByTheConstructor) {
    // The constructor has already made lblCoded, outside any loading, so the loader has to put an
    // existing component into the loading state before it writes to it.
    TFrmTestCoded form(nullptr);
    // The file calls lblCoded a TTestControl although it is a TTestLeaf. An ancestor's name is
    // accepted, and Caption, which only the leaf publishes, is still found through the real class.
    LoadFormFromText(&form, "TFrmTestCoded.form",
                     "form frmCoded: TFrmTestCoded extends TFrmTestBase {\n"
                     "    inherited lblCoded: TTestControl { Caption = \"代码\" }\n"
                     "}\n");
    EXPECT_EQ(form.lblCoded->Caption(), "代码");
    EXPECT_EQ(WritesOutsideReading(), 0);
    // No Parent entry: "inherited" does not move the component. Nothing from the ancestor's form
    // file appears either, since loading from text applies just the text given.
    EXPECT_EQ(Log(), (std::vector<std::string>{"lblCoded.Caption=代码", "Loaded frmCoded",
                                               "Loaded lblCoded"}));
    EXPECT_FALSE(InLoadingState(form.lblCoded));
}

// One property of the leaf per row, read back through the leaf.
TEST_F(FormLoad, EveryKindOfValue) {
    // Lines is pasted into the body of the leaf, so a row may hold several properties, and Check
    // sees the finished leaf and its form. Rows that expect a value equal to the default rely on a
    // side effect instead: an empty Caption equals the initial one, SetCaption returns early and
    // ChangeCount stays 0.
    struct Case {
        const char* Lines;
        std::function<void(TTestLeaf&, TFrmTestBase&)> Check;
    } cases[] = {
        {"Width = 120", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Width(), 120); }},
        {"Width = $FF", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Width(), 255); }},
        {"Tag = -2147483648", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Tag(), INT32_MIN); }},
        {"Big = -9223372036854775808",
         [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FBig, INT64_MIN); }},
        {"Big = $10000000000", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FBig, Int64{1} << 40); }},
        {"ByteValue = 255", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FByte, 255); }},
        {"Accel = \"x\"", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FAccel, 'x'); }},
        {"Accel = #200", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(static_cast<unsigned char>(l.FAccel), 200); }},
        {"WideAccel = \"中\"", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FWideAccel, u'中'); }},
        {"WideAccel = #$4E2D", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FWideAccel, u'中'); }},
        {"Enabled = False", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_FALSE(l.FEnabled); }},
        {"Enabled = FALSE", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_FALSE(l.FEnabled); }},
        {"Align = alClient", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FAlign, alClient); }},
        {"Anchors = [akRight, akBottom,]",
         [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FAnchors, (TTestAnchors{akRight, akBottom})); }},
        {"Anchors = []", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_TRUE(l.FAnchors.Empty()); }},
        {"Ratio = 1.5", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_DOUBLE_EQ(l.FRatio, 1.5); }},
        {"Ratio = -2e3", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_DOUBLE_EQ(l.FRatio, -2000); }},
        {"Ratio = 12", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_DOUBLE_EQ(l.FRatio, 12); }},
        {"Caption = \"第一行\" #13#10\n            \"第二行\"",
         [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Caption(), "第一行\r\n第二行"); }},
        {"Caption = \"say \\\"hi\\\"\\t\\u{4E2D}\\\\\"",
         [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Caption(), "say \"hi\"\t中\\"); }},
        {"Caption = #$4E2D #65", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Caption(), "中A"); }},
        {"Caption = \"\"", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.ChangeCount(), 0); }},
        {"Hint = \"提示\"", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FHint, u"提示"); }},
        {"Color = clInfoBk", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FColor, clInfoBk); }},
        {"Color = $8000000F", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FColor, clBtnFace); }},
        {"Color = $00FF8000", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FColor, 0xFF8000); }},
        {"Cursor = crHandPoint", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FCursor, crHandPoint); }},
        {"Cursor = -21", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FCursor, crHandPoint); }},
        {"Data = 42", [](TTestLeaf& l, TFrmTestBase&) {
             // The type is checked apart from the value, so that a number stored under another
             // variant type would be noticed.
             EXPECT_EQ(l.FData.Type(), varInteger);
             EXPECT_EQ(l.FData, Variant(42));
         }},
        {"Data = \"文本\"", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FData.AsString(), "文本"); }},
        {"Data = True", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FData.Type(), varBoolean); }},
        {"Data = 2.5", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.FData, Variant(2.5)); }},
        {"Font.Name = \"宋体\"", [](TTestLeaf& l, TFrmTestBase&) {
             EXPECT_EQ(l.Font()->FName, "宋体");
             // Setting one member through the dotted name leaves the rest of the font at its
             // defaults.
             EXPECT_EQ(l.Font()->FHeight, -11);
         }},
        {"Font {\n Height = -13\n Style = [fsBold, fsItalic]\n }", [](TTestLeaf& l, TFrmTestBase&) {
             EXPECT_EQ(l.Font()->FHeight, -13);
             EXPECT_EQ(l.Font()->FStyle, (TTestFontStyles{fsBold, fsItalic}));
             // The nested block does not reset what it leaves out: Name keeps its default.
             EXPECT_EQ(l.Font()->FName, "Tahoma");
         }},
        {"Items = [\"a\", \"中文\", \"\"]", [](TTestLeaf& l, TFrmTestBase&) {
             ASSERT_EQ(l.Items()->Count(), 3);
             EXPECT_EQ(l.Items()->Strings(1), "中文");
             // An empty string is an item of its own and is not dropped from the end of the list.
             EXPECT_EQ(l.Items()->Strings(2), "");
         }},
        {"Items = [\"x\"]\n Items = []", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.Items()->Count(), 0); }},
        {"Columns = [\n { Caption = \"客户\"  Width = 80 },\n { Caption = \"名称\" },\n ]",
         [](TTestLeaf& l, TFrmTestBase&) {
             ASSERT_EQ(l.Columns()->Count(), 2);
             EXPECT_EQ(l.Columns()->Items(0)->FCaption, "客户");
             EXPECT_EQ(l.Columns()->Items(0)->FWidth, 80);
             EXPECT_EQ(l.Columns()->Items(1)->FCaption, "名称");
             // The second item names no Width and keeps the column's default of 50, not the 80 of
             // the item before it.
             EXPECT_EQ(l.Columns()->Items(1)->FWidth, 50);
         }},
        {"PopupMenu = mnList", [](TTestLeaf& l, TFrmTestBase& f) { EXPECT_EQ(l.PopupMenu(), f.FindComponent("mnList")); }},
        // References keep their file order, nil included.
        {"PopupMenu = mnList\n PopupMenu = nil", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_EQ(l.PopupMenu(), nullptr); }},
        {"Buddy = frm", [](TTestLeaf& l, TFrmTestBase& f) { EXPECT_EQ(l.Buddy(), &f); }},
        {"OnClick = btnOkClick", [](TTestLeaf& l, TFrmTestBase& f) {
             l.FOnClick(&l);
             EXPECT_EQ(f.Calls, std::vector<std::string>{"btnOkClick:leaf"});
         }},
        {"OnClick = btnokclick\n OnClick = nil", [](TTestLeaf& l, TFrmTestBase&) { EXPECT_FALSE(l.FOnClick.Assigned()); }},
    };
    for (const Case& c : cases) {
        // Adds the row's text to each failure message; otherwise all rows would report the same
        // lines.
        SCOPED_TRACE(c.Lines);
        // The leaf stands before mnList, so a PopupMenu row is a forward reference that can only
        // be resolved once the menu exists. The root is called frm, the name the Buddy row refers
        // to.
        std::string text = std::string("form frm: TFrmTestBase extends TTestContainer {\n"
                                       "    object leaf: TTestLeaf {\n        ") +
                           c.Lines +
                           "\n    }\n"
                           "    object mnList: TTestMenu {}\n"
                           "}\n";
        // A new form for each row, so that every leaf starts from its defaults and no value
        // carries over.
        TFrmTestBase form(nullptr);
        // An ASSERT leaves the whole test, so a row that fails to load also stops the rows after
        // it.
        ASSERT_NO_THROW(LoadFormFromText(&form, "T.form", text));
        auto* leaf = Find<TTestLeaf>(form, "leaf");
        ASSERT_NE(leaf, nullptr);
        c.Check(*leaf, form);
    }
}

// Loaded() runs in creation order with the root first, so the form and lblCoded have already had
// their call when "a" throws. The undo therefore starts from a state where part of the work is
// finished.
TEST_F(FormLoad, FailureInLoadedUndoesTheLoading) {
    TFrmTestCoded form(nullptr);
    EXPECT_THROW(LoadFormFromText(&form, "T.form",
                                  "form frm: TFrmTestCoded extends TFrmTestBase {\n"
                                  "    inherited lblCoded { Caption = \"x\" }\n"
                                  "    object a: TTestLeaf { FailInLoaded = True }\n"
                                  "}\n"),
                 EInvalidOperation);
    // The component made in code stays, those made by the file are gone, and
    // nothing is left in the loading state.
    ASSERT_EQ(form.ComponentCount(), 1);
    // The count alone would not show which component survived; this one must be the very object
    // the constructor made.
    EXPECT_EQ(form.Components(0), form.lblCoded);
    EXPECT_FALSE(InLoadingState(&form));
    EXPECT_FALSE(InLoadingState(form.lblCoded));
}

// A container frees its children; the rollback must not free them again
// (box adopts "early", created before it, so reverse creation order alone
// would delete early twice).
TEST_F(FormLoad, RollbackSurvivesComponentsFreedByOthers) {
    // The failure comes from mnGhost, which does not exist. References are applied in file order,
    // so box has already adopted early when late's reference fails, and the rollback meets a child
    // that now belongs to box.
    TFrmTestBase form(nullptr);
    EXPECT_THROW(LoadFormFromText(&form, "T.form",
                                  "form frm: TFrmTestBase extends TTestContainer {\n"
                                  "    object early: TTestLeaf {}\n"
                                  "    object box: TTestContainer { Adopt = early }\n"
                                  "    object late: TTestLeaf { PopupMenu = mnGhost }\n"
                                  "}\n"),
                 EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    // The form's child list must be empty as well: a pointer left in it would be deleted again by
    // the form's own destructor.
    EXPECT_TRUE(form.Children().empty());
}

} // namespace
} // namespace formfile_test
