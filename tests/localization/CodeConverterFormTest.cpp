// A whole form converted for the user interface: texts by mode, fonts,
// owner-drawn lists and menus, the class rules, and the texts the target
// code page lacks.
#include "CodeConverterTestSupport.h"
#include "LocalizationTestSupport.h"

#include "localization/CodeConverter.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuBarPaint.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/StatusPanels.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TabSet.h"
#include "platform/stdctrls/TreeNode.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace localization_test {

// The selection panel's published texts and its own list view, as the
// converter finds them by class name.
class TSelectPanel : public vcl::TGroupBox {
    VCL_CLASS(TSelectPanel, vcl::TGroupBox)

public:
    // The three string lists belong to the panel through unique_ptr, while the list view is handed
    // the panel as its owner and kept as a plain pointer. The initializers follow the order in
    // which the members are declared.
    explicit TSelectPanel(vcl::TComponent* owner)
        : TGroupBox(owner), FChildHints(new vcl::TStringList), FBeginWords(new vcl::TStringList),
          FFinalWords(new vcl::TStringList), View(new vcl::TListView(this)) {}
    vcl::TStringList* ChildHints() const { return FChildHints.get(); }
    // Assign copies the strings into the panel's own list, so the caller keeps its list and a
    // pointer taken earlier from the getter stays valid. The other list setters here work the same
    // way.
    void SetChildHints(vcl::TStringList* value) { FChildHints->Assign(value); }
    vcl::TStringList* BeginWords() const { return FBeginWords.get(); }
    void SetBeginWords(vcl::TStringList* value) { FBeginWords->Assign(value); }
    vcl::TStringList* FinalWords() const { return FFinalWords.get(); }
    void SetFinalWords(vcl::TStringList* value) { FFinalWords->Assign(value); }
    const std::string& HintWord() const { return FHintWord; }
    void SetHintWord(const std::string& value) { FHintWord = value; }

    std::unique_ptr<vcl::TStringList> FChildHints, FBeginWords, FFinalWords;
    std::string FHintWord;
    // Not registered as a property in the class info below, unlike the four texts, so its columns
    // and items have to be reached as those of a list view.
    vcl::TListView* View;
};

// The data navigator's hints.
class TDBNavigator : public vcl::TCustomControl {
    VCL_CLASS(TDBNavigator, vcl::TCustomControl)

public:
    explicit TDBNavigator(vcl::TComponent* owner) : TCustomControl(owner), FHints(new vcl::TStringList) {}
    // Handed out as the base type TStrings, though a TStringList is held; the getter and setter
    // must agree on that type to be registered as one property.
    vcl::TStrings* Hints() const { return FHints.get(); }
    void SetHints(vcl::TStrings* value) { FHints->Assign(value); }
    std::unique_ptr<vcl::TStringList> FHints;
};

} // namespace localization_test

const vcl::TClassInfo& localization_test::TSelectPanel::StaticClassInfo() {
    using C = TSelectPanel;
    // Built on the first call and shared by later ones. The quoted names are what a lookup by name
    // sees, so renaming a method leaves them alone, while changing a string here changes what can
    // be found.
    static const vcl::TClassInfo info = vcl::TClassBuilder<C>("TSelectPanel")
        .Property<&C::BeginWords, &C::SetBeginWords>("BeginWords")
        .Property<&C::ChildHints, &C::SetChildHints>("ChildHints")
        .Property<&C::FinalWords, &C::SetFinalWords>("FinalWords")
        .Property<&C::HintWord, &C::SetHintWord>("HintWord")
        .Build();
    return info;
}

const vcl::TClassInfo& localization_test::TDBNavigator::StaticClassInfo() {
    using C = TDBNavigator;
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<C>("TDBNavigator").Property<&C::Hints, &C::SetHints>("Hints").Build();
    return info;
}

using namespace localization_test;

