// Texts of the job record made wide at every depth.
#include "scheduling/WideRecord.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

using vcl::Variant;

TEST(WideRecord, EveryTextBecomesWideWhateverItsDepthAndKind) {
    // Wide texts pass through the system code page first.
    test_support::ScopedEnv acp("VKR_ACP", std::string("936"));
    // Bounds come in pairs, so this is a two by two grid. Element (1, 1) is left unset.
    Variant grid = vcl::VarArrayCreate({0, 1, 0, 1});
    grid(0, 0) = "甲";
    grid(0, 1) = 5;
    grid(1, 0) = u"乙";
    // One element of each kind: narrow and wide text, integer, double, empty, nested arrays, a
    // grid and a date. Only the texts may change their type.
    Variant record = vcl::VarArrayOf(
        {"客户", u"部门", 12, 1.5, Variant(), vcl::VarArrayOf({vcl::VarArrayOf({"深", true})}), grid,
         Variant::FromDate(45000.5)});
    Variant wide = kqxr::RecordTextsFromCodePage(record, 936);
    EXPECT_EQ(wide[0].Type(), vcl::varOleStr);
    EXPECT_EQ(wide[0].AsWideString(), u"客户");
    EXPECT_EQ(wide[1].AsWideString(), u"部门");
    EXPECT_EQ(wide[2].Type(), vcl::varInteger);
    EXPECT_EQ(wide[3].Type(), vcl::varDouble);
    EXPECT_TRUE(wide[4].IsEmpty());
    // Two arrays down, the text is widened while its boolean neighbour keeps its type.
    EXPECT_EQ(wide[5][0][0].Type(), vcl::varOleStr);
    EXPECT_EQ(wide[5][0][0].AsWideString(), u"深");
    EXPECT_EQ(wide[5][0][1].Type(), vcl::varBoolean);
    EXPECT_EQ(wide[6](0, 0).AsWideString(), u"甲");
    EXPECT_EQ(wide[6](1, 0).AsWideString(), u"乙");
    EXPECT_EQ(wide[6](0, 1).Type(), vcl::varInteger);
    EXPECT_EQ(wide[7].Type(), vcl::varDate);
    // The original is not touched.
    EXPECT_EQ(record[0].Type(), vcl::varString);
    EXPECT_EQ(record[5][0][0].Type(), vcl::varString);
}

TEST(WideRecord, TextsAreLimitedToTheCodePage) {
    test_support::ScopedEnv acp("VKR_ACP", std::string("936"));
    // Thai letters have no place in code page 936.
    Variant wide = kqxr::RecordTextsFromCodePage(vcl::VarArrayOf({"aกb"}), 936);
    // The Thai letter takes three bytes in UTF-8 but yields one "?", so replacement works by
    // character and not by byte.
    EXPECT_EQ(wide[0].AsWideString(), u"a?b");
}

TEST(WideRecord, NestingBeyondSixtyFourArraysIsRefused) {
    Variant deep = "x";
    // Each pass wraps the value once more, giving 70 nested arrays around one text.
    for (int i = 0; i < 70; ++i) deep = vcl::VarArrayOf({deep});
    // Too deep a record raises an error; no partly converted record comes back.
    EXPECT_THROW(kqxr::RecordTextsFromCodePage(deep, 936), vcl::EConvertError);
}

} // namespace
