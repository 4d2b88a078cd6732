/*
 * Holds the default update behind a getter and a setter, beside one implementation that allows
 * every file and one that forwards to the service.
 */
#include "framework/ServerModuleUpdate.h"

#include "services/VKDownLoadNewFileU.h"

namespace kqxr {

bool TNoServerModuleUpdate::UpdateFileIfNewer(const std::string& FileInfo,
                                              const std::string& LocalFileName,
                                              std::string& ErrorText, bool Interactive) {
    ErrorText.clear();
    return true;
}

bool TFileServerModuleUpdate::UpdateFileIfNewer(const std::string& FileInfo,
                                                const std::string& LocalFileName,
                                                std::string& ErrorText, bool Interactive) {
    // Without the qualification the name would find this method itself and recurse.
    return kqxr::UpdateFileIfNewer(FileInfo, LocalFileName, ErrorText, Interactive);
}

namespace {
std::shared_ptr<IServerModuleUpdate>& CurrentUpdate() {
    // Built on first use, so static initialisers may call the setter.
    static std::shared_ptr<IServerModuleUpdate> update = std::make_shared<TNoServerModuleUpdate>();
    return update;
}
} // namespace

std::shared_ptr<IServerModuleUpdate> DefaultServerModuleUpdate() {
    // The caller shares ownership, so a later replacement does not destroy an update in use.
    return CurrentUpdate();
}

void SetDefaultServerModuleUpdate(std::shared_ptr<IServerModuleUpdate> Update) {
    CurrentUpdate() = Update ? std::move(Update) : std::make_shared<TNoServerModuleUpdate>();
}

} // namespace kqxr
