// Painting a form-sized surface: 100 control-like frames with captions
// against one fill of the same surface (the reference in the same run).
#include "platform/render/FontSystem.h"
#include "platform/render/Pixmap.h"
#include "platform/render/Surface.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace vcl;
using namespace vcl::render;

namespace {

constexpr int Width = 571, Height = 481;

void PinFonts() {
    static bool done = false;
    if (done)
        return;
    auto conf = std::filesystem::path(KQXR_SOURCE_DIR) / "data/fonts/fonts.conf";
    TFontSystem::ConfigurePinned(conf.string());
    done = true;
}

void BM_FillSurface(benchmark::State& state) {
    TPixmap picture(Width, Height);
    TSurface s(picture);
    // Set once, because the FillRect call in the loop passes no colour and takes the brush's.
    s.Brush.Color = clBtnFace;
    for (auto _ : state) {
        s.FillRect({0, 0, Width, Height});
        benchmark::DoNotOptimize(picture.Data());
    }
}
BENCHMARK(BM_FillSurface);

void BM_PaintHundredFrames(benchmark::State& state) {
    PinFonts();
    TPixmap picture(Width, Height, clBtnFace);
    TSurface s(picture);
    s.Font.Name = "宋体";
    s.Font.Height = -13;
    const char* captions[] = {"选择客户编号", "选择部门编号", "币种", "Customer", "确定(&O)"};
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Ten columns of ten sunken edits with a caption each.
            TRect r = TRect::FromBounds(4 + (i % 10) * 56, 4 + (i / 10) * 47, 52, 21);
            // Frame3D returns the rectangle inside the frame it drew, so the second frame nests in
            // the first and the fill covers just what remains.
            TRect inner = s.Frame3D(r, clBtnShadow, clBtnHighlight);
            inner = s.Frame3D(inner, cl3DDkShadow, cl3DLight);
            // Also wipes the caption of the previous iteration, which would otherwise be drawn
            // over again and again.
            s.FillRect(inner, clWindow);
            // Ten columns and five captions mean that each column keeps one caption: column 7
            // shows number 2 in every row. DT_VCENTER works only together with DT_SINGLELINE.
            s.DrawText(captions[i % 5], inner, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
        benchmark::DoNotOptimize(picture.Data());
    }
}
BENCHMARK(BM_PaintHundredFrames);

} // namespace
