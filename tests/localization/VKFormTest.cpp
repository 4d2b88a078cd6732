// The base form: its form file, the language files of its class chain, the
// one conversion, fonts under a Western user interface, its dialog.
#include "LocalizationTestSupport.h"

#include "controls/F2Button.h"
#include "controls/GSpdBtn.h"
#include "controls/SelectPnl.h"
#include "controls/VkBtnDBCombo.h"
#include "controls/VkrEdit.h"
#include "localization/CodeConverter.h"
#include "localization/LanguageController.h"
#include "localization/LocalizationClasses.h"
#include "localization/VKForm.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TypInfo.h"
#include "platform/render/Pixmap.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/ModalDriver.h"

#include <filesystem>
#include <fstream>

using namespace localization_test;

// A form derived directly from the base form, with a label made in code.
class TfrmNotify : public kqxr::TVKForm {
    VCL_CLASS(TfrmNotify, kqxr::TVKForm)

public:
    explicit TfrmNotify(vcl::TComponent* owner) : TVKForm(owner) {
        Label = new vcl::TLabel(this);
        Label->SetName("lblName");
        Single = new vcl::TBitBtn(this);
        // A 16 by 16 picture holds one image; the form is expected to widen it with a disabled
        // one.
        Single->SetGlyph(vcl::render::TPixmap(16, 16, vcl::clRed));
        Double = new vcl::TBitBtn(this);
        Double->SetGlyph(vcl::render::TPixmap(32, 16, vcl::clRed));
        // This picture already holds two images of 16 by 16 side by side, the case the form must
        // leave alone.
        Double->SetNumGlyphs(2);
        // Buttons that belong to another control: the form's component
        // list does not hold them.
        Edit = new kqxr::TVkBtnDBEdit(this);
        Combo = new kqxr::TVkBtnDBCombo(this);
        Panel = new kqxr::TSelectPanel(this);
        // The count is set to 1 explicitly, so that the 2 found later can only come from the
        // form's own handling.
        for (kqxr::TGSpeedButton* button : OwnedButtons()) {
            button->SetGlyph(vcl::render::TPixmap(16, 16, vcl::clRed));
            button->SetNumGlyphs(1);
        }
    }
    // The constructor calls this too, so Edit, Combo and Panel must be made first. The glyph test
    // labels its failures by position, so keep the order in step with its list of owners.
    std::vector<kqxr::TGSpeedButton*> OwnedButtons() const {
        return {Edit->Button(), Combo->Button(), Panel->BeginButton(), Panel->EndButton(),
                Panel->ListButton()};
    }
    vcl::TLabel* Label;
    vcl::TBitBtn* Single;
    vcl::TBitBtn* Double;
    kqxr::TVkBtnDBEdit* Edit;
    kqxr::TVkBtnDBCombo* Combo;
    kqxr::TSelectPanel* Panel;
};

// The name registered here is the one that appears in the language class chain and in the file
// name TfrmNotify.Lng.
const vcl::TClassInfo& TfrmNotify::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TfrmNotify>("TfrmNotify").Build();
    return info;
}

namespace {

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string.
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class VKFormTest : public testing::Test {
protected:
    // Runs ahead of each test body, so the classes are registered before any form is made.
    void SetUp() override { kqxr::RegisterLocalizationClasses(); }
    // Goes through CreateForm, not a bare constructor call, so the form file is loaded. There is
    // no owner, so the caller must delete the form; the tests do so with a unique_ptr.
    TfrmNotify* Make() { return vcl::CreateForm<TfrmNotify>(nullptr); }
};

TEST_F(VKFormTest, FormFileGivesTheDesignSettingsAndComponents) {
    // Declared before the form, here and in the other tests: the installation is then in place
    // while the form is created, and outlives it.
    TInstallation install("936");
    std::unique_ptr<TfrmNotify> form(Make());
    EXPECT_EQ(form->Caption(), "VKForm");
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 191);
    EXPECT_EQ(form->Color(), vcl::clBtnFace);
    EXPECT_EQ(form->Font()->Height(), -13);
    EXPECT_EQ(form->Font()->Name(), "宋体");
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->Position(), vcl::poScreenCenter);
    EXPECT_FALSE(form->Scaled());
    EXPECT_TRUE(form->ShowHint());
    // Looks the handler's code address up in the form's method table, which shows that the event
    // named in the form file was bound to the real method.
    EXPECT_EQ(form->MethodName(vcl::GetMethodProp(form.get(), "OnCreate").Code), "FormCreate");
    EXPECT_EQ(form->MethodName(vcl::GetMethodProp(form.get(), "OnShow").Code), "FormShow");
    // ASSERT stops the test here, because the lines below dereference both components.
    ASSERT_NE(form->VkConverter, nullptr);
    ASSERT_NE(form->LangController, nullptr);
    EXPECT_EQ(form->VkConverter->DesignType(), kqxr::dtClient);
    // Creating the form neither opens a language file nor converts anything; the language files
    // wait for the showing.
    EXPECT_FALSE(form->LangController->Active());
    EXPECT_FALSE(form->Converted);
    EXPECT_TRUE(form->LoadLanguageOnShow);
}

