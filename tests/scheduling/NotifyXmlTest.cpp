// The XML routines of the completion notice: header fix-up, parsing,
// XPath children with creation, attributes, text from outside.
#include "scheduling/NotifyXml.h"

#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace kqxr;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
// The document type that the fix-up adds when it sees none. It goes straight after the declaration
// and before the root element.
const std::string kDocType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";

struct THeaderCase {
    const char* Name;
    std::string Text;
    std::string Expected;
};

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(NotifyXmlHeader, FixesDeclarationAndDocumentType) {
    // The two repairs are independent. An encoding is added only to a declaration that lacks one,
    // and the document type only when none is seen near the start. In "Han characters" it begins
    // after 3 + 60 = 63 characters but 183 bytes, so counting bytes would miss it; in "beyond the
    // head" it begins after 103 characters and a second one is added. A declaration that is never
    // closed leaves the text untouched.
    const std::vector<THeaderCase> cases = {
        {"declared without encoding", "<?xml version=\"1.0\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + kDocType + "<a/>"},
        {"declared with encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kDocType + "<a/>"},
        {"declared with a document type", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE a><a/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE a><a/>"},
        {"upper case after a line break", "\r\n<?XML version=\"1.0\"?><a/>",
         "\r\n<?XML version=\"1.0\" encoding=\"GB2312\"?>" + kDocType + "<a/>"},
        {"undeclared", "<Response/>", kDecl + kDocType + "<Response/>"},
        {"undeclared with a document type", "<!doctype r><r/>", kDecl + "<!doctype r><r/>"},
        // The first 100 characters, not bytes: the document type after 60
        // Han characters is seen.
        {"Han characters", "<r>" + Repeat("汉", 60) + "<!DOCTYPE x>",
         kDecl + "<r>" + Repeat("汉", 60) + "<!DOCTYPE x>"},
        {"document type beyond the head", "<r>" + Repeat("x", 100) + "<!DOCTYPE x>",
         kDecl + kDocType + "<r>" + Repeat("x", 100) + "<!DOCTYPE x>"},
        {"declaration never closed", "<?xml version=\"1.0\"", "<?xml version=\"1.0\""},
        {"empty", "", kDecl + kDocType},
    };
    for (const auto& c : cases) EXPECT_EQ(FixXmlHeader(c.Text), c.Expected) << c.Name;
}

TEST(NotifyXmlHeader, AnUndeclaredAnswerParsesAfterTheFixUp) {
    TXmlDocument doc = LoadXmlText(
        "<Response><Status code=\"0\"/><Record><Field name=\"Name\" value=\"王小明\"/></Record></Response>");
    // Stops the test here, since the checks below read from the root.
    ASSERT_TRUE(doc.HasRoot()) << doc.ErrorText();
    EXPECT_STREQ(doc.Root().name(), "Response");
    EXPECT_EQ(XmlGetAttr(XmlChild(doc.Node(), "//Field[@name='Name']", false), "value"), "王小明");
}

TEST(NotifyXmlParse, OddInputGivesNoRoot) {
    // Each text must leave the document without a root and with an error text, and none may raise.
    // In the last case 0xCD opens a two-byte UTF-8 sequence and 0xF5 cannot continue it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no recipients", "N"},
        {"unbalanced", "<a><b></a>"},
        {"not UTF-8", "<a v=\"\xCD\xF5\"/>"},
    };
    for (const auto& [name, text] : cases) {
        TXmlDocument doc = NewXmlDocument(text);
        EXPECT_FALSE(doc.HasRoot()) << name;
        EXPECT_FALSE(doc.ErrorText().empty()) << name;
    }
}

TEST(NotifyXmlChild, FindsByXPathAndCreatesOnce) {
    TXmlDocument doc = NewXmlDocument(kDecl + "<Root><R1 ID=\"A\"/><X><Status code=\"1\"/></X></Root>");
    TXmlNode root = doc.Root();
    EXPECT_EQ(XmlGetAttr(XmlChild(root, "R1", false), "ID"), "A");
    // The search starts at the document, so "//" also finds the Status nested below X. The plain
    // name "R1" above looks only at direct children of the root.
    EXPECT_EQ(XmlGetAttr(XmlChild(doc.Node(), "//Status[@code]", false), "code"), "1");
    EXPECT_FALSE(XmlChild(root, "R2", false));

    TXmlNode made = XmlChild(root, "R2", true);
    ASSERT_TRUE(made);
    // A created element is appended after the existing children.
    EXPECT_EQ(made, root.last_child());
    EXPECT_EQ(XmlChild(root, "R2", true), made); // found, not made again
    EXPECT_EQ(XmlNodeText(root), "<Root><R1 ID=\"A\"/><X><Status code=\"1\"/></X><R2/></Root>");

    // A null parent gives a null node even when creation is asked for. A malformed expression, by
    // contrast, raises the module's own EXmlError.
    EXPECT_FALSE(XmlChild(TXmlNode(), "R1", true));
    EXPECT_THROW(XmlChild(root, "R[", false), EXmlError);
    // An expression that finds nothing cannot be made into an element.
    EXPECT_THROW(XmlChild(root, "Field[@name='Id']", true), EXmlError);
}

TEST(NotifyXmlAttributes, ReadSetAndEscape) {
    TXmlDocument doc = NewXmlDocument("<Root><R1 ID=\"A\" Msg=\"YNN\"/></Root>");
    TXmlNode node = XmlChild(doc.Root(), "R1", false);
    // A missing attribute and a null node both read as an empty string, so reading alone cannot
    // tell them apart. Writing to a null node raises instead, as the end of this test shows.
    EXPECT_EQ(XmlGetAttr(node, "Mob"), "");
    EXPECT_EQ(XmlGetAttr(TXmlNode(), "ID"), "");
    XmlSetAttr(node, "ID", "B");          // replaced in place
    XmlSetAttr(node, "Name", "A&B <\"x\">"); // appended
    // The replaced ID keeps its place and the new Name goes to the end. The ampersand, the
    // less-than sign and the quotes are escaped; the greater-than sign stays as it is.
    EXPECT_EQ(XmlNodeText(node), "<R1 ID=\"B\" Msg=\"YNN\" Name=\"A&amp;B &lt;&quot;x&quot;>\"/>");
    TXmlDocument again = NewXmlDocument(XmlNodeText(doc.Root()));
    EXPECT_EQ(XmlGetAttr(XmlChild(again.Root(), "R1", false), "Name"), "A&B <\"x\">");
    EXPECT_THROW(XmlSetAttr(TXmlNode(), "ID", "x"), EXmlError);
    EXPECT_THROW(XmlSetAttr(node, "bad name", "x"), EXmlError);
}

TEST(NotifyXmlText, BytesFromOutsideBecomeUtf8) {
    const std::string gbk = vcl::ToCodePageBytes("<a n=\"王\"/>", 936);
    // Proves that the conversion really produced other bytes; if it had not, the next check would
    // pass without any decoding.
    ASSERT_NE(gbk, "<a n=\"王\"/>");
    EXPECT_EQ(XmlTextFromBytes(gbk), "<a n=\"王\"/>");
    EXPECT_EQ(XmlTextFromBytes("<a n=\"王\"/>"), "<a n=\"王\"/>");
    // Here the declaration decides the code page. Its text is kept as it was, so the result still
    // says Big5 although the bytes are now UTF-8.
    const std::string big5 = vcl::ToCodePageBytes("<?xml version=\"1.0\" encoding=\"Big5\"?><a n=\"臺灣\"/>", 950);
    EXPECT_EQ(XmlTextFromBytes(big5), "<?xml version=\"1.0\" encoding=\"Big5\"?><a n=\"臺灣\"/>");
    // The quote after 0x81 is no valid trail byte. The whole text is given up, with no readable
    // part returned.
    EXPECT_EQ(XmlTextFromBytes("<a n=\"\x81\"/>"), ""); // a lead byte without its trail
}

} // namespace
