// The whole update of a local file against the real download library and a
// scratch update folder as the server.
#include "services/DownLoadLog.h"
#include "services/VKDownLoad.h"
#include "services/VKDownLoadNewFileU.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModalDriver.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/services/SigningKey.h"
#include "tests/standins/VkDownLoad/ZipWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace kqxr;
using services_test::LogTexts;
using services_test::ReadWholeFile;
using services_test::TInstallation;
using zip_test::MakeZip;
using zip_test::TEntry;

// The download library the updater loads. The fixture also uses its bytes as the release to
// install, since those must pass the check for a shared library of this machine.
const char* const LibraryPath = KQXR_BUILD_DIR "/bin/VkDownLoad.so";

// Gives fourteen digits in local time, yyyymmddhhmmss. The stamp is compared with a file's
// modification time, so tests build both from the same time_t.
std::string StampOf(std::time_t t) {
    char text[32];
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

std::string Description(const std::string& stamp, bool tagged = true) {
    return tagged ? "<Modify>" + stamp + "</Modify><Path>\\S_PKG\\xqt01s.so</Path>"
                  : "Modify = '" + stamp + "' Path = '\\S_PKG\\xqt01s.so'";
}

// Builds a small installation for each test: server/update as the server's folder, client/S_PKG
// for the local copy and host for the log. Tests put an archive on the server with Serve, set the
// age of the local copy, call Run and then look at Error, Log and LocalFolder.
class DownLoadUpdateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(LibraryPath)) << "build the VkDownLoad target first";
        Payload = ReadWholeFile(LibraryPath); // a shared library of this machine
        fs::create_directories(Install.Root() + "server/update/s_pkg");
        fs::create_directories(Install.Root() + "client/S_PKG");
        // Writes the registry that the updater reads, so it has to be there before a test calls
        // Run.
        SetSwitch("1");
        // Set directly, so these tests need no key in the server configuration.
        Update.SetPublicKey(Key.PublicHex());
        // Reads Retry and BeforeRetry when a question is asked, not now, so a test may change them
        // after SetUp. Each message is kept, which lets tests count the questions.
        Update.SetRetryQuestion([this](const std::string& message) {
            Questions.push_back(message);
            if (BeforeRetry) BeforeRetry();
            return Retry;
        });
    }
    // Rewrites the whole registry file, so the folder settings are repeated with each change of
    // the switch.
    void SetSwitch(const std::string& goAhead) {
        Install.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Qrnt\\Upkeeper]\nGoAhead=" + goAhead +
                                          "\nUpdateFolder=" + Install.Root() + "server/update/\n"
                                          "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nServerPath=" +
                                          Install.Root() + "server/\nProfileType=0\n");
    }
    // The library and its detached signature by Key (or another key).
    std::vector<TEntry> Release(const std::string& data, std::uint16_t method = 0,
                                const services_test::TSigningKey* by = nullptr) const {
        // The signature covers the library's own bytes, not the archive, and travels as a second
        // entry with .sig added to the name. Method 0 stores the data and 8 deflates it; the
        // signature is the same for both.
        return {{"XQT01S.so", data, method}, {"XQT01S.so.sig", (by ? *by : Key).Sign(data)}};
    }
    std::string Signed(const std::string& data) const { return MakeZip(Release(data)); }
    // What the local copy's folder holds (no scratch folder may stay).
    std::vector<std::string> LocalFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Install.Root() + "client/S_PKG"))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, and the tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The server's archive of the library (lower case, as it is asked for).
    void Serve(const std::string& archive) {
        // The served name is lower case while the local one is XQT01S.so, so on a case-sensitive
        // file system the update works only if the remote name is lowered.
        Install.Write("server/update/s_pkg/xqt01s.so.zip", archive);
    }
    std::string Local() const { return Install.Root() + "client/S_PKG/XQT01S.so"; }
    std::string Archive() const { return Install.Temp() + "XQT01S.so.zip"; }
    std::vector<std::string> Log() const { return LogTexts(DownLoadLogFileName(LogRoot())); }
    std::string LogRoot() const { return Install.Root() + "host/"; }
    // Error starts as a marker, so a test that expects an empty error proves it was cleared. An
    // empty local path stands for the usual local copy.
    bool Run(const std::string& info, bool interactive = false, const std::string& local = "") {
        Error = "unset";
        return Update.UpdateFileIfNewer(info, local.empty() ? Local() : local, Error, interactive);
    }

    // Must stay above Update: members are built in the order of declaration, and Update's
    // initializer already calls Install.Root().
    TInstallation Install;
    services_test::TSigningKey Key;
    // The second argument has to match LogRoot(), or Log() would read a file that the updater does
    // not write.
    TVKDownLoadNewFile Update{LibraryPath, Install.Root() + "host/"};
    std::string Payload;
    // Passes as ELF for this machine and can be validly signed, so only the check for a program
    // can refuse it.
    const std::string Program = ReadWholeFile(KQXR_BUILD_DIR "/bin/kqxr-shell"); // a PIE executable
    // Stands for a signer the updater does not know; its public half is never configured.
    services_test::TSigningKey Other;
    std::string Error;
    std::vector<std::string> Questions;
    bool Retry = false;
    std::function<void()> BeforeRetry;
    // Taken once, so all stamps of a test share one base. Hour - 60 is then older and Hour + 60
    // newer than Hour by a minute, well clear of the one-second resolution of a stamp, and both
    // are still in the past.
    const std::time_t Hour = std::time(nullptr) - 3600;
};

