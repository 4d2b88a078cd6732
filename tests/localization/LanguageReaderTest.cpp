// Translating a component tree from a language document: the form's root
// element, components by name, string-list lines, list-view columns and
// items, tree nodes, combo boxes keeping their selection, excluded names,
// attributes that do not apply.
#include "localization/LanguageController.h"
#include "localization/LangComponentRead.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/TreeNode.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/ui/Form.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vcl;

// A small form made in code: its design texts are the Chinese ones.
struct TSampleForm {
    // Declared first because members are initialised in declaration order: every Make call below,
    // and the controller, take Form.get() as owner. Moving Form down would hand them an
    // uninitialised pointer. The other members are plain pointers to components owned by the form,
    // so they are good only while Form lives.
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TLabel* Label = Make<TLabel>("lblName");
    TEdit* Edit = Make<TEdit>("edName");
    TComboBox* Combo = Make<TComboBox>("cboType");
    TListView* List = Make<TListView>("lstCondition");
    TTreeView* Tree = Make<TTreeView>("tvGroups");
    TMemo* Memo = Make<TMemo>("mmNote");
    kqxr::TVkLangController* Controller = new kqxr::TVkLangController(Form.get());

    TSampleForm() {
        Form->SetName("frmSample");
        Form->SetCaption("样本");
        Label->SetCaption("名称");
        Edit->SetText("编号");
        Edit->SetHint("编号提示");
        // Five items with the third selected (index 2). The combo box cases below count from this
        // state, so a change here shifts their expected counts and indexes.
        for (const char* item : {"甲", "乙", "丙", "丁", "戊"}) Combo->Items()->Add(item);
        Combo->SetItemIndex(2);
        for (const char* caption : {"方案名称", "创建时间"}) List->Columns()->Add()->SetCaption(caption);
        for (const char* caption : {"一", "二", "三"}) List->Items()->Add()->SetCaption(caption);
        // The tree gets two roots, and its nodes are numbered depth first: 根 is 0, 子 is 1, 孙 is 2
        // and 另一根 is 3. Add with root as its first argument makes a sibling of that node, AddChild
        // a node below it.
        TTreeNode* root = Tree->Items()->Add(nullptr, "根");
        TTreeNode* child = Tree->Items()->AddChild(root, "子");
        Tree->Items()->AddChild(child, "孙");
        Tree->Items()->Add(root, "另一根");
        Memo->Lines()->Add("第一行");
    }
    // Runs from the member initialisers, before the constructor body, so it may rely on Form only.
    // The name set here is what the elements of the language document are matched against.
    template <class T> T* Make(const char* name) {
        T* c = new T(Form.get());
        c->SetName(name);
        return c;
    }
    // Opens the controller on an XML text and translates the form.
    void Translate(const std::string& xml) {
        // The text goes in before activation, which opens it, and the reader is asked for only
        // once the controller is active.
        Controller->XMLText()->SetText(xml);
        Controller->SetActive(true);
        Controller->Reader()->Translate(Form.get());
    }
};

