// The installation's signing: `./kqxr install` signs the shipped server
// library with a development key whose public half is in the server
// configuration, and `./kqxr sign` signs a library with any key file, in
// the form the file update verifies.
#include "tests/e2e/E2eSupport.h"

#include "services/LibrarySignature.h"
#include "tests/standins/VkDownLoad/ZipWriter.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace e2e_test {
namespace {

// The repository: this file is tests/e2e/ in it.
std::string RepositoryRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ConfiguredKey(const std::string& install) {
    std::smatch match;
    const std::string ini = Bytes(install + "server/RelvaneS.ini");
    return std::regex_search(ini, match, std::regex("\\[Update\\]\\s*PublicKey=([0-9a-f]+)")) ? match[1].str()
                                                                                              : "";
}

TEST(SignedLibrary, TheInstallationSignsTheShippedLibraryAndSignSignsAnother) {
    const std::string install = NewInstallation();
    const std::string key = ConfiguredKey(install);
    ASSERT_EQ(key.size(), 64u);
    const std::string library = Bytes(install + "server/S_PKG/KQXR52S.so");
    const std::string signature = Bytes(install + "server/S_PKG/KQXR52S.so.sig");
    std::string why;
    EXPECT_TRUE(kqxr::VerifyLibrarySignature(library, signature, key, why)) << why;
    std::string changed = library;
    changed[changed.size() / 2] ^= 1;
    EXPECT_FALSE(kqxr::VerifyLibrarySignature(changed, signature, key, why));

    // ./kqxr sign with a key of its own: the printed public key checks it.
    const std::string other = install + "other.pem", copy = install + "copy.so";
    std::ofstream(copy, std::ios::binary) << changed;
    ASSERT_EQ(std::system(("openssl genpkey -algorithm ed25519 -out '" + other + "' 2>/dev/null").c_str()), 0);
    const std::string out = install + "sign.out";
    ASSERT_EQ(std::system(("/bin/bash '" + RepositoryRoot() + "/kqxr' sign '" + other + "' '" + copy + "' >'" +
                           out + "'").c_str()),
              0);
    std::smatch match;
    const std::string printed = Bytes(out);
    ASSERT_TRUE(std::regex_search(printed, match, std::regex("public key ([0-9a-f]{64})"))) << printed;
    EXPECT_TRUE(kqxr::VerifyLibrarySignature(changed, Bytes(copy + ".sig"), match[1].str(), why)) << why;
    EXPECT_FALSE(kqxr::VerifyLibrarySignature(changed, Bytes(copy + ".sig"), key, why));
    // No library, no signature.
    EXPECT_NE(std::system(("/bin/bash '" + RepositoryRoot() + "/kqxr' sign '" + other + "' '" + install +
                           "missing.so' 2>/dev/null").c_str()),
              0);
}

// The direct query after the application server announced a newer server
// library: an unsigned release is refused with its reason in the dialog and
// leaves the working library untouched; the same release signed with the
// installation's key replaces it and the report runs.
TEST(SignedLibrary, TheDirectQueryTakesOnlyASignedUpdate) {
    const std::string install = NewInstallation();
    const std::string working = install + "server/S_PKG/KQXR52S.so";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((install + "data/company.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE ADMFL SET FL002 = '20991231000000' WHERE FL001 = 'kqxr52s.so'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string library = Bytes(working);
    const std::string release = install + "server/update/s_pkg/kqxr52s.so.zip";
    const Json steps = Json::parse(R"([{"create": true}, {"show": true}, {"answer_dialog": "OK"},
                                       {"click": "btnQuery"}, {"click": "btnCancel"}])");

    std::ofstream(release, std::ios::binary) << zip_test::MakeZip({{"KQXR52S.so", library}});
    struct stat before{};
    ASSERT_EQ(::stat(working.c_str(), &before), 0);
    TShellRun run = RunShell(install, Script(steps));
    std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    EXPECT_EQ(dialogs[0]["text"], "产生报表失败! 原因: \rNew file[" + working +
                                      "] failed verification. the archive holds no signature "
                                      "KQXR52S.so.sig; ");
    struct stat after{};
    ASSERT_EQ(::stat(working.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(Bytes(working) == library);

    const std::string copy = install + "release.so";
    std::ofstream(copy, std::ios::binary) << library;
    ASSERT_EQ(std::system(("/bin/bash '" + RepositoryRoot() + "/kqxr' sign '" + install +
                           "keys/development-ed25519.pem' '" + copy + "' >/dev/null").c_str()),
              0);
    std::ofstream(release, std::ios::binary)
        << zip_test::MakeZip({{"KQXR52S.so", library}, {"KQXR52S.so.sig", Bytes(copy + ".sig")}});
    run = RunShell(install, Script(steps));
    dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    EXPECT_EQ(dialogs[0]["kind"], "mtInformation") << run.Text();
    ASSERT_EQ(::stat(working.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the signed release replaced the library";
    EXPECT_TRUE(Bytes(working + ".sig") == Bytes(copy + ".sig"));
}

} // namespace
} // namespace e2e_test
