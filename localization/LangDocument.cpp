/*
 * Turns language files and XML texts into shared parsed documents and finds elements and messages
 * in them. LoadLanguageFile settles the encoding by byte-order mark first and XML declaration
 * second, converts to UTF-8 where needed and hands the result to Parse. ParseLanguageText takes
 * UTF-8 only and goes to Parse directly. A load that fails at any stage returns nullptr and leaves
 * the explanation in Reason.
 */
#include "localization/LangDocument.h"

#include "platform/os/Files.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Iconv.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cstring>

namespace kqxr {

namespace {

// The value of encoding="..." in an XML declaration at the start of the
// bytes; empty when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && std::strchr(" \t\r\n", bytes[start]) != nullptr) ++start;
    if (bytes.substr(start, 5) != "<?xml") return "";
    std::size_t end = bytes.find("?>", start);
    if (end == std::string_view::npos) return "";
    std::string_view decl = bytes.substr(start, end - start);
    std::size_t key = decl.find("encoding");
    if (key == std::string_view::npos) return "";
    std::size_t eq = decl.find('=', key);
    if (eq == std::string_view::npos) return "";
    std::size_t open = decl.find_first_of("\"'", eq);
    if (open == std::string_view::npos) return "";
    // XML allows either quote character, so the value ends at the same one that opened it:
    // encoding='gb2312' comes back as GB2312. The upper-casing below lets callers compare names
    // exactly.
    std::size_t close = decl.find(decl[open], open + 1);
    if (close == std::string_view::npos) return "";
    return vcl::UpperCase(vcl::Trim(decl.substr(open + 1, close - open - 1)));
}

// The code page of the GB and Big5 names the suite's files use; 0 otherwise.
int CodePageOfEncoding(const std::string& encoding) {
    static const char* const gb[] = {"GB2312", "GBK", "GB18030", "CP936", "WINDOWS-936", "X-GBK",
                                     "EUC-CN"};
    static const char* const big5[] = {"BIG5", "BIG-5", "CP950", "WINDOWS-950", "BIG5-HKSCS",
                                       "X-BIG5"};
    for (const char* name : gb)
        if (encoding == name) return 54936; // GB18030 holds every GB2312 and GBK text
    for (const char* name : big5)
        if (encoding == name) return 950;
    return 0;
}

// The bytes as UTF-8 by their declared encoding; false with Reason set when
// they do not convert.
bool ToUtf8(std::string_view bytes, std::string& utf8, std::string& reason) {
    std::string encoding = DeclaredEncoding(bytes);
    // ASCII is a subset of UTF-8, so these names, like a missing declaration, need a validity
    // check but no conversion.
    if (encoding.empty() || encoding == "UTF-8" || encoding == "UTF8" || encoding == "US-ASCII" ||
        encoding == "ASCII") {
        if (!vcl::IsValidUtf8(bytes)) {
            reason = "Text is not UTF-8 and declares no other encoding";
            return false;
        }
        utf8.assign(bytes);
        return true;
    }
    // Zero means the name is in neither table, and the encoding is then left to iconv.
    if (int codePage = CodePageOfEncoding(encoding)) {
        if (vcl::TryFromCodePageBytes(bytes, codePage, utf8)) return true;
        reason = "Text does not match its declared encoding " + encoding;
        return false;
    }
    vcl::TIconv* iconv = vcl::TIconv::ForThread("UTF-8", encoding);
    if (iconv == nullptr) {
        reason = "Unsupported encoding " + encoding;
        return false;
    }
    std::size_t consumed = 0;
    utf8.clear();
    // Any result but Done rejects the whole file, so a partly converted text does not reach the
    // parser.
    if (iconv->Convert(bytes, utf8, consumed) != vcl::TIconv::TResult::Done) {
        reason = "Text does not match its declared encoding " + encoding;
        return false;
    }
    return true;
}

int LineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t end =
        offset <= 0 ? 0 : std::min(static_cast<std::size_t>(offset), text.size());
    return 1 + static_cast<int>(std::count(text.data(), text.data() + end, '\n'));
}

TLangDocumentRef Parse(std::string_view utf8, pugi::xml_encoding encoding, std::string fileName,
                       std::string& reason) {
    auto document = std::make_shared<TLangDocument>();
    document->FileName = std::move(fileName);
    // load_buffer parses a copy of its own, so the document does not depend on the caller's bytes
    // after this call.
    pugi::xml_parse_result result =
        document->Xml.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, encoding);
    if (!result) {
        reason = std::string(result.description()) + " at line " +
                 std::to_string(LineOfOffset(utf8, result.offset));
        if (!document->FileName.empty()) reason += " of " + document->FileName;
        return nullptr;
    }
    return document;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

TLangDocumentRef LoadLanguageFile(const std::string& FileName, std::string& Reason) {
    std::string bytes;
    if (!vcl::FileExists(FileName) || !vcl::ReadFileText(FileName, bytes)) {
        // Borrows pugixml's wording for a missing file; a file that exists but cannot be read gets
        // the same message.
        pugi::xml_parse_result missing;
        missing.status = pugi::status_file_not_found;
        Reason = std::string(missing.description()) + ": " + FileName;
        return nullptr;
    }
    // Byte-order marks say the encoding; pugixml reads UTF-16 and UTF-32 itself.
    static const std::string_view utf8Bom = "\xEF\xBB\xBF";
    // The three mark bytes are cut off before parsing. A marked file does not reach ToUtf8, so the
    // mark wins over whatever encoding the declaration names.
    if (StartsWith(bytes, utf8Bom))
        return Parse(std::string_view(bytes).substr(utf8Bom.size()), pugi::encoding_utf8, FileName,
                     Reason);
    // FF FE starts both the UTF-16 and the UTF-32 little-endian mark. The bytes are passed with
    // the mark in place because encoding_auto needs it to tell them apart.
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF"))
        return Parse(bytes, pugi::encoding_auto, FileName, Reason);
    std::string utf8;
    if (!ToUtf8(bytes, utf8, Reason)) {
        Reason += " of " + FileName;
        return nullptr;
    }
    // Converted text still carries its old declaration, such as GB2312, so UTF-8 is stated
    // explicitly instead of being left to detection.
    return Parse(utf8, pugi::encoding_utf8, FileName, Reason);
}

TLangDocumentRef ParseLanguageText(std::string_view Text, std::string& Reason) {
    if (!vcl::IsValidUtf8(Text)) {
        Reason = "Text is not UTF-8";
        return nullptr;
    }
    return Parse(Text, pugi::encoding_utf8, "", Reason);
}

// The returned node is a handle into Document, usable only while that document is kept alive.
pugi::xml_node FindLanguageElement(const TLangDocument& Document, std::string_view Name) {
    if (Name.empty()) return {};
    return Document.Xml.find_node([Name](pugi::xml_node node) {
        return node.type() == pugi::node_element && Name == node.name();
    });
}

pugi::xml_attribute FindLanguageMessage(const TLangDocument& Document, std::string_view Key) {
    if (Key.empty()) return {};
    pugi::xml_attribute found;
    Document.Xml.find_node([Key, &found](pugi::xml_node node) {
        if (node.type() != pugi::node_element || Key != node.name()) return false;
        found = node.attribute("Msg");
        // True ends the search, so an element tagged Key without Msg is passed over and a later
        // one can still match. The test is for presence, not content: Msg="" counts as found.
        return static_cast<bool>(found);
    });
    return found;
}

} // namespace kqxr
