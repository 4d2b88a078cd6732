// The condition form's runner of the report's server library: the search
// through the work-library folders with the update's say, the request
// handed to the controller, its message, and the failures that leave
// nothing reported but the update's reason.
#include "tests/framework/servermodule/ServerModuleSupport.h"

#include "framework/ResultShapes.h"
#include "framework/ServerModuleController.h"
#include "platform/classes/StringList.h"
#include "platform/os/DynLib.h"
#include "platform/ui/MessageQueue.h"

#include <dlfcn.h>

using namespace framework_test;
using namespace servermodule_test;
using vcl::VarArrayOf;

namespace {

class ServerModuleTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        vcl::ClearMessageQueue();
        Form = vcl::CreateForm<kqxr::TfrmBaseGene>(nullptr);
        Form->FHostObject = Variant(Host);
        Form->FUserID = "U01";
        Form->FCompanyID = "C01";
        Form->FDBName = "DB1";
        // Not an argument of Run, so the 7 expected in the request array can come only from the
        // form.
        Form->FProductID = 7;
        // The form gets a plain pointer. Update is a fixture member and the form is deleted in
        // TearDown, so the object outlives its user.
        Form->SetServerModuleUpdate(&Update);
    }
    void TearDown() override {
        delete Form;
        vcl::ClearMessageQueue();
    }
    std::vector<std::string> Folders(const std::vector<std::string>& relative) const {
        std::vector<std::string> folders;
        for (const auto& r : relative)
            folders.push_back(Install.Root() + r);
        return folders;
    }
    bool Run(const std::string& program, const std::string& job, const std::string& key,
             const Variant& values = Variant("V"), const std::string& kind = "r",
             bool flag = true) {
        // RunServerModule takes the job before the program, the reverse of this helper. The class
        // name is built from the program, "XQT01" giving "XQT01S.Class1".
        return Form->RunServerModule(job, program, key, flag, values, "DB1", kind,
                                     program + "S.Class1", "U01", "C01", "B");
    }

    TServerInstallation Install;
    // Shared with the form's host variant, so a test can read Asked while the form uses the same
    // object.
    std::shared_ptr<TFileListHost> Host = std::make_shared<TFileListHost>();
    TRecordingUpdate Update;
    kqxr::TfrmBaseGene* Form = nullptr;
};

// Keeps a test library loaded across a run, to read what its controller kept.
class TPinnedLibrary {
public:
    // Throws when loading fails, so a finished object holds a valid handle and the destructor,
    // which does not run after a throw, never frees a null one.
    explicit TPinnedLibrary(const std::string& path) : FHandle(vcl::LoadLibrary(path)) {
        if (!FHandle) throw std::runtime_error(vcl::GetLastLibraryError());
    }
    ~TPinnedLibrary() { vcl::FreeLibrary(FHandle); }
    // The reference points into the library's own data. It is valid only while the pin lives, and
    // should be read before the next run.
    const Variant& LastRequest() const {
        return *reinterpret_cast<const Variant* (*)()>(
            vcl::GetProcAddress(FHandle, "TestLastRequest"))();
    }
    // Counts the controllers not yet freed; zero after a run means the runner released its own.
    int Live() const { return Call("TestLiveControllers"); }
    int Requests() const { return Call("TestRequests"); }

private:
    int Call(const char* name) const {
        // The cast fixes the signature, so the name must be an export that takes nothing and
        // returns int.
        return reinterpret_cast<int (*)()>(vcl::GetProcAddress(FHandle, name))();
    }
    vcl::HMODULE FHandle;
};

struct TSearchCase {
    const char* Name;
    std::vector<std::string> Folders; // relative to the root
    std::vector<std::string> Present; // folders holding the library
    std::vector<std::string> Refused; // folders whose file the update refuses
    bool Found;
    // Checked even when Found is false: a search that is refused everywhere still reports the last
    // path it offered.
    std::string Folder;                   // of the resulting path
    std::vector<std::string> UpdateAsked; // folders, in order
};

