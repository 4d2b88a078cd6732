// A small job record the application server accepts ("Request"): the
// environment of a queued one-off job and one condition whose text and
// value carry a marker, so that the stored row can be found again.
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace test_support {

inline vcl::Variant SmallJobRecord(const std::string& marker) {
    using vcl::VarArrayOf;
    const vcl::Variant environment =
        VarArrayOf({"KQXR52", 12, 1, "DEMO", "ADMIN", "VKRDEMO", "20240506", "TfrmKQXR52", "R", 0,
                    "20240506", ""});
    return VarArrayOf({environment, VarArrayOf({"marker"}), VarArrayOf({marker})});
}

} // namespace test_support
