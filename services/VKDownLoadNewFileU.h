// Bringing a local file up to date from the application server before it
// is used: the upgrader's switch, the comparison, the download of the
// newer file as a zip archive into the temporary folder, unpacking it over
// a scratch folder beside the local copy, verifying what was unpacked (its
// Ed25519 signature, LibrarySignature.h, and the file itself) and only then
// putting the new file in the local copy's place with one rename. Every
// failure is written to the update log (DownLoadLog.h) and leaves the
// local copy exactly as it was.
#pragma once

#include <functional>
#include <string>

namespace kqxr {

// The upgrader's switch: HKEY_LOCAL_MACHINE\Software\Qrnt\Upkeeper,
// "GoAhead" trimmed equal to "1". A key that cannot be opened is logged
// (below LogRoot; "" is the host program's folder) and reads as off.
bool ReadUpgraderSwitch(const std::string& LogRoot = std::string());

class TVKDownLoadNewFile {
public:
    // Asked after a failed download or unpack when interactive, with the
    // failure's text: true to retry, false to give up.
    using TRetryQuestion = std::function<bool(const std::string& Message)>;
    // The check of an unpacked file; false with Why to refuse it.
    using TVerifier = std::function<bool(const std::string& FileName, std::string& Why)>;

    // The download library's name (bare: beside the module), the log's
    // root ("" the host program's folder). The question defaults to an
    // error dialog with Abort and Retry, the verifier to
    // VerifyUnpackedLibrary.
    explicit TVKDownLoadNewFile(std::string LibraryName = "VkDownLoad.dll",
                                std::string LogRoot = std::string());

    void SetRetryQuestion(TRetryQuestion Question) { FRetryQuestion = std::move(Question); }
    void SetVerifier(TVerifier Verifier) { FVerifier = std::move(Verifier); }
    // The public key (64 hexadecimal digits) the signature must match; ""
    // (the default) reads it from the server configuration at each update.
    void SetPublicKey(std::string Hex) { FPublicKey = std::move(Hex); }

    // True when LocalFileName may be used: up to date, updated and
    // verified, or updating switched off. False with ErrorText (also
    // logged) when the update failed.
    bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                           std::string& ErrorText, bool Interactive);

private:
    std::string FLibraryName;
    std::string FLogRoot;
    TRetryQuestion FRetryQuestion;
    TVerifier FVerifier;
    std::string FPublicKey;
};

// The update with the library beside the module and the log below the host
// program's folder.
bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                       std::string& ErrorText, bool Interactive);

} // namespace kqxr
