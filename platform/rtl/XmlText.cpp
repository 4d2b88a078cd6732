/*
 * Escapes text in one pass over its bytes, so the ampersand of a reference just written is not
 * escaped again.
 */
#include "platform/rtl/XmlText.h"

namespace vcl {

std::string XmlEscaped(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            // Without the unsigned cast, UTF-8 bytes could be negative and would be dropped as
            // control characters.
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

} // namespace vcl
