// The code pages and convert modes the converter takes from the
// configuration, and the language folder and files of the controller.
#include "CodeConverterTestSupport.h"
#include "LocalizationTestSupport.h"

#include "localization/CodeConverter.h"
#include "localization/LanguageController.h"
#include "localization/LanguageText.h"
#include "localization/LocalizationClasses.h"
#include "platform/graphics/Font.h"

using namespace localization_test;
using kqxr::TConvertMode;

namespace {

// Every form of this program that converts loads this build's library.
class TLanguageLibraryEnvironment : public testing::Environment {
public:
    // The name is global to the program. TScopedLanguageLibrary replaces it for one test and then
    // puts this one back.
    void SetUp() override { kqxr::SetLanguageLibraryName(BuiltLanguageLibrary()); }
};

// Registration happens while statics are initialized, before the tests run. GoogleTest takes
// ownership of the environment, so it must not be deleted here; the variable exists only to make
// the call.
[[maybe_unused]] testing::Environment* const LanguageLibraryEnvironment =
    testing::AddGlobalTestEnvironment(new TLanguageLibraryEnvironment);

TEST(CodeConverter, TakesCodePagesAndModesFromTheConfiguration) {
    struct {
        const char* UI;
        const char* DB;
        const char* System;
        // The page the converter is expected to report, which need not be the configured one: in
        // the last row system 1252 is reported as 437.
        const char* SystemPage;
        // The interface mode depends on the interface and system pages: 936 on system 950 gives
        // fonts only, 936 on 936 nothing.
        TConvertMode UIMode;
        // The database mode names the direction from database to interface: interface 936 with
        // database 950 gives cmBig5ToGB.
        TConvertMode DBMode;
    } cases[] = {
        {"950", "936", "936", "936", kqxr::cmGBToBig5, kqxr::cmGBToBig5},
        {"936", "950", "950", "950", kqxr::cmGBFontOnly, kqxr::cmBig5ToGB},
        {"936", "936", "936", "936", kqxr::cmNone, kqxr::cmNone},
        {"437", "936", "1252", "437", kqxr::cmNone, kqxr::cmNone},
    };
    for (const auto& c : cases) {
        TInstallation install(c.UI, c.DB, c.System);
        kqxr::TCodeConverter converter(nullptr);
        EXPECT_EQ(converter.UICodePage(), c.UI);
        EXPECT_EQ(converter.DBCodePage(), c.DB);
        EXPECT_EQ(converter.SystemCodePage(), c.SystemPage);
        EXPECT_EQ(converter.UIConvertMode(), c.UIMode) << c.UI << "/" << c.DB;
        EXPECT_EQ(converter.DBConvertMode(), c.DBMode) << c.UI << "/" << c.DB;
    }
}

TEST(CodeConverter, InverseDirections) {
    EXPECT_EQ(kqxr::InverseConvertMode(kqxr::cmBig5ToGB), kqxr::cmGBToBig5);
    EXPECT_EQ(kqxr::InverseConvertMode(kqxr::cmGBToBig5), kqxr::cmBig5ToGB);
    // Modes that convert no text have nothing to undo, so their inverse is cmNone and not the mode
    // itself.
    for (TConvertMode m : {kqxr::cmNone, kqxr::cmBig5FontOnly, kqxr::cmGBFontOnly})
        EXPECT_EQ(kqxr::InverseConvertMode(m), kqxr::cmNone);
}

TEST(CodeConverter, CodePageFonts) {
    struct {
        TConvertMode Mode;
        int Charset;
    } cases[] = {{kqxr::cmNone, 134}, {kqxr::cmBig5ToGB, 134}, {kqxr::cmGBToBig5, 136},
                 {kqxr::cmBig5FontOnly, 136}, {kqxr::cmGBFontOnly, 134}};
    for (const auto& c : cases) {
        // A new font for each row, so no charset is carried over from the row before.
        vcl::TFont font;
        // Even cmNone sets SimSun and 134 here; leaving fonts alone without a conversion is up to
        // the caller.
        kqxr::TCodeConverter::ApplyCodePageFont(c.Mode, &font);
        EXPECT_EQ(font.Name(), "SimSun");
        EXPECT_EQ(font.Charset(), c.Charset);
    }
}

TEST(LanguageFolder, FollowsTheUserInterfaceCodePage) {
    struct {
        const char* UI;
        const char* Language;
        // Without the folder on disk the result is empty, even for a known code page. The last row
        // is the opposite case: the folder exists, but 1252 leads to none.
        bool Exists;
        const char* Folder; // below the client folder; "" for none
    } cases[] = {{"936", "CHS", true, "MultiLanguage/CHS/"},
                 {"950", "CHT", true, "MultiLanguage/CHT/"},
                 {"437", "ENG", true, "MultiLanguage/ENG/"},
                 {"936", "CHS", false, ""},
                 {"1252", "ENG", true, ""}};
    for (const auto& c : cases) {
        TInstallation install(c.UI);
        if (c.Exists) install.AddLanguageFolder(c.Language);
        // Client() is joined without a separator, so it has to end in one, as the expected folder
        // does.
        std::string expected = *c.Folder ? install.Client() + c.Folder : "";
        EXPECT_EQ(kqxr::GetLanguageFolder(false), expected) << c.UI;
    }
}

TEST(LanguageController, NamesTheFileOfAPackageAndOpensIt) {
    kqxr::RegisterLocalizationClasses();
    TInstallation install("950");
    kqxr::TVkLangController controller(nullptr);
    controller.SetLangPackageName("TfrmNotify");
    // No such file exists yet, so the bare name is given without a folder, and both opening and
    // asking for the reader raise.
    EXPECT_EQ(controller.FileName(), "TfrmNotify.Lng");
    EXPECT_THROW(controller.SetActive(true), kqxr::LanguageControllerError);
    EXPECT_THROW(controller.Reader(), kqxr::LanguageControllerError);

    std::string file = install.AddLanguageFile("CHT", "TfrmNotify");
    // Goes through another name first, so that the next call is a real change and not a repeat of
    // the name already set. The file added above is then found with its full path.
    controller.SetLangPackageName("TfrmOther");
    controller.SetLangPackageName("TfrmNotify");
    EXPECT_EQ(controller.FileName(), file);
    controller.SetActive(true);
    EXPECT_TRUE(controller.Active());
    EXPECT_EQ(controller.Reader()->FileName(), file);
    // Another file closes the controller.
    controller.SetFileName("other.Lng");
    EXPECT_FALSE(controller.Active());
}

TEST(LanguageController, OpeningWithoutAFileNameNamesIt) {
    kqxr::TVkLangController controller(nullptr);
    try {
        controller.SetActive(true);
        // Reached only if nothing was raised. The try block is used because the message is checked
        // too, not just the type.
        FAIL() << "opened without a file";
    } catch (const kqxr::LanguageControllerError& e) {
        EXPECT_EQ(e.Message(), "Cannot Find File !");
    }
}

} // namespace
