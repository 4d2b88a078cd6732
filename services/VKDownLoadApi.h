// The C interface of the suite's download library (VkDownLoad.so), shared by
// the library and the module that loads it by name.
//
// Texts are zero-terminated UTF-8. Every function that can fail takes an
// error-text buffer of VKDownLoadErrorTextSize bytes (the library writes a
// zero-terminated text, cut to fit) and the address of an error code
// (TVKDownLoadError). Results are non-zero for success (or "yes").
#pragma once

#include <cstdint>

namespace kqxr {

inline constexpr int VKDownLoadErrorTextSize = 256;

enum TVKDownLoadError : int {
    vkdeNone = 0,
    vkdeArgument = 1,     // a missing or malformed argument
    vkdeNotConfigured = 2, // no update folder in the registry
    vkdeNotFound = 3,     // the file is not on the server
    vkdeIO = 4,           // reading or writing failed
    vkdeCorrupt = 5,      // not a zip archive, or a damaged one
    vkdeRefused = 6,      // an entry or name that would leave its folder
    vkdeUnsupported = 7,  // an archive feature this library does not read
    vkdeBufferTooSmall = 8,
};

extern "C" {
// Owner (a window, 0 for none), Server (the server's address; "" for the
// configured one), Product, TimeOut in seconds, RemoteFile, LocalFile,
// Received (bytes written), ErrorText, ErrorCode, ShowProgress.
using TVKDownLoadFileExProc = int (*)(std::intptr_t Owner, const char* Server, const char* Product,
                                      const char* TimeOut, const char* RemoteFile,
                                      const char* LocalFile, std::int64_t* Received,
                                      char* ErrorText, int* ErrorCode, int ShowProgress);
// Unpacks every entry of ZipFile below TargetFolder.
using TUnZipFilesOrDirProc = int (*)(const char* ZipFile, const char* TargetFolder,
                                     char* ErrorText, int* ErrorCode);
// Non-zero when the server's file stamped ModifyText is newer than FileName.
using TCompareFileToDownProc = int (*)(const char* ModifyText, const char* FileName);
// The same, telling why a stamp cannot be read.
using TCompareFileToDownExProc = int (*)(const char* ModifyText, const char* FileName,
                                         char* ErrorText, int* ErrorCode);
// Non-zero when the server's RemoteFile is newer than LocalFile (or that is missing).
using TNeedDownLoadProc = int (*)(const char* RemoteFile, const char* LocalFile, char* ErrorText,
                                  int* ErrorCode);
// The entry names of ZipFile, one per line (LF), into List of ListSize bytes.
using TUnZipFilesListProc = int (*)(const char* ZipFile, char* List, int ListSize,
                                    char* ErrorText, int* ErrorCode);
// The entries of ZipFile as <Files><File Name=".." Size=".."/>...</Files>.
using TUnZipFilesXMLProc = int (*)(const char* ZipFile, char* Xml, int XmlSize, char* ErrorText,
                                   int* ErrorCode);
// The plain files of a server folder, one per line (LF).
using TGetFileListProc = int (*)(const char* RemoteFolder, char* List, int ListSize,
                                 char* ErrorText, int* ErrorCode);
}

} // namespace kqxr
