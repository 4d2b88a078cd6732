#include "standins/shell/app/PickMatcher.h"

#include "standins/shell/app/PinyinInitials.h"

#include <gtest/gtest.h>

namespace {

using kqxr::shell::TPickMatcher;

const std::vector<std::vector<std::string>> kRows = {
    {"D03", "华北营业部", "业务"},   // 0
    {"D04", "華東營業部", "業務"},   // 1: traditional names
    {"C0001", "北京客户", "Beijing"}, // 2
    {"HB01", "杂项"},                 // 3: a code that looks like initials
    {"D0", "总部"},                   // 4
};

TEST(PickMatcher, FindsByCodeNameScriptAndInitialsInRankOrder) {
    const TPickMatcher matcher(kRows);
    const struct {
        const char* Text;
        std::vector<int> Rows;
    } cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"hbyyb", {0}},            // 华北营业部 by its initials
        {"hdyyb", {1}},            // the same for a traditional name
        {"华东", {1}},             // simplified query, traditional name
        {"華北", {0}},             // traditional query, simplified name
        {"d0", {4, 0, 1}},         // exact code first, then the code prefixes
        {"营业", {0, 1}},          // inside a name, in either script
        {"c0001", {2}},            // any case
        {"hb", {0, 3}},            // an initials prefix and a code prefix rank alike: answer order
        {"jing", {2}},             // inside a Latin cell
        {"zb", {4}},
        {" D04 ", {1}},            // the typed text is trimmed
        {"zzz", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(matcher.Match(c.Text), c.Rows) << c.Text;
}

TEST(PinyinInitials, HanCharactersLettersAndTheRest) {
    EXPECT_EQ(kqxr::shell::PinyinInitials("华北营业部"), "hbyyb");
    EXPECT_EQ(kqxr::shell::PinyinInitials("A区-3号"), "aq3h"); // letters and digits stay, signs go
    EXPECT_EQ(kqxr::shell::PinyinInitialOf(U'爱'), 'a');       // a reading that starts with a tone mark
    EXPECT_EQ(kqxr::shell::PinyinInitialOf(U'A'), 0);
    EXPECT_EQ(kqxr::shell::PinyinInitials("\xff"), "");        // bad bytes are stepped over
}

} // namespace
