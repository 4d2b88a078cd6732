#include "services/LibrarySignature.h"

#include "platform/os/IniFile.h"
#include "platform/rtl/Text.h"
#include "services/RelvaneIniS.h"

#include <openssl/evp.h>

#include <memory>

namespace kqxr {

namespace {

constexpr std::size_t KeySize = 32;
constexpr std::size_t SignatureSize = 64;

bool DecodeHex(const std::string& Text, std::string& Bytes) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (Text.size() % 2 != 0) return false;
    Bytes.clear();
    for (std::size_t i = 0; i < Text.size(); i += 2) {
        const int high = digit(Text[i]), low = digit(Text[i + 1]);
        if (high < 0 || low < 0) return false;
        Bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

} // namespace

std::string ReadUpdatePublicKey() {
    TRelvaneIniS configuration;
    if (configuration.IniFileName.empty()) return std::string();
    return vcl::Trim(vcl::TIniFile(configuration.IniFileName).ReadString("Update", "PublicKey", ""));
}

bool VerifyLibrarySignature(std::string_view Data, std::string_view Signature,
                            const std::string& PublicKeyHex, std::string& Why) {
    std::string key;
    if (PublicKeyHex.empty()) {
        Why = "no public key for server libraries is configured ([Update] PublicKey of RelvaneS.ini)";
        return false;
    }
    if (!DecodeHex(PublicKeyHex, key) || key.size() != KeySize) {
        Why = "the configured public key is not 64 hexadecimal digits";
        return false;
    }
    if (Signature.size() != SignatureSize) {
        Why = "its signature has " + std::to_string(Signature.size()) + " bytes, not 64";
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(key.data()), key.size()),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!pkey || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) {
        Why = "the configured public key cannot be used";
        return false;
    }
    const int verified = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char*>(Signature.data()), Signature.size(),
        reinterpret_cast<const unsigned char*>(Data.data()), Data.size());
    if (verified != 1) {
        Why = "its signature does not match the configured public key";
        return false;
    }
    Why.clear();
    return true;
}

} // namespace kqxr
