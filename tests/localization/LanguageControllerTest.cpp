// The language controller: opening a file or an XML text, closing, the
// events around both, the errors, file names by package and side, the
// value of Active remembered while loading.
#include "LocalizationTestSupport.h"

#include "localization/LanguageController.h"
#include "localization/LocalizationClasses.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/formfile/FormLoader.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/Form.h"

namespace {

using namespace localization_test;
using kqxr::LanguageControllerError;
using kqxr::TVkLangController;

// Turns an attempt to open into text that can be compared: the message of the
// LanguageControllerError, or "(opened)" when nothing was thrown. An open that works by surprise
// then shows up as a plain text mismatch, and exceptions of other types pass through to the test.
std::string ErrorOf(TVkLangController& controller) {
    try {
        controller.SetActive(true);
    } catch (const LanguageControllerError& e) {
        return e.Message();
    }
    return "(opened)";
}

TEST(LangController, FailsToOpenWithWhatWentWrong) {
    TInstallation install("936");
    const std::string folder = install.Client() + "MultiLanguage/CHS/";
    WriteFile(folder + "TfrmBroken.Lng", "<TfrmBroken>\n<lblA Caption='x'>\n</TfrmBroken>");
    WriteFile(folder + "TfrmEmpty.Lng", "  \n");
    WriteFile(folder + "TfrmGB.Lng", "<?xml version='1.0' encoding='x-unknown-9'?><R/>");
    struct {
        const char* Package;
        const char* Expected; // the start of the message, then the file name
    } cases[] = {{"TfrmMissing", "File was not found: "},
                 {"TfrmBroken", "Start-end tags mismatch at line 3 of "},
                 {"TfrmEmpty", "No document element found at line "},
                 {"TfrmGB", "Unsupported encoding X-UNKNOWN-9 of "}};
    // Each row gets a new controller, so no state of a failed open carries over to the next one.
    for (const auto& c : cases) {
        TVkLangController controller(nullptr);
        controller.SetLangPackageName(c.Package);
        std::string message = ErrorOf(controller);
        // rfind with position 0 can match only at the start, which makes this a prefix test. The
        // file name follows the prefix and depends on the scratch folder, so it is looked up
        // separately.
        EXPECT_EQ(message.rfind(c.Expected, 0), 0u) << message;
        EXPECT_NE(message.find(folder + c.Package + ".Lng"), std::string::npos) << message;
        EXPECT_FALSE(controller.Active());
        // A failed open leaves the controller closed, and asking a closed controller for its
        // reader throws instead of returning null.
        try {
            controller.Reader();
            ADD_FAILURE() << "a reader while closed";
        } catch (const LanguageControllerError& e) {
            EXPECT_EQ(e.Message(), "No active LanguageController!");
        }
    }
}

TEST(LangController, PackageNamesTheFileOfTheSidesLanguageFolder) {
    struct {
        const char* UI;
        kqxr::TDesignType Side;
        const char* Folder; // below the installation; "" for none
    } cases[] = {{"950", kqxr::dtClient, "client/MultiLanguage/CHT/"},
                 {"437", kqxr::dtClient, "client/MultiLanguage/ENG/"},
                 {"1252", kqxr::dtClient, ""},
                 {"936", kqxr::dtServer, "server/MultiLanguage/CHS/"}};
    for (const auto& c : cases) {
        TInstallation install(c.UI);
        const std::string client = install.Client();
        // Client() ends in "client/", so cutting those seven characters leaves the common parent
        // of both sides, with its trailing slash kept for the concatenations below.
        const std::string root = client.substr(0, client.size() - std::string("client/").size());
        // Six files share one name, and each carries its own folder as Caption. The Caption read
        // back after opening therefore proves which side and language were chosen, for example
        // "client/MultiLanguage/CHT/" for code page 950.
        for (const char* side : {"client/", "server/"})
            for (const char* language : {"CHS/", "CHT/", "ENG/"})
                WriteFile(root + side + "MultiLanguage/" + language + "TfrmNotify.Lng",
                          std::string("<TfrmNotify Caption='") + side + "MultiLanguage/" + language +
                              "'/>");
        TVkLangController controller(nullptr);
        controller.SetDesignType(c.Side);
        controller.SetLangPackageName("TfrmNotify");
        // An empty Folder marks the row of code page 1252, for which the client has no language
        // folder even though all three exist on disk.
        if (*c.Folder == 0) {
            // No language folder: the bare name, which is not found.
            EXPECT_EQ(controller.FileName(), "TfrmNotify.Lng");
            EXPECT_THROW(controller.SetActive(true), LanguageControllerError);
            continue;
        }
        EXPECT_EQ(controller.FileName(), root + c.Folder + "TfrmNotify.Lng") << c.UI;
        controller.SetActive(true);
        ASSERT_TRUE(controller.Active());
        EXPECT_EQ(std::string(controller.Document()->Root().attribute("Caption").value()),
                  c.Folder)
            << c.UI;
    }
}

// Records the open and close events in order.
class TEventLog : public vcl::TComponent {
    VCL_CLASS(TEventLog, vcl::TComponent)

public:
    using TComponent::TComponent;
    void BeforeOpen(vcl::TObject*) { Log += "BeforeOpen;"; }
    void AfterOpen(vcl::TObject*) { Log += "AfterOpen;"; }
    void BeforeClose(vcl::TObject*) { Log += "BeforeClose;"; }
    void AfterClose(vcl::TObject*) { Log += "AfterClose;"; }
    std::string Log;
};

} // namespace

