// Arbitrary file descriptions (what the application server says of a
// server library) through the reader and the names made from them: the
// remote name stays a relative name ending in ".zip", the archive and the
// unpack folder do not depend on the description at all.
#include "fuzz/FuzzSupport.h"

#include "services/DownLoadFileInfo.h"

using namespace kqxr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    const TDownLoadFileInfo info = ParseDownLoadFileInfo(text);
    const std::string local = "/inst/server/S_PKG/KQXR52S.so";
    const std::string remote = DownLoadRemoteFileName(info.RemoteFolder, local);
    fuzz::Check(remote.size() >= 4 && remote.compare(remote.size() - 4, 4, ".zip") == 0);
    fuzz::Check(DownLoadLocalArchiveName(local).find("KQXR52S.so.zip") != std::string::npos);
    fuzz::Check(DownLoadUnpackFolder(local) == "/inst/server/S_PKG/");
    return 0;
}
