// The translator and the converter's value conversions with the language
// library of this build: directions by mode, the inverse directions, texts
// a code page lacks, nested arrays, and a missing or incomplete library.
#include "CodeConverterTestSupport.h"
#include "LocalizationTestSupport.h"

#include "localization/CodeConverter.h"
#include "localization/Translator.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"

using namespace localization_test;
using vcl::Variant;

namespace {

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

TEST(Translator, ConvertsUtf8TextsThroughTheLibrary) {
    kqxr::TTranslator translator;
    EXPECT_EQ(translator.GBToBig5("头发 干部 OK"), "頭髮 幹部 OK");
    EXPECT_EQ(translator.Big5ToGB("頭髮 幹部 OK"), "头发 干部 OK");
    EXPECT_EQ(translator.GBToBig5(""), "");
    EXPECT_EQ(translator.GetBIG5Data(), nullptr); // not exported by this library
}

TEST(Translator, TextsACodePageLacksRaise) {
    kqxr::TTranslator translator;
    EXPECT_THROW(translator.GBToBig5("ā"), vcl::EConvertError);    // GBK has it, Big5 not
    EXPECT_THROW(translator.GBToBig5("😀"), vcl::EConvertError);   // not in GBK
    EXPECT_THROW(translator.Big5ToGB("ā"), vcl::EConvertError);    // not in Big5
}

TEST(Translator, LibraryErrors) {
    EXPECT_EQ(MessageOf([] { kqxr::TTranslator t("/nonexistent/Vklanguage.so"); }),
              "Load Library Vklanguage.so Error!");
    EXPECT_EQ(MessageOf([] { kqxr::TTranslator t(KQXR_TEST_LIB_DIR "/CodeConverterHalfLanguage.so"); }),
              "Get Library Procedure Address Error!");
}

TEST(CodeConverterLibrary, LoadedOnlyWhenAModeConverts) {
    TScopedLanguageLibrary missing("/nonexistent/Vklanguage.so");
    {
        TInstallation install("936");
        kqxr::TCodeConverter converter(nullptr); // no library needed, none loaded
        EXPECT_EQ(converter.Translator(), nullptr);
        EXPECT_EQ(converter.GBToBig5("头发"), "头发");
        EXPECT_EQ(converter.Big5ToGB("頭髮"), "頭髮");
        EXPECT_EQ(converter.Convert(kqxr::cmGBToBig5, "头发"), Variant("头发"));
    }
    struct {
        const char* UI;
        const char* DB;
        const char* System;
    } needing[] = {{"950", "936", "936"}, {"936", "936", "950"}, {"936", "950", "936"}};
    for (const auto& c : needing) {
        TInstallation install(c.UI, c.DB, c.System);
        EXPECT_EQ(MessageOf([] { kqxr::TCodeConverter converter(nullptr); }),
                  "Load Library Vklanguage.so Error!")
            << c.UI << "/" << c.DB << "/" << c.System;
    }
}

// The server side has no RelvaneS.ini here: its defaults (the system's GB
// code page) convert nothing, so the translator goes and comes back.
TEST(CodeConverterLibrary, FollowsTheSideOfTheConfiguration) {
    TInstallation install("950", "936", "936");
    kqxr::TCodeConverter converter(nullptr);
    ASSERT_NE(converter.Translator(), nullptr);
    converter.SetDesignType(kqxr::dtServer);
    EXPECT_EQ(converter.UIConvertMode(), kqxr::cmNone);
    EXPECT_EQ(converter.Translator(), nullptr);
    EXPECT_EQ(converter.DesignToUI("头发"), Variant("头发"));
    converter.SetDesignType(kqxr::dtClient);
    ASSERT_NE(converter.Translator(), nullptr);
    EXPECT_EQ(converter.DesignToUI("头发"), Variant("頭髮"));
}

// The value directions of each configuration.
TEST(CodeConverterValues, DirectionsFollowTheModes) {
    struct {
        const char* UI;
        const char* DB;
        const char* System;
        const char* ToDB;       // UIToDB of 头发 (GB) or 頭髮 (Big5) as given
        const char* FromUI;
        const char* DBToUIOf;
        const char* DBToUIGives;
    } cases[] = {
        // DB mode 1 (GB interface, Big5 database): to the database GB -> Big5.
        {"936", "950", "950", "头发", "頭髮", "頭髮", "头发"},
        // DB mode 2 (Big5 interface, GB database): to the database Big5 -> GB.
        {"950", "936", "936", "頭髮", "头发", "头发", "頭髮"},
        // DB mode 0: nothing moves.
        {"950", "950", "950", "頭髮", "頭髮", "头发", "头发"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.UI) + "/" + c.DB);
        TInstallation install(c.UI, c.DB, c.System);
        kqxr::TCodeConverter converter(nullptr);
        EXPECT_EQ(converter.UIToDB(c.ToDB), Variant(c.FromUI));
        EXPECT_EQ(converter.DBToUI(c.DBToUIOf), Variant(c.DBToUIGives));
    }
}