namespace {

// Simplified texts and, below, their traditional forms, paired by number. The right result depends
// on the whole phrase: 发 next to 头 becomes 髮, whereas 发 cut off from it becomes 發, so converting
// character by character would not give Big51.
constexpr const char* GB1 = "头发";
constexpr const char* GB2 = "干部";
constexpr const char* Big51 = "頭髮";
constexpr const char* Big52 = "幹部";

// A form with one component of every kind the conversion knows.
struct TSampleForm {
    // The form has no owner and is held by the unique_ptr; each component made here gets the form,
    // directly or through the panel, as its owner. The plain pointers are therefore good only as
    // long as Form lives.
    TSampleForm() : Form(new vcl::TForm(nullptr)) {
        Form->SetCaption(GB1);
        Form->SetHint(GB2);
        Label = new vcl::TLabel(Form.get());
        Label->SetCaption(GB1);
        Label->SetHint(GB2);
        // Name and charset both differ from what either converting mode leaves behind (SimSun with
        // 136 or 134), so a font that was skipped shows up in the checks.
        Label->Font()->SetName("宋体");
        Label->Font()->SetCharset(1);
        Lacking = new vcl::TLabel(Form.get());
        Lacking->SetCaption("ā头发");
        Edit = new vcl::TEdit(Form.get());
        Edit->SetText(GB1);
        Combo = new vcl::TComboBox(Form.get());
        Combo->Items()->SetText(std::string(GB1) + "\n" + GB2);
        // Chosen after the items are filled, since the index needs an item to point at. The tests
        // expect 1 again afterwards, which catches a conversion that replaces the items and loses
        // the selection.
        Combo->SetItemIndex(1);
        List = new vcl::TComboBox(Form.get());
        // No item is chosen in this one: it starts at -1, becomes 0 when the texts are converted
        // and stays -1 when only fonts change.
        List->SetStyle(vcl::csDropDownList);
        List->Items()->SetText(GB1);
        ListBox = new vcl::TListBox(Form.get());
        ListBox->Items()->SetText(GB1);
        Memo = new vcl::TMemo(Form.get());
        Memo->Lines()->SetText(std::string(GB1) + "\n" + GB2);
        Status = new vcl::TStatusBar(Form.get());
        Status->Panels()->Add()->SetText(GB1);
        Menu = new vcl::TPopupMenu(Form.get());
        Tabs = new vcl::TTabSet(Form.get());
        Tabs->Tabs()->SetText(std::string(GB1) + "\n" + GB2);
        Tabs->SetTabIndex(1);
        View = new vcl::TListView(Form.get());
        FillListView(View);
        Tree = new vcl::TTreeView(Form.get());
        // The inner Add runs first and makes the root node, which then gets the child. Counted
        // through the whole tree, the root is item 0 and the child item 1.
        Tree->Items()->AddChild(Tree->Items()->Add(nullptr, GB1), GB2);
        Grid = new vcl::TStringGrid(Form.get());
        Grid->SetColCount(2);
        Grid->SetRowCount(2);
        Grid->SetCells(1, 1, GB1);
        Panel = new TSelectPanel(Form.get());
        Panel->ChildHints()->Add(GB1);
        Panel->BeginWords()->Add(GB2);
        Panel->FinalWords()->Add(GB1);
        Panel->SetHintWord(GB2);
        // Filled exactly like View, so one expected list serves for both.
        FillListView(Panel->View);
        Navigator = new TDBNavigator(Form.get());
        Navigator->Hints()->Add(GB1);
    }
    // Three columns; the first item has one sub-item, the second three (the
    // third of which has no column).
    static void FillListView(vcl::TListView* view) {
        for (const char* caption : {GB1, GB2, GB1}) view->Columns()->Add()->SetCaption(caption);
        vcl::TListItem* few = view->Items()->Add();
        few->SetCaption(GB1);
        few->SubItems()->Add(GB2);
        vcl::TListItem* many = view->Items()->Add();
        many->SetCaption(GB2);
        // A list view item's caption takes column 0, so sub-item s stands in column s + 1. With
        // three columns, sub-items 0 and 1 have a place, and sub-item 2 would need a column 3.
        for (const char* sub : {GB1, GB2, GB1}) many->SubItems()->Add(sub);
    }

