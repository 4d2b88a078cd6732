// What the shell takes from an installation folder (laid out by
// `./kqxr install DIR`): the registry stand-in the module reads its
// configuration through, and the font aliases the drawing backend needs.
#pragma once

#include <string>

namespace kqxr::shell {

// installDir ends in "/". Points VKR_REGISTRY at DIR/registry.ini (for this
// process and the module it loads), configures the fonts from
// DIR/data/fonts/fonts.conf and starts the paint cycle, so that text is
// measured as it is drawn from the first form on. EScriptError naming the
// missing file otherwise.
void UseInstallation(const std::string& installDir);

} // namespace kqxr::shell