TEST(CodeConverterValues, DesignAndUserInterface) {
    TInstallation install("950");
    kqxr::TCodeConverter converter(nullptr);
    EXPECT_EQ(converter.DesignToUI("确定"), Variant("確定"));
    EXPECT_EQ(converter.UIToDesign("確定"), Variant("确定"));
}

TEST(CodeConverterValues, FontOnlyModesLeaveTexts) {
    TInstallation install("936", "936", "950"); // UI mode 4
    kqxr::TCodeConverter converter(nullptr);
    for (auto mode : {kqxr::cmNone, kqxr::cmBig5FontOnly, kqxr::cmGBFontOnly}) {
        EXPECT_EQ(converter.Convert(mode, "头发"), Variant("头发"));
        EXPECT_EQ(vcl::VarType(converter.Convert(mode, 5)), vcl::varInteger);
    }
    EXPECT_EQ(converter.DesignToUI("头发"), Variant("头发"));
    EXPECT_EQ(converter.UIToDesign("頭髮"), Variant("頭髮"));
}

TEST(CodeConverterValues, KindsOfValues) {
    TInstallation install("950");
    kqxr::TCodeConverter converter(nullptr);
    const auto mode = kqxr::cmGBToBig5;
    EXPECT_TRUE(converter.Convert(mode, Variant()).IsEmpty());
    EXPECT_TRUE(converter.Convert(mode, vcl::Null()).IsNull());
    Variant wide = converter.Convert(mode, Variant(std::u16string(u"头发")));
    EXPECT_EQ(vcl::VarType(wide), vcl::varOleStr);
    EXPECT_EQ(wide.AsString(), "頭髮");
    Variant number = converter.Convert(mode, 5);
    EXPECT_EQ(vcl::VarType(number), vcl::varString);
    EXPECT_EQ(number.AsString(), "5");
}

TEST(CodeConverterValues, ArraysAtEveryLevel) {
    TInstallation install("950");
    kqxr::TCodeConverter converter(nullptr);
    const auto mode = kqxr::cmGBToBig5;

    Variant nested = vcl::VarArrayOf({5, vcl::VarArrayOf({"头发", "干部", Variant(u"软件")})});
    Variant one = converter.Convert(mode, nested);
    EXPECT_EQ(vcl::VarType(one[0]), vcl::varString);
    EXPECT_EQ(one[0].AsString(), "5");
    EXPECT_EQ(one[1][0], Variant("頭髮"));
    EXPECT_EQ(one[1][1], Variant("幹部"));
    EXPECT_EQ(vcl::VarType(one[1][2]), vcl::varOleStr);
    EXPECT_EQ(one[1][2].AsString(), "軟件");
    EXPECT_EQ(nested[1][0], Variant("头发")); // the argument stays as it was

    // Empty and Null elements have no text: they stay, and the rest converts.
    Variant holes = converter.Convert(mode, vcl::VarArrayOf({Variant(), vcl::Null(), "头发"}));
    EXPECT_TRUE(holes[0].IsEmpty());
    EXPECT_TRUE(holes[1].IsNull());
    EXPECT_EQ(holes[2], Variant("頭髮"));

    Variant grid = vcl::VarArrayCreate({0, 1, 1, 2});
    grid(0, 1) = "头发";
    grid(0, 2) = 7;
    grid(1, 1) = vcl::VarArrayOf({"干部"});
    Variant two = converter.Convert(mode, grid);
    EXPECT_EQ(two(0, 1), Variant("頭髮"));
    EXPECT_EQ(vcl::VarType(two(0, 2)), vcl::varString);
    EXPECT_EQ(two(1, 1)[0], Variant("幹部"));
    EXPECT_TRUE(two(1, 2).IsEmpty());
}