TEST_F(VKFormTest, LanguageChainRunsFromTheBaseForm) {
    TInstallation install("936");
    std::unique_ptr<TfrmNotify> form(Make());
    using Names = std::vector<std::string>;
    // The base class comes first, so the form's own file is applied last and its texts win.
    // Setting the last argument drops TVKForm from the chain, and clearing the second leaves just
    // the form's own class.
    EXPECT_EQ(form->LanguageClassChain(form.get(), true, false), (Names{"TVKForm", "TfrmNotify"}));
    EXPECT_EQ(form->LanguageClassChain(form.get(), true, true), Names{"TfrmNotify"});
    EXPECT_EQ(form->LanguageClassChain(form.get(), false, false), Names{"TfrmNotify"});
}

TEST_F(VKFormTest, EveryShowingAppliesTheExistingLanguageFiles) {
    TInstallation install("936");
    install.AddLanguageFile("CHS", "TVKForm");
    std::string own = install.AddLanguageFile("CHS", "TfrmNotify");
    std::unique_ptr<TfrmNotify> form(Make());
    form->Show();
    EXPECT_TRUE(form->LangController->Active());
    // Both files exist, and the controller works through them one after the other, so it ends on
    // the last of the chain.
    EXPECT_EQ(form->LangController->FileName(), own);
    // Clears the state left by the first showing; otherwise Active would still be true and the
    // second Show would prove nothing.
    form->LangController->SetActive(false);
    form->Hide();
    form->Show();
    EXPECT_TRUE(form->LangController->Active());
}

