// Facts about the machine, the user and the process environment.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace vcl {

// The host name, cut to 15 characters (the length the platform's computer
// names have).
std::string GetComputerNameText();
// The login name of the effective user (password database), else $USER,
// else "".
std::string GetUserNameText();
// $TMPDIR when set and not empty, else "/tmp"; always ending in "/".
std::string GetTempDirectory();
// Milliseconds since an arbitrary fixed point (boot), wrapping at 2^32 like
// the platform's tick count; differences of two readings stay right across
// a wrap in unsigned arithmetic.
LongWord GetTickCount();
Int64 GetTickCount64();
// Blocks the calling thread for `milliseconds` (resumed after signals).
void Sleep(LongWord milliseconds);
// The variable's value; "" when it is not set.
std::string GetEnvironmentVariable(const std::string& name);

} // namespace vcl
