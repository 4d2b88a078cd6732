// The client side of the suite's configuration: the installation key of the
// registry and the file RelvaneC.ini, read into plain fields.
//
// A reader reads everything in its constructor and is read-only afterwards;
// every use creates its own reader so that it sees the configuration as it
// is now. Nothing is written back. Failures raise nothing: ErrorId holds the
// catalogue id of the failure ("E;000015" no installation key, "E;000016" no
// server list), and LoadSettings' result says whether everything was read.
//
// Folder fields are folder texts of this system: separators "/" (a "\" in
// the configuration reads as one), ending in "/".
#pragma once

#include "platform/classes/StringList.h"
#include "platform/variant/Variant.h"
#include "services/ConfigTypes.h"

#include <string>

namespace kqxr {

constexpr int kDefaultCallTimeOut = 30;

class TRelvaneIniC {
public:
    TRelvaneIniC();
    TRelvaneIniC(const TRelvaneIniC&) = delete;
    TRelvaneIniC& operator=(const TRelvaneIniC&) = delete;

    // Reads the registry key and the client file again; true when
    // everything was read.
    bool LoadSettings();

    std::string ClientPath;        // the client installation folder
    std::string ProfilePath;       // folder whose RelvaneC.ini was read
    std::string ProfileType = "0"; // "0"/"": one file; otherwise one per user
    std::string ProfileName;       // "Default" or the user's login name
    std::string UICodePage;        // by default the system code page
    std::string DBCodePage;        // by default "936"
    std::string SystemCodePage;    // "936", "950" or "437"
    TConvertMode UIConvertMode = cmNone;
    TConvertMode DBConvertMode = cmNone;
    bool SupportCallBack = false;
    std::string IniFileName;       // full name of the file read
    // Bounds [0..1, 0..n-1]: [0,i] the i-th host (String), [1,i] its port
    // (Integer, the same for every host). Empty when there is no list.
    vcl::Variant ServerList;
    // Seconds a call to the application server may take ("Server
    // Information" "CallTimeOut"; 30 when missing or not above 0).
    int CallTimeOut = kDefaultCallTimeOut;
    std::string ErrorId;
    std::string LangType;
    vcl::TStringList WorkDLLPaths; // absolute folders of the client libraries
    std::string Version;
    std::string CreateGifBeforeSendEF;
    std::string AutoCheckNewMsg;
    std::string CheckInterval;
    std::string PopupMsg;
    std::string LoginCheck;

private:
    void ResetFields();
    bool FillServerList(std::string servers, int port);
};

} // namespace kqxr
