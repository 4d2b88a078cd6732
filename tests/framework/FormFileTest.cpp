// The condition form's form file: every component of the layout with its
// class, texts and bound handlers.
#include "FrameworkTestSupport.h"

#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "framework/ClientDataSet.h"
#include "framework/SocketConnection.h"
#include "localization/CodeConverter.h"
#include "localization/LanguageController.h"
#include "platform/classes/TypInfo.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolButton.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// One expectation about one component. A null Hint or Event skips that check just as a null
// Caption does, and Method is read only when Event is set.
struct TComponentRow {
    const char* Name;
    const char* Class;
    const char* Caption; // nullptr: not checked
    const char* Hint;
    const char* Event;   // property, and the method it is bound to
    const char* Method;
};

// A row holds a single event, so a component with several takes several rows: lstCondition has
// three, pgOption two. Rows are looked up by name, so their order does not matter. Some handlers
// are shared: btnOpenClick serves btnOpen, the double click on lstCondition and N2, so renaming it
// touches three rows.
const TComponentRow kLayout[] = {
    {"pnlCondition", "TPanel", nullptr, nullptr, nullptr, nullptr},
    {"lblCondition", "TLabel", " 条件方案", nullptr, nullptr, nullptr},
    {"ToolBar1", "TToolBar", nullptr, nullptr, nullptr, nullptr},
    {"btnInsert", "TToolButton", "保存(&S)", "保存", "OnClick", "btnInsertClick"},
    {"btnOpen", "TToolButton", "开启(&O)", "开启", "OnClick", "btnOpenClick"},
    {"btnDelete", "TToolButton", "删除(&D)", "删除", "OnClick", "btnDeleteClick"},
    {"ToolButton1", "TToolButton", nullptr, nullptr, "OnClick", "ToolButton1Click"},
    {"lstCondition", "TListView", nullptr, nullptr, "OnDblClick", "btnOpenClick"},
    {"lstCondition", "TListView", nullptr, nullptr, "OnEdited", "lstConditionEdited"},
    {"lstCondition", "TListView", nullptr, nullptr, "OnKeyDown", "lstConditionKeyDown"},
    {"Splitter1", "TSplitter", nullptr, nullptr, nullptr, nullptr},
    {"pgOption", "TExtPageControl", nullptr, "请输入选项条件", "OnChange", "pgOptionChange"},
    {"pgOption", "TExtPageControl", nullptr, nullptr, "OnChanging", "pgOptionChanging"},
    {"tsOption1", "TTabSheet", "基本选项", nullptr, nullptr, nullptr},
    {"tsOption2", "TTabSheet", "系统选项", nullptr, "OnShow", "tsOption2Show"},
    {"lblToday", "TDBLabel", "制表日期", nullptr, nullptr, nullptr},
    {"edPrintDate", "TMaskEdit", nullptr, "[F2]日期快手", nullptr, nullptr},
    {"btnPrintDate", "TF2Button", nullptr, "日期快手", nullptr, nullptr},
    {"Panel1", "TPanel", nullptr, nullptr, nullptr, nullptr},
    {"btnOk", "TBitBtn", "确定", nullptr, "OnClick", "btnOkClick"},
    {"btnCancel", "TBitBtn", "取消", nullptr, "OnClick", "btnCancelClick"},
    {"muOperation", "TPopupMenu", nullptr, nullptr, nullptr, nullptr},
    {"N2", "TMenuItem", "开启(&O)", nullptr, "OnClick", "btnOpenClick"},
    {"N3", "TMenuItem", "删除(&D)", nullptr, "OnClick", "btnDeleteClick"},
    {"mnList", "TPopupMenu", nullptr, nullptr, nullptr, nullptr},
    {"N7", "TMenuItem", "大型图标(&G)", nullptr, "OnClick", "ViewIconExecute"},
    {"N8", "TMenuItem", "小型图标(&M)", nullptr, "OnClick", "ViewSmallIconExecute"},
    {"N9", "TMenuItem", "清单(&L)", nullptr, "OnClick", "ViewListExecute"},
    {"N10", "TMenuItem", "详细信息(&D)", nullptr, "OnClick", "ViewReportExecute"},
    {"MainMidas", "TSocketConnection", nullptr, nullptr, nullptr, nullptr},
    {"ObjBroker", "TSimpleObjectBroker", nullptr, nullptr, nullptr, nullptr},
    {"ClientDataSet1", "TwwClientDataSet", nullptr, nullptr, nullptr, nullptr},
    {"ImageList1", "TImageList", nullptr, nullptr, nullptr, nullptr},
    {"ImageList2", "TImageList", nullptr, nullptr, nullptr, nullptr},
    {"VkConverter", "TCodeConverter", nullptr, nullptr, nullptr, nullptr},
    {"LangController", "TVkLangController", nullptr, nullptr, nullptr, nullptr},
};

