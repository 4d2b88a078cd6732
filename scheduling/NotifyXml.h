// The XML routines of the completion notice: the recipient list and the
// portal's answers are small DOM documents read and written through these.
//
// Texts are UTF-8 in memory and the parser reads them as such whatever
// their declaration says (an encoding="GB2312" header changes nothing):
// bytes in another encoding must be converted before they get here
// (XmlTextFromBytes does it for texts read from outside).
//
// Node selection takes XPath expressions; an expression the XPath parser
// refuses raises EXmlError naming it.
#pragma once

#include "platform/rtl/Exception.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace kqxr {

using TXmlErrorBase = vcl::Exception;
VCL_DECLARE_EXCEPTION(EXmlError, TXmlErrorBase);

using TXmlNode = pugi::xml_node;

// A parsed document. A text that does not parse gives an empty document
// (no root) with the parser's reason in ErrorText.
class TXmlDocument {
public:
    TXmlDocument();
    // The document node (XPath from here sees the whole document).
    TXmlNode Node() const { return *FDoc; }
    // The root element; null when there is none.
    TXmlNode Root() const { return FDoc->document_element(); }
    bool HasRoot() const { return static_cast<bool>(Root()); }
    const std::string& ErrorText() const { return FError; }

private:
    friend TXmlDocument NewXmlDocument(const std::string& Text);
    std::shared_ptr<pugi::xml_document> FDoc;
    std::string FError;
};

// Text with the declaration and the document type put right, as the
// loader expects it: looks at the first 100 characters (lower-cased,
// line breaks removed, trimmed). A declared document gets the DOCTYPE
// after its "?>" when it has none and ` encoding="GB2312"` before it when
// it declares no encoding; an undeclared one gets the GB2312 declaration
// in front, and the DOCTYPE too when it has none.
std::string FixXmlHeader(const std::string& Text);

// FixXmlHeader, then NewXmlDocument.
TXmlDocument LoadXmlText(const std::string& Text);
// Parses Text as it is.
TXmlDocument NewXmlDocument(const std::string& Text);

// The first node matching the XPath expression Name under Node; with
// Create, a missing one is made as a child element named Name and
// appended (Name must then be a plain element name, else EXmlError).
// A null Node gives a null node.
TXmlNode XmlChild(TXmlNode Node, const std::string& Name, bool Create);
// The attribute's value; "" when the node or the attribute is absent.
std::string XmlGetAttr(TXmlNode Node, const std::string& Name);
// Sets (or appends) the attribute; a null node raises EXmlError.
void XmlSetAttr(TXmlNode Node, const std::string& Name, const std::string& Value);
// The node written out without indentation or line breaks.
std::string XmlNodeText(TXmlNode Node);

// Bytes read from outside as UTF-8 text: kept when they are valid UTF-8,
// else read as code page 950 (Big5) when their declaration says "big5",
// otherwise as 936 (GBK); "" when that does not fit either.
std::string XmlTextFromBytes(const std::string& Bytes);

} // namespace kqxr
