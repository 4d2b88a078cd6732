// The painting benchmarks' start: the project's pinned fonts (DejaVu Sans
// and Noto Sans CJK through data/fonts/fonts.conf), a 936 user interface
// and the paint manager, once per program.
#pragma once

#include "platform/render/FontSystem.h"
#include "platform/window/PaintManager.h"

#include <filesystem>

namespace benchsupport {

inline void StartPainting() {
    static bool done = false;
    if (done) return;
    auto conf = std::filesystem::path(KQXR_SOURCE_DIR) / "data/fonts/fonts.conf";
    vcl::render::TFontSystem::ConfigurePinned(conf.string());
    vcl::render::TFontSystem::SetUICodePage(936);
    vcl::TPaintManager::Start();
    done = true;
}

} // namespace benchsupport
