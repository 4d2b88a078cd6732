// Simplified <-> traditional Chinese on UTF-8 texts, by phrase.
//
// To traditional uses the Taiwan character forms (OpenCC's "s2tw"): Big5 is
// the Taiwan code page and encodes those forms (着 -> 著). To simplified
// uses "tw2s". Neither swaps vocabulary (软件 stays 軟件), which would be too
// much for labels. The suite's phrase table (Vklanguage.phrases beside the
// library) goes first. One converter per direction is made on first use
// and shared by every thread of the process.
#pragma once

#include "standins/Vklanguage/lib/ScriptConverter.h"

#include <string>
#include <string_view>

namespace vklanguage {

// OpenCC's data folder (libopencc-data).
inline constexpr const char* OpenCCDataFolder = "/usr/share/opencc";

// The process's converter; nullptr when its dictionaries cannot be mapped or
// the phrase table is malformed (written to stderr once).
const TScriptConverter* SharedConverter(TScript target);

// Appends to `out`; false when there is no converter.
bool ConvertScript(std::string_view utf8, TScript target, std::string& out);

} // namespace vklanguage
