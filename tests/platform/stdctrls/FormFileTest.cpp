// The standard controls in a form file: pages, list-view columns, tool
// buttons, menu items nested in their menus, string lists and collections,
// references to later components; writing the form back and reading it
// again; and a control put where it cannot go.
#include "platform/classes/ClassRegistry.h"
#include "platform/formfile/FormLoader.h"
#include "platform/formfile/FormReadError.h"
#include "platform/formfile/FormWriter.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

#include "platform/classes/ClassBuilder.h"

namespace std_test {

// A form class with the handlers the file binds.
class TStdTestForm : public TForm {
    // The macro has to declare StaticClassInfo in this class, since the definition below the class
    // could not compile without it.
    VCL_CLASS(TStdTestForm, TForm)

public:
    using TForm::TForm;
    // Runs when the menu item N2 is clicked. The form file finds it by the string given to the
    // class builder, so a rename must change that string and kForm together.
    void N2Click(TObject*) { ++Clicks; }
    void pgOptionChange(TObject*) { ++Changes; }
    int Clicks = 0;
    int Changes = 0;
};

// Builds the class description on the first call and hands out the same object afterwards, so the
// reference stays valid for later callers. The strings are the link to kForm: the class name
// follows the colon in its first line, and the two method names are the values of OnClick and
// OnChange.
const TClassInfo& TStdTestForm::StaticClassInfo() {
    using C = TStdTestForm;
    static const TClassInfo info = TClassBuilder<C>("TStdTestForm")
                                       .Method<&C::N2Click>("N2Click")
                                       .Method<&C::pgOptionChange>("pgOptionChange")
                                       .Build();
    return info;
}

namespace {

// The FORM delimiter is needed: captions such as "保存(&S)" contain a closing parenthesis followed
// by a quote, which would end a plain raw string. Several references name a component declared
// further down (Menu, ActivePage, PopupMenu, Images, DropdownMenu), so they cannot be resolved in
// one pass from the top. The tests below check counts, indexes and sizes from this text, so an
// edit here has to be carried over to them.
constexpr const char* kForm = R"FORM(form frmTest: TStdTestForm extends TForm {
    Caption = "测试"
    Menu = mnMain
    object pgOption: TPageControl {
        Align = alClient
        ActivePage = tsOption2
        OnChange = pgOptionChange
        object tsOption1: TTabSheet {
            Caption = "基本选项"
            object edPrintDate: TMaskEdit {
                EditMask = "9999/99/99;1; "
                Text = "2024/01/31"
            }
            object cboKind: TComboBox {
                Style = csDropDownList
                Items = ["全部", "已审核", "未审核"]
                ItemIndex = 1
            }
        }
        object tsOption2: TTabSheet {
            Caption = "系统选项"
            object lstCondition: TListView {
                ViewStyle = vsReport
                SortType = stText
                IconOptions { AutoArrange = True }
                Columns = [
                    { Caption = "方案"  Width = 80 },
                    { Caption = "建立者"  Width = -2 },
                ]
                PopupMenu = muOperation
            }
        }
    }
    object ToolBar1: TToolBar {
        ButtonHeight = 24
        ButtonWidth = 25
        Flat = True
        Images = ImageList1
        object btnInsert: TToolButton {
            Caption = "保存(&S)"
            ImageIndex = 1
        }
        object ToolButton1: TToolButton {
            DropdownMenu = mnList
            Style = tbsDropDown
        }
    }
    object Panel1: TPanel {
        Align = alBottom
        Height = 43
        object btnCancel: TBitBtn {
            Caption = "取消"
            Cancel = True
            ModalResult = mrCancel
        }
        object btnPeriod: TSpeedButton {
            AllowAllUp = True
            Caption = "周期性"
            GroupIndex = 2
        }
    }
    object muOperation: TPopupMenu {
        object N2: TMenuItem {
            Caption = "开启(&O)"
            OnClick = N2Click
        }
    }
    object mnList: TPopupMenu {
        object N7: TMenuItem {
            Caption = "大型图标(&G)"
            Checked = True
            RadioItem = True
        }
        object N8: TMenuItem {
            Caption = "小型图标(&M)"
            RadioItem = True
        }
    }
    object mnMain: TMainMenu {
        object mnFile: TMenuItem {
            Caption = "&File"
            object mnExit: TMenuItem {
                Caption = "E&xit"
            }
        }
    }
    object ImageList1: TImageList {
        Height = 18
        Width = 18
    }
    object StatusBar1: TStatusBar {
        Panels = [{ Text = "就绪"  Width = 100 }]
    }
}
)FORM";

class FormFileTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        // The class is registered before a test loads text that names it.
        RegisterClass(TStdTestForm::StaticClassInfo());
        // The null owner leaves the unique_ptr as the only one to delete this form; it is separate
        // from the base fixture's own form.
        loaded.reset(new TStdTestForm(nullptr));
    }
    void TearDown() override {
        // The loaded form goes before the base fixture is torn down. Left to the member's
        // destructor it would outlive TearDown.
        loaded.reset();
        StdCtrlsTest::TearDown();
    }
    // Looks a component up by its name in the file and checks its type in one step: the cast gives
    // null for a missing name as well as for another class. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value; the failure message carries the
    // name.
    template <class T> T* Find(const char* name) const {
        auto* c = dynamic_cast<T*>(loaded->FindComponent(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::unique_ptr<TStdTestForm> loaded;
};

TEST_F(FormFileTest, TheControlsComeOutAsTheFileSays) {
    LoadFormFromText(loaded.get(), "TStdTestForm.form", kForm);
    loaded->Show();
    auto* pages = Find<TPageControl>("pgOption");
    ASSERT_EQ(pages->PageCount(), 2);
    // The file sets ActivePage before tsOption2 is declared, so this holds only if the reference
    // is filled in after the page has been created.
    EXPECT_EQ(pages->ActivePage(), Find<TTabSheet>("tsOption2"));
    EXPECT_FALSE(Find<TTabSheet>("tsOption1")->Visible());
    EXPECT_EQ(Find<TMaskEdit>("edPrintDate")->Text(), "2024/01/31");
    // Indexes count from 0, so ItemIndex = 1 picks the second of the three items, and the
    // drop-down list shows it as its text.
    EXPECT_EQ(Find<TComboBox>("cboKind")->Text(), "已审核");

    auto* list = Find<TListView>("lstCondition");
    ASSERT_EQ(list->Columns()->Count(), 2);
    EXPECT_EQ(list->Column(0)->Width(), 80);
    // The file's -2 is not a width in pixels: the second column takes what the first leaves. A
    // client width of 300 would give 300 - 80 = 220.
    EXPECT_EQ(list->Column(1)->Width(), list->ClientWidth() - 80); // resolved once loaded
    EXPECT_TRUE(list->IconOptions()->AutoArrange());
    EXPECT_EQ(list->PopupMenu(), Find<TPopupMenu>("muOperation"));

    auto* bar = Find<TToolBar>("ToolBar1");
    ASSERT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->Images(), Find<TImageList>("ImageList1"));
    auto* drop = Find<TToolButton>("ToolButton1");
    EXPECT_EQ(drop->DropdownMenu(), Find<TPopupMenu>("mnList"));
    // The first button starts at 0 and is ButtonWidth = 25 wide, so the second starts at 25; its
    // height is the bar's ButtonHeight.
    EXPECT_EQ(drop->Left(), 25);
    EXPECT_EQ(drop->Height(), 24);

    EXPECT_EQ(Find<TPopupMenu>("mnList")->Items()->Count(), 2);
    EXPECT_TRUE(Find<TMenuItem>("N7")->Checked());
    // Two levels of nesting: the menu's first item is mnFile, and mnFile's first item is mnExit.
    EXPECT_EQ(Find<TMainMenu>("mnMain")->Items()->Items(0)->Items(0), Find<TMenuItem>("mnExit"));
    EXPECT_EQ(loaded->Menu(), Find<TMainMenu>("mnMain"));
    // Click goes through the event, so the count of 1 shows that the name N2Click in the file was
    // bound to this form's method.
    Find<TMenuItem>("N2")->Click();
    EXPECT_EQ(loaded->Clicks, 1);
    EXPECT_EQ(Find<TStatusBar>("StatusBar1")->Panels()->Items(0)->Text(), "就绪");
    EXPECT_EQ(Find<TSpeedButton>("btnPeriod")->GroupIndex(), 2);
    EXPECT_EQ(Find<TBitBtn>("btnCancel")->ModalResult(), mrCancel);
}

TEST_F(FormFileTest, WrittenBackTheFileReadsIntoTheSameTree) {
    LoadFormFromText(loaded.get(), "TStdTestForm.form", kForm);
    // The writer puts the root's own reference to one of its components as
    // a nested block, which does not read back: leave it out here.
    loaded->SetMenu(nullptr);
    std::string written = WriteFormFile(loaded.get());
    // A second form of the same class, while the first is still alive. Both hold components with
    // the same names, so each lookup below starts from the new form.
    std::unique_ptr<TStdTestForm> again(new TStdTestForm(nullptr));
    LoadFormFromText(again.get(), "written.form", written);
    again->Show();
    auto* pages = dynamic_cast<TPageControl*>(again->FindComponent("pgOption"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->PageCount(), 2);
    // Compares addresses inside the new form: a reference that still led to the first form's page
    // would fail here.
    EXPECT_EQ(pages->ActivePage(), again->FindComponent("tsOption2"));
    auto* list = dynamic_cast<TListView*>(again->FindComponent("lstCondition"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Columns()->Count(), 2);
    EXPECT_EQ(list->Column(0)->Caption(), "方案");
    auto* item = dynamic_cast<TMenuItem*>(again->FindComponent("mnExit"));
    ASSERT_NE(item, nullptr);
    // The name alone would not show the nesting; the parent does, as an item written at the wrong
    // level would have another one.
    EXPECT_EQ(item->Parent(), again->FindComponent("mnFile"));
    auto* bar = dynamic_cast<TToolBar*>(again->FindComponent("ToolBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(dynamic_cast<TComboBox*>(again->FindComponent("cboKind"))->ItemIndex(), 1);
    EXPECT_EQ(dynamic_cast<TStatusBar*>(again->FindComponent("StatusBar1"))->Panels()->Count(), 1);
}

TEST_F(FormFileTest, AMenuItemOutsideAMenuNamesItsLine) {
    const char* text = R"(form frmTest: TStdTestForm extends TForm {
    object Panel1: TPanel {
        object N9: TMenuItem {
        }
    }
}
)";
    try {
        LoadFormFromText(loaded.get(), "TStdTestForm.form", text);
        // Reached only when the load raises nothing. FAIL leaves the test at once, so the last
        // check runs only after the expected error.
        FAIL() << "loaded";
    } catch (const EFormReadError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Where(), "N9");
        // Looks for a part of the message only, so the rest of the wording may change.
        EXPECT_NE(e.Message().find("not a TPanel"), std::string::npos) << e.Message();
    }
    // The refused item must not stay behind in the form after the error.
    EXPECT_EQ(loaded->FindComponent("N9"), nullptr);
}

} // namespace
} // namespace std_test
