// Fixtures of the condition-form tests: a scratch installation (registry
// stand-in, client configuration), a fake shell host object with its three
// services, a fake application server, and a recorder that answers every
// modal dialog and keeps what it showed.
#pragma once

#include "framework/BaseGene.h"
#include "framework/FrameworkClasses.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"
#include "platform/variant/ComObj.h"
#include "platform/variant/DispatchObject.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework_test {

using vcl::Variant;

using test_support::ScopedEnv;

using test_support::WriteFile;

// A scratch client installation: registry key, RelvaneC.ini with the user
// interface code page and the server list.
class TInstallation {
public:
    explicit TInstallation(const std::string& uiCodePage = "936",
                           const std::string& servers = "127.0.0.1", int port = 211)
        : FRoot(MakeRoot()), FRegistry("VKR_REGISTRY", FRoot + "registry.ini"),
          FAcp("VKR_ACP", std::string("936")) {
        WriteFile(FRoot + "registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath=" +
                                              Client() + "\nServerPath=" + FRoot +
                                              "server/\nProfileType=0\n");
        WriteFile(Client() + "RelvaneC.ini", "[CodePage]\nUICodePage=" + uiCodePage +
                                                 "\nDBCodePage=936\n[Server Information]\n"
                                                 "ComputerName=" + servers +
                                                 "\nServerPort=" + std::to_string(port) + "\n");
    }
    ~TInstallation() {
        std::error_code ec;
        std::filesystem::remove_all(FRoot, ec);
    }
    std::string Client() const { return FRoot + "client/"; }
    const std::string& Root() const { return FRoot; }
    // No installation key at all.
    void RemoveRegistryKey() const { WriteFile(FRoot + "registry.ini", "[HKEY_LOCAL_MACHINE\\X]\nA=1\n"); }

private:
    static std::string MakeRoot() {
        std::string pattern = testing::TempDir() + "kqxr_form_XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern + "/";
    }
    std::string FRoot;
    ScopedEnv FRegistry;
    ScopedEnv FAcp;
};

// What the fake shell and the fake server were asked.
struct TCalls {
    std::vector<std::string> Help;       // "system|context"
    std::vector<std::string> Checks;     // "table|kind|db|key0"
    std::vector<std::string> LoadTables; // "user|program"
    int ProductIdWrites = 0;
};

// The shell's system-information service.
class TCounter : public vcl::TDispatchObject {
public:
    explicit TCounter(std::map<std::string, std::string> options)
        : TDispatchObject("Test.Counter"), FOptions(std::move(options)) {
        AddMethod("GetSysInfo", 1, [this](Args&) {
            Variant r = vcl::VarArrayCreate({0, 1, 0, static_cast<int>(FOptions.size()) - 1});
            int i = 0;
            for (const auto& [name, value] : FOptions) {
                r(0, i) = name;
                r(1, i) = value;
                ++i;
            }
            return r;
        });
    }

private:
    std::map<std::string, std::string> FOptions;
};

// The shell's validation service: the program master "ADMMB" knows
// BASXR1 and KQXR52.
class TValidator : public vcl::TDispatchObject {
public:
    explicit TValidator(TCalls& calls) : TDispatchObject("Test.Validator"), FCalls(calls) {
        AddProperty("ProductID", [] { return Variant(); },
                    [this](const Variant&) { ++FCalls.ProductIdWrites; });
        AddProperty("BaseLimited", [] { return Variant(); }, [](const Variant&) {});
        auto check = [this](Args& a) {
            std::string key = vcl::VarIsArray(a[3]) ? vcl::VarToStr(a[3][0]) : vcl::VarToStr(a[3]);
            FCalls.Checks.push_back(vcl::VarToStr(a[0]) + "|" + vcl::VarToStr(a[1]) + "|" +
                                    vcl::VarToStr(a[2]) + "|" + key);
            if (vcl::VarToStr(a[0]) != "ADMMB" || (key != "BASXR1" && key != "KQXR52"))
                return Variant(false);
            a[4] = vcl::VarArrayOf({"应收账款报表", "R", "", "", "Y", "", "", "Receivables"});
            return Variant(true);
        };
        AddMethod("CheckValue", 5, check);
        AddMethod("QueryData", 5, check);
    }

private:
    TCalls& FCalls;
};