// The root element translates the form itself, while the other elements are found by component
// name although they sit one level down, inside Controls. Each attribute name is a path:
// Columns_1.Width means the Width of the column at index 1.
TEST(LangReader, TranslatesTheFormAndItsComponents) {
    TSampleForm s;
    s.Translate(R"(<TfrmSample Caption="Sample" Hint="The sample">
        <Controls>
          <lblName Caption="Name" Hint="Its name" Font.Name="Tahoma" Font.Style="[fsBold]"/>
          <mmNote Lines_0="First line" Lines_2="Third line"/>
          <lstCondition Columns_0.Caption="Scheme" Columns_1.Width = "120"
                        Items_2.Caption="three"/>
          <tvGroups Items_2.Text="grandchild" Items_3.Text="other root"/>
        </Controls>
      </TfrmSample>)");
    EXPECT_EQ(s.Form->Caption(), "Sample");
    EXPECT_EQ(s.Form->Hint(), "The sample");
    EXPECT_EQ(s.Label->Caption(), "Name");
    EXPECT_EQ(s.Label->Hint(), "Its name");
    EXPECT_EQ(s.Label->Font()->Name(), "Tahoma");
    EXPECT_TRUE(s.Label->Font()->Style().Contains(fsBold));
    ASSERT_EQ(s.Memo->Lines()->Count(), 3);
    EXPECT_EQ(s.Memo->Lines()->Strings(0), "First line");
    EXPECT_EQ(s.Memo->Lines()->Strings(1), "");
    EXPECT_EQ(s.Memo->Lines()->Strings(2), "Third line");
    EXPECT_EQ(s.List->Column(0)->Caption(), "Scheme");
    // Only the width of this column was given, so its design caption has to survive.
    EXPECT_EQ(s.List->Column(1)->Caption(), "创建时间");
    EXPECT_EQ(s.List->Column(1)->Width(), 120);
    EXPECT_EQ(s.List->Items()->Item(2)->Caption(), "three");
    EXPECT_EQ(s.List->Items()->Item(1)->Caption(), "二");
    // Nodes count over the whole tree, depth first.
    EXPECT_EQ(s.Tree->Items()->Item(2)->Text(), "grandchild");
    EXPECT_EQ(s.Tree->Items()->Item(3)->Text(), "other root");
    // 子 had no attribute of its own; it would have changed if index 2 had been counted among
    // siblings instead of over the whole tree.
    EXPECT_EQ(s.Tree->Items()->Item(1)->Text(), "子");
    // Blanks around segments do not matter.
    EXPECT_TRUE(kqxr::ApplyLanguagePath(s.Label, " Font . Name ", "Arial"));
    EXPECT_EQ(s.Label->Font()->Name(), "Arial");
}

TEST(LangReader, ComboBoxKeepsItsSelectionAndGrowsItsItems) {
    // With five items to start from, Items_7 fills 5 and 6 with empty lines and puts H at 7,
    // giving 8 items. A name without a number, Items_x, changes nothing. The last two rows mark
    // the edge for a list of five: index 1004 is still accepted and makes 1005 items, index 1005
    // is refused. In every row the selection must end at 2, even where the document sets ItemIndex
    // to 4.
    struct {
        const char* Attributes;
        int Count;
        int Index;
        // A null pointer means that only the last item is compared, which spares the table a text
        // of 1005 items.
        const char* Texts; // the items joined by "|"
    } cases[] = {
        {R"(Items_0="A" Items_1="B" Items_2="C" Items_3="D" Items_4="E")", 5, 2, "A|B|C|D|E"},
        {R"(Items_7="H")", 8, 2, "甲|乙|丙|丁|戊|||H"},
        {R"(Items_x="no" ItemIndex="4")", 5, 2, "甲|乙|丙|丁|戊"},
        // Found by the fuzz target: a line this far would append 10^8 lines.
        {R"(Items_99999999="far" Items_1004="near enough")", 1005, 2, nullptr},
        {R"(Items_1005="too far")", 5, 2, "甲|乙|丙|丁|戊"},
    };
    // Each case gets a new form, since items added by one case would change the starting count of
    // the next.
    for (const auto& c : cases) {
        TSampleForm s;
        s.Translate(std::string("<TfrmSample><cboType ") + c.Attributes + "/></TfrmSample>");
        // Has to be an ASSERT: the checks below read items by index up to Count - 1 and make no
        // sense on a list of another length.
        ASSERT_EQ(s.Combo->Items()->Count(), c.Count) << c.Attributes;
        EXPECT_EQ(s.Combo->ItemIndex(), c.Index) << c.Attributes;
        if (c.Texts == nullptr) {
            EXPECT_EQ(s.Combo->Items()->Strings(c.Count - 1), "near enough");
            continue;
        }
        std::string texts;
        for (int i = 0; i < s.Combo->Items()->Count(); ++i)
            texts += (i ? "|" : "") + s.Combo->Items()->Strings(i);
        // Empty items show as neighbouring separators: 戊, two empty items and H join to 戊|||H.
        EXPECT_EQ(texts, c.Texts) << c.Attributes;
    }
}