    std::unique_ptr<vcl::TForm> Form;
    vcl::TLabel* Label;
    vcl::TLabel* Lacking;
    vcl::TEdit* Edit;
    vcl::TComboBox* Combo;
    vcl::TComboBox* List;
    vcl::TListBox* ListBox;
    vcl::TMemo* Memo;
    vcl::TStatusBar* Status;
    vcl::TPopupMenu* Menu;
    vcl::TTabSet* Tabs;
    vcl::TListView* View;
    vcl::TTreeView* Tree;
    vcl::TStringGrid* Grid;
    TSelectPanel* Panel;
    TDBNavigator* Navigator;
};

class CodeConverterForm : public testing::Test {
protected:
    // The screen's fonts are shared by every test of the program.
    void SetUp() override {
        for (vcl::TFont* font : ScreenFonts()) Saved.push_back({font->Name(), font->Charset()});
    }
    // Runs after the test's own converter and form are gone, and also when an assertion has ended
    // the test early. Without it, the charset set by one test would be the starting point of the
    // next.
    void TearDown() override {
        auto fonts = ScreenFonts();
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            fonts[i]->SetName(Saved[i].first);
            fonts[i]->SetCharset(Saved[i].second);
        }
    }
    // Pointers to the shared fonts themselves, in a fixed order: Saved is matched to them by index
    // alone.
    static std::vector<vcl::TFont*> ScreenFonts() {
        return {vcl::Screen->IconFont(), vcl::Screen->HintFont(), vcl::Screen->MenuFont()};
    }
    std::vector<std::pair<std::string, vcl::TFontCharset>> Saved;
};

// Flattens a view in a fixed order: column captions first, then each item's caption followed by
// its sub-items. The sample gives 3 + (1 + 1) + (1 + 3) = 9 texts.
std::vector<std::string> ListViewTexts(vcl::TListView* view) {
    std::vector<std::string> texts;
    for (int c = 0; c < view->Columns()->Count(); ++c) texts.push_back(view->Column(c)->Caption());
    for (int i = 0; i < view->Items()->Count(); ++i) {
        texts.push_back(view->Items()->Item(i)->Caption());
        vcl::TStrings* sub = view->Items()->Item(i)->SubItems();
        for (int s = 0; s < sub->Count(); ++s) texts.push_back(sub->Strings(s));
    }
    return texts;
}

