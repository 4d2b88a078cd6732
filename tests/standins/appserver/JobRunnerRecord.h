// Job records of the test library (lib/JobRunnerTestS.cpp) as the condition
// form sends them, for the job runner's tests.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"

#include <string>

namespace kqxr::testing {

inline const char* const kCode = "JobRunnerTest";

inline vcl::Variant Wide(const std::string& text) { return vcl::Variant(vcl::Utf8ToWide(text)); }

inline vcl::TDateTime At(int y, int m, int d, int h = 0, int n = 0) {
    return vcl::EncodeDate(y, m, d) + vcl::EncodeTime(h, n, 0, 0);
}

// 14 environment items (wide texts), one condition whose value is `what`
// (what the test library does: "ok", "wait", "raise", ...).
inline vcl::Variant Record(const std::string& code, int mode, vcl::TDateTime moment, const std::string& what) {
    using vcl::Variant;
    Variant env = vcl::VarArrayCreate({1, 14});
    const Variant items[] = {Wide(code), 14, 1, Wide("DEMO"), Wide("ADMIN"), Wide("VKRDEMO"),
                             Variant::FromDate(moment), Wide("X.Class1"), Wide("r"), mode,
                             Variant::FromDate(moment), Wide(""), 3, Wide("B")};
    for (int i = 0; i < 14; ++i) env[i + 1] = items[i];
    Variant texts = vcl::VarArrayCreate({1, 1});
    texts[1] = vcl::VarArrayOf({Wide("选择客户编号"), Wide("sp01")});
    Variant values = vcl::VarArrayCreate({1, 1});
    values[1] = Wide(what);
    return vcl::VarArrayOf({env, texts, values});
}

} // namespace kqxr::testing
