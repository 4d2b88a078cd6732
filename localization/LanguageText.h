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
// of the language folder; Default when there is none.
// First version: the file is not read yet, Text is always Default.
void ReadLanguageText(bool ServerSide, const std::string& FileName, const std::string& Id,
                      std::string& Text, const std::string& Default);

} // namespace kqxr
