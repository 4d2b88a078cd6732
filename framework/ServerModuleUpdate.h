// The step that brings a server library up to date before it is loaded.
//
// The search for a report's server library asks, for each file it would
// use, whether that file may be used: FileInfo is the host's description of
// the file on the application server ("GetFileList"), LocalFileName the full
// name of the local copy (which may not exist yet: the update may fetch
// it). True allows the file; False refuses it with ErrorText saying why.
//
// TNoServerModuleUpdate answers "nothing to update" for every file (True,
// no error), so a library that exists is used as it is and a missing one
// stays missing. TFileServerModuleUpdate is the suite's file update
// (services/VKDownLoadNewFileU.h); the module installs it as the default
// when it is loaded.
#pragma once

#include <memory>
#include <string>

namespace kqxr {

class IServerModuleUpdate {
public:
    virtual ~IServerModuleUpdate() = default;
    virtual bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                                   std::string& ErrorText, bool Interactive) = 0;
};

class TNoServerModuleUpdate : public IServerModuleUpdate {
public:
    bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                           std::string& ErrorText, bool Interactive) override;
};

class TFileServerModuleUpdate : public IServerModuleUpdate {
public:
    bool UpdateFileIfNewer(const std::string& FileInfo, const std::string& LocalFileName,
                           std::string& ErrorText, bool Interactive) override;
};

// The update every condition form uses unless it was given its own
// (TfrmBaseGene::SetServerModuleUpdate). Starts as TNoServerModuleUpdate;
// replacing it (nullptr restores TNoServerModuleUpdate) is done once at
// start-up on the UI thread: the module installs TFileServerModuleUpdate.
std::shared_ptr<IServerModuleUpdate> DefaultServerModuleUpdate();
void SetDefaultServerModuleUpdate(std::shared_ptr<IServerModuleUpdate> Update);

} // namespace kqxr
