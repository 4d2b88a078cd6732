// Small Variant, number and machine routines the forms use everywhere.
#pragma once

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

// A copy of WhenTrue or WhenFalse.
vcl::Variant IfThenVar(bool Condition, const vcl::Variant& WhenTrue, const vcl::Variant& WhenFalse);

// True for Empty and Null.
bool VarIsBlank(const vcl::Variant& V);

// The number when the whole text converts with "." as the decimal point
// (blanks around it allowed), whatever the format settings say; otherwise
// Default. "1,5" gives Default.
vcl::Extended StrToFloatDefault(const std::string& Text, vcl::Extended Default);

// True exactly for "127.0.0.1".
bool IsLocalAddress(const std::string& Address);

// The system temporary folder ($TMPDIR, else /tmp), ending in "/", with
// links resolved when it exists; "" when the name is longer than 260
// characters (a name that would have to be cut names another folder).
std::string GetTempDirectory();

} // namespace kqxr
