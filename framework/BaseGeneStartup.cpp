// TfrmBaseGene: the start-up with the shell's parameters, the shell's
// services, the program master, the system options and the connection to
// the application server.
#include "framework/BaseGene.h"

#include "framework/BaseGeneU.h"
#include "framework/CallWaitForm.h"
#include "framework/SimpleObjectBroker.h"
#include "framework/SocketConnection.h"
#include "localization/CodeConverter.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/PaintNow.h"
#include "platform/variant/ComObj.h"
#include "platform/remote/RemoteError.h"
#include "services/AlertLog.h"
#include "services/AppServerMessages.h"
#include "services/PropUtils.h"
#include "services/ReleaseLine.h"
#include "services/RelvaneIniC.h"
#include "services/VarUtils.h"

namespace kqxr {

using namespace vcl;

namespace {

int HighBound(const Variant& v) { return VarArrayHighBound(v, 1); }

} // namespace

// A stored FCompanyID marks a start-up already begun, so a second call returns false and changes
// nothing. After that, false means an exception or no server reached; the parameter and name
// checks only show a message and ask for closing.
bool TfrmBaseGene::InitForm(const Variant& Params) {
    if (!FCompanyID.empty()) return false;
    bool result = true;
    // Close requests are posted once the start-up is over: a message box of
    // the start-up runs the message loop, which must not free the form
    // while it is still starting.
    FCloseAfterStartup = false;
    try {
        FreeStartupLists();
        FSysOptions = new TStringList();
        FPageEndControls.clear();
        FSavedColours = new TStringList();
        FSavedDateEvents = new TStringList();
        FSavedClickEvents = new TStringList();
        FLookupService = Unassigned();
        FValidatorService = Unassigned();
        FCounterService = Unassigned();

        // Has to be set before LoadEnvironment, whose InitProgramInfo calls SetConditionCount,
        // which reads it.
        FFixedConditionCount = 1;
        ReportError("");
        if (edPrintDate != nullptr) edPrintDate->SetText("");
        FAutoRun = false;

        int high = HighBound(Params);
        FHostWindow = high >= 3 ? static_cast<HWND>(Params[3].AsInteger()) : 0;
        if (high <= 3) {
            ShowMsg("E;000038");
            PostCloseRequest();
        }
        SetVisible(false);
        // These three must be in place before LoadEnvironment: the option load passes FCompanyID
        // to the counter service, and CheckValue passes FDBName to the validator.
        FUserID = VarToStr(Params[0]);
        FCompanyID = VarToStr(Params[1]);
        FDBName = VarToStr(Params[2]);

        LoadEnvironment();

        // Takes the three characters after the first three: frmABC12 gives ABC, which matches a
        // program code starting with ABC in either case. A shorter name gives an empty text.
        std::string nameCode = Name().size() > 3 ? Name().substr(3, 3) : std::string();
        if (CompareText(nameCode, FProgramCode.substr(0, 3)) != 0) {
            ShowMsg("E;000036");
            PostCloseRequest();
        } else {
            MainMidas->Close();
            bool ok = false;
            if (ConfigureConnection(MainMidas, ObjBroker)) {
                SetupConnection(MainMidas);
                if (!MainMidas->ServerName().empty()) ok = OpenFirstAnsweringServer();
            }
            if (!ok) {
                // A busy server said so itself (OpenAppServer showed it).
                if (!FAppServerBusy) ShowMsg("E;000006");
                PostCloseRequest();
                result = false;
            }
        }
    } catch (const std::exception& e) {
        ReportError(e.what());
        result = false;
    }
    if (FCloseAfterStartup) PostMessage(Handle(), WM_CLOSE, 0, 0);
    return result;
}

// The order matters: InitProgramInfo checks the program through the validator that
// ConnectHostServices fetches, and ConnectLookupService tests the FServiceFlags that
// InitProgramInfo sets.
void TfrmBaseGene::LoadEnvironment() {
    SaveControlColours(this);
    ConnectHostServices();
    FHostObject.Get("VersionType"); // only its presence matters
    // Settled before InitProgramInfo, since CheckValue hands FProductID to the validator; without
    // a readable value 3 is used.
    try {
        FProductID = FHostObject.Get("ProductID").AsInteger();
    } catch (const std::exception&) {
        FProductID = 3;
    }
    InitProgramInfo();
    ConnectLookupService();
}

// Each service has its own try block, so a failure with one does not keep the form from getting
// the other.
void TfrmBaseGene::ConnectHostServices() {
    try {
        FCounterService = FHostObject.Get("Com_Counter");
        // The empty key loads the option list that the next line reads VKR002 from. An exception
        // in either call also drops the counter service.
        GetSysOption("");
        FCompanyName = GetSysOption("VKR002");
    } catch (const std::exception&) {
        FCounterService = Unassigned();
    }
    try {
        FValidatorService = FHostObject.Get("Com_Validator");
    } catch (const std::exception&) {
        FValidatorService = Unassigned();
    }
}

void TfrmBaseGene::ConnectLookupService() {
    // Tests one bit: flags 5 (4 + 1) fetch the service, flags 0 or 3 leave it Unassigned.
    if ((FServiceFlags & 4) == 0) return;
    try {
        FLookupService = FHostObject.Get("Com_F2Window");
    } catch (const std::exception&) {
        FLookupService = Unassigned();
    }
}

void TfrmBaseGene::InitProgramInfo() {
    FProgramKind = "R";
    FEnvCount = 9;
    FServiceFlags = 0;
    AddDateFields("edPrintDate");
    // The server class is built from this code: a module /x/X12345C.so gives X12345 and so
    // X12345S.Class1.
    FProgramCode = ProgramCodeFromModulePath(FModulePath);
    FServerClass = FProgramCode + "S.Class1";
    std::string name;
    try {
        Variant data;
        // A false result, which includes having no validator, leaves the name empty and the log
        // setting as it was; only an exception falls back to the program code.
        if (CheckValue("ADMMB", "01", false, data, VarArrayOf({FProgramCode}))) {
            name = VarToStr(data[0]);
            SetWantLog(VarToStr(data[4]) == "Y");
            if (HighBound(data) > 6 && GetUICodePage() == "437") name = VarToStr(data[7]);
        }
    } catch (const std::exception&) {
        name = FProgramCode;
        SetWantLog(false);
    }
    FProgramName = name;
    FCaptionText = name;
    SetConditionCount(0);
}

// An empty key fills FSysOptions from the counter service and returns an empty text; another key
// is looked up in that list. The list keeps the texts as delivered, and conversion happens at each
// read.
std::string TfrmBaseGene::GetSysOption(const std::string& Key) {
    std::string value;
    if (Key.empty()) {
        if (VarIsEmpty(FCounterService) || FSysOptions == nullptr) return "";
        Variant company = FCompanyID;
        Variant info = FCounterService.CallRef("GetSysInfo", company);
        if (VarIsArray(info) && VarArrayDimCount(info) == 2) {
            // The lowest row holds the keys and the next one the values, one option per column:
            // Sys002 above a dash becomes the line Sys002=-.
            int row = VarArrayLowBound(info, 1);
            for (int i = VarArrayLowBound(info, 2); i <= VarArrayHighBound(info, 2); ++i)
                FSysOptions->Add(VarToStr(info(row, i)) + "=" + VarToStr(info(row + 1, i)));
        }
        return "";
    }
    try {
        if (FSysOptions != nullptr) value = FSysOptions->Values(Key);
    } catch (const std::exception&) {
        value.clear();
    }
    // The earlier release line leaves these options without a label.
    if (value.empty() && ReleaseLine().GoodsClassLabels) {
        static const char* const keys[] = {"SYS007", "SYS008", "SYS009", "SYS010"};
        static const char* const western[] = {"Inv.Cate.1", "Inv.Cate.2", "Inv.Cate.3",
                                              "Inv.Cate.4"};
        static const char* const chinese[] = {"商品分类方式一", "商品分类方式二",
                                              "商品分类方式三", "商品分类方式四"};
        // The position links key and label: sys008 matches keys[1] whatever its case, so code page
        // 437 gives Inv.Cate.2.
        for (int i = 0; i < 4; ++i)
            if (CompareText(Key, keys[i]) == 0)
                value = GetUICodePage() == "437" ? western[i] : chinese[i];
    }
    if (Converted) {
        Variant converted;
        ConvertDBToUI(value, converted);
        value = VarToStr(converted);
    }
    return value;
}

// A missing or non-numeric option gives style 1; each call also refreshes FDateStyle.
int TfrmBaseGene::DateStyle() {
    FDateStyle = StrToIntDef(GetSysOption("Sys001"), 1);
    return FDateStyle;
}

std::string TfrmBaseGene::DateSeparator() {
    std::string separator = GetSysOption("Sys002");
    return separator.empty() ? "/" : separator;
}

bool TfrmBaseGene::CheckValue(const std::string& Table, const std::string& Kind, bool Query,
                              Variant& Data, const Variant& Keys) {
    // Keys are converted for the database before the call, and Data is converted back after it.
    Variant keys = VkConverter->UIToDB(Keys);
    // False here means that nothing was checked and Data is untouched; the result alone does not
    // tell this from a code not found.
    if (VarIsEmpty(FValidatorService)) return false;
    try {
        // A service without these two properties still checks codes, so
        // their failures do not stop the check; they are logged because a
        // lost "BaseLimited" means the user's data limits were not applied.
        try {
            FValidatorService.Set("ProductID", FProductID);
        } catch (const std::exception&) {
            LogIgnoredFailure("BaseGene", "CheckValue: setting the validator's ProductID");
        }
        try {
            FValidatorService.Set("BaseLimited", FBaseLimits);
        } catch (const std::exception&) {
            LogIgnoredFailure("BaseGene", "CheckValue: setting the validator's BaseLimited");
        }
        Variant table = Table, kind = Kind, database = FDBName;
        bool found =
            FValidatorService.CallRef(Query ? "QueryData" : "CheckValue", table, kind, database,
                                      keys, Data)
                .AsBoolean();
        if (Converted) ConvertDBToUI(Variant(Data), Data);
        return found;
    } catch (const std::exception&) {
        return false;
    }
}

void TfrmBaseGene::ConvertDBToUI(const Variant& V, Variant& R) const { R = VkConverter->DBToUI(V); }

void TfrmBaseGene::ConvertDesignToUI(const Variant& V, Variant& R) const {
    R = VkConverter->DesignToUI(V);
}

// The test reads the count from before the call: fixed conditions are added only while that count
// does not exceed them. With 1 fixed and a previous 0, Count 2 stores 3; with a previous 3, Count
// 2 stores 2.
void TfrmBaseGene::SetConditionCount(int Count) {
    FConditionCount = Count + (FFixedConditionCount < FConditionCount ? 0 : FFixedConditionCount);
}

void TfrmBaseGene::SetCaptionText(const std::string& Text) {
    FCaptionText = Text;
    SetCaption(Text + "[" + FCompanyName + "]");
}

// A recorded message or a configuration error keeps the connection from
// being tried: the caller then reports that no server could be reached.
bool TfrmBaseGene::ConfigureConnection(TSocketConnection* Connection, TSimpleObjectBroker* Broker) {
    std::string error;
    try {
        Connection->Close();
        TRelvaneIniC ini;
        // The first source with an error wins, and either one skips the server list, leaving
        // address, port and wait hook as they were.
        if (!FMessageSpecs.empty()) {
            error = FMessageSpecs;
        } else if (!ini.ErrorId.empty()) {
            error = ini.ErrorId;
        } else if (VarIsArray(ini.ServerList) && VarArrayDimCount(ini.ServerList) == 2 &&
                   VarArrayHighBound(ini.ServerList, 2) >= VarArrayLowBound(ini.ServerList, 2)) {
            // Each column is one server, host in row 0 and port in row 1. The first becomes the
            // starting address; OpenFirstAnsweringServer later walks FServers.
            int column = VarArrayLowBound(ini.ServerList, 2);
            FServers.clear();
            for (int i = column; i <= VarArrayHighBound(ini.ServerList, 2); ++i)
                FServers.emplace_back(VarToStr(ini.ServerList(0, i)), ini.ServerList(1, i).AsInteger());
            Connection->SetAddress(VarToStr(ini.ServerList(0, column)));
            Connection->SetObjectBroker(nullptr);
            Connection->SetPort(ini.ServerList(1, column).AsInteger());
            Connection->SetCallTimeout(ini.CallTimeOut * 1000);
            // The hook captures this form, so the connection must not call it after the form is
            // destroyed.
            Connection->SetWaitHook([this](vcl::TCallWait What) { ShowCallWait(What); });
        }
        if (!error.empty()) ShowMsg(error);
    } catch (const std::exception& e) {
        ReportError(e.what());
        return false;
    }
    return error.empty();
}

bool TfrmBaseGene::OpenAppServer() {
    // Cleared first, because callers read it after a false result to tell a busy server from one
    // that did not answer.
    FAppServerBusy = false;
    try {
        FAppServer = Unassigned();
        if (MainMidas->Connected()) MainMidas->Close();
        FIsLocalServer = IsLocalAddress(MainMidas->Address());
        if (FIsLocalServer) {
            Variant server = CreateOleObject(MainMidas->ServerName());
            MainMidas->SetAppServer(server);
            FAppServer = server;
        } else {
            MainMidas->Open();
            if (MainMidas->Connected()) FAppServer = MainMidas->AppServer();
        }
        return true;
    } catch (const EOleException& e) {
        ReportError(e.what());
        if (e.ErrorCode == RPC_E_SERVERCALL_RETRYLATER) {
            FAppServerBusy = true;
            ShowMsg(kServerBusyMessage);
        }
        return false;
    } catch (const std::exception& e) {
        ReportError(e.what());
        return false;
    }
}

// A server that does not answer (refused, unreachable, timed out) gives way
// to the next of the list; one that answers busy ends the search, as its
// message says what to do.
bool TfrmBaseGene::OpenFirstAnsweringServer() {
    // Without a list, the address already set on MainMidas is tried once.
    if (FServers.empty()) return OpenAppServer();
    for (const auto& [host, port] : FServers) {
        MainMidas->SetAddress(host);
        MainMidas->SetPort(port);
        // On success MainMidas keeps this host and port. If the first host refuses and the second
        // is busy, a third is not tried.
        if (OpenAppServer()) return true;
        if (FAppServerBusy) return false;
    }
    return false;
}

// Repeated waits reuse the open window, and an End without one only repaints. Clearing the pointer
// after the delete lets the next wait create a new window.
void TfrmBaseGene::ShowCallWait(vcl::TCallWait What) {
    if (What == vcl::TCallWait::End) {
        delete FCallWait;
        FCallWait = nullptr;
    } else if (FCallWait == nullptr) {
        FCallWait = CreateForm<TfrmCallWait>(this);
        FCallWait->Show();
    }
    PaintShownFormsNow();
}

// Only sets the flag, so the code after a call keeps running; InitForm posts the message at its
// end.
void TfrmBaseGene::PostCloseRequest() { FCloseAfterStartup = true; }

} // namespace kqxr
