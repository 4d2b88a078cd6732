// The small enumerations the configuration readers and the code-page
// converter share.
#pragma once

#include "platform/classes/EnumInfo.h"

namespace kqxr {

// How texts and fonts are adapted between two code pages. The numbers are
// what the configuration fields hold and what callers compare.
//   cmNone          texts unchanged, GB2312 font charset
//   cmBig5ToGB      texts converted Big5 -> GB, GB2312 charset
//   cmGBToBig5      texts converted GB -> Big5, Big5 charset
//   cmBig5FontOnly  texts unchanged, Big5 charset
//   cmGBFontOnly    texts unchanged, GB2312 charset
VCL_DECLARE_ENUM(TConvertMode, cmNone, cmBig5ToGB, cmGBToBig5, cmBig5FontOnly, cmGBFontOnly)

// Which side's configuration (and language folder) a consumer reads.
VCL_DECLARE_ENUM(TDesignType, dtClient, dtServer)

} // namespace kqxr