TEST_F(DownLoadUpdateTest, FetchesAndUnpacksANewerFile) {
    for (bool tagged : {true, false}) {
        // With no local copy the update has to fetch, and without the old archive the later check
        // proves a new download in this round too.
        fs::remove(Local());
        fs::remove(Archive());
        // Deflated here, while the replacement below is stored, so both ways of packing go through
        // a successful update.
        std::vector<TEntry> entries = Release(Payload, 8);
        entries.push_back({"XQT01S.txt", "notes"});
        Serve(MakeZip(entries));
        EXPECT_TRUE(Run(Description(StampOf(Hour), tagged))) << Error;
        EXPECT_EQ(Error, "");
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binaries on a mismatch.
        EXPECT_TRUE(ReadWholeFile(Local()) == Payload) << "the unpacked library differs";
        // Only what was verified is taken from the archive: the library and
        // its signature, not the notes beside them.
        EXPECT_TRUE(ReadWholeFile(Local() + ".sig") == Key.Sign(Payload));
        EXPECT_EQ(LocalFolder(), (std::vector<std::string>{"XQT01S.so", "XQT01S.so.sig"}));
        EXPECT_TRUE(fs::exists(Archive()));
    }
    // Replacing an older local copy.
    fs::remove(Archive());
    Serve(Signed(Payload));
    Install.Write("client/S_PKG/XQT01S.so", "old");
    // Makes the copy a minute older than the stamp. This has to follow the write, which sets the
    // time to now.
    fs::last_write_time(Local(), fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(Hour - 60)));
    EXPECT_TRUE(Run(Description(StampOf(Hour)))) << Error;
    EXPECT_TRUE(ReadWholeFile(Local()) == Payload) << "the unpacked library differs";
    // Success is silent: after three updates no question was asked and no log file exists.
    EXPECT_TRUE(Questions.empty());
    EXPECT_FALSE(fs::exists(DownLoadLogFileName(LogRoot())));
}

