/*
 * Turns configured texts into folder texts by string work alone; the base is joined without an
 * added separator, so it must already end in one, as ConfiguredFolder's result does.
 */
#include "services/RelvanePath.h"

#include "platform/os/Paths.h"

namespace kqxr {

std::string ConfiguredFolder(const std::string& text) {
    if (text.empty()) return text;
    return vcl::IncludeTrailingPathDelimiter(vcl::NormalizeSeparators(text));
}

std::string ResolveRelativePath(const std::string& Path, const std::string& BasePath) {
    // The network test comes first: "\\srv" also starts with "\".
    if (vcl::IsNetworkPath(Path) || vcl::IsAbsolutePath(Path))
        return vcl::NormalizeSeparators(Path);
    // With base "/srv/app/", "\lib" gives "/srv/app/lib".
    if (!Path.empty() && Path.front() == '\\')
        return vcl::NormalizeSeparators(BasePath + Path.substr(1));
    return vcl::NormalizeSeparators(BasePath + Path);
}

} // namespace kqxr
