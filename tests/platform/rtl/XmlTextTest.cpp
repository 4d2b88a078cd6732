// Texts written into XML come out well formed whatever they hold.
#include "platform/rtl/XmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlText, MarkupAndBlanksBecomeReferencesOtherControlsAreDropped) {
    // The members are std::string, not char pointers, so that a row can hold a zero byte. Blanks
    // become references because an XML parser turns a literal tab or line break in an attribute
    // into a space.
    const struct {
        std::string In, Out;
    } cases[] = {
        {"", ""},
        {"ADMIN", "ADMIN"},
        {"a&b<c>d", "a&amp;b&lt;c&gt;d"},
        {"say \"hi\" 'x'", "say &quot;hi&quot; &apos;x&apos;"},
        {"tab\tline\ncr\r", "tab&#9;line&#10;cr&#13;"},
        {std::string("bell\x07nul") + '\0' + "end", "bellnulend"},
        {"应收账款", "应收账款"},
    };
    for (const auto& c : cases) EXPECT_EQ(vcl::XmlEscaped(c.In), c.Out) << c.In;
}

} // namespace