// Having nothing to do counts as success: Run returns true, so the caller goes on with the local
// file it has.
TEST_F(DownLoadUpdateTest, LeavesAnUpToDateFileOrASwitchedOffUpdateAlone) {
    Serve(Signed(Payload));
    Install.Write("client/S_PKG/XQT01S.so", "current");
    const auto when = fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(Hour));
    // The exact time of the stamp below, which tests the boundary: equal is not newer.
    fs::last_write_time(Local(), when);
    EXPECT_TRUE(Run(Description(StampOf(Hour))));
    EXPECT_EQ(Error, "");
    EXPECT_EQ(ReadWholeFile(Local()), "current");
    EXPECT_FALSE(fs::exists(Archive())) << "nothing is downloaded for an equal stamp";

    // Newer on the server, but the upgrader is off: nothing happens at all.
    for (const char* goAhead : {"0", ""}) {
        SetSwitch(goAhead);
        // A stamp a minute newer than the local copy would start a download if the switch were on,
        // so the switch alone is what stops it.
        EXPECT_TRUE(Run(Description(StampOf(Hour + 60)))) << goAhead;
        EXPECT_EQ(ReadWholeFile(Local()), "current");
        EXPECT_FALSE(fs::exists(Archive()));
    }
    // No upgrader key: logged, and the local file is used.
    Install.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Other]\nX=1\n");
    EXPECT_TRUE(Run(Description(StampOf(Hour + 60))));
    EXPECT_EQ(ReadWholeFile(Local()), "current");
    // The log holds this one entry, so neither the equal stamp nor the switched-off runs before it
    // wrote anything.
    EXPECT_EQ(Log(), std::vector<std::string>{"Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH"});
}

