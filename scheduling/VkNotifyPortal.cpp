/*
 * Sends a request to the portal through a dynamically loaded relay library and returns the answer
 * as text. CallPortalService gets the library from RelayLibrary, creates a result file, passes its
 * name to the relay, then reads and deletes the file. The loaded module and the override path are
 * shared between calls and guarded by one mutex. A path set with SetNetRelayLibrary takes effect
 * at the next call.
 */
#include "scheduling/VkNotifyPortal.h"

#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/XmlText.h"
#include "platform/ui/MessageDialog.h"
#include "scheduling/NotifyXml.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <mutex>

namespace kqxr {

using namespace vcl;

namespace {

using TNetRelayFx = int (*)(const char*, const char*, const char*, const char*);
using TNetRelayLastError = const char* (*)();

// Hold this while touching RelayOverride. It is not recursive, so code that already holds it must
// not call RelayLibrary or SetNetRelayLibrary.
std::mutex& RelayMutex() {
    static std::mutex m;
    return m;
}
std::string& RelayOverride() {
    static std::string path;
    return path;
}

// The relay, loaded once (a failed load is tried again next time).
HMODULE RelayLibrary() {
    static HMODULE module = nullptr;
    static std::string loadedFrom;
    std::lock_guard<std::mutex> lock(RelayMutex());
    const std::string wanted = RelayOverride();
    // The cached module counts only for the path it came from; after the override changes, the new
    // library is loaded and the old one stays in memory.
    if (module != nullptr && loadedFrom == wanted) return module;
    HMODULE loaded = wanted.empty()
                         ? LoadLibraryBeside(LibraryFileName("NetRelay.dll"),
                                             reinterpret_cast<const void*>(&CallPortalService))
                         : LoadLibrary(wanted);
    if (loaded != nullptr) {
        module = loaded; // never unloaded: the relay may keep state
        loadedFrom = wanted;
    }
    // Returns this attempt's result, not the cached module: if a new override fails to load, the
    // caller gets null rather than the previous relay.
    return loaded;
}

// The shell's last command-line argument.
std::string LastCommandLineArgument() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string last, current;
    int count = 0;
    for (char c : all) {
        // Each argument in cmdline ends with a NUL, so one is complete only when its NUL is met.
        if (c == '\0') {
            last = current;
            current.clear();
            ++count;
        } else {
            current += c;
        }
    }
    // The first entry is the program itself. A lone program name gives count 1 and "", while a
    // program followed by T gives count 2 and "T".
    return count > 1 ? last : "";
}

// A new, empty result file only this user can read, under the name the
// relay is told. An existing file of that name is never reused.
std::string MakeResultFile() {
    const std::string base = GetTempDirectory() + "~Morvi_" + FormatDateTime("yyyymmddhhnnsszzz", Now());
    // Two calls in the same millisecond share the base name, so later attempts add _1 to _99. Any
    // failure to open counts as an attempt, so an unwritable folder ends in the exception as well.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base + (attempt == 0 ? "" : "_" + std::to_string(attempt)) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            // Only the name is handed on: the descriptor is closed and the relay opens the file
            // itself.
            return name;
        }
    }
    throw EPortalServiceError("CallPortalService: cannot create a result file in " +
                              GetTempDirectory());
}

} // namespace

// Both IDs land inside quoted attributes, so they are escaped; a quote or ampersand in a company
// name would otherwise break the XML. The locale comes from fixed texts and needs no escaping.
std::string PortalRequestXml(const std::string& UserID, const std::string& CompanyID,
                             const std::string& SystemCodePage) {
    const std::string locale = SystemCodePage == "936"   ? "zh_CN"
                               : SystemCodePage == "950" ? "zh_TW"
                                                         : "ch_US";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication user=\"" +
           vcl::XmlEscaped(UserID) +
           "\" password=\"\"/>     <Connection application=\"MORVI\" source=\"\"/>     "
           "<Organization name=\"" +
           vcl::XmlEscaped(CompanyID) + "\"/>     <Locale language=\"" + locale +
           "\"/>   </Access>   <RequestContent/> </Request>";
}

void SetNetRelayLibrary(const std::string& Path) {
    std::lock_guard<std::mutex> lock(RelayMutex());
    RelayOverride() = Path;
}

std::string CallPortalService(const std::string& Address, const std::string& Method,
                              const std::string& Request) {
    std::string result;
    HMODULE relay = RelayLibrary();
    // A pause in which a tracer can attach to the relay.
    if (UpperCase(LastCommandLineArgument()) == "T")
        ShowMessage("跟踪测试中断!可在此时设置Dll之Modules。点\"OK\"继续。");
    if (relay == nullptr) return result;
    // The cast is unchecked: TNetRelayFx has to match the signature the relay really exports.
    auto call = reinterpret_cast<TNetRelayFx>(GetProcAddress(relay, "NetRelayFx"));
    if (call == nullptr) return result;
    auto lastError = reinterpret_cast<TNetRelayLastError>(GetProcAddress(relay, "NetRelayLastError"));

    // Created only once the relay and its export are found, so the early returns leave no file
    // behind. It throws EPortalServiceError itself if no file can be made.
    const std::string file = MakeResultFile();
    const int code = call(Address.c_str(), Method.c_str(), Request.c_str(), file.c_str());
    std::string bytes;
    ReadFileText(file, bytes);
    // Deleted before the code is looked at, so a call the relay reports as failed leaves no file
    // either.
    DeleteFile(file);
    if (code != 0) {
        // NetRelayLastError is optional and may answer null; the message then carries the code
        // alone.
        std::string why = lastError != nullptr && lastError() != nullptr ? lastError() : "";
        throw EPortalServiceError("NetRelayFx failed (" + std::to_string(code) + ")" +
                                  (why.empty() ? "" : ": " + why));
    }
    return XmlTextFromBytes(bytes);
}

} // namespace kqxr
