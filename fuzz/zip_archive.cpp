// Arbitrary bytes as an update archive: the directory and the entry names,
// every entry unpacked in memory, and the download library's unpack into a
// scratch folder. No name may lead out of the folder, and a refused archive
// writes nothing.
#include "fuzz/FuzzSupport.h"

#include "services/VKDownLoadApi.h"
#include "standins/VkDownLoad/DownLoadFailure.h"
#include "standins/VkDownLoad/ZipArchive.h"

#include <filesystem>

extern "C" int UnZipFilesOrDir(const char* ZipFile, const char* TargetFolder, char* ErrorText, int* ErrorCode);

using namespace vkdownload;
using kqxr::VKDownLoadErrorTextSize;
using kqxr::vkdeNone;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::Text(data, size));
    try {
        const TZipArchive archive(bytes, "fuzz.zip");
        for (const TZipEntry& entry : archive.Entries()) {
            for (const std::string& part : entry.Parts)
                fuzz::Check(!part.empty() && part != "." && part != ".." &&
                            part.find('/') == std::string::npos);
            if (!entry.Folder) {
                try {
                    fuzz::Check(archive.Unpack(entry).size() == entry.Size);
                } catch (const TDownLoadFailure&) {
                }
            }
        }
    } catch (const TDownLoadFailure&) {
    }
    // The whole unpack, below a folder that is emptied again.
    const std::string root = fuzz::ScratchFolder();
    const std::string zip = fuzz::WriteFile(root + "in.zip", bytes);
    const std::string target = root + "target/";
    std::filesystem::create_directories(target);
    char text[VKDownLoadErrorTextSize];
    int code = 0;
    const int ok = UnZipFilesOrDir(zip.c_str(), target.c_str(), text, &code);
    fuzz::Check(ok == 1 || code != vkdeNone);
    if (ok != 1)
        fuzz::Check(std::filesystem::is_empty(target)); // refused: nothing written
    std::filesystem::remove_all(target);
    // Nothing beside the target: only in.zip and (removed) target/.
    for (const auto& entry : std::filesystem::directory_iterator(root))
        fuzz::Check(entry.path().filename() == "in.zip");
    return 0;
}