// Runs each failure through the whole update and checks four results together: the return value,
// the message, the log and what is left in the local folder.
TEST_F(DownLoadUpdateTest, RefusesWhatFailsAndLogsWhy) {
    const std::string newer = StampOf(Hour);
    const std::string local = Local();
    // Name labels the case in failure messages. Library is a field of its own because the last
    // case points the updater at a library that does not exist, which has to fail before any
    // download.
    struct Case {
        std::string Name;
        std::string Archive;     // served ("" none)
        std::string LocalFile;
        std::string Library;
        std::string Error;       // the start of the error
    } cases[] = {
        {"not on the server", "", local, LibraryPath,
         "DownLoad new file[" + local + "] failed. Cannot open the file [" + Install.Root() +
             "server/update/s_pkg/xqt01s.so.zip]"},
        {"corrupt archive", "PK\x03\x04 this is no archive", local, LibraryPath,
         "Unzip new file[" + local + "] failed. Archive [" + Archive() + "] is not a zip archive"},
        {"bad checksum", MakeZip({{"XQT01S.so", Payload, 8, 0, 0, true}}), local, LibraryPath,
         "Unzip new file[" + local + "] failed. Entry [XQT01S.so] of archive [" + Archive() +
             "] is damaged: its checksum does not match"},
        {"escaping entry", MakeZip({{"XQT01S.so", Payload}, {"../../evil.so", "x"}}), local, LibraryPath,
         "Unzip new file[" + local + "] failed. Entry [../../evil.so] of archive [" + Archive() + "] is refused"},
        {"not a library", Signed("text, not code"), local, LibraryPath,
         "New file[" + local + "] failed verification. it is not a library"},
        {"a program", Signed(Program), local, LibraryPath,
         "New file[" + local + "] failed verification. it is a program, not a library"},
        {"no signature", MakeZip({{"XQT01S.so", Payload}}), local, LibraryPath,
         "New file[" + local + "] failed verification. the archive holds no signature XQT01S.so.sig"},
        {"signed by another key", MakeZip(Release(Payload, 0, &Other)), local, LibraryPath,
         "New file[" + local + "] failed verification. its signature does not match the configured public key"},
        {"signature of other bytes",
         MakeZip({{"XQT01S.so", Payload}, {"XQT01S.so.sig", Key.Sign(Payload + "x")}}), local, LibraryPath,
         "New file[" + local + "] failed verification. its signature does not match"},
        {"signature cut short", MakeZip({{"XQT01S.so", Payload}, {"XQT01S.so.sig", "short"}}), local,
         LibraryPath, "New file[" + local + "] failed verification. its signature has 5 bytes, not 64"},
        {"a folder of the library's name", MakeZip({{"XQT01S.so/", ""}, {"XQT01S.so/inner", "x"}}), local,
         LibraryPath, "New file[" + local + "] failed verification. the archive holds no file XQT01S.so"},
        {"network path", Signed(Payload), "\\\\server\\share\\XQT01S.so", LibraryPath,
         "Net File can't update![\\\\server\\share\\XQT01S.so]"},
        {"network path with slashes", MakeZip({{"XQT01S.so", Payload}}), "//server/share/XQT01S.so", LibraryPath,
         "Net File can't update![//server/share/XQT01S.so]"},
        {"library missing", MakeZip({{"XQT01S.so", Payload}}), local, Install.Root() + "none/VkDownLoad.so",
         "function VkDownLoad.CompareFileToDown not found!"},
    };
    // With an older copy in place (it must survive) and without one (no file may stay).
    for (bool previous : {true, false})
    for (const Case& c : cases) {
        // Each case starts from the same state. Without these removals it could meet the local
        // copy, archive or log of the case before, and the case that serves nothing would find an
        // archive on the server.
        fs::remove(Local());
        if (previous) {
            Install.Write("client/S_PKG/XQT01S.so", "previous");
            // Older than the offered stamp, as an up-to-date copy would end the update before it
            // reached the failure.
            fs::last_write_time(Local(), fs::file_time_type::clock::from_sys(
                                             std::chrono::system_clock::from_time_t(Hour - 60)));
        }
        fs::remove(Archive());
        fs::remove_all(LogRoot());
        fs::remove(Install.Root() + "server/update/s_pkg/xqt01s.so.zip");
        if (!c.Archive.empty()) Serve(c.Archive);
        // A new updater for each case, as the library path is given to the constructor.
        TVKDownLoadNewFile update(c.Library, LogRoot());
        update.SetPublicKey(Key.PublicHex());
        Error = "unset";
        EXPECT_FALSE(update.UpdateFileIfNewer(Description(newer), c.LocalFile, Error, false)) << c.Name;
        // rfind with position 0 can match only at the start, so this is a prefix test. The message
        // may go on after the expected text.
        EXPECT_EQ(Error.rfind(c.Error, 0), 0u) << c.Name << ": " << Error;
        // Exactly one entry, with the same text the caller gets; a failure logged at two levels
        // would show here.
        EXPECT_EQ(Log(), std::vector<std::string>{Error}) << c.Name;
        if (previous)
            EXPECT_EQ(ReadWholeFile(Local()), "previous") << c.Name;
        else
            EXPECT_FALSE(fs::exists(Local())) << c.Name << ": a refused file must not stay to be loaded";
        // Catches leftovers as well: a signature file, a scratch folder or a copy renamed aside
        // would make the list longer.
        EXPECT_EQ(LocalFolder(), previous ? std::vector<std::string>{"XQT01S.so"} : std::vector<std::string>{})
            << c.Name;
        // Taken from client/S_PKG, ../../evil.so leads two folders up to the root, which is where
        // an unchecked unpack would put it.
        EXPECT_FALSE(fs::exists(Install.Root() + "evil.so")) << c.Name;
    }
}

