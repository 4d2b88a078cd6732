// IfThenVar, VarIsBlank, StrToFloatDefault, IsLocalAddress and the
// temporary folder.
#include "services/VarUtils.h"

#include "platform/rtl/FormatSettings.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace services_test {
namespace {

using namespace kqxr;

TEST(VarUtils, IfThenVarAndVarIsBlank) {
    vcl::Variant array = vcl::VarArrayOf({1, 2});
    vcl::Variant chosen = IfThenVar(true, array, "no");
    chosen[0] = 9; // a copy: the original stays
    EXPECT_EQ(std::as_const(array)[0].AsInteger(), 1);
    EXPECT_EQ(IfThenVar(false, 1, "no").AsString(), "no");

    EXPECT_TRUE(VarIsBlank(vcl::Variant()));
    EXPECT_TRUE(VarIsBlank(vcl::Null()));
    // Zero, the empty string, False and an array all count as values; of the cases here, just
    // Empty and Null are blank.
    for (const vcl::Variant& v : {vcl::Variant(0), vcl::Variant(""), vcl::Variant(false), array})
        EXPECT_FALSE(VarIsBlank(v)) << vcl::VarTypeAsText(vcl::VarType(v));
}

TEST(VarUtils, StrToFloatDefault) {
    // The fallback passed below is -7, so a row expecting -7 is a text refused as a whole: "1.5x"
    // does not yield 1.5. Surrounding spaces are accepted.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5}, {" 2.25 ", 2.25}, {"-3", -3}, {"1e3", 1000}, {"1,5", -7},
        {"", -7},     {"abc", -7},      {"1.5x", -7}, {"1.2.3", -7}, {"inf", -7},
    };
    vcl::TFormatSettings& settings = vcl::FormatSettings();
    // FormatSettings() hands out a reference, so a separator set in the loop would outlive this
    // test; the old one is put back after it.
    const char saved = settings.DecimalSeparator();
    for (char separator : {'.', ','}) {
        settings.SetDecimalSeparator(separator); // never changes the answer
        for (const auto& [text, expected] : cases)
            EXPECT_EQ(StrToFloatDefault(text, -7), expected) << text << " with " << separator;
    }
    settings.SetDecimalSeparator(saved);
}

TEST(VarUtils, IsLocalAddress) {
    EXPECT_TRUE(IsLocalAddress("127.0.0.1"));
    for (const char* address : {"localhost", " 127.0.0.1", "127.0.0.2", "::1", ""})
        EXPECT_FALSE(IsLocalAddress(address)) << address;
}

TEST(VarUtils, GetTempDirectory) {
    TInstallation inst; // TMPDIR is its tmp/ folder
    // canonical() drops the trailing slash, so it is added again for the comparison.
    EXPECT_EQ(GetTempDirectory(), std::filesystem::canonical(inst.Temp()).string() + "/");
    {
        // The name is 301 characters long and gives an empty result, not a shortened path.
        ScopedEnv longName("TMPDIR", "/" + std::string(300, 't'));
        EXPECT_EQ(GetTempDirectory(), "");
    }
    // A folder that does not exist is still returned, with "/" appended.
    ScopedEnv missing("TMPDIR", inst.Root() + "not-there");
    EXPECT_EQ(GetTempDirectory(), inst.Root() + "not-there/");
}

} // namespace
} // namespace services_test
