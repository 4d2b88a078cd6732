/*
 * Takes file names apart and puts them together as text. The extract and change functions share
 * two searches, one for the end of the folder part and one for the extension's dot, so they agree
 * on where a name splits. ExpandFileName normalizes the name, sets a fixed head aside and replays
 * the remaining parts on a stack; it needs the current folder only for relative names.
 */
#include "platform/os/Paths.h"

#include "platform/os/Files.h"

#include <vector>

namespace vcl {

namespace {

bool HasDrive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Index of the character that ends the folder part, or npos.
std::size_t FolderEnd(const std::string& name) {
    const auto pos = name.find_last_of("/\\");
    if (pos != std::string::npos)
        return pos;
    // Without a separator the drive's colon ends the folder part, so "C:file" splits after index
    // 1.
    return HasDrive(name) ? 1 : std::string::npos;
}

// Index of the extension's "." or npos.
std::size_t ExtensionStart(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return dot;
    const auto folder = FolderEnd(name);
    // A dot in a folder name starts no extension: in "a.b/c" the dot is at 1 and the folder ends
    // at 3, so the result is npos.
    return (folder != std::string::npos && dot < folder) ? std::string::npos : dot;
}

} // namespace

bool IsPathDelimiter(char c) { return c == '/' || c == '\\'; }

std::string IncludeTrailingPathDelimiter(const std::string& name) {
    if (name.empty() || IsPathDelimiter(name.back()))
        return name;
    return name + '/';
}

std::string ExcludeTrailingPathDelimiter(const std::string& name) {
    if (name.size() > 1 && IsPathDelimiter(name.back()))
        return name.substr(0, name.size() - 1);
    return name;
}

std::string ExtractFilePath(const std::string& name) {
    const auto end = FolderEnd(name);
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::string ExtractFileName(const std::string& name) {
    const auto end = FolderEnd(name);
    return end == std::string::npos ? name : name.substr(end + 1);
}

std::string ExtractFileExt(const std::string& name) {
    const auto dot = ExtensionStart(name);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& name, const std::string& extension) {
    const auto dot = ExtensionStart(name);
    return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

std::string NormalizeSeparators(const std::string& name) {
    std::string result = name;
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

bool IsNetworkPath(const std::string& name) {
    return name.find("\\\\") != std::string::npos || name.rfind("//", 0) == 0;
}

bool IsAbsolutePath(const std::string& name) {
    return (!name.empty() && name[0] == '/') || HasDrive(name);
}

std::string ExpandFileName(const std::string& name) {
    if (name.empty())
        return {};
    std::string text = NormalizeSeparators(name);
    // The part that ".." never climbs above: the root, "//" of a network
    // name, or a drive.
    std::string head;
    if (text.rfind("//", 0) == 0) {
        // The two slashes stay in `text` as well; the split below drops them as empty parts.
        head = "//";
    } else if (HasDrive(text)) {
        // A drive name is always taken from the drive's root, so "C:x" and "C:/x" both become
        // "C:/x".
        head = text.substr(0, 2) + '/';
        text.erase(0, 2);
    } else {
        // Joined without adding a separator, so this relies on GetCurrentDir ending in one.
        if (text[0] != '/')
            text = GetCurrentDir() + text;
        head = "/";
    }
    const bool trailing = text.back() == '/';
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        auto next = text.find('/', pos);
        if (next == std::string::npos)
            next = text.size();
        const std::string part = text.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // With nothing left to remove, ".." is dropped, so "/a/../../b" becomes "/b".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result = head;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += '/';
        result += parts[i];
    }
    // With no parts the head already ends in "/", and "/a/../" must give "/" and not "//".
    if (trailing && !parts.empty())
        result += '/';
    return result;
}

} // namespace vcl
