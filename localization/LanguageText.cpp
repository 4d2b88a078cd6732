/*
 * Locates the language folder of the server or client side and reads single messages from the
 * files in it. Path and code page come from that side's ini object, and ReadLanguageText builds on
 * the folder found this way.
 */
#include "localization/LanguageText.h"

#include "localization/LangDocument.h"
#include "platform/os/Files.h"
#include "services/RelvaneIniC.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

namespace {

std::string LanguageOfCodePage(const std::string& codePage) {
    if (codePage == "936") return "CHS";
    if (codePage == "950") return "CHT";
    if (codePage == "437") return "ENG";
    return "";
}

} // namespace

std::string GetLanguageFolder(bool ServerSide) {
    std::string base, codePage;
    if (ServerSide) {
        TRelvaneIniS ini;
        base = ini.ServerPath;
        codePage = ini.UICodePage;
    } else {
        TRelvaneIniC ini;
        base = ini.ClientPath;
        codePage = ini.UICodePage;
    }
    std::string language = LanguageOfCodePage(codePage);
    if (base.empty() || language.empty()) return "";
    // Nothing is inserted after base, so it must end in a separator: "/app/" with code page 936
    // gives "/app/MultiLanguage/CHS/".
    std::string folder = base + "MultiLanguage/" + language + "/";
    return vcl::DirectoryExists(folder) ? folder : "";
}

void ReadLanguageText(bool ServerSide, const std::string& FileName, const std::string& Id,
                      std::string& Text, const std::string& Default) {
    // Assigned first so that each early return below leaves the default in place.
    Text = Default;
    // Without a language folder there is no language file: a file of that
    // name in the working folder is not one.
    const std::string folder = GetLanguageFolder(ServerSide);
    if (folder.empty() || FileName.empty() || Id.empty()) return;
    std::string reason;
    TLangDocumentRef document = LoadLanguageFile(folder + FileName + ".Lng", reason);
    if (!document) return;
    // The reason for a failed load is dropped. A Msg that is present but empty replaces the
    // default with an empty text.
    if (pugi::xml_attribute message = FindLanguageMessage(*document, Id)) Text = message.value();
}

} // namespace kqxr
