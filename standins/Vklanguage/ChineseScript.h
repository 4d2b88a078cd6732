// Simplified <-> traditional Chinese on UTF-8 texts, by phrase (OpenCC).
//
// To traditional uses the Taiwan character forms (OpenCC "s2tw"): Big5 is
// the Taiwan code page and encodes those forms (着 -> 著). To simplified
// uses "tw2s". Neither swaps vocabulary (软件 stays 軟件), which would be too
// much for labels. The tables are opened on first use and kept.
#pragma once

#include <string>
#include <string_view>

namespace vklanguage {

enum class TScript { Traditional, Simplified };

// False when the tables cannot be opened or OpenCC fails; `out` is then empty.
bool ConvertScript(std::string_view utf8, TScript target, std::string& out);

} // namespace vklanguage
