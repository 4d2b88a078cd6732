// A stored job record as the demo prints it.
#include "standins/shell/app/JobRecordText.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace kqxr::shell {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;

// A 1-based array, as the form builds its items.
Variant OneBased(std::initializer_list<Variant> items) {
    // The bounds are given as a low and high pair, so ten items make an array indexed 1 to 10. The
    // writing index below has to start at 1 for the same reason.
    Variant a = vcl::VarArrayCreate({1, static_cast<int>(items.size())});
    int i = 1;
    for (const Variant& v : items) vcl::VarArrayPut(a, v, {i++});
    return a;
}

// The first element decides the shape: "\x04" followed by exactly two codes reads as a range, and
// "\x05" reads as a list of code and name pairs, which may be empty. With only "A" after it,
// "\x04" loses its meaning and is printed as a plain element.
TEST(JobRecordTextTest, ValuesReadAsTheConditionShapes) {
    const struct {
        const char* Name;
        Variant Value;
        const char* Text;
    } cases[] = {
        {"range", VarArrayOf({"\x04", "C0001", "C0120"}), "区间 C0001 ～ C0120"},
        {"list", VarArrayOf({"\x05", VarArrayOf({"D01", "业务一部"}), VarArrayOf({"D03", "华北营业部"})}),
         "清单 D01 业务一部；D03 华北营业部"},
        {"empty list", VarArrayOf({"\x05"}), "清单 （无）"},
        {"wide text", Variant(vcl::WideString(u"营业部")), "营业部"},
        {"empty text", Variant(""), "\"\""},
        {"empty", Variant(), "（空）"},
        {"date", Variant::FromDate(vcl::EncodeDate(2024, 3, 5) + vcl::EncodeTime(8, 30, 15, 0)),
         "2024-03-05 08:30:15"},
        {"other array", VarArrayOf({1, "a", true}), "[1, a, True]"},
        {"a range mark with the wrong count is an array", VarArrayOf({"\x04", "A"}), "[\x04, A]"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeValue(c.Value), c.Text) << c.Name;
}

TEST(JobRecordTextTest, TheRecordNamesEnvironmentItemsAndPairsTextsWithValues) {
    // Item 10 is the number 2, which the text spells out as "2 指定时间". Item numbers are padded to
    // two places, hence " 1" beside "10".
    Variant env = OneBased({"KQXR52", 14, 2, "DEMO", "ADMIN", "VKRDEMO", "", "S", "R", 2});
    Variant texts = OneBased({VarArrayOf({"选择客户编号", "sp01"}), VarArrayOf({"包含预收款", "chk06"})});
    // One value for two texts: they pair by position, so the second text is left without a
    // partner.
    Variant values = OneBased({VarArrayOf({"\x04", "C0001", "C0002"})});
    const std::string text = DescribeJobRecord(VarArrayOf({env, texts, values}), 0);
    EXPECT_NE(text.find(" 1 程序代码：KQXR52\n"), std::string::npos) << text;
    EXPECT_NE(text.find("10 生成方式：2 指定时间\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 1 选择客户编号（sp01）：区间 C0001 ～ C0002\n"), std::string::npos) << text;
    // A text without its value is still written.
    EXPECT_NE(text.find(" 2 包含预收款（chk06）：（无）\n"), std::string::npos) << text;
    EXPECT_LT(text.find("环境："), text.find("条件："));

    // The fourth and fifth elements are optional; they add the period and the date rule to a
    // record of three.
    const std::string periodic =
        DescribeJobRecord(VarArrayOf({env, texts, values, VarArrayOf({1}), VarArrayOf({0})}), 0);
    EXPECT_NE(periodic.find("周期：[1]"), std::string::npos) << periodic;
    EXPECT_NE(periodic.find("日期规则：[0]"), std::string::npos) << periodic;

    // A string in place of the array gives a message in the text, not an exception.
    EXPECT_NE(DescribeJobRecord(Variant("ERROR"), 0).find("形状不对"), std::string::npos);
    EXPECT_EQ(EnvironmentItemName(14), "报表格式");
    EXPECT_EQ(EnvironmentItemName(15), "");
}

} // namespace
} // namespace kqxr::shell
