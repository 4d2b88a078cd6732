// The host's description of a file on the application server, and the
// names an update of a local file uses.
#pragma once

#include <string>

namespace kqxr {

struct TDownLoadFileInfo {
    std::string Modify;       // handed to the library's comparison unchanged
    std::string RemoteFolder; // the Path value up to and including its last separator
};

// Reads "<Modify>..</Modify>" and "<Path>..</Path>", else the assignment
// form "Modify = '..'" and "Path = '..'" (each item on its own: the tagged
// one when present). The first occurrence counts; a missing item is empty.
TDownLoadFileInfo ParseDownLoadFileInfo(const std::string& FileInfo);

// Lower case of: the trimmed remote folder, "\" when it does not end in a
// separator, the file name of LocalFileName; then ".zip".
std::string DownLoadRemoteFileName(const std::string& RemoteFolder, const std::string& LocalFileName);
// The temporary folder, the file name of LocalFileName, ".zip".
std::string DownLoadLocalArchiveName(const std::string& LocalFileName);
// The folder of LocalFileName.
std::string DownLoadUnpackFolder(const std::string& LocalFileName);

} // namespace kqxr
