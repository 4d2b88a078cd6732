/*
 * Reads JSON text in two passes: a flat scan with a counter finds the bracket depth, and only text
 * within the limit goes on to the library's recursive building of values. Library exceptions are
 * rethrown as EJsonError, their messages stripped of the bracketed tag.
 */
#include "platform/json/JsonText.h"

#include "platform/json/JsonError.h"

#include <cstring>
#include <string>

namespace vcl {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ...".
std::string LibraryMessage(const char* what) {
    // The terminating zero keeps text[1] readable even when ']' ends the message; without "] " the
    // message stays whole.
    const char* text = std::strchr(what, ']');
    return text && text[1] == ' ' ? std::string(text + 2) : std::string(what);
}

} // namespace

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[': case '{':
            // deepest is assigned only on a new maximum. With limit 2, "[[[" returns 3 at the
            // third bracket, leaving the rest unread.
            if (++depth > deepest && (deepest = depth) > limit)
                return deepest;
            break;
        case ']': case '}':
            // Stray closers stop at zero; otherwise "]][[" would count as 0 instead of 2 and hide
            // real nesting.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

nlohmann::ordered_json ParseJsonText(std::string_view text, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth)
        throw EJsonError("the JSON text has values nested deeper than " +
                         std::to_string(maxDepth) + " levels");
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        throw EJsonError("the JSON text is malformed (byte " + std::to_string(e.byte) +
                         "): " + LibraryMessage(e.what()));
    } catch (const nlohmann::ordered_json::out_of_range& e) {
        // 406 is the only one parsing raises: a number the Double cannot hold.
        throw EJsonError("the JSON text holds a number past the Double range (" +
                         LibraryMessage(e.what()) + ")");
    } catch (const nlohmann::ordered_json::exception& e) {
        // The base class of both types above, so this handler must stay last.
        throw EJsonError("the JSON text cannot be read: " + LibraryMessage(e.what()));
    }
}

} // namespace vcl