// The three ways an update used to lose the working library: a program that
// passed the check replaced it, a folder entry of its name left it renamed
// aside, and a copy that could not be moved aside was deleted when the
// unpack failed. The working library must stay the same file: same inode,
// same bytes, same time stamp.
TEST_F(DownLoadUpdateTest, AFailedUpdateNeverTouchesTheWorkingLibrary) {
    struct Case {
        const char* Name;
        std::string Archive;
        bool Blocked; // a non-empty folder <file>.previous: nothing can be renamed there
        const char* Why;
    } cases[] = {
        {"a signed program", Signed(Program), false, "it is a program, not a library"},
        {"a folder of the library's name", MakeZip({{"XQT01S.so/", ""}, {"XQT01S.so/lib.so", Payload}}), false,
         "the archive holds no file XQT01S.so"},
        {"no room to move it aside", MakeZip({{"XQT01S.so", Payload, 8, 0, 0, true}}), true,
         "its checksum does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes the whole folder, since the blocked case leaves a non-empty .previous folder
        // that fs::remove could not delete.
        fs::remove_all(Install.Root() + "client/S_PKG");
        Install.Write("client/S_PKG/XQT01S.so", Payload);
        fs::last_write_time(Local(), fs::file_time_type::clock::from_sys(
                                         std::chrono::system_clock::from_time_t(Hour - 60)));
        if (c.Blocked) Install.Write("client/S_PKG/XQT01S.so.previous/keep", "x");
        // Taken after the time stamp is set and before the update, so any difference later comes
        // from the update.
        struct stat before{};
        ASSERT_EQ(::stat(Local().c_str(), &before), 0);
        Serve(c.Archive);
        EXPECT_FALSE(Run(Description(StampOf(Hour))));
        EXPECT_NE(Error.find(c.Why), std::string::npos) << Error;
        // The log is not cleared between these cases, so only its last entry belongs to this one.
        EXPECT_EQ(Log().back(), Error);
        struct stat after{};
        ASSERT_EQ(::stat(Local().c_str(), &after), 0) << "the working library is gone";
        // The archive with a folder of the library's name could leave a directory here, for which
        // stat would succeed too.
        EXPECT_TRUE(S_ISREG(after.st_mode));
        // Equal bytes alone would not show a copy that was deleted and written again; the inode
        // and the time down to nanoseconds make that visible.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_TRUE(ReadWholeFile(Local()) == Payload) << "the working library's bytes changed";
    }
}

// The key comes from the server configuration unless one is set; without
// one no library is taken.
TEST_F(DownLoadUpdateTest, TheKeyIsTheServerConfigurations) {
    // Unlike the fixture's Update, this one is given no key, so it has to look for one in the
    // configuration.
    TVKDownLoadNewFile update(LibraryPath, LogRoot());
    Serve(Signed(Payload));
    // Lies in server/, the folder that ServerPath in the registry names.
    Install.Write("server/RelvaneS.ini", "[Update]\nPublicKey=" + Key.PublicHex() + "\n");
    EXPECT_TRUE(update.UpdateFileIfNewer(Description(StampOf(Hour)), Local(), Error, false)) << Error;
    EXPECT_TRUE(ReadWholeFile(Local()) == Payload);

    const struct {
        const char* Ini;
        const char* Why;
    } refused[] = {
        {"[Update]\n", "no public key for server libraries is configured"},
        {"[Update]\nPublicKey=12ab\n", "the configured public key is not 64 hexadecimal digits"},
    };
    // The same updater has just installed a library with a good key, so a refusal here shows that
    // the configuration is read again for each update and not kept from the first.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Ini);
        // Removes the copy installed before, so that an update is needed and the last check can
        // tell whether a refused library was put there.
        fs::remove(Local());
        Install.Write("server/RelvaneS.ini", c.Ini);
        EXPECT_FALSE(update.UpdateFileIfNewer(Description(StampOf(Hour)), Local(), Error, false));
        EXPECT_NE(Error.find(c.Why), std::string::npos) << Error;
        EXPECT_FALSE(fs::exists(Local()));
    }
}

