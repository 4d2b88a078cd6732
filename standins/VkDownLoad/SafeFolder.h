// A folder held open by descriptor, and the files below it reached without
// ever leaving it: names are split into parts, "." and ".." parts and drive
// names are refused, and no symbolic link is followed below the folder.
#pragma once

#include <string>
#include <vector>

namespace vkdownload {

// The parts of a name relative to a folder: "\" and "/" both separate,
// empty parts are dropped. Raises TDownLoadFailure (vkdeRefused) for a "."
// or ".." part, a part with ":" (a drive) or a control character.
// Absolute names are refused when RefuseAbsolute is set.
std::vector<std::string> SplitRelativeName(const std::string& Name, bool RefuseAbsolute);

class TSafeFolder {
public:
    // Opens Path (which may itself be reached through links: it is given by
    // the caller, not by the data). Raises TDownLoadFailure (vkdeIO).
    explicit TSafeFolder(const std::string& Path);
    TSafeFolder(TSafeFolder&& other) noexcept;
    TSafeFolder& operator=(TSafeFolder&& other) noexcept;
    TSafeFolder(const TSafeFolder&) = delete;
    TSafeFolder& operator=(const TSafeFolder&) = delete;
    ~TSafeFolder();

    // The folder below this one named by Parts; missing ones are made when
    // Create is set. A part that is a link or a file raises.
    TSafeFolder Below(const std::vector<std::string>& Parts, bool Create) const;

    // Whether Name (a plain name) is a regular file here (not a link).
    bool HasFile(const std::string& Name) const;
    // The modification time of a regular file here; false when there is none.
    bool FileTime(const std::string& Name, long long& Seconds) const;
    // The whole content of a regular file here (never through a link).
    std::string ReadFile(const std::string& Name, std::size_t MaxSize) const;
    // Writes Data to a new file beside Name, then renames it over Name: a
    // link planted under Name is replaced, never followed.
    void ReplaceFile(const std::string& Name, const std::string& Data, unsigned Mode) const;
    // The regular files here, sorted by name.
    std::vector<std::string> Files() const;

    const std::string& Path() const { return FPath; }

private:
    TSafeFolder(int fd, std::string path) : FFd(fd), FPath(std::move(path)) {}
    int FFd;
    std::string FPath;
};

} // namespace vkdownload