// Folders without the file are passed over without asking the update. If no present file is
// allowed, the first S_PKG folder, in either case of letters, becomes the download target, or else
// the first folder of all. In "everything refused" the file in b/ is asked first and S_PKG/ last,
// although S_PKG/ stands first in the list.
TEST_F(ServerModuleTest, TheSearchTakesTheFirstAllowedLibraryElseOffersTheDownloadTarget) {
    const std::vector<TSearchCase> cases = {
        {"only in the second folder", {"a/", "b/"}, {"b/"}, {}, true, "b/", {"b/"}},
        {"the first refused", {"a/", "b/"}, {"a/", "b/"}, {"a/"}, true, "b/", {"a/", "b/"}},
        {"none: the first S_PKG folder",
         {"a/", "p/s_pkg/", "c/S_PKG/"},
         {},
         {},
         true,
         "p/s_pkg/",
         {"p/s_pkg/"}},
        {"none and no S_PKG: the first", {"a/", "b/"}, {}, {}, true, "a/", {"a/"}},
        {"refused, S_PKG noted behind it",
         {"a/", "x/S_PKG/"},
         {"a/"},
         {"a/"},
         true,
         "x/S_PKG/",
         {"a/", "x/S_PKG/"}},
        {"everything refused",
         {"S_PKG/", "b/"},
         {"b/"},
         {"b/", "S_PKG/"},
         false,
         "S_PKG/",
         {"b/", "S_PKG/"}},
    };
    int n = 0;
    for (const TSearchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets its own root, such as "case1/", so libraries placed for one case cannot
        // be found by the next.
        const std::string root = "case" + std::to_string(++n) + "/";
        Update.Calls.clear();
        Update.Refused.clear();
        Host->Asked.clear();
        vcl::TStringList folders;
        for (const std::string& f : c.Folders) {
            std::filesystem::create_directories(Install.Root() + root + f);
            folders.Add(Install.Root() + root + f);
        }
        for (const std::string& f : c.Present)
            Install.PlaceLibrary(root + f, "XQT01S.so");
        // The update compares whole paths, so the entry must be spelled exactly as the search
        // builds it.
        for (const std::string& f : c.Refused)
            Update.Refused.insert(Install.Root() + root + f + "XQT01S.so");
        std::string path;
        EXPECT_EQ(Form->FindServerModule("XQT01", &folders, path), c.Found);
        EXPECT_EQ(path, Install.Root() + root + c.Folder + "XQT01S.so");
        std::vector<std::string> expected;
        for (const std::string& f : c.UpdateAsked)
            expected.push_back(Install.Root() + root + f + "XQT01S.so");
        EXPECT_EQ(Update.Files(), expected);
        // The host is asked once for each update question, with the file name in lower case, while
        // the path keeps the capitals of the program name.
        EXPECT_EQ(Host->Asked, std::vector<std::string>(expected.size(), "xqt01s.so"));
        for (const TUpdateCall& call : Update.Calls) {
            EXPECT_TRUE(call.Interactive);
            // The host's description must reach the update unchanged.
            EXPECT_EQ(call.FileInfo,
                      "<Modify>20240501120000</Modify><Path>\\S_PKG\\xqt01s.so</Path>");
        }
    }
}

// The update's reason reaches the form's messages, which the report layer
// shows after "原因:" when the library cannot be run.
TEST_F(ServerModuleTest, ARefusedUpdateGivesTheUserItsReason) {
    Install.SetWorkFolders({"S_PKG/"});
    Install.PlaceLibrary("S_PKG/", "XQT01S.so");
    Update.Refused.insert(Install.Root() + "S_PKG/XQT01S.so");
    EXPECT_FALSE(Run("XQT01", "J1", "K1"));
    EXPECT_EQ(Form->FMessageTexts, "refused; ");
}