// Install is built before SetUp runs and destroyed after TearDown, so its registry and code page
// settings surround the form's whole life. The form has no owner, which is why TearDown deletes
// it.
class FormFileTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
    }
    void TearDown() override { delete Form; }
    TInstallation Install;
    TfrmBaseGene* Form = nullptr;
};

TEST_F(FormFileTest, EveryComponentOfTheLayoutIsThere) {
    for (const TComponentRow& row : kLayout) {
        SCOPED_TRACE(row.Name);
        vcl::TComponent* c = Form->FindComponent(row.Name);
        // Stops the whole test at the first missing component, because the lines below dereference
        // c. The other checks only record a failure and let the remaining rows run.
        ASSERT_NE(c, nullptr);
        // Compares the exact class name, so a descendant of the expected class fails too.
        EXPECT_EQ(c->ClassName(), row.Class);
        if (row.Caption) {
            // Read by property name because c is known only as a TComponent. A component without
            // such a property needs nullptr in its row.
            EXPECT_EQ(vcl::GetStrProp(c, "Caption"), row.Caption);
        }
        if (row.Hint) {
            EXPECT_EQ(vcl::GetStrProp(c, "Hint"), row.Hint);
        }
        if (row.Event) {
            // A bound handler is a pair: Data is the object it is called on, Code the method's
            // address. For btnOk, Data must be this form and MethodName must turn Code back into
            // "btnOkClick". The cast makes Data compare with the form's TObject address.
            vcl::TMethod handler = vcl::GetMethodProp(c, row.Event);
            EXPECT_EQ(handler.Data, static_cast<vcl::TObject*>(Form));
            EXPECT_EQ(Form->MethodName(handler.Code), row.Method);
        }
    }
}

TEST_F(FormFileTest, FormEventsAndSettings) {
    struct {
        const char* Event;
        const char* Method;
    } events[] = {{"OnCreate", "FormCreate"},   {"OnShow", "FormShow"},
                  {"OnClose", "FormClose"},     {"OnDestroy", "FormDestroy"},
                  {"OnKeyDown", "FormKeyDown"}, {"OnKeyPress", "FormKeyPress"},
                  {"OnResize", "FormResize"}};
    // There is no scoped trace in this loop, so the event name is added to the message to tell
    // which entry failed.
    for (const auto& e : events)
        EXPECT_EQ(Form->MethodName(vcl::GetMethodProp(Form, e.Event).Code), e.Method) << e.Event;
    EXPECT_EQ(Form->Name(), "frmBaseGene");
    EXPECT_EQ(Form->Width(), 509);
    EXPECT_EQ(Form->Height(), 355);
    EXPECT_EQ(Form->Position(), vcl::poScreenCenter);
    // Compares the complete set: an additional icon fails the test just as a missing biMaximize
    // does.
    EXPECT_EQ(Form->BorderIcons(), vcl::TBorderIcons{vcl::biMaximize});
    EXPECT_TRUE(Form->KeyPreview());
    // A negative height measures the characters without the internal leading. At 96 dots per inch,
    // 13 pixels are 13 * 72 / 96 = 9.75, about 10 points.
    EXPECT_EQ(Form->Font()->Height(), -13);
    EXPECT_EQ(Form->Font()->Name(), "宋体");
    // Creating the form must not show it; that is left to whoever runs it.
    EXPECT_FALSE(Form->Visible());
}

