// A condition form as the report forms build it, loaded from a form file:
// one selection panel of each style, an edit with its own lookup button and
// an edit with a bound lookup button. The user types, asks for lookups
// (the form answers as the report forms do: it fills the edit or adds rows)
// and the values are read back in both shapes: the report's value arrays
// and the saved condition texts, which fill a second copy of the form.
#include "tests/controls/FakeGlyphs.h"

#include "controls/ControlClasses.h"
#include "controls/F2Button.h"
#include "controls/LookupRequest.h"
#include "controls/SelectPnl.h"
#include "controls/VkrEdit.h"
#include "platform/formfile/FormLoader.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kqxr;

constexpr const char* kSampleForm = R"(
form frmSample: TForm extends TCustomForm {
    Width = 420
    Height = 330
    object spCust: TSelectPanel {
        Left = 8
        Top = 8
        Caption = "选择客户编号"
        Style = sp_Range
    }
    object spArea: TSelectPanel {
        Left = 8
        Top = 60
        Width = 210
        Height = 100
        Caption = "选择地区"
        CheckDuplicate = cd_CaseInsensitive
        Style = sp_Discrete
    }
    object spSales: TSelectPanel {
        Left = 212
        Top = 60
        Width = 200
        Height = 105
        Caption = "选择业务员"
        Style = sp_UserChoice
        UserChoice = True
    }
    object edDept: TVkBtnEdit {
        Left = 80
        Top = 180
        Width = 100
        Height = 21
        Caption = "部门"
    }
    object edCurr: TEdit {
        Left = 80
        Top = 210
        Width = 100
        Height = 21
    }
    object btnCurr: TF2Button {
        Flat = True
        Gap = 2
        F2Control = edCurr
    }
}
)";

// Answers lookup requests as a report form does: a bound edit gets the
// looked-up code, a list gets the chosen rows (one of them twice, in
// another case).
class TSampleForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    std::vector<vcl::TControl*> Requests;
    void WndProc(vcl::TMessage& message) override {
        if (message.Msg != WM_LOOKUPREQUEST) {
            vcl::TForm::WndProc(message);
            return;
        }
        auto* control = vcl::LParamToObject<vcl::TControl>(message.LParam);
        Requests.push_back(control);
        if (auto* list = dynamic_cast<TSelectListView*>(control)) {
            list->AddRow({"S03", "王五"});
            list->AddRow({"s01", "张三"});
            list->AddRow({"S01", "张三"});
        } else if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(control)) {
            edit->SetText(edit->Name() == "edCurr" ? "NTD" : edit->Name() == "edDept" ? "D01" : "C0002");
        }
    }
    template <class T> T* Find(const char* name) {
        T* found = dynamic_cast<T*>(FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

class SampleFormTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterControlClasses();
        vcl::ClearMessageQueue();
    }
    std::unique_ptr<TSampleForm> Load() {
        auto form = std::make_unique<TSampleForm>(nullptr);
        vcl::LoadFormFromText(form.get(), "TForm.form", kSampleForm);
        return form;
    }
    fake_glyphs::Scope Glyphs;
    vcl::TModalResponderScope Scope{[](vcl::TCustomForm& form) { vcl::PressButton(form, "OK"); }};
};

std::string Str(const vcl::Variant& v) { return vcl::VarToStr(v); }