TEST(LangReader, SixthLineOfTwoAddsThreeEmptyItems) {
    TSampleForm s;
    // Drops the five sample items so that the list starts with two. Items_5 then leaves 2, 3 and 4
    // empty and lands at index 5, for six items in all.
    s.Combo->Items()->Clear();
    s.Combo->Items()->Add("甲");
    s.Combo->Items()->Add("乙");
    s.Combo->SetItemIndex(1);
    s.Translate(R"(<TfrmSample><cboType Items_5="Sixth"/></TfrmSample>)");
    ASSERT_EQ(s.Combo->Items()->Count(), 6);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(s.Combo->Items()->Strings(i), "") << i;
    EXPECT_EQ(s.Combo->Items()->Strings(5), "Sixth");
    EXPECT_EQ(s.Combo->ItemIndex(), 1);
}

TEST(LangReader, ExcludedComponentsKeepTheirTexts) {
    TSampleForm s;
    // The entry differs from the component's name edName in case and in the blanks around it, and
    // must still exclude it.
    s.Controller->ExcludeControls()->Add("  EDNAME ");
    s.Translate(R"(<TfrmSample><edName Text="Code" Hint="x"/><lblName Caption="Name"/></TfrmSample>)");
    EXPECT_EQ(s.Edit->Text(), "编号");
    EXPECT_EQ(s.Edit->Hint(), "编号提示");
    EXPECT_EQ(s.Label->Caption(), "Name");

    // A list changed while open reaches the open reader.
    s.Controller->ExcludeControls()->Clear();
    // The controller is not reopened: the same document is applied a second time, and the edit now
    // takes the text it was denied before.
    s.Controller->Reader()->Translate(s.Form.get());
    EXPECT_EQ(s.Edit->Text(), "Code");
}

TEST(LangReader, AttributesThatDoNotApplyAreSkipped) {
    TSampleForm s;
    // Taken before translating, so that the check does not depend on the default width.
    // Columns_5.Width="300" names a column the two-column list lacks, and must not fall back to
    // the list view's own Width.
    const int width = s.List->Width();
    s.Translate(R"(<TfrmSample>
        <lblName NoSuchProperty="x" Width="wide" Font.NoSuch="x" Caption.Text="x"
                 Hint="applied"/>
        <lstCondition Columns_5.Width="300" Items_9.Caption="x" Columns_0.NoSuch="x"/>
        <edName Text_x.Hint="ends the path" Hint="edit hint"/>
      </TfrmSample>)");
    EXPECT_EQ(s.Label->Hint(), "applied");
    EXPECT_EQ(s.Label->Caption(), "名称");
    // A column that does not exist is not the list view itself.
    EXPECT_EQ(s.List->Width(), width);
    // List items are not filled up the way string lines are: Items_9 on three items adds nothing.
    EXPECT_EQ(s.List->Items()->Count(), 3);
    EXPECT_EQ(s.Edit->Hint(), "edit hint");
}

TEST(LangReader, OnlyTheFirstElementOfANameApplies) {
    TSampleForm s;
    s.Translate(R"(<TfrmSample>
        <A><lblName Caption="first"/></A>
        <lblName Caption="second" Hint="second hint"/>
      </TfrmSample>)");
    // The first element in document order wins, although it is nested deeper than the second.
    EXPECT_EQ(s.Label->Caption(), "first");
    // The second element is ignored as a whole; its hint is not merged in, even though the first
    // one has none.
    EXPECT_EQ(s.Label->Hint(), "");
}

// Records the load events of a reader.
class TLoadRecorder : public TComponent {
    VCL_CLASS(TLoadRecorder, TComponent)

public:
    using TComponent::TComponent;
    // Logs the component's name together with the element's, so that one string shows both the
    // pairing and the order of the calls.
    void Before(TComponent* component, pugi::xml_node node) {
        Log += "before " + component->Name() + "/" + node.name() + ";";
    }
    void After(TComponent* component, pugi::xml_node node) {
        Log += "after " + component->Name() + "/" + node.name() + ";";
    }
    std::string Log;
};

} // namespace

const vcl::TClassInfo& TLoadRecorder::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TLoadRecorder>("TLoadRecorder").Build();
    return info;
}