// A broken file in the chain must not stop the showing half way: the next
// file still applies, and the fault is in the language log.
TEST_F(VKFormTest, ABrokenLanguageFileIsLoggedAndTheShowingGoesOn) {
    // Three ways to spoil the file: a tag that is never closed, bytes that are not UTF-8, and a
    // declaration with no element after it. Reason is a fragment that the log must contain for
    // each.
    const struct {
        const char* Name;
        std::string Text;
        const char* Reason;
    } cases[] = {
        {"not well-formed", "<Root Caption=\"x\"", "at line 1 of "},
        {"not UTF-8", "<Root Caption=\"\xFF\xFE\x01\"/>", "LanguageControllerError"},
        {"no root element", "<?xml version=\"1.0\"?>", "No document element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TInstallation install("936");
        const std::string broken = install.AddLanguageFile("CHS", "TVKForm");
        // Overwrites the file just added for the base class, the first of the chain, so the fault
        // is met before the form's own file is reached.
        WriteFile(broken, c.Text);
        const std::string own = install.AddLanguageFile("CHS", "TfrmNotify");
        WriteFile(own, "<Root Caption=\"Translated\"><lblName Caption=\"Name\"/></Root>");
        std::unique_ptr<TfrmNotify> form(Make());
        EXPECT_NO_THROW(form->Show());
        // These two texts come from the second file alone, so they show that the chain went on
        // after the fault.
        EXPECT_EQ(form->Caption(), "Translated");
        EXPECT_EQ(form->Label->Caption(), "Name");
        std::string log;
        // Gathers every log whose name begins with Alert_Language_; rfind with position 0 tests
        // for a prefix.
        for (const auto& entry : std::filesystem::directory_iterator(install.Client() + "Log"))
            if (entry.path().filename().string().rfind("Alert_Language_", 0) == 0)
                log += ReadText(entry.path().string());
        // The entry must name the faulty file by its full path, followed by a colon.
        EXPECT_NE(log.find(broken + ": "), std::string::npos) << log;
        EXPECT_NE(log.find(c.Reason), std::string::npos) << log;
        // The intact file must leave no trace in the log.
        EXPECT_EQ(log.find("TfrmNotify.Lng"), std::string::npos) << log;
    }
}

TEST_F(VKFormTest, WithoutALanguageFolderNothingIsApplied) {
    TInstallation install("936");
    std::unique_ptr<TfrmNotify> form(Make());
    form->Show();
    EXPECT_FALSE(form->LangController->Active());
    // With no folder to look in, the name stays bare, without a path, and the controller is left
    // closed.
    EXPECT_EQ(form->LangController->FileName(), "TfrmNotify.Lng");
}

TEST_F(VKFormTest, ConvertOnceConvertsOnlyOnce) {
    TInstallation install("936");
    std::unique_ptr<TfrmNotify> form(Make());
    // The first call sets the flag that creation left false; a second call must leave it set.
    form->ConvertOnce();
    EXPECT_TRUE(form->Converted);
    form->ConvertOnce();
    EXPECT_TRUE(form->Converted);
}

TEST_F(VKFormTest, WesternUserInterfaceGetsTahoma) {
    struct {
        const char* CodePage;
        const char* Font;
        int Charset;
    } cases[] = {{"437", "Tahoma", 134}, {"936", "MS Sans Serif", 1}};
    for (const auto& c : cases) {
        TInstallation install(c.CodePage);
        std::unique_ptr<TfrmNotify> form(Make());
        // Detaches the label from the form's font, so that the font set below is really its own.
        form->Label->SetParentFont(false);
        // FormCreate ran when the form was made; run it again on the own font.
        form->Label->Font()->SetName("MS Sans Serif");
        // Starting from charset 1 makes the change visible: under 437 both name and charset are
        // replaced (Tahoma, 134), under 936 both stay as set here.
        form->Label->Font()->SetCharset(1);
        form->FormCreate(form.get());
        EXPECT_EQ(form->Label->Font()->Name(), c.Font) << c.CodePage;
        EXPECT_EQ(form->Label->Font()->Charset(), c.Charset) << c.CodePage;
    }
}

TEST_F(VKFormTest, MessageDialogAddsBlanksUnderGB) {
    // The same message is shown twice: with 936 for both the user interface and the system it
    // gains trailing blanks, with 950 for both it is shown unchanged.
    struct {
        const char* UI;
        const char* System;
        const char* Shown;
    } cases[] = {{"936", "936", "保存完成      "}, {"950", "950", "保存完成"}};
    for (const auto& c : cases) {
        TInstallation install(c.UI, "936", c.System);
        std::unique_ptr<TfrmNotify> form(Make());
        form->SetCaption("通知");
        std::vector<std::string> texts, captions;
        // Answers every modal dialog opened while scope lives, so no user is needed: it notes the
        // caption and the message, then presses Yes. The two vectors are captured by reference and
        // must be declared before it.
        vcl::TModalResponderScope scope([&](vcl::TCustomForm& dialog) {
            captions.push_back(dialog.Caption());
            texts.push_back(dynamic_cast<vcl::TControl*>(dialog.FindComponent("Message"))->Caption());
            vcl::PressButton(dialog, "Yes");
        });
        // An empty message returns 0 without opening a dialog, which is why texts and captions
        // hold a single entry at the end.
        EXPECT_EQ(form->ShowMessageDialog("", vcl::mtInformation, {vcl::mbOK}), 0);
        EXPECT_EQ(form->ShowMessageDialog("保存完成", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}),
                  vcl::mrYes);
        EXPECT_EQ(texts, std::vector<std::string>{c.Shown}) << c.UI;
        // The dialog takes its caption from the form.
        EXPECT_EQ(captions, std::vector<std::string>{"通知"});
    }
}

TEST_F(VKFormTest, SingleGlyphsGetTheirDisabledImage) {
    TInstallation install("936");
    std::unique_ptr<TfrmNotify> form(Make());
    // The picture grew from 16 to 32 wide with its height unchanged: the source on the left, the
    // disabled image on the right.
    EXPECT_EQ(form->Single->NumGlyphs(), 2);
    EXPECT_EQ(form->Single->Glyph().Width(), 32);
    EXPECT_EQ(form->Single->Glyph().Height(), 16);
    EXPECT_EQ(form->Double->NumGlyphs(), 2);
    // Still 32: a button that already had two images must not be doubled to 64.
    EXPECT_EQ(form->Double->Glyph().Width(), 32);
    const char* owners[] = {"edit with a lookup button", "lookup combo box", "panel's begin button",
                            "panel's end button", "panel's list button"};
    std::vector<kqxr::TGSpeedButton*> buttons = form->OwnedButtons();
    // These buttons are missing from the form's component list, so the form has to reach them
    // through the controls that own them. The pixel at 24, 8 is the middle of the right half.
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->NumGlyphs(), 2) << owners[i];
        EXPECT_EQ(buttons[i]->Glyph().Width(), 32) << owners[i];
        // The right half is the disabled image: not the source's red.
        EXPECT_NE(buttons[i]->Glyph().PixelColor(16 + 8, 8), vcl::clRed) << owners[i];
    }
}

TEST_F(VKFormTest, FormWithoutItsFileSaysWhatIsMissing) {
    TInstallation install("936");
    // Built by the constructor alone, without CreateForm, so its form file is not loaded. Asking
    // for the code page must then raise EInvalidOperation instead of returning a value.
    kqxr::TVKForm bare(nullptr);
    EXPECT_THROW(bare.GetUICodePage(), vcl::EInvalidOperation);
}

} // namespace
