// VkDownLoad.so: the suite's download library over a file-system server.
//
// The "server" is the folder named by the registry value UpdateFolder of
// HKEY_LOCAL_MACHINE\Software\Qrnt\Upkeeper; a remote name is a path below
// it ("\s_pkg\kqxr52s.so.zip"). Nothing here reaches the network or runs
// a command, and no name taken from a request or an archive leaves the
// folder it is meant for.
#include "services/VKDownLoadApi.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/rtl/XmlText.h"
#include "standins/VkDownLoad/DownLoadFailure.h"
#include "standins/VkDownLoad/FileStamp.h"
#include "standins/VkDownLoad/SafeFolder.h"
#include "standins/VkDownLoad/ZipArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

// Gives the functions unmangled names and keeps them exported even when the library is built with
// hidden visibility.
#define VKDOWNLOAD_EXPORT extern "C" __attribute__((visibility("default")))

using namespace kqxr;
using namespace vkdownload;

namespace {

const char* const UpgraderKey = "Software\\Qrnt\\Upkeeper";

// Copies Text into a caller's buffer of Size bytes, cut at a whole UTF-8
// character, always terminated.
void CopyText(char* Buffer, std::size_t Size, const std::string& Text) {
    if (!Buffer || Size == 0) return;
    // Leaves a byte for the terminator, then steps back while the first byte left out continues a
    // character. For "ab" plus a three-byte character and Size 5, n goes from 4 to 2 and the
    // character is dropped whole.
    std::size_t n = std::min(Text.size(), Size - 1);
    while (n > 0 && n < Text.size() && (static_cast<unsigned char>(Text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(Buffer, Text.data(), n);
    Buffer[n] = '\0';
}

// Either pointer may be null. ErrorText must have room for VKDownLoadErrorTextSize bytes, as the
// exported functions take no size for it.
void Report(char* ErrorText, int* ErrorCode, int Code, const std::string& Text) {
    CopyText(ErrorText, VKDownLoadErrorTextSize, Text);
    if (ErrorCode) *ErrorCode = Code;
}

// Runs Work; its failure becomes the error text and code and a 0 result.
int Guarded(char* ErrorText, int* ErrorCode, const std::function<int()>& Work) {
    // Clears text and code first, so a successful call does not leave an earlier error standing.
    Report(ErrorText, ErrorCode, vkdeNone, "");
    try {
        // Exceptions must end in this function: the callers are C entry points, which an exception
        // must not cross.
        return Work();
    } catch (const TDownLoadFailure& f) {
        Report(ErrorText, ErrorCode, f.Code(), f.what());
    } catch (const std::exception& e) {
        Report(ErrorText, ErrorCode, vkdeIO, e.what());
    } catch (...) {
        Report(ErrorText, ErrorCode, vkdeIO, "Unknown failure");
    }
    // For the comparing functions 0 is also a valid answer, so there the error code tells a
    // failure from "not newer".
    return 0;
}

// Null and empty count alike as missing. What goes into the message as the name of the argument.
std::string Required(const char* Text, const char* What) {
    if (!Text || !*Text) throw TDownLoadFailure(vkdeArgument, std::string("No ") + What + " given");
    return Text;
}

// The server's folder from the upgrader's key.
std::string UpdateFolder() {
    // The registry is read on each call, so a changed UpdateFolder takes effect with the next
    // request. A key that cannot be opened leaves folder empty and gives the same error as an
    // empty value.
    vcl::TRegistry registry;
    registry.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    std::string folder;
    if (registry.OpenKeyReadOnly(UpgraderKey)) folder = registry.ReadString("UpdateFolder");
    if (folder.empty())
        throw TDownLoadFailure(vkdeNotConfigured,
                               "No update folder: UpdateFolder of HKEY_LOCAL_MACHINE\\" +
                                   std::string(UpgraderKey) + " is not set");
    // A relative folder would depend on the current directory of the process that loaded the
    // library.
    if (!vcl::IsAbsolutePath(folder))
        throw TDownLoadFailure(vkdeNotConfigured, "The update folder [" + folder + "] is not absolute");
    return folder;
}

// The server folder holding a remote file, and the file's name there.
struct TRemoteFile {
    // Holds the folder open, so the file is later reached through its descriptor and not by
    // looking up the path again.
    TSafeFolder Folder;
    std::string Name;
};

TRemoteFile OpenRemote(const std::string& Remote) {
    // A leading separator is allowed here and means the server's root: "\s_pkg\kqxr52s.so.zip"
    // becomes the folder "s_pkg" and the file "kqxr52s.so.zip".
    std::vector<std::string> parts = SplitRelativeName(Remote, false);
    if (parts.empty()) throw TDownLoadFailure(vkdeArgument, "[" + Remote + "] names no file");
    std::string name = parts.back();
    parts.pop_back();
    TSafeFolder root(UpdateFolder());
    // Create is off, so a request cannot make folders on the server; a missing one raises
    // vkdeNotFound. The file itself is not looked at yet.
    return TRemoteFile{root.Below(parts, false), name};
}

// The folder and plain name of a caller's file (a full name).
struct TLocalFile {
    std::string Folder;
    std::string Name;
};

TLocalFile SplitLocal(const std::string& File) {
    TLocalFile local{vcl::ExtractFilePath(File), vcl::ExtractFileName(File)};
    // Both halves must be present, because the folder is opened first and the name is then used
    // relative to it.
    if (local.Folder.empty() || local.Name.empty() || local.Name == "." || local.Name == "..")
        throw TDownLoadFailure(vkdeArgument, "[" + File + "] is not a full file name");
    return local;
}

std::string ReadLocal(const std::string& File) {
    TLocalFile local = SplitLocal(File);
    // The folder may be reached through links, but the file itself must not be one, as ReadFile
    // does not follow it.
    return TSafeFolder(local.Folder).ReadFile(local.Name, TZipArchive::MaxSize);
}

// Unpacks one archive below Target: every entry is read and checked first,
// so a damaged or refused archive writes nothing.
void UnpackArchive(const std::string& ZipFile, const TSafeFolder& Target) {
    // The whole archive is held in memory, and its directory is checked by the constructor before
    // the first entry is unpacked.
    TZipArchive archive(ReadLocal(ZipFile), ZipFile);
    std::vector<std::string> contents;
    // A folder adds an empty string so that contents[i] stays in step with Entries()[i]. All
    // unpacked data is in memory at once, limited by the total the archive's directory may
    // declare.
    for (const TZipEntry& entry : archive.Entries())
        contents.push_back(entry.Folder ? std::string() : archive.Unpack(entry));
    for (std::size_t i = 0; i < archive.Entries().size(); ++i) {
        const TZipEntry& entry = archive.Entries()[i];
        if (entry.Folder) {
            // Made for its own sake, so that an empty folder in the archive appears on disk too.
            Target.Below(entry.Parts, true);
            continue;
        }
        // The parts before the last are the folder: "doc/en/a.txt" goes into "doc/en" as "a.txt".
        // Parts is not empty here, since ReadDirectory refuses such entries. When two entries
        // share a name, the later one replaces the earlier.
        std::vector<std::string> folder(entry.Parts.begin(), entry.Parts.end() - 1);
        Target.Below(folder, true).ReplaceFile(entry.Parts.back(), contents[i], entry.Mode);
    }
}

// Whether a stamp of the server is newer than File (true when File is missing).
int StampNewer(const std::string& ModifyText, const std::string& File) {
    long long stamp = 0;
    if (!ParseFileStamp(ModifyText, stamp))
        throw TDownLoadFailure(vkdeArgument, "[" + ModifyText + "] is not a file stamp");
    struct stat st{};
    // Any failure of stat counts as missing, so the answer is to download. Equal times give 0
    // below.
    if (::stat(File.c_str(), &st) != 0) return 1;
    return stamp > static_cast<long long>(st.st_mtim.tv_sec) ? 1 : 0;
}

int WriteList(const std::string& Text, char* Buffer, int Size) {
    // The answer is written whole or not at all. The terminator needs its own byte: a text of 10
    // bytes fails with Size 10 and fits with 11, the number the message gives. It raises on
    // failure, so it must run inside Guarded.
    if (!Buffer || Size <= 0 || Text.size() >= static_cast<std::size_t>(Size))
        throw TDownLoadFailure(vkdeBufferTooSmall,
                               "The answer needs " + std::to_string(Text.size() + 1) + " bytes");
    std::memcpy(Buffer, Text.c_str(), Text.size() + 1);
    return 1;
}


} // namespace

VKDOWNLOAD_EXPORT int VKDownLoadFileEx(std::intptr_t Owner, const char* Server, const char* Product,
                                       const char* TimeOut, const char* RemoteFile,
                                       const char* LocalFile, std::int64_t* Received,
                                       char* ErrorText, int* ErrorCode, int ShowProgress) {
    // Set before the work starts, so a failed call reports 0 bytes.
    if (Received) *Received = 0;
    return Guarded(ErrorText, ErrorCode, [&] {
        if (Server && *Server)
            throw TDownLoadFailure(vkdeUnsupported, "Only the configured update folder is served, not [" +
                                                        std::string(Server) + "]");
        // A copy between folders does not wait; the time-out must still be a number.
        const std::string timeOut = TimeOut ? TimeOut : "";
        // Null, empty, signed or longer than six digits are all argument errors; 999999 is the
        // largest value accepted.
        if (timeOut.empty() || timeOut.size() > 6 ||
            !std::all_of(timeOut.begin(), timeOut.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw TDownLoadFailure(vkdeArgument, "[" + timeOut + "] is not a time-out in seconds");
        const std::string remote = Required(RemoteFile, "remote file");
        const std::string local = Required(LocalFile, "local file");
        TRemoteFile source = OpenRemote(remote);
        // The source is read completely before the target folder is opened, so a failed read
        // leaves the local file as it was. The copy gets the time of writing, not the server
        // file's, and that is the time NeedDownLoad compares later.
        const std::string data = source.Folder.ReadFile(source.Name, TZipArchive::MaxSize);
        TLocalFile target = SplitLocal(local);
        TSafeFolder(target.Folder).ReplaceFile(target.Name, data, 0644);
        if (Received) *Received = static_cast<std::int64_t>(data.size());
        return 1;
    });
}

VKDOWNLOAD_EXPORT int UnZipFilesOrDir(const char* ZipFile, const char* TargetFolder,
                                      char* ErrorText, int* ErrorCode) {
    return Guarded(ErrorText, ErrorCode, [&] {
        const std::string zip = Required(ZipFile, "archive");
        // The target must already exist; only folders below it are made.
        TSafeFolder target(Required(TargetFolder, "target folder"));
        struct stat st{};
        // If stat fails, the name goes on to UnpackArchive, which reports the error.
        if (::stat(zip.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // A folder: each of its archives in name order.
            TSafeFolder folder(zip);
            // Later archives overwrite files of earlier ones, so b.zip wins over a.zip. Each
            // archive is checked just before its own files are written, so damage in b.zip leaves
            // those of a.zip unpacked. A folder without archives is a success.
            for (const std::string& name : folder.Files())
                if (vcl::ExtractFileExt(name) == ".zip")
                    UnpackArchive(vcl::IncludeTrailingPathDelimiter(zip) + name, target);
            return 1;
        }
        UnpackArchive(zip, target);
        return 1;
    });
}

VKDOWNLOAD_EXPORT int CompareFileToDown(const char* ModifyText, const char* FileName) {
    // This form has no error outputs: the code is dropped, and a failure looks the same as "not
    // newer".
    int code = 0;
    return Guarded(nullptr, &code, [&] {
        return StampNewer(ModifyText ? ModifyText : "", Required(FileName, "file"));
    });
}

VKDOWNLOAD_EXPORT int CompareFileToDownEx(const char* ModifyText, const char* FileName,
                                          char* ErrorText, int* ErrorCode) {
    return Guarded(ErrorText, ErrorCode, [&] {
        // A null stamp becomes an empty one, which ParseFileStamp refuses, so it ends as
        // vkdeArgument.
        return StampNewer(ModifyText ? ModifyText : "", Required(FileName, "file"));
    });
}

VKDOWNLOAD_EXPORT int NeedDownLoad(const char* RemoteFile, const char* LocalFile, char* ErrorText,
                                   int* ErrorCode) {
    return Guarded(ErrorText, ErrorCode, [&] {
        TRemoteFile source = OpenRemote(Required(RemoteFile, "remote file"));
        long long remoteTime = 0;
        // Compares the modification times of two files directly, without a text stamp. RemoteFile
        // cannot be null here, as Required has already passed it.
        if (!source.Folder.FileTime(source.Name, remoteTime))
            throw TDownLoadFailure(vkdeNotFound, "[" + std::string(RemoteFile) + "] is not on the server");
        struct stat st{};
        if (::stat(Required(LocalFile, "local file").c_str(), &st) != 0) return 1;
        return remoteTime > static_cast<long long>(st.st_mtim.tv_sec) ? 1 : 0;
    });
}

VKDOWNLOAD_EXPORT int UnZipFilesList(const char* ZipFile, char* List, int ListSize, char* ErrorText,
                                     int* ErrorCode) {
    return Guarded(ErrorText, ErrorCode, [&] {
        const std::string zip = Required(ZipFile, "archive");
        TZipArchive archive(ReadLocal(zip), zip);
        std::string text;
        // The names come from the directory alone; no entry is unpacked, so its checksum is not
        // tested. A line break cannot occur inside a name, because control characters were refused
        // on reading.
        for (const TZipEntry& entry : archive.Entries()) text += entry.Name + "\n";
        return WriteList(text, List, ListSize);
    });
}

VKDOWNLOAD_EXPORT int UnZipFilesXML(const char* ZipFile, char* Xml, int XmlSize, char* ErrorText,
                                    int* ErrorCode) {
    return Guarded(ErrorText, ErrorCode, [&] {
        const std::string zip = Required(ZipFile, "archive");
        TZipArchive archive(ReadLocal(zip), zip);
        std::string text = "<Files>";
        // Names may hold characters such as & or quotes, hence the escaping. Size is the unpacked
        // size the directory declares.
        for (const TZipEntry& entry : archive.Entries())
            text += "<File Name=\"" + vcl::XmlEscaped(entry.Name) + "\" Size=\"" + std::to_string(entry.Size) +
                    "\"/>";
        text += "</Files>";
        return WriteList(text, Xml, XmlSize);
    });
}

VKDOWNLOAD_EXPORT int GetFileList(const char* RemoteFolder, char* List, int ListSize, char* ErrorText,
                                  int* ErrorCode) {
    return Guarded(ErrorText, ErrorCode, [&] {
        TSafeFolder root(UpdateFolder());
        // A null or empty folder yields no parts, and Below then returns the server's root.
        TSafeFolder folder = root.Below(SplitRelativeName(RemoteFolder ? RemoteFolder : "", false), false);
        std::string text;
        // Files leaves out subfolders and links, so they do not show in the answer.
        for (const std::string& name : folder.Files()) text += name + "\n";
        return WriteList(text, List, ListSize);
    });
}
