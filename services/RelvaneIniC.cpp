#include "services/RelvaneIniC.h"

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Text.h"
#include "services/ReleaseLine.h"
#include "services/RelvanePath.h"
#include "services/RelvaneRegistry.h"
#include "services/RelvaneSettings.h"

namespace kqxr {

namespace {

const char* const ClientFileName = "RelvaneC.ini";

// Replaces the list's content with the section's entries. The update pair brackets the whole
// refill, so the list treats it as one change.
void ReadSection(const vcl::TIniFile& ini, const char* section, vcl::TStringList& into) {
    into.BeginUpdate();
    into.Clear();
    for (const std::string& entry : ini.ReadSectionValues(section))
        into.Add(entry);
    into.EndUpdate();
}

} // namespace

// The result is dropped, so whoever creates a reader judges it by its fields; only a direct
// LoadSettings call returns the outcome.
TRelvaneIniC::TRelvaneIniC() { LoadSettings(); }

void TRelvaneIniC::ResetFields() {
    ErrorId.clear();
    ClientPath.clear();
    ProfilePath.clear();
    ProfileType = "0";
    ProfileName = "Default";
    DBCodePage = "936";
    SystemCodePage = SystemCodePageText();
    UICodePage = SystemCodePage;
    SupportCallBack = false;
    IniFileName.clear();
    UIConvertMode = UIConvertModeFor(UICodePage, SystemCodePage);
    DBConvertMode = DBConvertModeFor(UICodePage, DBCodePage);
    ServerList = vcl::Unassigned();
    CallTimeOut = kDefaultCallTimeOut;
    WorkDLLPaths.Clear();
    LangType.clear();
    Version.clear();
    CreateGifBeforeSendEF.clear();
    AutoCheckNewMsg.clear();
    CheckInterval.clear();
    PopupMsg.clear();
    LoginCheck.clear();
}

bool TRelvaneIniC::LoadSettings() {
    ResetFields();

    TRelvaneRegistry reg = ReadRelvaneRegistry();
    if (!reg.Opened) {
        ErrorId = "E;000015";
        return false;
    }
    ClientPath = reg.ClientPath;
    ProfileType = reg.ProfileType;
    if (ClientPath.empty()) return false;
    ClientPath = ConfiguredFolder(ClientPath);

    const TConfigFileChoice file = LocateConfigFile(ProfileType, ClientPath, ClientFileName);
    ProfilePath = file.ProfilePath;
    ProfileName = file.ProfileName;
    IniFileName = file.FileName;

    vcl::TIniFile ini(IniFileName);
    LangType = ini.ReadString("Client Components", "LangType", "ENG");
    Version = ini.ReadString("ProductVersion", "Version", "");
    // The earlier release line has neither the message centre nor
    // CreateGifBeforeSendEF: their fields stay empty.
    const bool messageCentre = ReleaseLine().MessageCentreSettings;
    if (messageCentre)
        CreateGifBeforeSendEF = ini.ReadString("UserDefine", "CreateGifBeforeSendEF", "Y");
    UICodePage = ini.ReadString("CodePage", "UICodePage", SystemCodePage);
    DBCodePage = ini.ReadString("CodePage", "DBCodePage", "936");
    SupportCallBack = IsFlagTextOn(ini.ReadString("Server Information", "SupportCallBack", "0"));
    std::string servers =
        vcl::Trim(ini.ReadString("Server Information", "ComputerName", "127.0.0.1"));
    int port = ini.ReadInteger("Server Information", "ServerPort", 211);
    CallTimeOut = ini.ReadInteger("Server Information", "CallTimeOut", kDefaultCallTimeOut);
    if (CallTimeOut <= 0 || CallTimeOut > 24 * 3600) CallTimeOut = kDefaultCallTimeOut;
    ReadSection(ini, "WorkDLLPath", WorkDLLPaths);
    if (messageCentre) {
        AutoCheckNewMsg = ini.ReadString("TaskMessageCenter Setting", "AutoCheckNewMsg", "1");
        CheckInterval = ini.ReadString("TaskMessageCenter Setting", "CheckInterval", "1");
        PopupMsg = ini.ReadString("TaskMessageCenter Setting", "PopupMsg", "1");
        LoginCheck = ini.ReadString("TaskMessageCenter Setting", "LoginCheck", "0");
    }

    UIConvertMode = UIConvertModeFor(UICodePage, SystemCodePage);
    DBConvertMode = DBConvertModeFor(UICodePage, DBCodePage);

    if (!FillServerList(servers, port)) {
        ErrorId = "E;000016";
        return false;
    }
    ResolveWorkDLLPaths(WorkDLLPaths, ClientPath, "C_PKG/");
    return true;
}

// Splits the host text at semicolons into the two-row array. The text is taken by value because
// the trailing ";" is cut from it. A lone ";" becomes empty and counts as no list.
bool TRelvaneIniC::FillServerList(std::string servers, int port) {
    // One trailing ";" ends the list and adds no host.
    if (!servers.empty() && servers.back() == ';') servers.pop_back();
    if (servers.empty()) return false;
    // Hosts run along the second dimension because VarArrayRedim can change only the last one; it
    // starts with one column.
    ServerList = vcl::VarArrayCreate({0, 1, 0, 0});
    int i = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t semicolon = servers.find(';', start);
        if (i > 0) vcl::VarArrayRedim(ServerList, i);
        // For "a;b" the first round stores "a" at column 0 and moves start to 2; the second finds
        // no semicolon, and substr clamps the huge length to the rest, "b", at column 1.
        ServerList(0, i) = servers.substr(start, semicolon - start);
        ServerList(1, i) = port;
        if (semicolon == std::string::npos) break;
        start = semicolon + 1;
        ++i;
    }
    return true;
}

} // namespace kqxr
