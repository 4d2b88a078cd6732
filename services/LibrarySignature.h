// Ed25519 signatures of the server libraries an update brings.
//
// A release of a library F comes with its detached signature F.sig in the
// same archive: the 64 bytes of the Ed25519 signature of F's bytes (what
// `openssl pkeyutl -sign -rawin` writes, and `./kqxr sign`). The public key
// that must have made it is the 32-byte Ed25519 key written as 64
// hexadecimal digits in the server configuration:
//
//   RelvaneS.ini   [Update] PublicKey=<64 hex digits>
#pragma once

#include <string>
#include <string_view>

namespace kqxr {

constexpr const char* LibrarySignatureSuffix = ".sig";

// The key of the server configuration (TRelvaneIniS), "" when none is set.
std::string ReadUpdatePublicKey();

// True when Signature is a valid Ed25519 signature of Data by the key
// PublicKeyHex. Otherwise false with Why (a key that is missing or not 64
// hexadecimal digits, a signature of the wrong length, or one that does not
// match).
bool VerifyLibrarySignature(std::string_view Data, std::string_view Signature,
                            const std::string& PublicKeyHex, std::string& Why);

} // namespace kqxr