TEST_F(CodeConverterForm, GBToBig5ConvertsTextsFontsAndLists) {
    // The code pages are those of the interface, the database and the system, in that order. The
    // installation must exist before the converter, which settles its modes while it is being
    // constructed.
    TInstallation install("950", "936", "950"); // UI mode 2 on a Big5 system
    kqxr::TCodeConverter converter(nullptr);
    TSampleForm s;
    converter.ConvertForm(s.Form.get());

    EXPECT_EQ(s.Form->Caption(), Big51);
    EXPECT_EQ(s.Form->Hint(), Big52);
    EXPECT_EQ(s.Label->Caption(), Big51);
    EXPECT_EQ(s.Label->Hint(), Big52);
    EXPECT_EQ(s.Label->Font()->Name(), "SimSun");
    EXPECT_EQ(s.Label->Font()->Charset(), 136);
    for (vcl::TFont* font : ScreenFonts()) EXPECT_EQ(font->Charset(), 136);
    EXPECT_EQ(s.Lacking->Caption(), "ā頭髮"); // Big5 has no ā: it stays, the rest converts
    // What stands in an edit field is left alone and only its font changes, whereas the lines of
    // the memo below are converted.
    EXPECT_EQ(s.Edit->Text(), GB1);
    EXPECT_EQ(s.Edit->Font()->Charset(), 136);

    // csDropDown -> csOwnerDrawVariable (its style) -> csOwnerDrawFixed (its class).
    EXPECT_EQ(s.Combo->Style(), vcl::csOwnerDrawFixed);
    EXPECT_EQ(s.Combo->ItemIndex(), 1);
    EXPECT_EQ(s.Combo->Items()->Strings(0), Big51);
    EXPECT_EQ(s.List->Style(), vcl::csOwnerDrawFixed);
    EXPECT_EQ(s.List->ItemIndex(), 0); // none chosen: the first is
    EXPECT_EQ(s.ListBox->Style(), vcl::lbOwnerDrawFixed);
    EXPECT_EQ(s.ListBox->Items()->Strings(0), Big51);
    EXPECT_EQ(s.Memo->Lines()->Strings(1), Big52);
    EXPECT_EQ(s.Status->Panels()->Items(0)->Text(), Big51);
    EXPECT_TRUE(s.Menu->OwnerDraw());
    EXPECT_EQ(s.Tabs->Tabs()->Strings(1), Big52);
    EXPECT_EQ(s.Tabs->TabIndex(), 1);

    // Sub-items are converted as far as there are columns for them.
    const std::vector<std::string> view{Big51, Big52, Big51, Big51, Big52, Big52, Big51, Big52, GB1};
    EXPECT_EQ(ListViewTexts(s.View), view);
    EXPECT_EQ(s.Tree->Items()->Item(0)->Text(), Big51);
    EXPECT_EQ(s.Tree->Items()->Item(1)->Text(), Big52);
    EXPECT_EQ(s.Grid->Cells(1, 1), Big51);

    EXPECT_EQ(s.Panel->ChildHints()->Strings(0), Big51);
    EXPECT_EQ(s.Panel->BeginWords()->Strings(0), Big52);
    EXPECT_EQ(s.Panel->FinalWords()->Strings(0), Big51);
    EXPECT_EQ(s.Panel->HintWord(), Big52);
    EXPECT_EQ(ListViewTexts(s.Panel->View), view);
    EXPECT_EQ(s.Navigator->Hints()->Strings(0), Big51);
}

// A form's main menu converts with the form and its bar shows the
// converted captions (owner drawing changes nothing in how it is drawn).
TEST_F(CodeConverterForm, TheMainMenuBarShowsTheConvertedCaptions) {
    TInstallation install("950", "936", "950");
    kqxr::TCodeConverter converter(nullptr);
    TSampleForm s;
    auto* menu = new vcl::TMainMenu(s.Form.get());
    auto* top = new vcl::TMenuItem(s.Form.get());
    // The accelerator is plain ASCII after the phrase and must come through untouched.
    top->SetCaption(std::string(GB1) + "(&F)");
    menu->Items()->Add(top);
    auto* entry = new vcl::TMenuItem(s.Form.get());
    entry->SetCaption(GB2);
    // Sits one level below the bar, so its caption converts only if the conversion descends into
    // submenus.
    top->Add(entry);
    s.Form->SetBounds(0, 0, 300, 200);
    s.Form->SetMenu(menu);
    converter.ConvertForm(s.Form.get());

    EXPECT_TRUE(menu->OwnerDraw());
    EXPECT_EQ(top->Caption(), std::string(Big51) + "(&F)");
    EXPECT_EQ(entry->Caption(), Big52);
    // Laid out after the conversion, because captions and the screen's menu font have changed by
    // then; the form's own bar height must agree with this result.
    vcl::TMenuBarLayout bar = vcl::LayoutMenuBar(*menu->Items(), *vcl::Screen->MenuFont(), s.Form->ClientWidth());
    // Only the top item belongs to the bar, not the entry beneath it. The assertion stops the test
    // before Entries[0] is read from an empty list.
    ASSERT_EQ(bar.Entries.size(), 1u);
    EXPECT_EQ(bar.Entries[0].Item, top);
    EXPECT_EQ(s.Form->Frame().MenuBar, bar.Height);
    EXPECT_GT(bar.Height, 0);
}

