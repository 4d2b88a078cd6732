/*
 * Parses a host's text about a file into its modify text and remote folder, and derives from a
 * local file name the names an update works with. RemoteFolder links the two halves:
 * ParseDownLoadFileInfo cuts it from the path, and DownLoadRemoteFileName takes such a folder
 * back. No state is kept between calls.
 */
#include "services/DownLoadFileInfo.h"

#include "platform/os/Paths.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/Text.h"

namespace kqxr {

namespace {

// The text between the first Open and the next Close; false when either is missing.
bool Between(const std::string& Text, const std::string& Open, const std::string& Close,
             std::string& Value) {
    const std::size_t start = Text.find(Open);
    if (start == std::string::npos) return false;
    // Searching from behind Open matters for the quoted form: Open "Path = '" itself holds the "'"
    // that Close looks for.
    const std::size_t from = start + Open.size();
    const std::size_t end = Text.find(Close, from);
    if (end == std::string::npos) return false;
    Value = Text.substr(from, end - from);
    return true;
}

std::string Item(const std::string& Text, const std::string& Name) {
    std::string value;
    // An empty tagged value counts as found, so "<Path></Path>" gives "" without trying the quoted
    // form.
    if (Between(Text, "<" + Name + ">", "</" + Name + ">", value)) return value;
    if (Between(Text, Name + " = '", "'", value)) return value;
    return std::string();
}

} // namespace

TDownLoadFileInfo ParseDownLoadFileInfo(const std::string& FileInfo) {
    TDownLoadFileInfo info;
    info.Modify = Item(FileInfo, "Modify");
    const std::string path = Item(FileInfo, "Path");
    // Hosts write "\"; a "/" is a separator here as well.
    const std::size_t last = path.find_last_of("\\/");
    // "D:\app\a.zip" has its last separator at 6, so seven characters, "D:\app\", are kept.
    if (last != std::string::npos) info.RemoteFolder = path.substr(0, last + 1);
    return info;
}

std::string DownLoadRemoteFileName(const std::string& RemoteFolder, const std::string& LocalFileName) {
    std::string folder = vcl::Trim(RemoteFolder);
    // The empty test must come first, because back() needs a character.
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
    return vcl::LowerCase(folder + vcl::ExtractFileName(LocalFileName)) + ".zip";
}

std::string DownLoadLocalArchiveName(const std::string& LocalFileName) {
    return vcl::IncludeTrailingPathDelimiter(vcl::GetTempDirectory()) +
           vcl::ExtractFileName(LocalFileName) + ".zip";
}

std::string DownLoadUnpackFolder(const std::string& LocalFileName) {
    return vcl::ExtractFilePath(LocalFileName);
}

} // namespace kqxr
