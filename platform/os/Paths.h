// File-name texts: splitting, joining and classifying names.
//
// Names from the module's configuration use "\" as well as "/"; every helper
// here takes both as a separator and writes "/". Folder texts end in "/".
// These work on the text alone; Files.h asks the file system.
#pragma once

#include <string>

namespace vcl {

bool IsPathDelimiter(char c); // "/" or "\"

// "a/b" -> "a/b/"; a name that already ends in a separator is unchanged. An
// empty text stays empty (it names the current folder, not the root).
std::string IncludeTrailingPathDelimiter(const std::string& name);
// "a/b/" -> "a/b"; the root "/" keeps its separator.
std::string ExcludeTrailingPathDelimiter(const std::string& name);

// "dir/sub/file.txt" -> "dir/sub/"; "C:file" -> "C:"; no folder -> "".
std::string ExtractFilePath(const std::string& name);
// "dir/sub/file.txt" -> "file.txt".
std::string ExtractFileName(const std::string& name);
// "dir/file.tar.gz" -> ".gz"; from the last "." of the file name; none -> "".
std::string ExtractFileExt(const std::string& name);
// Replaces (or adds) the extension; `extension` includes its ".".
std::string ChangeFileExt(const std::string& name, const std::string& extension);

// Every "\" becomes "/".
std::string NormalizeSeparators(const std::string& name);
// Contains two consecutive backslashes, or starts with "//".
bool IsNetworkPath(const std::string& name);
// Starts with "/" or with a drive letter and ":" ("C:"). A name starting with
// "\" is relative to its base, as configured paths are.
bool IsAbsolutePath(const std::string& name);

// The absolute form of `name`: separators normalized, a relative name taken
// from the current folder, "." and ".." parts resolved on the text (links
// are not followed). A trailing separator is kept; "" stays "".
std::string ExpandFileName(const std::string& name);

} // namespace vcl
