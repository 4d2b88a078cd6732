// The condition form and its base on the earlier release line: no default
// labels for the goods classifications, no disabled button images, the
// client data sets' texts as they come, and messages and field checks
// while Cancel is the active control.
#include "tests/framework/FrameworkTestSupport.h"

#include "framework/ClientDataSet.h"
#include "framework/ClientDataSetField.h"
#include "framework/SocketConnection.h"
#include "localization/LocalizationClasses.h"
#include "localization/Translator.h"
#include "localization/VKForm.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/render/Pixmap.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/ui/FormCreation.h"

#include <memory>

using namespace framework_test;
using kqxr::TfrmBaseGene;

// A base form with two buttons whose glyphs exist before the form file's
// OnCreate prepares the components.
class TfrmEarlierGlyphs : public kqxr::TVKForm {
    VCL_CLASS(TfrmEarlierGlyphs, kqxr::TVKForm)

public:
    // Both buttons are created with the form as owner, so the form frees them and the raw pointers
    // stay valid only while it lives. Each glyph is one 16 by 16 image, the size the test measures
    // again after creation.
    explicit TfrmEarlierGlyphs(vcl::TComponent* owner) : TVKForm(owner) {
        Bit = new vcl::TBitBtn(this);
        Bit->SetGlyph(vcl::render::TPixmap(16, 16, vcl::clRed));
        Speed = new vcl::TSpeedButton(this);
        Speed->SetGlyph(vcl::render::TPixmap(16, 16, vcl::clRed));
    }
    vcl::TBitBtn* Bit;
    vcl::TSpeedButton* Speed;
};

// The class record is a function-local static, built on the first call and shared by later ones.
const vcl::TClassInfo& TfrmEarlierGlyphs::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TfrmEarlierGlyphs>("TfrmEarlierGlyphs").Build();
    return info;
}

namespace {

class EarlierBaseForm : public testing::Test {
protected:
    // The factory lambda captures this fixture, so its registration must not outlive the test;
    // TearDown removes it. The server it makes has an empty row list.
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(AppServerProgID, [this] {
            return std::make_shared<TAppServer>(Calls, std::vector<std::vector<std::string>>{});
        });
    }
    // The form goes first, while its server class is still registered. Form may be null here,
    // which delete accepts. The library name is reset because a test may have pointed it at the
    // built library.
    void TearDown() override {
        delete Form;
        vcl::UnregisterOleClass(AppServerProgID);
        vcl::ClearMessageQueue();
        kqxr::SetLanguageLibraryName("Vklanguage.so");
    }
    // Form is overwritten without freeing the form it held, so a test that calls this twice must
    // delete the first one itself. The fixture keeps ownership of the returned pointer.
    TfrmBaseGene* Make(const THostOptions& host = {}) {
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, host));
        Form->MainMidas->SetServerName(AppServerProgID);
        return Form;
    }

    TDialogRecorder Dialogs;
    TCalls Calls;
    TfrmBaseGene* Form = nullptr;
};

TEST_F(EarlierBaseForm, GoodsClassificationsHaveNoDefaultLabels) {
    for (const char* ui : {"936", "437"}) {
        SCOPED_TRACE(ui);
        TInstallation install(ui);
        Make();
        // These reads come before InitForm, so they show what the form answers without any
        // configured label.
        for (const char* key : {"SYS007", "SYS008", "sys009", "SYS010"}) EXPECT_EQ(Form->GetSysOption(key), "") << key;
        ASSERT_TRUE(Form->InitForm(StandardParams()));
        EXPECT_EQ(Form->GetSysOption("SYS008"), "类二") << "a configured label still shows";
        EXPECT_EQ(Form->GetSysOption("SYS007"), "");
        // The next round's Make would lose this pointer, and the null keeps TearDown from deleting
        // the form again after the last round.
        delete Form;
        Form = nullptr;
    }
}

TEST(EarlierGlyphs, ButtonGlyphsKeepTheirSingleImage) {
    kqxr::RegisterLocalizationClasses();
    TInstallation install;
    // No fixture cleans up here, so the test owns the form. Declared after the installation, it is
    // destroyed before it.
    std::unique_ptr<TfrmEarlierGlyphs> form(vcl::CreateForm<TfrmEarlierGlyphs>(nullptr));
    EXPECT_EQ(form->Bit->NumGlyphs(), 1);
    EXPECT_EQ(form->Bit->Glyph().Width(), 16);
    EXPECT_EQ(form->Speed->NumGlyphs(), 1);
    EXPECT_EQ(form->Speed->Glyph().Width(), 16);
}

TEST_F(EarlierBaseForm, DataSetTextsAreNotConverted) {
    kqxr::SetLanguageLibraryName(KQXR_BUILD_DIR "/bin/Vklanguage.so");
    TInstallation install("950");
    Make();
    // This replaces the fixture's server, which has no rows, with one holding a single row; its
    // first value, 软件, is what the field must show at the end.
    Form->MainMidas->SetAppServer(Variant(std::make_shared<TAppServer>(
        Calls, std::vector<std::vector<std::string>>{{"软件", "U01", "BASXR1", "f;", "着", "20240131"}})));
    auto* data = new kqxr::TwwClientDataSet(Form);
    data->SetName("cdsTest");
    data->SetProviderName("pvdTest");
    data->SetRemoteServer(Form->MainMidas);
    kqxr::TClientField* name = data->AddField("NCONDITION", kqxr::ftString);
    name->SetDisplayLabel("方案名称");
    // The label is set beforehand, since preparing the data sets is the step that could convert it
    // or attach text handlers.
    Form->PrepareDataSets();
    EXPECT_EQ(name->DisplayLabel(), "方案名称") << "a 950 interface would show 方案名稱";
    EXPECT_FALSE(name->OnGetText.Assigned());
    EXPECT_FALSE(name->OnSetText.Assigned());
    data->Open();
    EXPECT_EQ(name->Text(), "软件");
}

TEST_F(EarlierBaseForm, MessagesAndChecksRunWhileCancelIsActive) {
    TInstallation install;
    Make();
    Form->Show();
    // The form has to be shown first, because a control in a hidden form cannot take the focus.
    Form->btnCancel->SetFocus();
    Form->ShowMsg("E;000005");
    EXPECT_EQ(Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(Form->FMessageSpecs, "E;000005; ");
    Form->ReportError("x");
    // Each message appends its spec and "; " to the same string, so the first entry remains;
    // ReportError is recorded as E;-1, without its text "x".
    EXPECT_EQ(Form->FMessageSpecs, "E;000005; E;-1; ");
    // A code check asks the server even now, and refuses the unknown code.
    Variant data;
    EXPECT_FALSE(Form->ValidateCode("CMSMF", "01", "E", 0, data, vcl::VarArrayOf({"XXX"})));
}

} // namespace
