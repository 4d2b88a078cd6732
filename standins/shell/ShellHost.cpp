/*
 * Forms the root object a form calls into, with settings, messages, help calls and file stamps of
 * its own and three services behind properties. The host and the services share one database
 * object. The services are created once with the host and handed out by shared pointer, so each
 * property read gives the same object with its queues and observer intact.
 */
#include "standins/shell/ShellHost.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/LookupService.h"
#include "standins/shell/MessageCatalogue.h"
#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"
#include "standins/shell/SysInfoService.h"
#include "standins/shell/ValidatorService.h"

#include "platform/rtl/Text.h"

namespace kqxr {

using vcl::Variant;

// Members are initialised in the order the class declares them. FDb must stay declared ahead of
// the services, which are built from it.
TShellHost::TShellHost(std::shared_ptr<TCompanyDatabase> db, THostSettings settings)
    : TShellObject("KqxrShell.Host", "Host"), FDb(std::move(db)), FSettings(settings),
      FSysInfo(std::make_shared<TSysInfoService>(FDb)),
      FValidator(std::make_shared<TValidatorService>(FDb)),
      FLookup(std::make_shared<TLookupService>(FDb)) {
    AddProperty("VersionType", [this] { return Variant(FSettings.VersionType); });
    AddProperty("ProductID", [this] { return Variant(FSettings.ProductID); });
    AddProperty("Com_Counter", [this] { return Variant(FSysInfo); });
    AddProperty("Com_Validator", [this] { return Variant(FValidator); });
    AddProperty("Com_F2Window", [this] { return Variant(FLookup); });
    AddMethod("GetMessage", 2, [this](Args& a) { return GetMessage(a); });
    AddMethod("CallHelp", 1, [this](Args& a) { return CallHelp(a); });
    AddMethod("GetFileList", 1, [this](Args& a) { return GetFileList(a); });
}

// Each object keeps its own copy of the observer. Reading Com_Counter is reported by the host, and
// a call on the object it returns is reported by that service. An empty function switches the
// reports off.
void TShellHost::ObserveCalls(const THostCallObserver& observer) {
    SetCallObserver(observer);
    FSysInfo->SetCallObserver(observer);
    FValidator->SetCallObserver(observer);
    FLookup->SetCallObserver(observer);
}

Variant TShellHost::GetMessage(const Args& a) {
    const std::string type = ArgText(a[0], "GetMessage type letter");
    const std::string number = ArgText(a[1], "GetMessage number");
    return Variant(TMessageCatalogue(*FDb).Text(type, number));
}

// Both texts are converted before the entry is added, so a malformed call leaves HelpCalls as it
// was.
Variant TShellHost::CallHelp(const Args& a) {
    const std::vector<Variant> items = ArgItems(a[0], "CallHelp [system code, help context]");
    if (items.size() != 2)
        throw EShellServiceError("CallHelp takes [system code, help context]");
    FHelpCalls.push_back({ArgText(items[0], "CallHelp system code"),
                          ArgText(items[1], "CallHelp help context")});
    return Variant();
}

Variant TShellHost::GetFileList(const Args& a) {
    const std::vector<Variant> items = ArgItems(a[0], "GetFileList [file name]");
    if (items.size() != 1)
        throw EShellServiceError("GetFileList takes [file name]");
    std::string name = ArgText(items[0], "GetFileList file name");
    // Cuts at the last separator of either kind and the query then uses lower case, so
    // "C:\Forms\Abc.DLL" is looked up as "abc.dll".
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    TCompanyStatement find(*FDb, "SELECT FL002, FL003 FROM ADMFL WHERE FL001 = ?1");
    find.Bind(1, vcl::LowerCase(name));
    // An unknown file is a normal answer, the empty text, not an error.
    if (!find.Step())
        return Variant("");
    return Variant("<Modify>" + find.Text(0) + "</Modify><Path>" + find.Text(1) + "</Path>");
}

} // namespace kqxr