TEST_F(CodeConverterForm, FontOnlyModeChangesFontsStylesAndTheCaption) {
    TInstallation install("936", "936", "950"); // UI mode 4
    kqxr::TCodeConverter converter(nullptr);
    // Everything expected below holds for this mode only, so a wrong mode ends the test here.
    ASSERT_EQ(converter.UIConvertMode(), kqxr::cmGBFontOnly);
    TSampleForm s;
    converter.ConvertForm(s.Form.get());

    EXPECT_EQ(s.Form->Caption(), Big51); // a Big5 system shows the caption
    EXPECT_EQ(s.Form->Hint(), GB2);
    EXPECT_EQ(s.Label->Caption(), GB1);
    EXPECT_EQ(s.Label->Font()->Name(), "SimSun");
    EXPECT_EQ(s.Label->Font()->Charset(), 134);
    for (vcl::TFont* font : ScreenFonts()) EXPECT_EQ(font->Charset(), 134);
    EXPECT_EQ(s.Combo->Style(), vcl::csOwnerDrawVariable); // its style only
    EXPECT_EQ(s.Combo->ItemIndex(), 1);
    EXPECT_EQ(s.Combo->Items()->Strings(0), GB1);
    // This list reaches the fixed style even without text conversion, while Combo above stops at
    // the variable one.
    EXPECT_EQ(s.List->Style(), vcl::csOwnerDrawFixed);
    EXPECT_EQ(s.List->ItemIndex(), -1);
    EXPECT_EQ(s.ListBox->Style(), vcl::lbOwnerDrawFixed);
    EXPECT_TRUE(s.Menu->OwnerDraw());
    EXPECT_EQ(s.View->Column(0)->Caption(), GB1);
    EXPECT_EQ(s.Tree->Items()->Item(0)->Text(), GB1);
    EXPECT_EQ(s.Panel->HintWord(), GB2);
}

// Differs from the first test only in the system's code page. The form's caption follows the
// system, while its hint and the labels follow the interface.
TEST_F(CodeConverterForm, BigFiveInterfaceOnAGBSystemKeepsTheFormCaption) {
    TInstallation install("950", "936", "936");
    kqxr::TCodeConverter converter(nullptr);
    TSampleForm s;
    converter.ConvertForm(s.Form.get());
    EXPECT_EQ(s.Form->Caption(), GB1);
    EXPECT_EQ(s.Form->Hint(), Big52);
    EXPECT_EQ(s.Label->Caption(), Big51);
}

TEST_F(CodeConverterForm, NoConversionLeavesTheFormAsDesigned) {
    // The library path leads nowhere, so a converter that tried to load it would raise in its
    // constructor. Getting past that point shows that this configuration needs no library.
    TScopedLanguageLibrary missing("/nonexistent/Vklanguage.so");
    TInstallation install("936");
    kqxr::TCodeConverter converter(nullptr);
    TSampleForm s;
    converter.ConvertForm(s.Form.get());
    EXPECT_EQ(s.Form->Caption(), GB1);
    EXPECT_EQ(s.Label->Caption(), GB1);
    EXPECT_EQ(s.Label->Font()->Name(), "宋体");
    EXPECT_EQ(s.Label->Font()->Charset(), 1);
    EXPECT_EQ(s.Combo->Style(), vcl::csDropDown);
    EXPECT_EQ(s.ListBox->Style(), vcl::lbStandard);
    EXPECT_FALSE(s.Menu->OwnerDraw());
    EXPECT_EQ(s.View->Column(0)->Caption(), GB1);
}

} // namespace