// The class info is built on the first call and the same object is returned from then on.
const vcl::TClassInfo& TEventLog::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TEventLog>("TEventLog").Build();
    return info;
}

namespace {

// A form whose file sets up a language controller.
class THostForm : public vcl::TForm {
    VCL_CLASS(THostForm, vcl::TForm)

public:
    using TForm::TForm;
    // Counts calls, so the test can tell a single opening from a repeated one.
    void ControllerOpened(vcl::TObject*) { ++Opened; }
    int Opened = 0;
};

} // namespace

// The registered name is TfrmLangHost, the type named in the form text below, and not the C++
// class name. ControllerOpened is published as a method so that the line "AfterOpen =
// ControllerOpened" can be bound by name.
const vcl::TClassInfo& THostForm::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<THostForm>("TfrmLangHost")
        .Method<&THostForm::ControllerOpened>("ControllerOpened")
        .Build();
    return info;
}

namespace {

TEST(LangController, OpensAndClosesOnceWithTheirEvents) {
    // The log is declared before the controller and so is destroyed after it, which keeps the
    // event handlers' target alive for the controller's whole life.
    TEventLog log(nullptr);
    TVkLangController controller(nullptr);
    controller.BeforeOpen = vcl::MakeEvent<&TEventLog::BeforeOpen>(&log);
    controller.AfterOpen = vcl::MakeEvent<&TEventLog::AfterOpen>(&log);
    controller.BeforeClose = vcl::MakeEvent<&TEventLog::BeforeClose>(&log);
    controller.AfterClose = vcl::MakeEvent<&TEventLog::AfterClose>(&log);
    controller.XMLText()->SetText("<Root/>");
    controller.SetActive(true);
    // Setting Active to the value it already has must do nothing. The log below would otherwise
    // hold a second pair of events for this call or for the repeated close.
    controller.SetActive(true);
    EXPECT_TRUE(controller.Active());
    // A document opened from XMLText has no file behind it, so the reader reports an empty file
    // name.
    EXPECT_EQ(controller.Reader()->FileName(), "");
    controller.SetActive(false);
    controller.SetActive(false);
    EXPECT_EQ(log.Log, "BeforeOpen;AfterOpen;BeforeClose;AfterClose;");
    // A failed open runs only BeforeOpen.
    log.Log.clear();
    // With the text cleared and no file name set, the controller has no source left. BeforeOpen
    // has already run when this is found out, and no close events follow because nothing was
    // opened.
    controller.XMLText()->Clear();
    EXPECT_THROW(controller.SetActive(true), LanguageControllerError);
    EXPECT_EQ(log.Log, "BeforeOpen;");
}

TEST(LangController, FileNameAndXMLTextReplaceEachOther) {
    TInstallation install("936");
    // The file holds just a Root element while the text used later has the root Text, so the
    // root's name tells which source was opened.
    std::string file = install.AddLanguageFile("CHS", "TfrmA");
    TVkLangController controller(nullptr);
    controller.SetFileName(file);
    controller.SetActive(true);
    EXPECT_EQ(controller.Reader()->FileName(), file);

    // Text in XMLText clears the file name and closes.
    controller.XMLText()->SetText("<Text Caption='from text'/>");
    EXPECT_FALSE(controller.Active());
    EXPECT_EQ(controller.FileName(), "");
    controller.SetActive(true);
    EXPECT_EQ(std::string(controller.Document()->Root().name()), "Text");

    // A file name clears XMLText and closes.
    controller.SetFileName(file);
    EXPECT_FALSE(controller.Active());
    EXPECT_EQ(controller.XMLText()->Count(), 0);
    controller.SetActive(true);
    EXPECT_EQ(std::string(controller.Document()->Root().name()), "Root");
    // The same name again leaves it open.
    controller.SetFileName(file);
    EXPECT_TRUE(controller.Active());
}

TEST(LangController, ActiveSetWhileLoadingOpensInLoaded) {
    TVkLangController controller(nullptr);
    controller.BeginLoading();
    controller.XMLText()->SetText("<Root/>");
    // During loading the value is only remembered, because other properties may still be waiting
    // to be read. Active stays false until EndReading and Loaded have both run.
    controller.SetActive(true);
    EXPECT_FALSE(controller.Active());
    controller.EndReading();
    controller.Loaded();
    EXPECT_TRUE(controller.Active());
}

TEST(LangController, SetsItselfUpFromAFormFile) {
    // Registration comes before the load because the form text names TVkLangController as an
    // object type.
    kqxr::RegisterLocalizationClasses();
    TInstallation install("437");
    WriteFile(install.Client() + "MultiLanguage/ENG/TfrmNotify.Lng",
              "<R><edName Text='Code'/><edOther Text='Other'/></R>");
    THostForm form(nullptr);
    // AfterOpen stands after Active in this text, yet its handler is called: opening waits until
    // loading has ended, when the properties have been set. The entry " EDNAME " has blanks and
    // another case on purpose and must still match edName.
    vcl::LoadFormFromText(&form, "TfrmLangHost.form", R"(
        form frmHost: TfrmLangHost extends TForm {
            object edName: TEdit { Text = "编号" }
            object edOther: TEdit { Text = "其他" }
            object LangController: TVkLangController {
                ExcludeControls = [" EDNAME "]
                LangPackageName = "TfrmNotify"
                Active = True
                AfterOpen = ControllerOpened
            }
        })");
    auto* controller = dynamic_cast<TVkLangController*>(form.FindComponent("LangController"));
    ASSERT_NE(controller, nullptr);
    // Active, remembered while loading, opened the file once loading ended.
    EXPECT_TRUE(controller->Active());
    EXPECT_EQ(form.Opened, 1);
    // The file has texts for both edits, but edName is excluded and keeps its design text, while
    // edOther takes the English one.
    controller->Reader()->Translate(&form);
    auto text = [&](const char* name) {
        return dynamic_cast<vcl::TEdit*>(form.FindComponent(name))->Text();
    };
    EXPECT_EQ(text("edName"), "编号");
    EXPECT_EQ(text("edOther"), "Other");

    // Setting the list copies it; nullptr clears it.
    vcl::TStringList names;
    names.Add("edOther");
    controller->SetExcludeControls(&names);
    // Emptying the caller's list must not change the controller, and the reader that is already
    // open must know the new names without being reopened.
    names.Clear();
    EXPECT_TRUE(controller->Reader()->IsExcluded("EDOTHER"));
    controller->SetExcludeControls(nullptr);
    EXPECT_FALSE(controller->Reader()->IsExcluded("edName"));
}

} // namespace
