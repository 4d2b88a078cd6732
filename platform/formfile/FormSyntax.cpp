/*
 * Joins a property's path names with dots; an empty path gives an empty string.
 */
#include "platform/formfile/FormSyntax.h"

namespace vcl {

std::string TFormProperty::PathText() const {
    std::string s;
    for (const std::string& name : Path) {
        if (!s.empty()) s += '.';
        s += name;
    }
    return s;
}

} // namespace vcl