TEST_F(SampleFormTest, DrivenByTheUserAndReadBackInBothShapes) {
    std::unique_ptr<TSampleForm> form = Load();
    auto* cust = form->Find<TSelectPanel>("spCust");
    auto* area = form->Find<TSelectPanel>("spArea");
    auto* sales = form->Find<TSelectPanel>("spSales");
    auto* dept = form->Find<TVkBtnEdit>("edDept");
    auto* curr = form->Find<vcl::TEdit>("edCurr");
    auto* currButton = form->Find<TF2Button>("btnCurr");
    ASSERT_TRUE(cust && area && sales && dept && curr && currButton);
    // A panel read from a form file keeps the size stored there: no swap.
    EXPECT_EQ(area->Width(), 210);
    EXPECT_EQ(area->Height(), 100);
    EXPECT_EQ(currButton->Left(), curr->Left() + curr->Width() + 2);
    form->Show();

    // Range: the user types the begin bound and looks the end bound up; on
    // leaving the panel the bounds come in order.
    cust->BeginEdit()->SetFocus();
    vcl::SimulateText("C0009");
    vcl::SimulateClick(cust->EndButton());
    EXPECT_EQ(cust->EndEdit()->Text(), "C0002");
    // The list: a lookup adds three rows, the duplicate goes.
    vcl::SimulateClick(area->ListButton());
    EXPECT_EQ(cust->BeginEdit()->Text(), "C0002");
    EXPECT_EQ(cust->EndEdit()->Text(), "C0009");
    EXPECT_EQ(area->Items()->Count(), 2);
    // User choice: the user switches to the list and looks rows up.
    ASSERT_TRUE(sales->IsRangeMode());
    vcl::SimulateClick(sales->CheckBox());
    ASSERT_FALSE(sales->IsRangeMode());
    vcl::SimulateClick(sales->ListButton());
    // The edits: the own button and the bound button ask the form.
    dept->SetFocus();
    vcl::SimulateText("D9");
    vcl::SimulateClick(dept->Button());
    vcl::SimulateClick(currButton);
    EXPECT_TRUE(curr->Focused());

    std::vector<vcl::TControl*> asked{cust->EndEdit(), area->ListView(), sales->ListView(), dept, curr};
    EXPECT_EQ(form->Requests, asked);
    EXPECT_EQ(dept->Text(), "D01");
    EXPECT_EQ(curr->Text(), "NTD");

    // The report's shapes: range = [chr 4, begin, end], list = [chr 5, rows...].
    vcl::Variant range = cust->RangeValue();
    EXPECT_EQ(Str(range[0]), "\x04");
    EXPECT_EQ(Str(range[1]), "C0002");
    EXPECT_EQ(Str(range[2]), "C0009");
    vcl::Variant list = area->RangeValue();
    EXPECT_EQ(Str(list[0]), "\x05");
    EXPECT_EQ(Str(list[1][0]), "s01"); // sorted without case: the first of s01/S01 stays
    EXPECT_EQ(Str(list[1][1]), "张三");
    EXPECT_EQ(Str(list[2][0]), "S03");
    vcl::Variant chosen = sales->RangeValue();
    EXPECT_EQ(Str(chosen[0]), "\x05");
    EXPECT_EQ(Str(chosen[3][0]), "S01"); // no duplicate check: all three rows, unsorted

    // The saved texts.
    const std::string custText = cust->SavedText();
    const std::string areaText = area->SavedText();
    const std::string salesText = sales->SavedText();
    EXPECT_EQ(custText, "sp_Range\x03" "C0002\x03" "C0009");
    EXPECT_EQ(areaText, "sp_Discrete\x03" "s01\x01张三\x04" "S03\x01王五\x04");
    EXPECT_EQ(salesText, "sp_UserChoice\x03" "False\x03" "S03\x01王五\x04" "s01\x01张三\x04" "S01\x01张三\x04");

    // A second copy of the form takes the saved texts and gives the same
    // report values.
    std::unique_ptr<TSampleForm> copy = Load();
    auto* cust2 = copy->Find<TSelectPanel>("spCust");
    auto* area2 = copy->Find<TSelectPanel>("spArea");
    auto* sales2 = copy->Find<TSelectPanel>("spSales");
    cust2->SetSavedText(custText);
    area2->SetSavedText(areaText);
    sales2->SetSavedText(salesText);
    EXPECT_EQ(cust2->SavedText(), custText);
    EXPECT_EQ(area2->SavedText(), areaText);
    EXPECT_EQ(sales2->SavedText(), salesText);
    EXPECT_FALSE(sales2->IsRangeMode());
    EXPECT_EQ(Str(cust2->RangeValue()[1]), "C0002");
    EXPECT_EQ(Str(sales2->RangeValue()[2][1]), "张三");
    EXPECT_EQ(copy->Requests.size(), 0u);
}

} // namespace
