/*
 * Repairs, parses, queries, edits and writes small XML documents on top of pugixml. LoadXmlText
 * passes a text through FixXmlHeader into NewXmlDocument; XmlChild, XmlGetAttr and XmlSetAttr then
 * work on nodes of that tree, and XmlNodeText writes a node back to text. Reading from a null node
 * gives an empty result, while setting an attribute on one raises EXmlError.
 */
#include "scheduling/NotifyXml.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace kqxr {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
constexpr const char* kDocType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";

// A name the document can take as an element or attribute name.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    auto first = static_cast<unsigned char>(name[0]);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so Chinese names pass. A digit may
    // not come first: "R1" passes, "1R" does not.
    if (!(std::isalpha(first) || first == '_' || first >= 0x80)) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c >= 0x80)) return false;
    return true;
}

} // namespace

// Copies of a TXmlDocument share one tree, and nodes are mere handles into it, so a document must
// outlive the nodes taken from it.
TXmlDocument::TXmlDocument() : FDoc(std::make_shared<pugi::xml_document>()) {}

std::string FixXmlHeader(const std::string& Text) {
    std::string head = Text.substr(0, vcl::Utf8PrefixBytes(Text, 100));
    head = vcl::LowerCase(head);
    std::string flat;
    for (char c : head)
        if (c != '\r' && c != '\n') flat += c;
    head = vcl::Trim(flat);
    const bool hasDocType = head.find("<!doctype") != std::string::npos;
    if (head.rfind("<?xml", 0) == 0) {
        // The lower-cased head serves only for the tests; the insertions go into a copy of the
        // full text, whose case and line breaks stay.
        std::string text = Text;
        const std::size_t end = text.find("?>");
        if (end == std::string::npos) return text; // nowhere to put anything
        // The later position is filled first so that end stays valid for the encoding: with "?>"
        // at 19, the DOCTYPE goes in at 21 and the encoding then at 19.
        if (!hasDocType) text.insert(end + 2, kDocType);
        if (head.find("encoding=") == std::string::npos) text.insert(end, " encoding=\"GB2312\"");
        return text;
    }
    if (!hasDocType) return std::string(kDeclaration) + kDocType + Text;
    return kDeclaration + Text;
}

TXmlDocument LoadXmlText(const std::string& Text) { return NewXmlDocument(FixXmlHeader(Text)); }

TXmlDocument NewXmlDocument(const std::string& Text) {
    TXmlDocument doc;
    pugi::xml_parse_result parsed =
        doc.FDoc->load_buffer(Text.data(), Text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        doc.FError = std::string(parsed.description()) + " at offset " +
                     std::to_string(parsed.offset);
        doc.FDoc->reset(); // a half-read tree is no document
    } else if (!vcl::IsValidUtf8(Text)) {
        // pugixml does not validate UTF-8 input, so a bad byte sequence can parse without an error
        // and has to be caught here.
        doc.FError = "the text is not UTF-8";
        doc.FDoc->reset();
    }
    return doc;
}

TXmlNode XmlChild(TXmlNode Node, const std::string& Name, bool Create) {
    if (!Node) return {};
    TXmlNode found;
    try {
        found = Node.select_node(Name.c_str()).node();
    } catch (const pugi::xpath_exception& e) {
        throw EXmlError("XmlChild: the expression \"" + Name + "\" is not valid XPath (" +
                        e.what() + ")");
    }
    if (found || !Create) return found;
    // Up to here Name was an XPath expression; one like Field[@name='Id'] can select a node but
    // cannot name a new one.
    if (!IsPlainName(Name))
        throw EXmlError("XmlChild: cannot create an element named \"" + Name + "\"");
    return Node.append_child(Name.c_str());
}

std::string XmlGetAttr(TXmlNode Node, const std::string& Name) {
    if (!Node) return "";
    return Node.attribute(Name.c_str()).value();
}

void XmlSetAttr(TXmlNode Node, const std::string& Name, const std::string& Value) {
    if (!Node) throw EXmlError("XmlSetAttr: no node to set \"" + Name + "\" on");
    if (!IsPlainName(Name)) throw EXmlError("XmlSetAttr: \"" + Name + "\" is no attribute name");
    pugi::xml_attribute attr = Node.attribute(Name.c_str());
    if (!attr) attr = Node.append_attribute(Name.c_str());
    attr.set_value(Value.c_str());
}

std::string XmlNodeText(TXmlNode Node) {
    if (!Node) return "";
    std::ostringstream out;
    // print adds no XML declaration, so a caller that needs one must put it in front.
    Node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

std::string XmlTextFromBytes(const std::string& Bytes) {
    if (vcl::IsValidUtf8(Bytes)) return Bytes;
    // The declaration is ASCII in either encoding.
    const std::string head = vcl::LowerCase(Bytes.substr(0, std::min<std::size_t>(Bytes.size(), 100)));
    const int codePage = head.find("encoding=\"big5\"") != std::string::npos ? 950 : 936;
    std::string utf8;
    if (vcl::TryFromCodePageBytes(Bytes, codePage, utf8)) return utf8;
    return "";
}

} // namespace kqxr
