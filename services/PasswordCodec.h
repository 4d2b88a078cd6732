// The stored form of the database passwords in the server configuration.
//
// A stored password is text of two hexadecimal digits per byte (written in
// lower case, read in either case). Each byte is passed through a keyless,
// reversible transform that depends on the byte's position, so equal
// characters do not show as equal pairs. It hides a password from a casual
// look at the file; it is no protection against anyone who can read the
// file and this code (the file's permissions are).
//
// An empty password is stored as the encoded marker EmptyPasswordMarker. A
// text that is not hexadecimal decodes to BadPasswordMarker and writes an
// error report that holds neither the stored text nor any decoded byte.
#pragma once

#include <string>

namespace kqxr {

extern const char* const EmptyPasswordMarker; // "SJ_Oda_InEwqjCznk_MyiWfbqCsxnYcMecco"
extern const char* const BadPasswordMarker;   // "VK_Say_Password_Error"

// The stored form of `Plain` ("" is stored as the encoded empty marker).
std::string EncodePassword(const std::string& Plain);
// The password a stored text stands for. A trailing odd digit is ignored;
// the encoded empty marker gives "". Never raises.
std::string DecodePassword(const std::string& Encoded);

} // namespace kqxr
