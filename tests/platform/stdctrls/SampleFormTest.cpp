// A sample form as the module builds its forms: a form class with published
// handlers, its layout in a form file built into the program, created by
// class, shown modally, filled in with keys and clicks by the modal
// responder, and a confirmation dialog answered on the way.
#include "platform/classes/ClassBuilder.h"
#include "platform/formfile/FormResources.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageForm.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {

// The form text names this class, its handlers and its controls as strings, so a rename here must
// be matched in StaticClassInfo, in kSampleForm and in the FindComponent calls.
class TfrmSampleCondition : public TForm {
    VCL_CLASS(TfrmSampleCondition, TForm)

public:
    using TForm::TForm;

    // Asks before submitting; the answer decides whether the form closes.
    void btnOkClick(TObject*) {
        auto* name = static_cast<TEdit*>(FindComponent("edCustomer"));
        auto* date = static_cast<TMaskEdit*>(FindComponent("edDate"));
        auto* detail = static_cast<TCheckBox*>(FindComponent("chkDetail"));
        // An answer other than mrYes leaves Submitted and the modal result as they were, so the
        // form stays open and can be submitted again.
        if (MessageDlg("提交 " + name->Text() + "?", mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        Submitted = name->Text() + "|" + date->Text() + "|" + (detail->Checked() ? "Y" : "N");
        // A modal result other than zero ends ShowModal, which returns it to the caller.
        SetModalResult(mrOk);
    }
    void edCustomerExit(TObject*) { Exits.push_back("edCustomer"); }

    // Customer, date and Y or N joined by bars, such as "C001|2024/03/05|Y"; empty until the
    // question is answered with Yes.
    std::string Submitted;
    std::vector<std::string> Exits;
};

const TClassInfo& TfrmSampleCondition::StaticClassInfo() {
    using C = TfrmSampleCondition;
    // Built once, on the first call. The handler names given here are what OnClick and OnExit in
    // the form text are matched against.
    static const TClassInfo info = TClassBuilder<C>("TfrmSampleCondition")
                                       .Method<&C::btnOkClick>("btnOkClick")
                                       .Method<&C::edCustomerExit>("edCustomerExit")
                                       .Build();
    return info;
}

namespace {

// The FORM delimiter is needed because the check box caption contains a closing bracket followed
// by a quote, which would end a plain raw string. The tests walk the controls by TabOrder and rely
// on Default and Cancel to route Return and Escape.
constexpr const char* kSampleForm = R"FORM(form frmSampleCondition: TfrmSampleCondition extends TForm {
    Caption = "应收账款条件"
    Width = 320
    Height = 180
    Position = poScreenCenter
    KeyPreview = True
    object edCustomer: TEdit {
        Left = 90  Top = 12  Width = 120  Height = 21
        TabOrder = 0
        OnExit = edCustomerExit
    }
    object edDate: TMaskEdit {
        Left = 90  Top = 40  Width = 120  Height = 21
        EditMask = "9999/99/99;1; "
        TabOrder = 1
    }
    object chkDetail: TCheckBox {
        Left = 90  Top = 68  Width = 120  Height = 17
        Caption = "明细(&D)"
        TabOrder = 2
    }
    object btnOk: TBitBtn {
        Left = 90  Top = 110  Width = 75  Height = 25
        Caption = "后台处理"
        Default = True
        TabOrder = 3
        OnClick = btnOkClick
    }
    object btnCancel: TBitBtn {
        Left = 180  Top = 110  Width = 75  Height = 25
        Caption = "取消"
        Cancel = True
        ModalResult = mrCancel
        TabOrder = 4
    }
}
)FORM";

class SampleFormTest : public ::testing::Test {
protected:
    // CreateForm needs the control classes, the form class and its form text, so all three are
    // registered before a test creates the form.
    void SetUp() override {
        RegisterStandardControls();
        RegisterFormClass<TfrmSampleCondition>();
        RegisterFormResource("TfrmSampleCondition", "TfrmSampleCondition.form", kSampleForm);
    }
};

TEST_F(SampleFormTest, KeysAndClicksFillTheFormAndTheDialogIsAnswered) {
    std::unique_ptr<TfrmSampleCondition> form(CreateForm<TfrmSampleCondition>(nullptr));
    ASSERT_NE(form->FindComponent("btnOk"), nullptr);
    std::vector<std::string> questions;
    int answers = 0;
    // The responder runs inside ShowModal, and again, nested, for the box that MessageDlg opens
    // from btnOkClick; the cast tells the two apart.
    TModalResponderScope scope([&](TCustomForm& f) {
        if (auto* box = dynamic_cast<TMessageForm*>(&f)) {
            questions.push_back(box->Message());
            // First "No" (the form stays open), then "Yes".
            PressButton(f, answers++ == 0 ? "No" : "Yes");
            return;
        }
        // The focus starts on edCustomer, which has TabOrder 0, so the typed text lands there
        // without a click.
        SimulateText("C001");
        SimulateKeyStroke(VK_TAB);
        // Only the digits are typed; the mask supplies the slashes, which gives 2024/03/05.
        SimulateText("20240305");
        SimulateKeyStroke(VK_TAB);
        SimulateKeyStroke(VK_SPACE); // ticks the check box
        // btnOkClick runs to its end within this call, with the nested "No", so the next line can
        // already check that nothing was submitted.
        SimulateKeyStroke(VK_RETURN); // the default button
        EXPECT_EQ(form->Submitted, "");
        SimulateClick(static_cast<TControl*>(form->FindComponent("btnOk")));
    });

    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->Submitted, "C001|2024/03/05|Y");
    EXPECT_EQ(questions, (std::vector<std::string>{"提交 C001?", "提交 C001?"}));
    // The focus leaves the customer field just once, at the first Tab; the two dialogs add no
    // further exit.
    EXPECT_EQ(form->Exits, (std::vector<std::string>{"edCustomer"}));
}

TEST_F(SampleFormTest, EscapePressesCancelAndAnUnansweredDialogIsReported) {
    std::unique_ptr<TfrmSampleCondition> form(CreateForm<TfrmSampleCondition>(nullptr));
    std::vector<std::string> unanswered;
    // The first callback acts on a modal form; the second is told of a form that the first left
    // without an answer.
    TModalResponderScope scope(
        [&](TCustomForm& f) {
            if (dynamic_cast<TMessageForm*>(&f) != nullptr) return; // left unanswered
            SimulateKeyStroke(VK_RETURN); // the question stays unanswered: no submit
            EXPECT_EQ(form->Submitted, "");
            // Escape presses btnCancel, whose ModalResult of mrCancel closes the form without a
            // handler.
            SimulateKeyStroke(VK_ESCAPE);
        },
        [&](TCustomForm& f) { unanswered.push_back(f.ClassName()); });

    EXPECT_EQ(form->ShowModal(), mrCancel);
    // The sample form itself is not listed, because Escape answered it.
    EXPECT_EQ(unanswered, (std::vector<std::string>{"TMessageForm"}));
}

} // namespace
} // namespace std_test