TEST_F(ServerModuleTest, NoFoldersFindNothingAndAskNobody) {
    // The starting text shows that a search without folders leaves the output path alone.
    std::string path = "unchanged";
    vcl::TStringList empty;
    EXPECT_FALSE(Form->FindServerModule("XQT01", &empty, path));
    EXPECT_FALSE(Form->FindServerModule("XQT01", nullptr, path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_TRUE(Update.Calls.empty());
    EXPECT_TRUE(Host->Asked.empty());
}

TEST_F(ServerModuleTest, TheControllerReceivesTheRequestArrayAndIsFreed) {
    Install.SetWorkFolders({"S_PKG/"});
    // Pinned before the run: the runner's unload then only drops its own reference, and the
    // recorded request and counters survive.
    TPinnedLibrary lib(Install.PlaceLibrary("S_PKG/", "XQT01S.so"));
    Form->FDirectRun = true;
    // The values array starts at 1, unlike the request array that carries it, which starts at 0.
    Variant values = vcl::VarArrayCreate({1, 3});
    values[1] = kqxr::MakeRangeValue("C0001", "C0100");
    values[2] = "RMB";
    values[3] = "Y";

    EXPECT_TRUE(Run("XQT01", "J1", "J1000001", values, "cr"));
    const Variant& r = lib.LastRequest();
    ASSERT_TRUE(r.IsArray());
    EXPECT_EQ(vcl::VarArrayLowBound(r, 1), 0);
    ASSERT_EQ(vcl::VarArrayHighBound(r, 1), 11);
    // Twelve entries. The kind "cr" arrives in upper case, the flag and direct run arrive as 1,
    // and "936" is the UICodePage that SetWorkFolders wrote into the configuration.
    const std::vector<Variant> expected = {"J1", "B",  "C01",      "U01", "DB1", values,
                                           1,    "CR", "J1000001", 7,     1,     "936"};
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(r[i] == expected[static_cast<std::size_t>(i)]);
    }
    // The type is checked as well as the value, since the flag and the direct run start out as
    // booleans and must be handed over as integers.
    for (int i : {kqxr::sriFlag, kqxr::sriProductID, kqxr::sriDirectRun})
        EXPECT_EQ(vcl::VarType(r[i]), vcl::varInteger) << i;
    EXPECT_EQ(lib.Live(), 0);
    // The recorded text is the controller's message "done J1" followed by "; ".
    EXPECT_EQ(Form->FMessageTexts, "done J1; ");

    Form->FDirectRun = false;
    EXPECT_TRUE(Run("XQT01", "J2", "K", values, "R", false));
    EXPECT_TRUE(lib.LastRequest()[kqxr::sriFlag] == Variant(0));
    EXPECT_TRUE(lib.LastRequest()[kqxr::sriDirectRun] == Variant(0));
    // Two is reached only because the pin keeps the library and its counter in memory between the
    // runs.
    EXPECT_EQ(lib.Requests(), 2);
}

TEST_F(ServerModuleTest, TheLibraryIsUnloadedAfterTheRun) {
    Install.SetWorkFolders({"S_PKG/"});
    const std::string path = Install.PlaceLibrary("S_PKG/", "XQT01S.so");
    EXPECT_TRUE(Run("XQT01", "J1", "K"));
    // With RTLD_NOLOAD, dlopen returns a handle only for a library that is already loaded, so null
    // proves the unload. No pin is used here, as it would keep the library in memory.
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(ServerModuleTest, TheControllersMessageIsRecordedAndAnEmptyOneClearsTheRecord) {
    Install.SetWorkFolders({"S_PKG/"});
    Install.PlaceLibrary("S_PKG/", "XQT01S.so");
    Form->ReportError("an earlier message");
    EXPECT_TRUE(Run("XQT01", "J7", "K"));
    EXPECT_EQ(Form->FMessageTexts, "an earlier message; done J7; ");
    // The empty job makes the controller's message empty, which clears both the texts and the
    // specs instead of adding to them.
    EXPECT_TRUE(Run("XQT01", "", "K"));
    EXPECT_EQ(Form->FMessageTexts, "");
    EXPECT_EQ(Form->FMessageSpecs, "");
}

TEST_F(ServerModuleTest, AnExceptionInTheControllerIsRecordedAndTheRunFails) {
    Install.SetWorkFolders({"S_PKG/"});
    TPinnedLibrary lib(Install.PlaceLibrary("S_PKG/", "XQT01S.so"));
    struct TCase {
        const char* Job;
        const char* Key;
        const char* Texts;
    };
    // The key selects what the test controller throws. The exception's text is recorded first and
    // the controller's message after it, so "J3" gives both texts in that order.
    const TCase cases[] = {
        // The controller's empty message does not wipe the failure's text.
        {"", "raise", "the report engine failed; "},
        {"J3", "raise", "the report engine failed; done J3; "},
        {"", "raise-std", "out of report paper; "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        // An empty text clears the record, so each case starts without the previous one's
        // messages.
        Form->ReportError("");
        EXPECT_FALSE(Run("XQT01", c.Job, c.Key));
        EXPECT_EQ(Form->FMessageTexts, c.Texts);
        // The controller is freed on the failing path too.
        EXPECT_EQ(lib.Live(), 0);
    }
}

TEST_F(ServerModuleTest, FailuresBeforeTheControllerRunsReportNothing) {
    struct TCase {
        const char* Name;
        const char* Program;
        const char* LibraryFile; // placed as <Program>S.so; nullptr: none
        bool Refuse;
        const char* Logged; // in the alert log; nullptr: nothing
    };
    const TCase cases[] = {
        {"no library anywhere", "XQT01", nullptr, false, "does not exist"},
        {"the update refuses the only library", "XQT01", "XQT01S.so", true, nullptr},
        {"no GetSvrController export", "XQT02", "XQT02S.so", false,
         "has no export GetSvrController"},
        {"the export hands out no controller", "XQT03", "XQT03S.so", false,
         "handed out no server controller"},
        {"a file that is no library", "XQT04", "", false, "Cannot load "},
    };
    const std::string logFolder = Install.Client() + "Log/";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Install.SetWorkFolders({"S_PKG/"});
        const std::string target = Install.Root() + "S_PKG/" + c.Program + "S.so";
        std::filesystem::remove(target);
        if (c.LibraryFile && *c.LibraryFile)
            Install.PlaceLibrary("S_PKG/", c.LibraryFile, std::string(c.Program) + "S.so");
        if (c.LibraryFile && !*c.LibraryFile) test_support::WriteFile(target, "not an ELF file");
        Update.Refused.clear();
        Update.Calls.clear();
        if (c.Refuse) Update.Refused.insert(target);
        Form->ReportError("");
        std::filesystem::remove_all(logFolder);
        EXPECT_FALSE(Run(c.Program, "J1", "K"));
        // Only the update has a reason to give (asked once, not again as the
        // download target).
        EXPECT_EQ(Form->FMessageTexts, c.Refuse ? "refused; " : "");
        EXPECT_EQ(Form->FMessageSpecs, c.Refuse ? "E;-1; " : "");
        if (c.Refuse) {
            EXPECT_EQ(Update.Files(), std::vector<std::string>{target});
        }
        std::string log;
        if (std::filesystem::exists(logFolder))
            for (const auto& entry : std::filesystem::directory_iterator(logFolder)) {
                std::ifstream in(entry.path());
                log += std::string(std::istreambuf_iterator<char>(in), {});
            }
        if (c.Logged) {
            EXPECT_NE(log.find(std::string(c.Logged)), std::string::npos) << log;
            EXPECT_NE(log.find(target), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(ServerModuleTest, WithoutConfigurationNothingIsSearched) {
    // With the key gone and no work folders set, the run fails before the update is asked about a
    // single file.
    Install.RemoveRegistryKey();
    EXPECT_FALSE(Run("XQT01", "J1", "K"));
    EXPECT_TRUE(Update.Calls.empty());
    EXPECT_EQ(Form->FMessageTexts, "");
}

TEST_F(ServerModuleTest, TheFirstUpdateUsesTheLocalLibraryAsItIs) {
    Install.SetWorkFolders({"a/", "S_PKG/"});
    Install.PlaceLibrary("S_PKG/", "XQT01S.so");
    // Without an update object the form still searches: a/ is passed over and the library in
    // S_PKG/ runs as it is.
    Form->SetServerModuleUpdate(nullptr);
    EXPECT_TRUE(Run("XQT01", "J5", "K"));
    EXPECT_EQ(Form->FMessageTexts, "done J5; ");

    kqxr::TNoServerModuleUpdate none;
    std::string error = "old";
    // Allows even a file that does not exist and clears the old error text, so the caller sees no
    // left-over message.
    EXPECT_TRUE(none.UpdateFileIfNewer("", Install.Root() + "missing.so", error, true));
    EXPECT_EQ(error, "");
}

} // namespace
