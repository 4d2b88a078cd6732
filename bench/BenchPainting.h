// The painting benchmarks' start: the project's pinned fonts (DejaVu Sans
// and Noto Sans CJK through data/fonts/fonts.conf), a 936 user interface
// and the paint manager, once per program.
#pragma once

#include "platform/render/FontSystem.h"
#include "platform/window/FormPainter.h"
#include "platform/window/PaintManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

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

// Seconds per whole repaint of the painter, over reps repaints.
inline double PaintSeconds(vcl::TFormPainter& painter, int reps) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        painter.PaintAll();
        benchmark::DoNotOptimize(painter.Picture().Data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

// The benchmark's loop of whole repaints; seconds per repaint.
inline double PaintSeconds(benchmark::State& state, vcl::TFormPainter& painter) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        painter.PaintAll();
        benchmark::DoNotOptimize(painter.Picture().Data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(state.iterations());
}

} // namespace benchsupport
