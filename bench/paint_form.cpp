// Painting a form of 100 standard controls (labels, edits, check boxes and
// buttons, ten rows of ten) with a 571 x 481 client area through the paint
// cycle, against filling the same surface once (the physical floor,
// measured in the same run): BM_PaintForm reports x_fill, its time per
// paint as a multiple of one fill.
#include "platform/render/FontSystem.h"
#include "platform/render/Pixmap.h"
#include "platform/render/Surface.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/window/FormPainter.h"
#include "platform/window/PaintManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace vcl;

namespace {

// Shared by the form's client area and the pixmaps that are filled, so a paint and its reference
// cover the same 571 * 481 = 274,651 pixels.
constexpr int Width = 571, Height = 481;

void StartPainting() {
    static bool done = false;
    if (done) return;
    // Goes from this source file up two levels to the project's root, so the source tree has to be
    // present when the benchmark runs.
    auto conf = std::filesystem::path(__FILE__).parent_path().parent_path() / "data/fonts/fonts.conf";
    render::TFontSystem::ConfigurePinned(conf.string());
    render::TFontSystem::SetUICodePage(936);
    TPaintManager::Start();
    done = true;
}

std::unique_ptr<TForm> HundredControls() {
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    form->SetBorderStyle(bsSizeable);
    form->SetClientWidth(Width);
    form->SetClientHeight(Height);
    form->Font()->SetName("宋体");
    form->Font()->SetHeight(-12);
    for (int i = 0; i < 100; ++i) {
        // Ten columns 56 apart and ten rows 47 apart. For i = 13 this is column 3, row 1, at x =
        // 172, y = 51, and 13 % 4 = 1 makes it an edit. The last control ends at 560 by 448,
        // inside the client area.
        int x = 4 + (i % 10) * 56, y = 4 + (i / 10) * 47;
        TControl* c = nullptr;
        switch (i % 4) {
        case 0: c = new TLabel(form.get()); c->SetCaption("客户编号"); break;
        case 1: c = new TEdit(form.get()); c->SetText("C0001"); break;
        case 2: c = new TCheckBox(form.get()); c->SetCaption("通知"); break;
        default: c = new TButton(form.get()); c->SetCaption("确定(&O)"); break;
        }
        // The constructor made the form the owner; this makes it the parent as well, which places
        // the control on the form to be painted.
        c->SetParent(form.get());
        c->SetBounds(x, y, 52, 21);
    }
    // Creates the window handle now, so that it does not fall into a timed loop.
    form->HandleNeeded();
    return form;
}

// Averages 200 fills of a separate pixmap. The paint benchmarks call this themselves because they
// cannot read the result of BM_FillSurface.
double FillSeconds() {
    render::TPixmap picture(Width, Height);
    render::TSurface s(picture);
    constexpr int reps = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        s.FillRect({0, 0, Width, Height}, clBtnFace);
        benchmark::DoNotOptimize(picture.Data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void BM_FillSurface(benchmark::State& state) {
    render::TPixmap picture(Width, Height);
    render::TSurface s(picture);
    for (auto _ : state) {
        s.FillRect({0, 0, Width, Height}, clBtnFace);
        benchmark::DoNotOptimize(picture.Data());
    }
}
BENCHMARK(BM_FillSurface);

void BM_PaintForm(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> form = HundredControls();
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*form, true);
    // Measured before the clock below starts, so the fills do not count as painting.
    double fill = FillSeconds();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        painter->PaintAll();
        benchmark::DoNotOptimize(painter->Picture().Data());
    }
    // Timed by hand, since the library's own result is not available inside the function. With 600
    // microseconds per paint and 50 per fill, x_fill is 12.
    double paint = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
    state.counters["x_fill"] = paint / fill;
}
BENCHMARK(BM_PaintForm);

// Repainting after one control changed (the dirty region only).
void BM_RepaintOneControl(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> form = HundredControls();
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*form, true);
    // Paints the whole form once beforehand, so that the loop starts with nothing else left to
    // repaint.
    painter->PaintAll();
    TControl* edit = form->Controls(1);
    double fill = FillSeconds();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Needed in every iteration: the previous Paint has dealt with the dirty region, and
        // without a new one there would be nothing to measure.
        edit->Invalidate();
        painter->Paint();
        benchmark::DoNotOptimize(painter->Picture().Data());
    }
    double paint = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
    // The divisor is still a fill of the whole surface, so a small repaint can give a value below
    // 1.
    state.counters["x_fill"] = paint / fill;
}
BENCHMARK(BM_RepaintOneControl);

} // namespace