TEST_F(FormFileTest, ComponentSettingsOfTheLayout) {
    // Alignment leaves a control only one size of its own: the width at alLeft, the height at
    // alBottom. pgOption is alClient and fills what remains, so no size is checked for it.
    EXPECT_EQ(Form->pnlCondition->Width(), 151);
    EXPECT_EQ(Form->pnlCondition->Align(), vcl::alLeft);
    EXPECT_EQ(Form->Panel1->Height(), 43);
    EXPECT_EQ(Form->Panel1->Align(), vcl::alBottom);
    EXPECT_EQ(Form->pgOption->Align(), vcl::alClient);
    EXPECT_EQ(Form->ToolButton1->Style(), vcl::tbsDropDown);
    // Compares pointers, so the reference in the form file must have been resolved to the very
    // object held in the form's field. The checks on the other linked components below work the
    // same way.
    EXPECT_EQ(Form->ToolButton1->DropdownMenu(), Form->mnList);
    EXPECT_EQ(Form->lstCondition->PopupMenu(), static_cast<vcl::TComponent*>(Form->muOperation));
    EXPECT_EQ(Form->lstCondition->SortType(), vcl::stText);
    EXPECT_FALSE(Form->lstCondition->ColumnClick());
    // N7 to N10 choose the list's view. N7, the large icons, starts as the checked one, so N8 must
    // be unchecked.
    EXPECT_TRUE(Form->N7->Checked());
    EXPECT_TRUE(Form->N7->RadioItem());
    EXPECT_FALSE(Form->N8->Checked());
    EXPECT_EQ(Form->lblToday->FocusControl(), Form->edPrintDate);
    EXPECT_EQ(Form->btnPrintDate->F2Control(), Form->edPrintDate);
    EXPECT_EQ(Form->btnPrintDate->GlyphIndex(), 9);
    EXPECT_TRUE(Form->btnPrintDate->Flat());
    // Cancel lets the Esc key press this button, and its ModalResult ends a modal run with
    // mrCancel.
    EXPECT_TRUE(Form->btnCancel->Cancel());
    EXPECT_EQ(Form->btnCancel->ModalResult(), vcl::mrCancel);
    EXPECT_FALSE(Form->MainMidas->SupportCallbacks());
    EXPECT_EQ(Form->ClientDataSet1->ProviderName(), "pvdConSave");
    EXPECT_EQ(Form->ClientDataSet1->RemoteServer(), Form->MainMidas);
    // Both index properties must hold their values at once, so loading one may not clear the
    // other.
    EXPECT_EQ(Form->ClientDataSet1->IndexName(), "Index1");
    EXPECT_EQ(Form->ClientDataSet1->IndexFieldNames(), "NCONDITION;CREATOR;PROGRAMME");
    EXPECT_EQ(Form->VkConverter->DesignType(), kqxr::dtClient);
    EXPECT_FALSE(Form->LangController->Active());
}

TEST_F(FormFileTest, PublishedPropertiesOfTheForm) {
    // No handler is assigned in this test, so the form has to supply these three itself.
    // OnRequiredExit can be read by name but not replaced: writing it raises EPropertyError, even
    // with an empty method.
    EXPECT_TRUE(vcl::GetMethodProp(Form, "OnDateFieldEnter").Assigned());
    EXPECT_TRUE(vcl::GetMethodProp(Form, "OnDateFieldExit").Assigned());
    EXPECT_TRUE(vcl::GetMethodProp(Form, "OnRequiredExit").Assigned());
    EXPECT_THROW(vcl::SetMethodProp(Form, "OnRequiredExit", vcl::TMethod{}), vcl::EPropertyError);
    // A Boolean property is set through its ordinal value, 1 for true.
    vcl::SetOrdProp(Form, "WantLog", 1);
    EXPECT_TRUE(Form->WantLog());
}

// These are the answers a descendant inherits when it overrides nothing: no condition values are
// taken over (false), while the step after loading and the mode call let the run go on (true).
TEST_F(FormFileTest, VirtualOperationsKeepTheirBaseBehaviour) {
    Variant values;
    EXPECT_FALSE(Form->SetConditionValues(values));
    EXPECT_TRUE(Form->AfterConditionLoaded());
    EXPECT_TRUE(Form->ExecuteMode(3));
    // Without an application server the scheme list is left alone.
    EXPECT_FALSE(Form->RefreshConditionList());
}

} // namespace
