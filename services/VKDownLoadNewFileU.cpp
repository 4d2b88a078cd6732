/*
 * Replaces one local library file with a newer one from the server. The steps run in a fixed
 * order: registry switch, comparison, download, move of the old copy aside, unpacking,
 * verification, and removal of the old copy. Failures of the library steps or the verification are
 * raised as exceptions inside UpdateFileIfNewer, which turns them into ErrorText, a log entry and
 * a false result.
 */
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
#include "services/VKDownLoad.h"

#include <cstdio>
#include <exception>

namespace kqxr {

namespace {

const char* const UpgraderRegistryPath = "Software\\Qrnt\\Upkeeper";

// Only the Retry button counts as yes; every other result of the dialog gives up.
bool AskRetryInDialog(const std::string& Message) {
    return vcl::MessageDlg(Message, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbAbort, vcl::mbRetry}) ==
           vcl::mrRetry;
}

// Moves a file aside and puts it back when dropped without Drop(): a file
// unpacked in its place meanwhile is replaced (or deleted when there was no
// previous copy), so a file that failed is never left to be loaded later.
class TPreviousCopy {
public:
    // Must be created before the new file is unpacked, since that writes to the same name. "a.so"
    // waits as "a.so.previous".
    explicit TPreviousCopy(std::string FileName)
        : FFileName(std::move(FileName)), FAside(FFileName + ".previous") {
        FKept = vcl::FileExists(FFileName) && std::rename(FFileName.c_str(), FAside.c_str()) == 0;
    }
    // A copy would run the destructor a second time and restore or delete the file twice.
    TPreviousCopy(const TPreviousCopy&) = delete;
    TPreviousCopy& operator=(const TPreviousCopy&) = delete;
    ~TPreviousCopy() {
        if (FDropped) return;
        if (FKept) std::rename(FAside.c_str(), FFileName.c_str());
        else vcl::DeleteFile(FFileName);
    }
    void Drop() {
        // Turns the destructor into a no-op, so the new file stays in place.
        FDropped = true;
        if (FKept) vcl::DeleteFile(FAside);
    }

private:
    std::string FFileName;
    std::string FAside;
    bool FKept = false;
    bool FDropped = false;
};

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
    // True here means that nothing failed, not that a file was replaced; the same holds when the
    // comparison below finds nothing newer.
    if (!ReadUpgraderSwitch(FLogRoot)) return true;

    // One step of the library: repeated while the user asks to retry.
    auto attempt = [&](const char* Pattern, const std::function<bool(std::string&)>& Step) {
        // Each round starts with an empty library text, so the message describes the latest try
        // only.
        for (;;) {
            std::string libraryText;
            if (Step(libraryText)) return;
            const std::string message = vcl::Format(Pattern, {LocalFileName, libraryText});
            // The tests run left to right: a non-interactive call fails at the first error without
            // asking, and an unset question is never called.
            if (!Interactive || !FRetryQuestion || !FRetryQuestion(message)) throw vcl::Exception(message);
        }
    };
    try {
        TVKDownLoad downloader(FLibraryName);
        if (!downloader.CompareFile(info.Modify, LocalFileName)) return true;
        // Tested after the comparison, so a network file that is already current still returns
        // true.
        if (vcl::IsNetworkPath(LocalFileName))
            throw vcl::Exception(vcl::Format("Net File can't update![%s]", {LocalFileName}));
        const std::string remote = DownLoadRemoteFileName(info.RemoteFolder, LocalFileName);
        const std::string archive = DownLoadLocalArchiveName(LocalFileName);
        const std::string folder = DownLoadUnpackFolder(LocalFileName);
        attempt("DownLoad new file[%s] failed. %s", [&](std::string& text) {
            // The old file is still in place during the download, so a failure here leaves it
            // untouched.
            return downloader.DownloadFile(remote, archive, text);
        });
        // The previous copy is kept aside until the new one has passed, so
        // that a failed unpack or check leaves the file as it was.
        TPreviousCopy previous(LocalFileName);
        attempt("Unzip new file[%s] failed. %s", [&](std::string& text) {
            return downloader.UnzipFile(archive, folder, text);
        });
        std::string why;
        // A failure raised here destroys `previous` before the handler below runs, so the old copy
        // is put back before the error is logged.
        if (FVerifier && !FVerifier(LocalFileName, why))
            throw vcl::Exception(vcl::Format("New file[%s] failed verification. %s", {LocalFileName, why}));
        // The old copy may go only after the check has passed; from here on there is nothing to go
        // back to.
        previous.Drop();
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
