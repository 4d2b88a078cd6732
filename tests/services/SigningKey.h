// A fresh Ed25519 key pair for the tests of signed updates.
#pragma once

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace services_test {

// Creates a new Ed25519 key pair on construction and hands out its public half as hex text and
// signatures as raw bytes. Both come from the same FKey, so a signature verifies only against the
// PublicHex of the same object. OpenSSL failures are thrown as std::runtime_error.
class TSigningKey {
public:
    TSigningKey() : FKey(Generate(), &EVP_PKEY_free) {}

    // The public key as the server configuration holds it: 64 hex digits.
    std::string PublicHex() const {
        unsigned char raw[32];
        // In and out: the buffer size going in, the number of bytes written coming back.
        std::size_t size = sizeof raw;
        if (EVP_PKEY_get_raw_public_key(FKey.get(), raw, &size) != 1) throw std::runtime_error("public key");
        static const char* const digits = "0123456789abcdef";
        std::string hex;
        for (std::size_t i = 0; i < size; ++i) {
            // High half first: byte 0xAF gives "a", then "f".
            hex += digits[raw[i] >> 4];
            hex += digits[raw[i] & 15];
        }
        return hex;
    }
    // The detached signature of Data (64 bytes).
    std::string Sign(const std::string& Data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        std::string signature(64, '\0');
        std::size_t size = signature.size();
        // The digest argument is null because Ed25519 does its own hashing; it also needs the
        // whole message in one call, so there is no update step.
        if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, FKey.get()) != 1 ||
            EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                           reinterpret_cast<const unsigned char*>(Data.data()), Data.size()) != 1)
            throw std::runtime_error("signing failed");
        signature.resize(size);
        return signature;
    }

private:
    static EVP_PKEY* Generate() {
        // Null makes EVP_PKEY_keygen allocate the key, which FKey then owns and frees.
        EVP_PKEY* key = nullptr;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key) != 1)
            throw std::runtime_error("no Ed25519 key");
        return key;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> FKey;
};

} // namespace services_test
