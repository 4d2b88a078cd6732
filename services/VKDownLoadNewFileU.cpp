#include "services/VKDownLoadNewFileU.h"

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/ui/MessageDialog.h"
#include "services/DownLoadFileInfo.h"
#include "services/DownLoadLog.h"
#include "services/DownLoadVerify.h"
#include "services/LibrarySignature.h"
#include "services/VKDownLoad.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

namespace kqxr {

namespace {

const char* const UpgraderRegistryPath = "Software\\Qrnt\\Upkeeper";

// Only the Retry button counts as yes; every other result of the dialog gives up.
bool AskRetryInDialog(const std::string& Message) {
    return vcl::MessageDlg(Message, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbAbort, vcl::mbRetry}) ==
           vcl::mrRetry;
}

// A fresh folder beside the working copy that the archive is unpacked into,
// removed with everything in it however the update ends. Beside, so that
// the verified library replaces the working copy by one rename on the same
// file system: until then the working copy is not touched at all.
class TStagingFolder {
public:
    explicit TStagingFolder(const std::string& Folder, const std::string& FileName) {
        std::string pattern = vcl::IncludeTrailingPathDelimiter(Folder) + "." + FileName + ".update-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw vcl::Exception(vcl::Format("Cannot make the unpack folder [%s]: %s",
                                             {pattern, std::strerror(errno)}));
        FPath = vcl::IncludeTrailingPathDelimiter(pattern);
    }
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;
    ~TStagingFolder() {
        std::error_code ignored; // remove_all does not follow links
        std::filesystem::remove_all(FPath, ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// The bytes of a plain file of the staging folder (not a link, not a
// folder), false when there is none.
bool ReadStagedFile(const std::string& FileName, std::string& Bytes) {
    struct stat st{};
    if (::lstat(FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return vcl::ReadFileText(FileName, Bytes);
}

} // namespace

// Updating is opt-in: a missing key is logged and counts as off, and a GoAhead value other than
// "1" after trimming is off without a log entry.
bool ReadUpgraderSwitch(const std::string& LogRoot) {
    vcl::TRegistry registry;
    registry.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(UpgraderRegistryPath)) {
        WriteDownLoadLog("Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH", LogRoot);
        return false;
    }
    return vcl::Trim(registry.ReadString("GoAhead")) == "1";
}

// The question and the check are held as function members; UpdateFileIfNewer tests each for being
// set before it calls it.
TVKDownLoadNewFile::TVKDownLoadNewFile(std::string LibraryName, std::string LogRoot)
    : FLibraryName(std::move(LibraryName)), FLogRoot(std::move(LogRoot)),
      FRetryQuestion(AskRetryInDialog), FVerifier(VerifyUnpackedLibrary) {}

bool TVKDownLoadNewFile::UpdateFileIfNewer(const std::string& FileInfo,
                                           const std::string& LocalFileName,
                                           std::string& ErrorText, bool Interactive) {
    const TDownLoadFileInfo info = ParseDownLoadFileInfo(FileInfo);
    ErrorText.clear();
    if (!ReadUpgraderSwitch(FLogRoot)) return true;

    // One step of the library: repeated while the user asks to retry.
    auto attempt = [&](const char* Pattern, const std::function<bool(std::string&)>& Step) {
        for (;;) {
            std::string libraryText;
            if (Step(libraryText)) return;
            const std::string message = vcl::Format(Pattern, {LocalFileName, libraryText});
            if (!Interactive || !FRetryQuestion || !FRetryQuestion(message)) throw vcl::Exception(message);
        }
    };
    try {
        TVKDownLoad downloader(FLibraryName);
        if (!downloader.CompareFile(info.Modify, LocalFileName)) return true;
        if (vcl::IsNetworkPath(LocalFileName))
            throw vcl::Exception(vcl::Format("Net File can't update![%s]", {LocalFileName}));
        const std::string remote = DownLoadRemoteFileName(info.RemoteFolder, LocalFileName);
        const std::string archive = DownLoadLocalArchiveName(LocalFileName);
        const std::string folder = DownLoadUnpackFolder(LocalFileName);
        attempt("DownLoad new file[%s] failed. %s", [&](std::string& text) {
            return downloader.DownloadFile(remote, archive, text);
        });
        // Unpacked and checked aside: a failed unpack, a missing or wrong
        // signature or a refused file leaves the working copy as it was.
        const TStagingFolder staging(folder, vcl::ExtractFileName(LocalFileName));
        attempt("Unzip new file[%s] failed. %s", [&](std::string& text) {
            return downloader.UnzipFile(archive, staging.Path(), text);
        });
        const std::string name = vcl::ExtractFileName(LocalFileName);
        const std::string staged = staging.Path() + name;
        auto refuse = [&](const std::string& why) {
            throw vcl::Exception(vcl::Format("New file[%s] failed verification. %s", {LocalFileName, why}));
        };
        std::string image, signature, why;
        if (!ReadStagedFile(staged, image)) refuse("the archive holds no file " + name);
        if (!ReadStagedFile(staged + LibrarySignatureSuffix, signature))
            refuse("the archive holds no signature " + name + LibrarySignatureSuffix);
        const std::string key = FPublicKey.empty() ? ReadUpdatePublicKey() : FPublicKey;
        if (!VerifyLibrarySignature(image, signature, key, why)) refuse(why);
        if (FVerifier && !FVerifier(staged, why)) refuse(why);
        // One rename replaces the working copy; the signature follows it for
        // the record (a failure there does not undo the verified library).
        if (std::rename(staged.c_str(), LocalFileName.c_str()) != 0)
            throw vcl::Exception(vcl::Format("Cannot replace [%s] by the new file: %s",
                                             {LocalFileName, std::strerror(errno)}));
        std::rename((staged + LibrarySignatureSuffix).c_str(),
                    (LocalFileName + LibrarySignatureSuffix).c_str());
        return true;
    } catch (const vcl::Exception& e) {
        ErrorText = e.Message();
    } catch (const std::exception& e) {
        ErrorText = e.what();
    }
    WriteDownLoadLog(ErrorText, FLogRoot);
    return false;
}

bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                       std::string& ErrorText, bool Interactive) {
    // A new object for each call, so nothing carries over from one update to the next.
    TVKDownLoadNewFile update;
    return update.UpdateFileIfNewer(FileInfo, LocalFileName, ErrorText, Interactive);
}

} // namespace kqxr
