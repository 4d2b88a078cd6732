// The texts every output of the receivable report shares: amounts and HTML.
#include "standins/KQXR52S/ReceivableHtml.h"
#include "standins/KQXR52S/ReportText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using kqxr52s::FormatAmount;

struct TAmountCase {
    double Value;
    int Decimals;
    const char* Text;
};

TEST(ReportText, AmountsAreGroupedRoundedAndNeverMinusZero) {
    const TAmountCase cases[] = {
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.004, 2, "0.00"},           // rounds to zero: no sign
        {-0.005, 2, "-0.01"},          // just above the tie in binary
        {0.125, 2, "0.12"},            // an exact tie rounds to even
        {2.675, 2, "2.67"},            // 2.67499999… in binary
        {999.995, 2, "1,000.00"},      // rounding carries into a new group
        {1234567.891, 2, "1,234,567.89"},
        {-1234.5, 2, "-1,234.50"},
        {123, 0, "123"},
        {1234, 0, "1,234"},
        {-1234.5, -1, "-1,234"},       // negative decimals are none (half to even)
        {1234.5678, 3, "1,234.568"},
        {1e15, 2, "1,000,000,000,000,000.00"},
    };
    for (const TAmountCase& c : cases)
        EXPECT_EQ(FormatAmount(c.Value, c.Decimals), c.Text) << c.Value << " with " << c.Decimals;
}

TEST(ReportText, AmountBeyondTheFastBufferIsStillWhole) {
    // 1e300 with 120 decimals is wider than the formatting buffer: the
    // printf path gives the same kind of text.
    const std::string text = FormatAmount(1e300, 120);
    const std::size_t point = text.find('.');
    ASSERT_NE(point, std::string::npos);
    EXPECT_EQ(text.size() - point - 1, 120u);
    EXPECT_EQ(text.substr(0, 4), "1,00");
    EXPECT_EQ(text[point - 4], ',');
    EXPECT_EQ(text.find_first_not_of("0123456789,."), std::string::npos);
    std::string appended = "x";
    kqxr52s::AppendAmount(appended, -1e300, 120);
    EXPECT_EQ(appended, "x-" + text);
}

TEST(ReportText, HtmlEscapesEveryMarkupCharacterAndKeepsTheRest) {
    EXPECT_EQ(kqxr52s::HtmlEscape("成都 <b>\"A&B\"</b> 'x'"),
              "成都 &lt;b&gt;&quot;A&amp;B&quot;&lt;/b&gt; &#39;x&#39;");
    EXPECT_EQ(kqxr52s::HtmlEscape(""), "");
    EXPECT_EQ(kqxr52s::HtmlEscape("&&"), "&amp;&amp;");
    std::string out = "<td>";
    kqxr52s::AppendHtmlEscaped(out, "a<b");
    EXPECT_EQ(out, "<td>a&lt;b");
}

} // namespace
