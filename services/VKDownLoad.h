// TVKDownLoad: the suite's download library (VkDownLoad.so) loaded for one
// update and its functions bound by name. A missing library or function
// leaves its address unset; the calls then fail with the function's name.
#pragma once

#include "platform/os/DynLib.h"
#include "services/VKDownLoadApi.h"

#include <string>

namespace kqxr {

class TVKDownLoad {
public:
    // A bare name is looked for beside the module first.
    explicit TVKDownLoad(const std::string& LibraryName = "VkDownLoad.dll");
    ~TVKDownLoad();
    TVKDownLoad(const TVKDownLoad&) = delete;
    TVKDownLoad& operator=(const TVKDownLoad&) = delete;

    // True when the server's file (stamped ModifyText) is newer than
    // FileName. Raises vcl::Exception when the library lacks the function.
    bool CompareFile(const std::string& ModifyText, const std::string& FileName);
    // False with ErrorText set when the library lacks the function or the
    // download fails (ErrorText then holds the library's text).
    bool DownloadFile(const std::string& RemoteFile, const std::string& LocalFile,
                      std::string& ErrorText);
    bool UnzipFile(const std::string& ZipFile, const std::string& TargetFolder,
                   std::string& ErrorText);

    bool Loaded() const { return FHandle != nullptr; }

private:
    vcl::HMODULE FHandle = nullptr;
    TVKDownLoadFileExProc FVKDownLoadFileEx = nullptr;
    TUnZipFilesOrDirProc FUnZipFilesOrDir = nullptr;
    TCompareFileToDownProc FCompareFileToDown = nullptr;
    TCompareFileToDownExProc FCompareFileToDownEx = nullptr;
    TNeedDownLoadProc FNeedDownLoad = nullptr;
    TUnZipFilesListProc FUnZipFilesList = nullptr;
    TUnZipFilesXMLProc FUnZipFilesXML = nullptr;
    TGetFileListProc FGetFileList = nullptr;
    std::string FServer; // the server's address: empty, the library's own
};

} // namespace kqxr
