// The receivable form as a person sees it, page by page: no showing
// control overlaps a sibling, none is cut by its parent, no caption is
// wider than its control (the shell's check_layout, with the real fonts),
// and the three pages match their reference pictures.
//
// Remake the references after a deliberate change of the look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_e2e --gtest_filter='RealWindowLayout*'
#include "tests/e2e/E2eSupport.h"

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace e2e_test {
namespace {

namespace render = vcl::render;

TEST(RealWindowLayout, EveryPageIsLaidOutCleanlyAndLooksAsItsReference) {
    const std::string install = NewInstallation();
    const std::string folder = install + "layout-pages";
    const TShellRun run = RunShell(
        install, Script({{{"create", true}}, {{"show", true}}, {{"check_layout", true}}, {{"snapshot_pages", folder}}}));
    ASSERT_EQ(run.ExitCode, 0) << run.Text();
    std::set<std::string> pages;
    for (const Json& e : run.Of("layout")) {
        pages.insert(e["page"].get<std::string>());
        EXPECT_TRUE(e["problems"].empty()) << e["page"] << ": " << e["problems"].dump();
    }
    EXPECT_EQ(pages, (std::set<std::string>{"tsOption1", "tbs02", "tsOption2", "tsPeriodOption"}));

    const char* update = std::getenv("KQXR_UPDATE_SNAPSHOTS");
    for (const char* page : {"tsOption1", "tbs02", "tsOption2"}) {
        SCOPED_TRACE(page);
        const std::string name = std::string("frmKQXR52-") + page + ".png";
        const render::TPixmap actual = render::LoadPng(folder + "/" + name);
        const std::filesystem::path reference = std::filesystem::path(KQXR_TEST_DATA) / name;
        if (update != nullptr && std::string(update) == "1") {
            render::SavePng(actual, reference.string());
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(reference)) << reference << " is missing";
        std::string why;
        EXPECT_TRUE(render::ImagesMatch(actual, render::LoadPng(reference.string()), {}, &why)) << why;
    }
}

} // namespace
} // namespace e2e_test