namespace {

// The form is served twice, first by the root element whatever its name, then by an element
// bearing the form's own name. The components follow, so lblName comes last in the log although it
// stands first in the document.
TEST(LangReader, EachAppliedElementIsWrappedInTheLoadEvents) {
    TSampleForm s;
    TLoadRecorder recorder(nullptr);
    s.Controller->BeforeLoadComponent = MakeEvent<&TLoadRecorder::Before>(&recorder);
    s.Controller->AfterLoadComponent = MakeEvent<&TLoadRecorder::After>(&recorder);
    s.Translate(R"(<Root><lblName Caption="Name"/><frmSample Hint="by name"/></Root>)");
    EXPECT_EQ(recorder.Log, "before frmSample/Root;after frmSample/Root;"
                            "before frmSample/frmSample;after frmSample/frmSample;"
                            "before lblName/lblName;after lblName/lblName;");
    EXPECT_EQ(s.Form->Hint(), "by name");
}

} // namespace

namespace {

TEST(LangReader, ReadsOneAttributeByPositionOrName) {
    TSampleForm s;
    std::string reason;
    // The reader below works on an element inside this document, so the reference has to be held
    // until the last ReadAttribute call.
    kqxr::TLangDocumentRef document = kqxr::ParseLanguageText(
        R"(<R><lblName Caption="Name" Hint="Its name" Width="77"/></R>)", reason);
    ASSERT_NE(document, nullptr) << reason;
    kqxr::TComponentRead reader(s.Label, kqxr::FindLanguageElement(*document, "lblName"));
    // Positions count from zero in document order: 0 is Caption, 1 is Hint and 2 is Width. Only
    // the named attribute is applied, so the caption keeps its design text.
    reader.ReadAttribute(1);
    EXPECT_EQ(s.Label->Hint(), "Its name");
    EXPECT_EQ(s.Label->Caption(), "名称");
    reader.ReadAttribute("Width");
    EXPECT_EQ(s.Label->Width(), 77);
    // Position 3 is one past the last attribute. Like an unknown name, it must be passed over
    // without an error.
    reader.ReadAttribute(3);
    reader.ReadAttribute("NoSuch");
    EXPECT_EQ(s.Label->Caption(), "名称");
}

// A stand-in of the data-aware combo box of the suite: known to the reader
// only by its class name; changing its items clears its selection.
class TwwDBCustomComboBox : public TComponent {
    VCL_CLASS(TwwDBCustomComboBox, TComponent)

public:
    explicit TwwDBCustomComboBox(TComponent* owner) : TComponent(owner) {
        // Every change to the list ends in ItemsChanged, which resets the index to -1. This is
        // what makes the selection get lost unless the reader puts it back.
        FItems.OnChange = MakeEvent<&TwwDBCustomComboBox::ItemsChanged>(this);
    }
    TStrings* Items() const { return const_cast<TStringList*>(&FItems); }
    // Copies the lines into the combo box's own list, so the caller keeps its list and the change
    // event still fires.
    void SetItems(TStrings* items) { FItems.Assign(items); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index) { FItemIndex = index; }
    void ItemsChanged(TObject*) { FItemIndex = -1; }

private:
    TStringList FItems;
    int FItemIndex = -1;
};

} // namespace

const vcl::TClassInfo& TwwDBCustomComboBox::StaticClassInfo() {
    using C = TwwDBCustomComboBox;
    // The reader has no C++ type to go by here, so the class name and the two property names
    // registered in this table are its way to the items and the selection.
    static const vcl::TClassInfo info = vcl::TClassBuilder<C>("TwwDBCustomComboBox")
        .Property<&C::Items, &C::SetItems>("Items")
        .Property<&C::ItemIndex, &C::SetItemIndex>("ItemIndex")
        .Build();
    return info;
}

namespace {

TEST(LangReader, DataAwareComboBoxKeepsItsSelection) {
    TSampleForm s;
    auto* combo = s.Make<TwwDBCustomComboBox>("wcbKind");
    combo->Items()->Add("甲");
    combo->Items()->Add("乙");
    // Must follow the two Add calls, as each of them clears the index.
    combo->SetItemIndex(1);
    s.Translate(R"(<R><wcbKind Items_0="A" Items_1="B"/></R>)");
    EXPECT_EQ(combo->Items()->Strings(1), "B");
    // Writing the items set the index to -1, so a 1 here means it was saved before the change and
    // restored after it.
    EXPECT_EQ(combo->ItemIndex(), 1);
}

} // namespace
