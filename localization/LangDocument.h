// A parsed language file: the XML document a language controller keeps open
// and its readers translate from, and the two look-ups the files need (the
// element of a component, the message text of a key).
//
// Language files are read as UTF-8. A file that declares a GB or Big5
// encoding (encoding="GB2312", "GBK", "GB18030", "BIG5", ...) is converted
// to UTF-8 before parsing; any other declared encoding is converted by its
// iconv name, and one iconv does not know is a parse error. A file that
// declares no encoding (or UTF-8) must be UTF-8.
#pragma once

#include "platform/classes/Method.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace vcl {
class TComponent;
}

namespace kqxr {

struct TLangDocument {
    pugi::xml_document Xml;
    // The file it was read from; empty for a document parsed from a text.
    std::string FileName;

    // The root element; an empty node when the document has none.
    pugi::xml_node Root() const { return Xml.document_element(); }
};

// Shared by the controller that opened it and its reader.
using TLangDocumentRef = std::shared_ptr<const TLangDocument>;

// A component about to be or just translated from its element.
using TLoadComponentEvent =
    vcl::TEvent<"TLoadComponentEvent", vcl::TComponent*, pugi::xml_node>;

// Parses a language file or an XML text. nullptr on failure, with Reason
// set to the parser's reason and where it stopped ("Start-end tags mismatch
// at line 3 of /x/TfrmA.Lng", "File was not found: /x/TfrmA.Lng").
TLangDocumentRef LoadLanguageFile(const std::string& FileName, std::string& Reason);
TLangDocumentRef ParseLanguageText(std::string_view Text, std::string& Reason);

// The first element in document order whose tag is Name (the root included);
// an empty node when there is none.
pugi::xml_node FindLanguageElement(const TLangDocument& Document, std::string_view Name);

// The "Msg" attribute of the first element tagged Key that has one; an empty
// attribute when there is none.
pugi::xml_attribute FindLanguageMessage(const TLangDocument& Document, std::string_view Key);

} // namespace kqxr
