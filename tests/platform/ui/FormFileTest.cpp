// The form-file loader of the form-file layer, installed through this
// layer's hook: a form built from its file has its controls placed, its
// tab order, fonts and events, and shows as a form built in code does.
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/formfile/FormResources.h"
#include "platform/ui/UiClasses.h"

#include <memory>

namespace ui_test {
namespace {

// A form whose handlers can be reached by name: its class info publishes FormShow and btnOkClick,
// and the OnShow and OnClick entries of kFormFile are linked through those names. The handlers
// only set flags, so a flag that turns true proves the event was connected from the file.
class TFileForm : public TForm {
    VCL_CLASS(TFileForm, TForm)

public:
    using TForm::TForm;
    void FormShow(TObject*) { Shown = true; }
    void btnOkClick(TObject*) { Clicked = true; }
    bool Shown = false;
    bool Clicked = false;
};

const TClassInfo& TFileForm::StaticClassInfo() {
    // The method strings must match the spelling in kFormFile, because text is the only link
    // between the two.
    static const TClassInfo info = TClassBuilder<TFileForm>("TFileForm")
                                       .Method<&TFileForm::FormShow>("FormShow")
                                       .Method<&TFileForm::btnOkClick>("btnOkClick")
                                       .NotCreatable()
                                       .Build();
    return info;
}

// edB is written before edA but carries TabOrder 1, so creation order and tab order disagree on
// purpose of the checks below. The panel gives no width, and btnOk gives no font.
constexpr const char* kFormFile = R"FORM(form frmFile: TFileForm extends TForm {
    Caption = "报表条件"
    Width = 509
    Height = 355
    Position = poScreenCenter
    KeyPreview = True
    Font.Name = "宋体"
    Font.Height = -13
    OnShow = FormShow
    object pnl: TTestPanel {
        Align = alTop
        Height = 60
        object edB: TTestEdit {
            Top = 30
            TabOrder = 1
        }
        object edA: TTestEdit {
            TabOrder = 0
        }
    }
    object btnOk: TButton {
        Left = 300
        Top = 300
        Caption = "确定(&O)"
        Default = True
        ModalResult = mrOk
        OnClick = btnOkClick
    }
}
)FORM";

// Turns the loader's number into the yes or no the hook wants: zero or less means nothing was
// loaded.
bool LoadFromResources(TComponent* root) { return LoadFormFromResources(root) > 0; }

class FormFileTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiClasses();
        // The file names its controls by class, so TTestPanel and TTestEdit must be registered
        // before a form is built from it.
        RegisterClasses({&TTestPanel::StaticClassInfo(), &TTestEdit::StaticClassInfo()});
        RegisterFormResource("TFileForm", "TFileForm.form", kFormFile);
        // The hook outlives one test, so the previous loader is kept here and put back in
        // TearDown; otherwise later tests would build their forms through this one.
        FPrevious = SetFormFileLoader(&LoadFromResources);
    }
    void TearDown() override {
        SetFormFileLoader(FPrevious);
        UiTest::TearDown();
    }

private:
    TFormFileLoader FPrevious = nullptr;
};

TEST_F(FormFileTest, AFormFromItsFileWorksAsOneBuiltInCode) {
    std::unique_ptr<TFileForm> form(CreateForm<TFileForm>(nullptr));
    EXPECT_EQ(form->Name(), "frmFile");
    EXPECT_EQ(form->Caption(), "报表条件");
    // The form is asked for the nested edits too, since it finds them by name although their
    // parent is the panel. A missing component or a wrong class gives null, which the ASSERT stops
    // before it is used.
    auto* pnl = dynamic_cast<TTestPanel*>(form->FindComponent("pnl"));
    auto* edA = dynamic_cast<TTestEdit*>(form->FindComponent("edA"));
    auto* edB = dynamic_cast<TTestEdit*>(form->FindComponent("edB"));
    auto* btnOk = dynamic_cast<TButton*>(form->FindComponent("btnOk"));
    ASSERT_TRUE(pnl && edA && edB && btnOk);
    EXPECT_EQ(edA->Parent(), pnl);
    EXPECT_EQ(btnOk->Parent(), form.get());
    // The order written in the file, whatever the order of creation.
    EXPECT_EQ(edA->TabOrder(), 0);
    EXPECT_EQ(edB->TabOrder(), 1);
    // Fonts left to the parent come from it.
    EXPECT_EQ(edA->Font()->Name(), "宋体");
    // btnOk has no font entry in the file, so -13 can only have come from the form's Font.Height.
    EXPECT_EQ(btnOk->Font()->Height(), -13);
    EXPECT_TRUE(edA->ParentFont());

    form->Show();
    EXPECT_TRUE(form->Shown);
    // The width follows the form's client area through alTop; only the 60 is written in the file.
    EXPECT_EQ(pnl->BoundsRect(), (TRect{0, 0, form->ClientWidth(), 60}));
    // 1024 - 509 is 515, halved and rounded down to 257.
    EXPECT_EQ(form->Left(), (1024 - 509) / 2);
    EXPECT_EQ(form->ActiveControl(), edA);
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), edB);
    SimulateKeyStroke(VK_RETURN); // the default button
    EXPECT_TRUE(form->Clicked);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

} // namespace
} // namespace ui_test