struct THostOptions {
    bool VersionType = true;
    bool ProductID = true;
    bool Services = true;
    bool Catalogue = true;
    std::map<std::string, std::string> SysOptions{{"VKR002", "测试公司"}, {"Sys001", "2"},
                                                  {"Sys002", "-"}, {"SYS008", "类二"}};
};

// The shell's automation object. Catalogue texts are "<type><number>"
// with the first argument appended as "%s".
class THost : public vcl::TDispatchObject {
public:
    THost(TCalls& calls, const THostOptions& options) : TDispatchObject("Test.Host") {
        if (options.VersionType) AddProperty("VersionType", [] { return Variant(5); });
        if (options.ProductID) AddProperty("ProductID", [] { return Variant(7); });
        if (options.Services) {
            Variant counter(std::make_shared<TCounter>(options.SysOptions));
            Variant validator(std::make_shared<TValidator>(calls));
            AddProperty("Com_Counter", [counter] { return counter; });
            AddProperty("Com_Validator", [validator] { return validator; });
        }
        if (options.Catalogue)
            AddMethod("GetMessage", 2, [](Args& a) {
                return Variant(vcl::VarToStr(a[0]) + vcl::VarToStr(a[1]) + "%s");
            });
        AddMethod("CallHelp", 1, [&calls](Args& a) {
            calls.Help.push_back(vcl::VarToStr(a[0][0]) + "|" + vcl::VarToStr(a[0][1]));
            return Variant();
        });
    }
};

// The application server: LoadTable and the scheme provider.
class TAppServer : public vcl::TDispatchObject {
public:
    TAppServer(TCalls& calls, std::vector<std::vector<std::string>> rows)
        : TDispatchObject("Test.AppServer") {
        AddMethod("LoadTable", 1, [&calls](Args& a) {
            calls.LoadTables.push_back(vcl::VarToStr(a[0][0]) + "|" + vcl::VarToStr(a[0][1]));
            return Variant("");
        });
        AddMethod("AS_GetRecords", 1, [rows](Args&) {
            std::vector<Variant> list;
            for (const auto& row : rows) {
                std::vector<Variant> cells(row.begin(), row.end());
                list.push_back(vcl::VarArrayOf(cells));
            }
            return vcl::VarArrayOf({vcl::VarArrayOf({"NCONDITION", "CREATOR", "PROGRAMME",
                                                     "SCONDITION", "VCONDITION", "CREATE_DATE"}),
                                    list.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(list)});
        });
    }
};

// One dialog as it was shown.
struct TDialog {
    std::string Caption;
    std::string Text;
};

// Answers every modal form (OK, else Yes, else Cancel) and keeps its texts.
class TDialogRecorder {
public:
    TDialogRecorder()
        : FScope([this](vcl::TCustomForm& form) {
              TDialog d;
              d.Caption = form.Caption();
              if (auto* message = dynamic_cast<vcl::TControl*>(form.FindComponent("Message")))
                  d.Text = message->Caption();
              Dialogs.push_back(d);
              for (const char* name : {"OK", "Yes", "Cancel"})
                  if (vcl::PressButton(form, name)) return;
              form.SetModalResult(vcl::mrCancel);
          }) {}
    std::vector<TDialog> Dialogs;
    // The texts only, for compact comparisons.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& d : Dialogs) texts.push_back(d.Text);
        return texts;
    }

private:
    vcl::TModalResponderScope FScope;
};

// Tells a flag when the form is destroyed, keeping the form's own handler.
class TDestroyWatch : public vcl::TObject {
public:
    TDestroyWatch(vcl::TCustomForm* form, bool& destroyed) : FDestroyed(destroyed) {
        FSaved = form->OnDestroy;
        form->OnDestroy = vcl::MakeEvent<&TDestroyWatch::Destroyed>(this);
    }
    void Destroyed(vcl::TObject* sender) {
        if (FSaved) FSaved(sender);
        FDestroyed = true;
    }

private:
    bool& FDestroyed;
    vcl::TNotifyEvent FSaved;
};

inline const char* const AppServerProgID = "ReveveVovuzavA.dmReportCounter";

// Five start-up parameters: user, company, database, host window, spare.
inline Variant StandardParams() { return vcl::VarArrayOf({"U01", "C01", "DB1", 0, 0}); }

} // namespace framework_test
