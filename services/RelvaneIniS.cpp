#include "services/RelvaneIniS.h"

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Text.h"
#include "services/PasswordCodec.h"
#include "services/ReleaseLine.h"
#include "services/RelvanePath.h"
#include "services/RelvaneRegistry.h"
#include "services/RelvaneSettings.h"

#include <utility>

namespace kqxr {

namespace {

const char* const ServerFileName = "RelvaneS.ini";
const char* const DBE = "DBE Setting";
const char* const PasswordCtrl = "DBPasswordCtrl";

} // namespace

// The result of LoadSettings is not kept here. ErrorId tells a key that could not be opened; a key
// with an empty ServerPath leaves ErrorId empty, and then ServerPath itself is the sign.
TRelvaneIniS::TRelvaneIniS() { LoadSettings(); }

void TRelvaneIniS::GetWorkDLLPaths(vcl::TStringList& List) const { List.Assign(&WorkDLLPaths); }

void TRelvaneIniS::ResetFields() {
    ErrorId.clear();
    ServerPath.clear();
    ProfilePath.clear();
    ProfileType = "0";
    ProfileName = "Default";
    DBCodePage = "936";
    // Must precede the copy into UICodePage, and both must precede the convert modes below. On a
    // "950" system the defaults are UI "950" over database "936", so both modes start as
    // cmGBToBig5.
    SystemCodePage = SystemCodePageText();
    UICodePage = SystemCodePage;
    SupportCallBack = false;
    IniFileName.clear();
    UIConvertMode = UIConvertModeFor(UICodePage, SystemCodePage);
    DBConvertMode = DBConvertModeFor(UICodePage, DBCodePage);
    // Stays unassigned when LoadSettings returns early, so there are no cells to index after a
    // failed load.
    DBSettings = vcl::Unassigned();
    WorkDLLPaths.Clear();
    Version.clear();
    DBKind = dbkOther;
    SystemControlAddress.clear();
    OtherSystemControlAddress.clear();
}

bool TRelvaneIniS::LoadSettings() {
    ResetFields();

    TRelvaneRegistry reg = ReadRelvaneRegistry();
    if (!reg.Opened) {
        ErrorId = "E;000015";
        return false;
    }
    ServerPath = reg.ServerPath;
    ProfileType = reg.ProfileType;
    if (ServerPath.empty()) return false;
    ServerPath = ConfiguredFolder(ServerPath);

    const TConfigFileChoice file = LocateConfigFile(ProfileType, ServerPath, ServerFileName);
    ProfilePath = file.ProfilePath;
    ProfileName = file.ProfileName;
    IniFileName = file.FileName;

    DBSettings = vcl::VarArrayCreate({0, 3, 0, 7});
    vcl::Variant& db = DBSettings;
    vcl::TIniFile ini(IniFileName);
    auto text = [&](const char* section, const char* key, const char* def) {
        return vcl::Variant(ini.ReadString(section, key, def));
    };
    auto number = [&](const char* section, const char* key, int def) {
        return vcl::Variant(ini.ReadInteger(section, key, def));
    };

    // In the order the suite reads them (a failed password decoding reports
    // in between).
    Version = ini.ReadString("ProductVersion", "Version", "");
    UICodePage = ini.ReadString("CodePage", "UICodePage", SystemCodePage);
    DBCodePage = ini.ReadString("CodePage", "DBCodePage", "936");
    db(dbrMain, dbcUser) = text(DBE, "MainUserName", "sa");
    db(dbrMain, dbcPassword) = vcl::Variant(DecodePassword(ini.ReadString(DBE, "XXXXXX", "")));
    db(dbrMain, dbcAlias) = text(DBE, "MainAlias", "Tovrin");
    db(dbrMain, dbcType) = text(DBE, "MainDBType", "MSSQL");
    db(dbrMain, dbcName) = text(DBE, "MainDBName", "");
    db(dbrMain, dbcServer) = text(DBE, "MainServerName", "");
    // The earlier release line has no system-control addresses: both stay
    // empty.
    if (ReleaseLine().SystemControlAddresses) {
        SystemControlAddress = ini.ReadString(DBE, "SystemControlAddress", "");
        OtherSystemControlAddress = ini.ReadString(DBE, "OtherSystemControlAddress", "");
        const std::string mainServer = std::as_const(db)(dbrMain, dbcServer).AsString();
        if (vcl::Trim(SystemControlAddress).empty()) SystemControlAddress = mainServer;
        if (vcl::Trim(OtherSystemControlAddress).empty()) OtherSystemControlAddress = mainServer;
    }
    db(dbrMain, dbcConnectionTimeOut) = number(DBE, "MainConnectionTimeOut", 300);
    db(dbrMain, dbcCommandTimeOut) = number(DBE, "MainCommandTimeOut", 3000);
    db(dbrTemp, dbcAlias) = text(DBE, "TempAlias", "TovrinTemp");
    db(dbrTemp, dbcUser) = text(DBE, "TempUserName", "sa");
    db(dbrTemp, dbcPassword) =
        vcl::Variant(DecodePassword(ini.ReadString(DBE, "TempPassword", "")));
    db(dbrTemp, dbcType) = text(DBE, "TempDBType", "PARADOX");
    db(dbrTemp, dbcName) = text(DBE, "TempDBName", "");
    db(dbrTemp, dbcServer) = text(DBE, "TempDriverName", "PostgreSQL");
    db(dbrTemp, dbcConnectionTimeOut) = number(DBE, "TempConnectionTimeOut", 300);
    db(dbrTemp, dbcCommandTimeOut) = number(DBE, "TempCommandTimeOut", 3000);
    db(dbrPasswordControl, dbcAlias) =
        vcl::Variant(vcl::Trim(ini.ReadString(PasswordCtrl, "ComputerName", "")));
    db(dbrPasswordControl, dbcUser) = number(PasswordCtrl, "ServerPort", 211);
    db(dbrPasswordControl, dbcPassword) = number(PasswordCtrl, "ClientSocketPort", 1024);
    SupportCallBack = IsFlagTextOn(ini.ReadString(PasswordCtrl, "SupportCallBack", "0"));
    db(dbrPasswordControl, dbcType) =
        text(DBE, "DataBaseCodeOrder", "Chinese_Taiwan_Stroke_BIN");
    db(dbrEDI, dbcAlias) = text(DBE, "EctAlias", "EDIDATA");
    db(dbrEDI, dbcUser) = text(DBE, "EctUserName", "sa");
    db(dbrEDI, dbcPassword) = text(DBE, "EctPassword", ""); // kept as stored
    for (const std::string& entry : ini.ReadSectionValues("WorkDLLPath"))
        WorkDLLPaths.Add(entry);

    const std::string mainType = std::as_const(db)(dbrMain, dbcType).AsString();
    DBKind = vcl::SameText(mainType, "ORACLE") ? dbkOracle
             : vcl::SameText(mainType, "DB2") ? dbkDB2
                                               : dbkOther;

    UIConvertMode = UIConvertModeFor(UICodePage, SystemCodePage);
    DBConvertMode = DBConvertModeFor(UICodePage, DBCodePage);
    ResolveWorkDLLPaths(WorkDLLPaths, ServerPath, "S_PKG/");
    return true;
}

} // namespace kqxr
