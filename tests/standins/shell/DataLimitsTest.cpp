// Reading data-access limits texts.
#include "standins/shell/DataLimits.h"
#include "standins/shell/ShellErrors.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

// Checks how TDataLimits reads a limits text and what Allows then answers for a table and a code.
// Limits builds such a text by putting \x03 after each part, the last one too, because Parse
// refuses a text that does not end with it. The tests go from prefix matching, through the texts
// that limit nothing and DenyAll, to the shapes that Parse refuses with an EShellServiceError.
std::string Limits(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& p : parts)
        text += p + "\x03";
    return text;
}

TEST(DataLimits, AllowsTheCodesItsItemsName) {
    // The count 3 matches the three items. Two of them name COPMA and add up: C0100 passes by C01,
    // C0250 by C02, and C0300 by neither. The lower-case copma counts for the same table.
    const TDataLimits limits = TDataLimits::Parse(
        Limits({"DEMO", "3", "COPMA:C01", "copma:C02", "CMSMK:"}));
    const struct {
        const char* Table;
        const char* Code;
        bool Allowed;
    } cases[] = {
        {"COPMA", "C0100", true},  {"COPMA", "C0250", true}, {"COPMA", "C0300", false},
        {"COPMA", "C0", false},    {"CMSMK", "S0001", true}, // an empty prefix allows all
        {"CMSME", "D10", true},                              // no item: not limited
        {"CMSMF", "USD", true},                              // never limited
    };
    for (const auto& c : cases)
        EXPECT_EQ(limits.Allows(c.Table, c.Code), c.Allowed) << c.Table << " " << c.Code;
}

TEST(DataLimits, ReadsTheEmptyForms) {
    for (const std::string& text : {std::string(), Limits({"", "0"}), Limits({"DEMO", "0"})}) {
        const TDataLimits limits = TDataLimits::Parse(text);
        EXPECT_TRUE(limits.IsEmpty()) << text;
        EXPECT_TRUE(limits.Allows("COPMA", "C0001"));
    }
    // DenyAll is the opposite of an empty text, yet CMSMF still passes because no limits apply to
    // that table.
    EXPECT_FALSE(TDataLimits::DenyAll().Allows("COPMA", "C0001"));
    EXPECT_TRUE(TDataLimits::DenyAll().Allows("CMSMF", "RMB"));
}

TEST(DataLimits, RefusesOtherShapes) {
    const struct {
        std::string Text;
        const char* Error;
    } cases[] = {
        {"DEMO", "does not end"},
        {Limits({"DEMO", "1", "COPMA:C01"}) + "x", "does not end"},
        {Limits({"DEMO"}), "no item count"},
        {Limits({"DEMO", "x"}), "no number"},
        {Limits({"DEMO", "-1"}), "no number"},
        {Limits({"DEMO", "2", "COPMA:C01"}), "2 items announced, 1 given"},
        {Limits({"DEMO", "1", "C01"}), "is not TABLE:CODEPREFIX"},
        {Limits({"DEMO", "1", "VKRMA:A"}), "is not TABLE:CODEPREFIX"},
    };
    for (const auto& c : cases) {
        try {
            TDataLimits::Parse(c.Text);
            // Reached only when Parse throws nothing; without it a wrongly accepted text would go
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.Text;
        } catch (const EShellServiceError& e) {
            EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
        }
    }
}

} // namespace
} // namespace kqxr
