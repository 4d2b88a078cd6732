/*
 * Holds the decisions behind a configuration load: code pages map to convert modes, the profile
 * type to a folder, and library entries to resolved folders. LocateConfigFile builds on
 * ChooseProfile, and both join folder and name directly, so installFolder must end in a separator.
 */
#include "services/RelvaneSettings.h"

#include "platform/classes/StringList.h"
#include "platform/os/Files.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "services/RelvanePath.h"

#include <vector>

namespace kqxr {

namespace {

// The name becomes one path component below "Profile/", so a separator or a dot name would change
// which folder is meant.
bool IsSafeFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

} // namespace

std::string SystemCodePageText() {
    std::string cp = vcl::IntToStr(vcl::GetACP());
    // Keeps the value within the three texts that the convert mode functions are given as a system
    // code page.
    return cp == "936" || cp == "950" ? cp : std::string("437");
}

TConvertMode UIConvertModeFor(const std::string& uiCodePage, const std::string& systemCodePage) {
    // Tested first, so a "950" user interface converts whatever the system code page is.
    if (uiCodePage == "950") return cmGBToBig5;
    if (uiCodePage == "936" && systemCodePage == "950") return cmGBFontOnly;
    return cmNone;
}

TConvertMode DBConvertModeFor(const std::string& uiCodePage, const std::string& dbCodePage) {
    if (uiCodePage == "950" && dbCodePage == "936") return cmGBToBig5;
    if (uiCodePage == "936" && dbCodePage == "950") return cmBig5ToGB;
    return cmNone;
}

bool IsFlagTextOn(const std::string& text) {
    std::string t = vcl::UpperCase(text);
    return t == "1" || t == "Y" || t == "YES" || t == "TRUE";
}

TProfileChoice ChooseProfile(const std::string& profileType, const std::string& installFolder) {
    if (profileType.empty() || profileType == "0") return {installFolder, "Default"};
    std::string user = vcl::GetUserNameText();
    if (!IsSafeFolderName(user)) return {installFolder, "Default"};
    return {installFolder + "Profile/" + user + "/", user};
}

TConfigFileChoice LocateConfigFile(const std::string& profileType, const std::string& installFolder,
                                   const std::string& fileName) {
    const TProfileChoice profile = ChooseProfile(profileType, installFolder);
    // For user "ann" below "/srv/app/", "/srv/app/Profile/ann/" is tried first. Without the file
    // there, the folder falls back to "/srv/app/" but the name stays "ann". The shared file is not
    // checked for existence.
    if (vcl::FileExists(profile.Folder + fileName))
        return {profile.Folder, profile.Name, profile.Folder + fileName};
    return {installFolder, profile.Name, installFolder + fileName};
}

void ResolveWorkDLLPaths(vcl::TStringList& paths, const std::string& baseFolder,
                         const std::string& defaultSubfolder) {
    if (paths.Count() == 0) {
        paths.Add(baseFolder + defaultSubfolder);
        return;
    }
    std::vector<std::string> folders;
    folders.reserve(paths.Count());
    for (int i = 0; i < paths.Count(); ++i) {
        std::string entry = paths[i];
        std::size_t eq = entry.find('=');
        std::string value = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        // "A=lib" yields "lib\", which resolves to "/srv/app/lib/" for base "/srv/app/". An entry
        // without "=" or with nothing after it becomes "\", which stands for the base folder
        // itself.
        if (value.empty() || (value.back() != '\\' && value.back() != '/')) value += '\\';
        folders.push_back(ResolveRelativePath(value, baseFolder));
    }
    // The list is cleared only now, since the loop above was still reading its entries.
    paths.BeginUpdate();
    paths.Clear();
    for (const std::string& f : folders)
        paths.Add(f);
    paths.EndUpdate();
}

} // namespace kqxr