// Characters a code page lacks: to the database the text goes through
// unconverted (it is to become bytes of that code page); for display they
// stay as they are and the rest converts, in every direction and nesting.
TEST(CodeConverterValues, TextsTheTargetLacks) {
    {
        TInstallation install("936", "950", "950"); // DB mode 1
        kqxr::TCodeConverter converter(nullptr);
        EXPECT_EQ(converter.UIToDB("ā头发"), Variant("ā头发"));
        Variant list = converter.UIToDB(vcl::VarArrayOf({"头发", "ā"}));
        EXPECT_EQ(list[0], Variant("头发"));
        EXPECT_EQ(list[1], Variant("ā"));
        EXPECT_EQ(converter.DBToUI("頭髮 é"), Variant("头发 é")); // Big5 -> GB: GBK has é
        EXPECT_EQ(converter.DBToUI("頭髮 ©"), Variant("头发 ©"));
    }
    {
        TInstallation install("950"); // DB mode 2, UI mode 2
        kqxr::TCodeConverter converter(nullptr);
        struct {
            Variant In;
            Variant Expected;
        } shown[] = {
            {"ā头发", "ā頭髮"},                // GBK has ā, Big5 not
            {"¥100 人民币", "¥100 人民幣"},     // neither has ¥
            {"© 2024 应收账款", "© 2024 應收帳款"},
            {"£円é", "£円é"},                  // nothing left to convert
            {"签核¥", "簽核¥"},                // phrases around a kept character still convert
            {"😀头发", "😀頭髮"},
        };
        for (const auto& c : shown) {
            EXPECT_EQ(converter.DBToUI(c.In), c.Expected) << vcl::VarToStr(c.In);
            EXPECT_EQ(converter.DesignToUI(c.In), c.Expected) << vcl::VarToStr(c.In);
        }
        Variant row = converter.DBToUI(vcl::VarArrayOf({"RMB", "人民币", "¥", vcl::VarArrayOf({"©头发"})}));
        EXPECT_EQ(row[1], Variant("人民幣"));
        EXPECT_EQ(row[2], Variant("¥"));
        EXPECT_EQ(row[3][0], Variant("©頭髮"));
        EXPECT_EQ(converter.UIToDesign("😀頭髮"), Variant("😀头发"));
        EXPECT_EQ(converter.UIToDB("頭髮¥"), Variant("頭髮¥")); // refused: unconverted
    }
}

// A kept character is logged the first time only, whatever text it is in.
TEST(CodeConverterValues, AKeptCharacterIsLoggedOnce) {
    TInstallation install("950");
    kqxr::TCodeConverter converter(nullptr);
    for (const char* text : {"₿ 头发", "比特币 ₿", "₿"}) converter.DBToUI(text);
    int lines = 0;
    const std::string log = install.Client() + "Log";
    ASSERT_TRUE(std::filesystem::is_directory(log));
    for (const auto& entry : std::filesystem::directory_iterator(log)) {
        if (entry.path().filename().string().rfind("Alert_CodeConverter_", 0) != 0) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.find("\"₿\"") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find("GBtoBIG5"), std::string::npos) << line;
            }
    }
    EXPECT_EQ(lines, 1);
}

TEST(Translator, KeepsWhatTheCodePagesLackWhenAsked) {
    kqxr::TTranslator translator;
    EXPECT_EQ(translator.GBToBig5("ā头发", kqxr::TLacking::Keep), "ā頭髮");
    EXPECT_EQ(translator.GBToBig5("头\xFF发", kqxr::TLacking::Keep), "頭\xFF發"); // not UTF-8: cut there
    EXPECT_EQ(translator.Big5ToGB("頭髮¥", kqxr::TLacking::Keep), "头发¥");
    EXPECT_THROW(translator.GBToBig5("ā头发"), vcl::EConvertError);
}

} // namespace
