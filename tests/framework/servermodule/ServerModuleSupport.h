// Fixtures of the server-module runner's tests: a scratch installation whose
// server configuration lists chosen work-library folders, the test server
// libraries (lib/XQT0*S.cpp) copied into them, a host answering
// "GetFileList", and an update that keeps what it was asked.
#pragma once

#include "tests/framework/FrameworkTestSupport.h"

#include "framework/ServerModuleUpdate.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace servermodule_test {

using vcl::Variant;

// The installation of FrameworkTestSupport plus RelvaneS.ini with the
// folders (absolute, below the root) of its [WorkDLLPath] section.
class TServerInstallation : public framework_test::TInstallation {
public:
    std::string Server() const { return Root() + "server/"; }
    // Folder names are relative to the root and end in "/".
    void SetWorkFolders(const std::vector<std::string>& folders) const {
        std::string ini = "[CodePage]\nUICodePage=936\n[WorkDLLPath]\n";
        for (std::size_t i = 0; i < folders.size(); ++i)
            ini += "P" + std::to_string(i) + "=" + Root() + folders[i] + "\n";
        test_support::WriteFile(Server() + "RelvaneS.ini", ini);
        for (const std::string& f : folders)
            std::filesystem::create_directories(Root() + f);
    }
    // Copies the test library Name ("XQT01S.so") into the folder (relative
    // to the root), under its own name or as As.
    std::string PlaceLibrary(const std::string& folder, const std::string& name,
                             const std::string& as = "") const {
        const std::string target = Root() + folder + (as.empty() ? name : as);
        std::filesystem::create_directories(Root() + folder);
        std::filesystem::copy_file(std::string(KQXR_TEST_LIB_DIR) + "/" + name, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }
};

// The shell's host: "GetFileList" keeps the file names asked for and
// answers a tagged description naming the file.
class TFileListHost : public vcl::TDispatchObject {
public:
    TFileListHost() : TDispatchObject("Test.Host") {
        AddMethod("GetFileList", 1, [this](Args& a) {
            const std::string name = vcl::VarToStr(a[0][0]);
            Asked.push_back(name);
            return Variant("<Modify>20240501120000</Modify><Path>\\S_PKG\\" + name + "</Path>");
        });
    }
    std::vector<std::string> Asked;
};

struct TUpdateCall {
    std::string FileInfo, LocalFileName;
    bool Interactive = false;
};

// Allows every file but those in Refused; keeps each question.
class TRecordingUpdate : public kqxr::IServerModuleUpdate {
public:
    bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                           std::string& ErrorText, bool Interactive) override {
        Calls.push_back({FileInfo, LocalFileName, Interactive});
        if (Refused.count(LocalFileName)) {
            ErrorText = "refused";
            return false;
        }
        return true;
    }
    std::set<std::string> Refused;
    std::vector<TUpdateCall> Calls;
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& c : Calls)
            files.push_back(c.LocalFileName);
        return files;
    }
};

} // namespace servermodule_test