TEST_F(DownLoadUpdateTest, AsksToRetryAFailedStepWhenInteractive) {
    // Retry: the file reaches the server meanwhile; the update goes on.
    Retry = true;
    // The server has no archive until the question is asked, so the first attempt fails and the
    // repeated one succeeds.
    BeforeRetry = [this] { Serve(Signed(Payload)); };
    EXPECT_TRUE(Run(Description(StampOf(Hour)), true)) << Error;
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].rfind("DownLoad new file[" + Local() + "] failed. Cannot open the file", 0), 0u)
        << Questions[0];
    EXPECT_TRUE(ReadWholeFile(Local()) == Payload) << "the unpacked library differs";

    // Abort: the message is the failure.
    fs::remove(Local());
    Questions.clear();
    Retry = false;
    // Left in place, it would replace the damaged archive with a good one while the question is
    // being answered.
    BeforeRetry = nullptr;
    // This file can be downloaded but not unpacked, so the question comes from the second step and
    // shows that each step asks for itself.
    Serve("damaged");
    EXPECT_FALSE(Run(Description(StampOf(Hour)), true));
    ASSERT_EQ(Questions.size(), 1u);
    // The caller gets the text that the user was shown, word for word.
    EXPECT_EQ(Error, Questions[0]);
    EXPECT_EQ(Error.rfind("Unzip new file[" + Local() + "] failed. Archive [", 0), 0u) << Error;
    // The failure that was retried with success above is not in the log; only the one that ended
    // an update is.
    EXPECT_EQ(Log(), std::vector<std::string>{Error});

    // Not interactive: never asked.
    Questions.clear();
    // The damaged archive is still served and the local copy still missing, so the update fails
    // again, this time without a question.
    EXPECT_FALSE(Run(Description(StampOf(Hour)), false));
    EXPECT_TRUE(Questions.empty());
}

TEST_F(DownLoadUpdateTest, TheDefaultQuestionIsAnErrorDialogWithAbortAndRetry) {
    // No retry question is set here, so the updater falls back on its own dialog.
    TVKDownLoadNewFile update(LibraryPath, LogRoot());
    update.SetPublicKey(Key.PublicHex());
    std::vector<std::string> buttons;
    std::string caption;
    int shown = 0;
    // Answers the modal dialog in place of a user; otherwise the call below would wait for input.
    vcl::TModalResponderScope responder([&](vcl::TCustomForm& form) {
        ++shown;
        caption = form.Caption();
        // Cleared on each call, so the list describes the latest dialog alone.
        buttons.clear();
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* button = dynamic_cast<vcl::TButton*>(form.Components(i))) buttons.push_back(button->Name());
        // Retry once, with the archive served now; a second dialog is not expected.
        Serve(Signed(Payload));
        // Pressing Abort from the second dialog on ends the update if it keeps failing, where a
        // constant Retry could go on for ever.
        vcl::PressButton(form, shown == 1 ? "Retry" : "Abort");
    });
    EXPECT_TRUE(update.UpdateFileIfNewer(Description(StampOf(Hour)), Local(), Error, true)) << Error;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Abort", "Retry"}));
    EXPECT_TRUE(ReadWholeFile(Local()) == Payload) << "the unpacked library differs";
}

TEST(VKDownLoadTest, AnUnboundLibraryNamesTheMissingFunction) {
    // Building the object with a path that does not exist must not raise; the failure shows only
    // in Loaded() and in the calls.
    TVKDownLoad missing("/nonexistent/VkDownLoad.so");
    EXPECT_FALSE(missing.Loaded());
    try {
        // CompareFile reports the missing function by an exception, while the two calls further
        // down return false and fill in error.
        missing.CompareFile("20240101", "/tmp/x");
        // Without this the test would pass if no exception came, as the check in the handler would
        // be skipped.
        ADD_FAILURE() << "CompareFile did not raise";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "function VkDownLoad.CompareFileToDown not found!");
    }
    std::string error;
    EXPECT_FALSE(missing.DownloadFile("\\a.zip", "/tmp/a.zip", error));
    EXPECT_EQ(error, "function VkDownLoad.VKDownLoadFile not found!");
    EXPECT_FALSE(missing.UnzipFile("/tmp/a.zip", "/tmp/", error));
    EXPECT_EQ(error, "function VkDownLoad.UnZipFilesOrDir not found!");
}

} // namespace
