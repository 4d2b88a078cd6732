/*
 * Loads the download library, looks up its functions by name and wraps three of them in calls that
 * take and return strings. The handle and the function addresses live as long as the object. Each
 * wrapper tests its own address first, so a missing library shows up at the call and not in the
 * constructor.
 */
#include "services/VKDownLoad.h"

#include "platform/rtl/Exception.h"

#include <cstring>

namespace kqxr {

namespace {

// An address inside this module, so that a bare library name is looked
// for beside it.
const char ModuleAnchor = 0;

template <typename Proc>
void Bind(vcl::HMODULE Handle, const char* Name, Proc& Target) {
    // A null handle is never passed to GetProcAddress; the target becomes null, the same state as
    // for a function the library lacks.
    Target = Handle ? reinterpret_cast<Proc>(vcl::GetProcAddress(Handle, Name)) : nullptr;
}

// The library's zero-terminated text, however it filled the buffer.
std::string BufferText(const char (&Buffer)[VKDownLoadErrorTextSize]) {
    // strnlen stops after 256 bytes, so a buffer filled without a terminator is not read past its
    // end.
    return std::string(Buffer, strnlen(Buffer, VKDownLoadErrorTextSize));
}

} // namespace

TVKDownLoad::TVKDownLoad(const std::string& LibraryName) {
    const bool bare = LibraryName.find_first_of("/\\") == std::string::npos;
    // A name containing "/" or "\" is loaded as given, without the search beside the module.
    FHandle = bare ? vcl::LoadLibraryBeside(LibraryName, &ModuleAnchor) : vcl::LoadLibrary(LibraryName);
    Bind(FHandle, "VKDownLoadFileEx", FVKDownLoadFileEx);
    Bind(FHandle, "UnZipFilesOrDir", FUnZipFilesOrDir);
    Bind(FHandle, "CompareFileToDown", FCompareFileToDown);
    Bind(FHandle, "CompareFileToDownEx", FCompareFileToDownEx);
    Bind(FHandle, "NeedDownLoad", FNeedDownLoad);
    Bind(FHandle, "UnZipFilesList", FUnZipFilesList);
    Bind(FHandle, "UnZipFilesXML", FUnZipFilesXML);
    Bind(FHandle, "GetFileList", FGetFileList);
}

TVKDownLoad::~TVKDownLoad() {
    // The bound addresses point into the library, so they must not be called once it is released.
    if (FHandle) vcl::FreeLibrary(FHandle);
}

bool TVKDownLoad::CompareFile(const std::string& ModifyText, const std::string& FileName) {
    // Raises instead of returning false, because false already means that no newer file exists.
    if (!FCompareFileToDown) throw vcl::Exception("function VkDownLoad.CompareFileToDown not found!");
    return FCompareFileToDown(ModifyText.c_str(), FileName.c_str()) != 0;
}

bool TVKDownLoad::DownloadFile(const std::string& RemoteFile, const std::string& LocalFile,
                               std::string& ErrorText) {
    if (!FVKDownLoadFileEx) {
        ErrorText = "function VkDownLoad.VKDownLoadFile not found!";
        return false;
    }
    // Zeroed so that ErrorText comes out empty when the library writes nothing; it is replaced
    // after a successful call too.
    char buffer[VKDownLoadErrorTextSize] = {};
    int errorCode = 0;
    std::int64_t received = 0; // not read: the archive is checked by unpacking it
    // Passes no owner window, a 60 second time-out and no progress display.
    const bool ok = FVKDownLoadFileEx(0, FServer.c_str(), "Qrnt", "60", RemoteFile.c_str(),
                                      LocalFile.c_str(), &received, buffer, &errorCode, 0) != 0;
    ErrorText = BufferText(buffer);
    return ok;
}

bool TVKDownLoad::UnzipFile(const std::string& ZipFile, const std::string& TargetFolder,
                            std::string& ErrorText) {
    if (!FUnZipFilesOrDir) {
        ErrorText = "function VkDownLoad.UnZipFilesOrDir not found!";
        return false;
    }
    char buffer[VKDownLoadErrorTextSize] = {};
    int errorCode = 0;
    const bool ok = FUnZipFilesOrDir(ZipFile.c_str(), TargetFolder.c_str(), buffer, &errorCode) != 0;
    ErrorText = BufferText(buffer);
    return ok;
}

} // namespace kqxr
