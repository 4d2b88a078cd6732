// The server side of the suite's configuration: the installation key of the
// registry and the file RelvaneS.ini, with the database settings.
//
// Read like TRelvaneIniC (everything in the constructor, nothing written,
// ErrorId "E;000015" when the installation key is missing). The main and
// temporary database passwords are decoded into DBSettings and held only
// there: no other field, log line or report of this reader carries them.
#pragma once

#include "platform/classes/StringList.h"
#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"
#include "services/ConfigTypes.h"

#include <string>

namespace kqxr {

// Rows and columns of TRelvaneIniS::DBSettings.
enum TDBSettingsRow : int { dbrMain = 0, dbrTemp = 1, dbrPasswordControl = 2, dbrEDI = 3 };
enum TDBSettingsColumn : int {
    dbcAlias = 0,    // row 2: the password-control computer name
    dbcUser = 1,     // row 2: its server port
    dbcPassword = 2, // row 2: its client socket port
    dbcType = 3,     // row 2: the database code order
    dbcName = 4,
    dbcServer = 5,   // row 1: the driver name
    dbcConnectionTimeOut = 6,
    dbcCommandTimeOut = 7
};

// DBKind values.
constexpr vcl::Byte dbkOther = 0, dbkOracle = 1, dbkDB2 = 2;

class TRelvaneIniS {
public:
    TRelvaneIniS();
    TRelvaneIniS(const TRelvaneIniS&) = delete;
    TRelvaneIniS& operator=(const TRelvaneIniS&) = delete;

    bool LoadSettings();
    // Replaces the content of List by a copy of WorkDLLPaths.
    void GetWorkDLLPaths(vcl::TStringList& List) const;

    std::string ServerPath;        // the server installation folder
    std::string ProfilePath;       // folder whose RelvaneS.ini was read
    std::string ProfileType = "0";
    std::string ProfileName;
    std::string UICodePage;
    std::string DBCodePage;
    std::string SystemCodePage;
    TConvertMode UIConvertMode = cmNone;
    TConvertMode DBConvertMode = cmNone;
    bool SupportCallBack = false;  // from section "DBPasswordCtrl"
    std::string IniFileName;
    // Bounds [0..3, 0..7], rows TDBSettingsRow, columns TDBSettingsColumn;
    // ports and time-outs are Integers, everything else Strings.
    vcl::Variant DBSettings;
    std::string ErrorId;
    vcl::TStringList WorkDLLPaths; // absolute folders of the server libraries
    std::string Version;
    vcl::Byte DBKind = dbkOther;
    std::string SystemControlAddress;      // the main server name when blank
    std::string OtherSystemControlAddress; // likewise

private:
    void ResetFields();
};

} // namespace kqxr
