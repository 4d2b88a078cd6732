/*
 * Checks an installation folder before anything starts. A missing registry file throws before the
 * environment is touched; a missing font configuration throws with VKR_REGISTRY already set.
 */
#include "standins/shell/app/Installation.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/os/Files.h"
#include "platform/render/FontSystem.h"
#include "platform/window/PaintManager.h"

#include <cstdlib>

namespace kqxr::shell {

void UseInstallation(const std::string& installDir) {
    // Plain concatenation: "/opt/k/" gives "/opt/k/registry.ini", while "/opt/k" would give
    // "/opt/kregistry.ini".
    const std::string registry = installDir + "registry.ini";
    if (!vcl::FileExists(registry))
        throw EScriptError("no registry file " + registry + " (kqxr install lays one out)");
    // The installation named on the command line wins over the environment.
    ::setenv("VKR_REGISTRY", registry.c_str(), 1);

    const std::string fonts = installDir + "data/fonts/fonts.conf";
    if (!vcl::FileExists(fonts)) throw EScriptError("no font configuration " + fonts);
    vcl::render::TFontSetup setup;
    setup.ConfigFile = fonts;
    vcl::render::TFontSystem::Configure(setup);
    vcl::TPaintManager::Start();
}

} // namespace kqxr::shell
