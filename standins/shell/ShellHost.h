// The shell's host object: what the condition form receives as its host and
// reaches the three services through.
//
//   VersionType, ProductID    read: integers of the settings
//   Com_Counter               read: the system-information service
//   Com_Validator             read: the validation service
//   Com_F2Window              read: the lookup service
//   GetMessage(type, number)  the catalogue text; "(未知讯息 T;NNNNNN)"
//                             for an id the catalogue does not hold
//   CallHelp([system code, help context])   recorded (HelpCalls); Empty
//   GetFileList([file name])  "<Modify>stamp</Modify><Path>path</Path>"
//                             for a file the server side holds (ADMFL, by
//                             its lower-case name without folders), ""
//                             for any other
// Every object is the same one for the host's whole life.
#pragma once

#include "standins/shell/ShellObject.h"

#include <memory>
#include <string>
#include <vector>

namespace kqxr {

class TCompanyDatabase;
class TLookupService;
class TSysInfoService;
class TValidatorService;

struct THostSettings {
    int VersionType = 5;
    int ProductID = 1;
};

struct THelpCall {
    std::string SystemCode;
    std::string HelpContext;
};

class TShellHost : public TShellObject {
public:
    explicit TShellHost(std::shared_ptr<TCompanyDatabase> db, THostSettings settings = {});

    TSysInfoService& SysInfo() { return *FSysInfo; }
    TValidatorService& Validator() { return *FValidator; }
    TLookupService& Lookup() { return *FLookup; }
    const std::vector<THelpCall>& HelpCalls() const { return FHelpCalls; }

    // Installs the observer on the host and on its three services.
    void ObserveCalls(const THostCallObserver& observer);

private:
    vcl::Variant GetMessage(const Args& a);
    vcl::Variant CallHelp(const Args& a);
    vcl::Variant GetFileList(const Args& a);

    std::shared_ptr<TCompanyDatabase> FDb;
    THostSettings FSettings;
    std::shared_ptr<TSysInfoService> FSysInfo;
    std::shared_ptr<TValidatorService> FValidator;
    std::shared_ptr<TLookupService> FLookup;
    std::vector<THelpCall> FHelpCalls;
};

} // namespace kqxr
