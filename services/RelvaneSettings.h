// The reading steps the client and the server configuration readers share:
// the system code page, the convert modes, flag texts, the profile folder
// and the work-library folders.
#pragma once

#include "services/ConfigTypes.h"

#include <string>

namespace vcl {
class TIniFile;
class TStringList;
} // namespace vcl

namespace kqxr {

// The system code page as the readers keep it: "936", "950", or "437" for
// every other code page.
std::string SystemCodePageText();

// 2 (GB -> Big5) when the user interface is "950"; 4 (GB font only) when it
// is "936" on a "950" system; 0 otherwise.
TConvertMode UIConvertModeFor(const std::string& uiCodePage, const std::string& systemCodePage);
// 2 for a "950" user interface over a "936" database, 1 for "936" over
// "950", 0 otherwise.
TConvertMode DBConvertModeFor(const std::string& uiCodePage, const std::string& dbCodePage);

// True for "1", "Y", "YES", "TRUE" in any case; false for anything else.
bool IsFlagTextOn(const std::string& text);

// The folder whose configuration file is read and the profile's name.
struct TProfileChoice {
    std::string Folder;
    std::string Name;
};
// With a ProfileType other than "" and "0", the folder "Profile/<user>/"
// below `installFolder` and the user's name; otherwise `installFolder` and
// "Default". A user name that could leave the Profile folder (empty, "."
// or "..", or holding a separator or a control character) is not used: the
// installation folder and "Default" are kept instead.
TProfileChoice ChooseProfile(const std::string& profileType, const std::string& installFolder);

// The configuration file `fileName` of the profile chosen for profileType
// below installFolder; when the profile has none, the installation's shared
// file (the profile keeps the user's name).
struct TConfigFileChoice {
    std::string ProfilePath;
    std::string ProfileName;
    std::string FileName;
};
TConfigFileChoice LocateConfigFile(const std::string& profileType, const std::string& installFolder,
                                   const std::string& fileName);

// Replaces each "Name=Folder" entry of `paths` by the folder resolved against
// `baseFolder` (ResolveRelativePath, a trailing separator added first); an
// empty list receives the single folder baseFolder + defaultSubfolder.
void ResolveWorkDLLPaths(vcl::TStringList& paths, const std::string& baseFolder,
                         const std::string& defaultSubfolder);

} // namespace kqxr
