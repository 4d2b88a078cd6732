// The queue manager as an in-process server library, registered in the
// registry stand-in as
//     [HKEY_CLASSES_ROOT\VuzezEzodadiD.Class1]
//     Library=<this file>  Factory=CreateQueueManager
//     Program=<kqxr-queuemanager>  Record=<file it appends to>
#include "standins/QueueManager/QueueManager.h"

#include "platform/os/Registry.h"
#include "platform/variant/ComObj.h"

#include <exception>
#include <string>

VCL_OLE_FACTORY(CreateQueueManager) {
    // A factory must not throw: a failure is a null answer.
    try {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CLASSES_ROOT);
        const std::string key = progID != nullptr ? progID : queuemanager::TQueueManager::ProgID;
        if (!reg.OpenKeyReadOnly("\\" + key)) return nullptr;
        const std::string program = reg.ReadString("Program");
        const std::string record = reg.ReadString("Record");
        if (program.empty() || record.empty()) return nullptr;
        return new queuemanager::TQueueManager(program, record);
    } catch (const std::exception&) {
        return nullptr;
    }
}
