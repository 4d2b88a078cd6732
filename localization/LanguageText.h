// The language folder of a side's configuration and single texts read from
// language files by key.
#pragma once

#include <string>

namespace kqxr {

// Installation folder + "MultiLanguage/" + CHS, CHT or ENG by the configured
// user-interface code page (936, 950, 437), ending in "/"; empty when the
// code page has no language or the folder does not exist.
std::string GetLanguageFolder(bool ServerSide);

// Text := the "Msg" text of key Id in the language file FileName + ".Lng"
// of the language folder (the attribute Msg of the first element tagged Id
// that has one); Default when there is no language folder, the file is
// missing or not well-formed, or holds no such text. Each call reads the
// file anew.
void ReadLanguageText(bool ServerSide, const std::string& FileName, const std::string& Id,
                      std::string& Text, const std::string& Default);

} // namespace kqxr
