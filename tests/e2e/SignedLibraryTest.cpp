// The installation's signing: `./kqxr install` signs the shipped server
// library with a development key whose public half is in the server
// configuration, and `./kqxr sign` signs a library with any key file, in
// the form the file update verifies.
#include "tests/e2e/E2eSupport.h"

#include "services/LibrarySignature.h"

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

} // namespace
} // namespace e2e_test
