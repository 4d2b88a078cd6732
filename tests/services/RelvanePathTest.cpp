// Configured folder texts and the resolution of relative folders.
#include "services/RelvanePath.h"

#include <gtest/gtest.h>

namespace services_test {
namespace {

using namespace kqxr;

TEST(RelvanePath, ResolveRelativePath) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"D:\\Pkg\\", "C:\\Erp\\", "D:/Pkg/"},      // a drive: kept
        {"\\Sub\\", "C:\\Erp\\", "C:/Erp/Sub/"},    // "\": relative to the base
        {"Sub\\", "C:\\Erp\\", "C:/Erp/Sub/"},
        {"/opt/pkg/", "/erp/", "/opt/pkg/"},        // absolute on this system
        {"\\\\srv\\share\\", "/erp/", "//srv/share/"}, // network paths are kept
        {"//srv/share/", "/erp/", "//srv/share/"},
        {"a\\b/c", "/erp/", "/erp/a/b/c"},
        {"..\\up\\", "/erp/", "/erp/../up/"},      // not resolved on the text
        {"", "/erp/", "/erp/"},
        {"\\", "/erp/", "/erp/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResolveRelativePath(c.path, c.base), c.expected);
    }
}

TEST(RelvanePath, ConfiguredFolder) {
    EXPECT_EQ(ConfiguredFolder(""), "");
    EXPECT_EQ(ConfiguredFolder("/erp"), "/erp/");
    EXPECT_EQ(ConfiguredFolder("/erp/"), "/erp/");
    EXPECT_EQ(ConfiguredFolder("C:\\Erp\\"), "C:/Erp/");
    EXPECT_EQ(ConfiguredFolder("\\opt\\erp"), "/opt/erp/");
}

} // namespace
} // namespace services_test
