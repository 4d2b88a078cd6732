// The stand-ins are the outside world: they compile against the contracts
// in interfaces/ (and the shell against its controller protocol), never
// against a header of the module's framework, which the module may change
// at will.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(OutsideInterfaces, NoStandInIncludesTheModulesFramework) {
    namespace fs = std::filesystem;
    const fs::path root = fs::weakly_canonical(fs::path(KQXR_TEST_DATA) / "../../../../standins");
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<std::string> found;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (line.rfind("#include \"framework/", 0) == 0)
                found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + ": " + line);
    }
    EXPECT_GT(files, 0) << "no sources under " << root;
    EXPECT_EQ(found, std::vector<std::string>{});
}

} // namespace
