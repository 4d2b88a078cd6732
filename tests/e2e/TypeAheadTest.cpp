// Type-ahead in a code field through kqxr-shell: typing in the currency
// field, the pause, the drop-down's rows (codes and names, matched as the
// pick window matches), Down and Enter taking a row into the field and its
// name into the label beside it, Escape closing the drop-down (not the
// form), and the check on leaving the field as before.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

namespace e2e_test {
namespace {

// The dump events of one component, in order.
std::vector<Json> Dumps(const TShellRun& run, const std::string& name) {
    std::vector<Json> dumps;
    for (const Json& d : run.Of("dump"))
        if (d["name"] == name) dumps.push_back(d);
    return dumps;
}

std::vector<std::string> Codes(const Json& dump) {
    std::vector<std::string> codes;
    for (const Json& row : dump["items"]) codes.push_back(row[0].get<std::string>());
    return codes;
}

TEST(TypeAheadTest, TypingOffersMatchesThatTheKeysTakeOrClose) {
    const Json typeAhead = Json{{"dump", "lvTypeAhead"}};
    const Json steps = Json::array({
        {{"create", true}}, {{"show", true}},
        // 1: "U" after the pause; Down and Enter take the first row.
        {{"text", "ed04"}, {"value", ""}}, {{"type", "U"}}, {{"pause", 400}}, typeAhead,
        {{"key", "Down"}}, {{"key", "Enter"}},
        {{"dump", "ed04"}}, {{"dump", "lblCurrencyName"}}, typeAhead,
        // 2: the pinyin initials of 欧元; Escape closes the list only.
        {{"text", "ed04"}, {"value", ""}}, {{"type", "oy"}}, {{"pause", 400}}, typeAhead,
        {{"key", "Escape"}}, typeAhead, {{"dump", "ed04"}},
        // 3: no match shows nothing; leaving the unknown code is refused as before.
        {{"text", "ed04"}, {"value", ""}}, {{"type", "XYZ"}}, {{"pause", 400}}, typeAhead,
        {{"answer_dialog", "OK"}}, {{"focus", "chk06"}}, {{"dump", "ed04"}},
        // 4: an exact code typed and left passes its check.
        {{"text", "ed04"}, {"value", "RMB"}}, {{"focus", "chk06"}}, {{"dump", "chk06"}},
        {{"click", "btnCancel"}},
    });
    const TShellRun run = RunShell(NewInstallation(), Script(steps));
    ASSERT_EQ(run.ExitCode, 0) << run.Text();
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();

    const std::vector<Json> lists = Dumps(run, "lvTypeAhead");
    ASSERT_EQ(lists.size(), 5u) << run.Text();
    // Codes starting with U first, then those containing it.
    EXPECT_EQ(lists[0]["visible"], true);
    EXPECT_EQ(Codes(lists[0]), (std::vector<std::string>{"USD", "AUD", "EUR", "RUB"}));
    EXPECT_EQ(lists[0]["items"][0][1], "美元");
    EXPECT_EQ(lists[1]["visible"], false) << "closed once a row is taken";
    EXPECT_EQ(lists[2]["visible"], true);
    EXPECT_EQ(Codes(lists[2]), std::vector<std::string>{"EUR"});
    EXPECT_EQ(lists[3]["visible"], false) << "Escape closes it";
    EXPECT_EQ(lists[4]["visible"], false) << "nothing matches XYZ";

    const std::vector<Json> field = Dumps(run, "ed04");
    ASSERT_EQ(field.size(), 3u) << run.Text();
    EXPECT_EQ(field[0]["text"], "USD");
    EXPECT_EQ(field[1]["text"], "oy") << "Escape leaves the text";
    EXPECT_EQ(field[2]["text"], "XYZ");
    EXPECT_EQ(field[2]["focused"], true) << "the failed check keeps the focus";
    const std::vector<Json> label = Dumps(run, "lblCurrencyName");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]["text"], "美元");

    // One refusal, for XYZ; Escape did not close the form (one hide at the end).
    ASSERT_EQ(run.Of("dialog").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("dialog")[0]["kind"], "mtError");
    EXPECT_EQ(Dumps(run, "chk06")[0]["focused"], true) << "RMB passed and the focus moved on";
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304}));
}

} // namespace
} // namespace e2e_test
