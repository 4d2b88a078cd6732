// The failure of writing or reading the JSON form of a Variant. The message
// names the place in the value ("$.items[2]") or the byte of the text.
#pragma once

#include "platform/rtl/Exception.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EJsonError, Exception);

} // namespace vcl
