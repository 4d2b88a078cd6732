// The file description the host answers, the names an update uses, the
// upgrader's switch and the unpacked file's check.
#include "services/DownLoadFileInfo.h"
#include "services/DownLoadLog.h"
#include "services/DownLoadVerify.h"
#include "services/VKDownLoadNewFileU.h"

#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <filesystem>

namespace {

using namespace kqxr;
using services_test::LogTexts;
using services_test::TInstallation;

// The folder is the path up to and including its last separator, of either kind, and the stamp is
// passed on as written, without being checked as a date. An unclosed tag counts as missing, so a
// damaged description gives empty parts and not an error.
TEST(DownLoadFileInfoTest, ReadsBothFormsOfTheDescription) {
    struct Case {
        const char* Info;
        const char* Modify;
        const char* Folder;
    } cases[] = {
        {"<Modify>20240501120000</Modify><Path>\\S_PKG\\kqxr52s.so</Path>", "20240501120000", "\\S_PKG\\"},
        {"Modify = '20240501120000' Path = '\\S_PKG\\kqxr52s.so'", "20240501120000", "\\S_PKG\\"},
        {"<Modify>2024/05/01 12:00:00</Modify><Path>D:\\ERP\\Server\\S_PKG\\X.DLL</Path>",
         "2024/05/01 12:00:00", "D:\\ERP\\Server\\S_PKG\\"},
        // The first occurrence counts; the tagged form wins over the other.
        {"<Modify>1</Modify><Modify>2</Modify><Path>\\a\\x</Path><Path>\\b\\x</Path>", "1", "\\a\\"},
        {"Modify = '3' <Modify>1</Modify> Path = '\\b\\x'", "1", "\\b\\"},
        // Missing parts are empty; a path without a folder names none.
        {"<Path>\\S_PKG\\x.so</Path>", "", "\\S_PKG\\"},
        {"<Modify>5</Modify><Path>x.so</Path>", "5", ""},
        {"<Modify>5</Modify><Path>/srv/s_pkg/x.so</Path>", "5", "/srv/s_pkg/"},
        {"<Modify>5", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const TDownLoadFileInfo info = ParseDownLoadFileInfo(c.Info);
        EXPECT_EQ(info.Modify, c.Modify) << c.Info;
        EXPECT_EQ(info.RemoteFolder, c.Folder) << c.Info;
    }
}

// The remote name joins the described folder and the local file's own name, in lower case and with
// .zip added. The local archive keeps the case of the name, since it is only the local file's name
// in the temporary folder.
TEST(DownLoadFileInfoTest, NamesTheRemoteFileTheArchiveAndTheFolder) {
    struct Case {
        const char* Folder;
        const char* Remote;
    } cases[] = {
        {"\\S_PKG\\", "\\s_pkg\\kqxr52s.so.zip"},
        {"  \\S_PKG  ", "\\s_pkg\\kqxr52s.so.zip"},
        {"\\S_PKG", "\\s_pkg\\kqxr52s.so.zip"},
        {"", "\\kqxr52s.so.zip"},
        {"/srv/S_PKG/", "/srv/s_pkg/kqxr52s.so.zip"},
    };
    // Blanks around the folder are dropped and a missing final separator is added, so the first
    // three forms give the same name. An empty folder still yields a leading backslash.
    for (const Case& c : cases)
        EXPECT_EQ(DownLoadRemoteFileName(c.Folder, "/opt/erp/server/S_PKG/KQXR52S.so"), c.Remote) << c.Folder;

    TInstallation install;
    EXPECT_EQ(DownLoadLocalArchiveName("/opt/erp/server/S_PKG/KQXR52S.so"), install.Temp() + "KQXR52S.so.zip");
    // A TMPDIR without a final slash must still give a separate folder and file name,
    // tmp/KQXR52S.so.zip and not tmpKQXR52S.so.zip.
    services_test::ScopedEnv noSlash("TMPDIR", install.Root() + "tmp");
    EXPECT_EQ(DownLoadLocalArchiveName("/opt/KQXR52S.so"), install.Root() + "tmp/KQXR52S.so.zip");
    EXPECT_EQ(DownLoadUnpackFolder("/opt/erp/server/S_PKG/KQXR52S.so"), "/opt/erp/server/S_PKG/");
}

// The value has to be exactly 1 once blanks are trimmed, inside quotes as well. 11 and yes stay
// off, so neither a prefix match nor a general truth test would do.
TEST(DownLoadSwitchTest, RunsOnlyWhenGoAheadIsOne) {
    TInstallation install;
    const std::string logRoot = install.Root() + "host/";
    struct Case {
        const char* Section;
        bool On;
    } cases[] = {
        {"GoAhead=1\n", true},
        {"GoAhead= 1 \n", true},
        {"GoAhead=\" 1\"\n", true},
        {"GoAhead=0\n", false},
        {"GoAhead=\n", false},
        {"GoAhead=11\n", false},
        {"GoAhead=yes\n", false},
        {"Other=1\n", false},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole file, so no value is left over from the case before.
        install.Write("registry.ini", std::string("[HKEY_LOCAL_MACHINE\\Software\\Qrnt\\Upkeeper]\n") + c.Section);
        EXPECT_EQ(ReadUpgraderSwitch(logRoot), c.On) << c.Section;
    }
    // Has to come before the part below, which provokes the log entry and so creates the folder.
    EXPECT_FALSE(std::filesystem::exists(logRoot + "Log")) << "an open key logs nothing";

    // A key that is absent altogether is off as well, but unlike a missing GoAhead value it is
    // logged.
    install.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Qrnt\\Other]\nGoAhead=1\n");
    EXPECT_FALSE(ReadUpgraderSwitch(logRoot));
    EXPECT_EQ(LogTexts(DownLoadLogFileName(logRoot)),
              std::vector<std::string>{"Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH"});
    EXPECT_EQ(DownLoadLogFileName(logRoot),
              logRoot + "Log/Alert_VKDownLoadNewFileU_" + services_test::TodayText("yyyymmdd") + ".log");
}

// Starts from a real library and damages one header property at a time, so each refusal can be
// tied to a single cause. The unchanged bytes come first in the table and must pass.
TEST(DownLoadVerifyTest, AcceptsOnlyASharedLibraryOfThisMachine) {
    TInstallation install;
    const std::string library = KQXR_BUILD_DIR "/bin/VkDownLoad.so";
    ASSERT_TRUE(std::filesystem::exists(library)) << "build the VkDownLoad target first";
    const std::string elf = services_test::ReadWholeFile(library);
    std::string foreign = elf;
    // The offsets used here and below count from the start of the ELF header: 4 is the class byte,
    // 16 the file type and 18 the machine. Writing one byte is enough on a little-endian machine,
    // where the low byte comes first.
    foreign[18] = 0x28; // e_machine: ARM
    std::string program = elf;
    program[16] = 2;    // e_type: an executable
    std::string wide = elf;
    // The class byte is 1 for 32-bit and 2 for 64-bit files, so this picks whichever the library
    // is not.
    wide[4] = elf[4] == 2 ? 1 : 2; // the other class
    std::string lost = elf;
    std::memset(lost.data() + offsetof(Elf64_Ehdr, e_phoff), 0x7F, 8); // program headers far past the end
    // A position-independent executable is ET_DYN as well: refused by its
    // interpreter, and without one by its PIE flag.
    const std::string pie = services_test::ReadWholeFile(KQXR_BUILD_DIR "/bin/kqxr-shell");
    std::string staticPie = pie;
    Elf64_Ehdr eh;
    // The headers are copied out and not read through a cast pointer, as the string's bytes need
    // not be aligned for them.
    std::memcpy(&eh, pie.data(), sizeof eh);
    for (unsigned i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph;
        std::memcpy(&ph, pie.data() + eh.e_phoff + i * sizeof ph, sizeof ph);
        if (ph.p_type == PT_INTERP) {
            // A PT_NULL entry is ignored by readers of the table. Changing only the type keeps the
            // entry count and all offsets valid, so the missing interpreter is the one difference
            // from pie.
            ph.p_type = PT_NULL;
            std::memcpy(staticPie.data() + eh.e_phoff + i * sizeof ph, &ph, sizeof ph);
        }
    }
    // Mode is set apart from the content because good.so and shared.so hold the same bytes and
    // differ only in who may write to them. cut.so ends after 40 bytes, inside the 64-byte ELF
    // header, and so counts as no library at all.
    struct Case {
        const char* Name;
        std::string Content;
        unsigned Mode;
        const char* Why;
    } cases[] = {
        {"good.so", elf, 0644, ""},
        {"text.so", "not a library", 0644, "it is not a library"},
        {"empty.so", "", 0644, "it is not a library"},
        {"arm.so", foreign, 0644, "it is a library for another machine"},
        {"class.so", wide, 0644, "it is a library for another machine"},
        {"program.so", program, 0644, "it is not a shared library"},
        {"pie.so", pie, 0644, "it is a program, not a library"},
        {"static-pie.so", staticPie, 0644, "it is a program, not a library"},
        {"lost.so", lost, 0644, "its program headers are damaged"},
        {"cut.so", elf.substr(0, 40), 0644, "it is not a library"},
        {"shared.so", elf, 0666, "others may change it"},
    };
    for (const Case& c : cases) {
        const std::string file = install.Write(c.Name, c.Content);
        // An explicit chmod gives the exact mode, whatever the process's umask took away when the
        // file was created.
        ASSERT_EQ(::chmod(file.c_str(), c.Mode), 0);
        // A value other than empty shows that success clears the reason and does not merely leave
        // it alone.
        std::string why = "unset";
        EXPECT_EQ(VerifyUnpackedLibrary(file, why), std::string(c.Why).empty()) << c.Name;
        EXPECT_EQ(why, c.Why) << c.Name;
    }
    // Links to good.so, which the loop wrote and saw accepted, so only the link itself can be the
    // reason for the refusal.
    std::filesystem::create_symlink(install.Root() + "good.so", install.Root() + "link.so");
    std::string why;
    EXPECT_FALSE(VerifyUnpackedLibrary(install.Root() + "link.so", why));
    EXPECT_EQ(why, "it is a link");
    EXPECT_FALSE(VerifyUnpackedLibrary(install.Root() + "none.so", why));
    EXPECT_EQ(why, "it cannot be opened: No such file or directory");
}

} // namespace
