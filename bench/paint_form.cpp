// Painting a form of 100 standard controls (labels, edits, check boxes and
// buttons, ten rows of ten) with a 571 x 481 client area through the paint
// cycle, against filling the same surface once (the physical floor,
// measured in the same run): BM_PaintForm reports x_fill, its time per
// paint as a multiple of one fill.
#include "bench/BenchPainting.h"
#include "platform/render/FontSystem.h"
#include "platform/render/Pixmap.h"
#include "platform/render/PngFile.h"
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
#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace vcl;

namespace {

// The form's client area and the filled picture share this one size, so a ratio between them
// compares work over the same number of pixels.
constexpr int Width = 571, Height = 481;

using benchsupport::StartPainting;

// Since 10 mod 4 is 2, the kinds shift by two from row to row: even columns alternate labels and
// check boxes, odd columns edits and buttons, 25 of each in all.
std::unique_ptr<TForm> HundredControls() {
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    form->SetBorderStyle(bsSizeable);
    form->SetClientWidth(Width);
    form->SetClientHeight(Height);
    form->Font()->SetName("宋体");
    form->Font()->SetHeight(-12);
    for (int i = 0; i < 100; ++i) {
        // Control 37 lands in column 7, row 3, at x = 396, y = 145. The last one, 99, starts at
        // 508, 427 and ends at 560, 448, still inside the client area, so none is clipped by the
        // form's edge.
        int x = 4 + (i % 10) * 56, y = 4 + (i / 10) * 47;
        TControl* c = nullptr;
        switch (i % 4) {
        case 0: c = new TLabel(form.get()); c->SetCaption("客户编号"); break;
        case 1: c = new TEdit(form.get()); c->SetText("C0001"); break;
        case 2: c = new TCheckBox(form.get()); c->SetCaption("通知"); break;
        default: c = new TButton(form.get()); c->SetCaption("确定(&O)"); break;
        }
        c->SetParent(form.get());
        c->SetBounds(x, y, 52, 21);
    }
    form->HandleNeeded();
    return form;
}

// Mean time of one fill over 200 repetitions, on a picture of its own. It keeps its own clock
// instead of a benchmark state, so the other benchmarks can call it for their divisor within the
// same run.
double FillSeconds() {
    render::TPixmap picture(Width, Height);
    render::TSurface s(picture);
    constexpr int reps = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        s.FillRect({0, 0, Width, Height}, clBtnFace);
        // Lets the pixel buffer escape, so the compiler can't drop fills whose result is never
        // read.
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

// The painter is a plain pointer for a form held here, so the form has to stay alive until the
// last paint. A paint of 2 ms against a fill of 0.1 ms would report 20.
void BM_PaintForm(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> form = HundredControls();
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*form, true);
    double fill = FillSeconds();
    state.counters["x_fill"] = benchsupport::PaintSeconds(state, *painter) / fill;
}
BENCHMARK(BM_PaintForm);

// Repainting after one control changed (the dirty region only).
void BM_RepaintOneControl(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> form = HundredControls();
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*form, true);
    // The full paint gets the first drawing out of the way before the clock starts; otherwise it
    // would be counted in the first iteration.
    painter->PaintAll();
    TControl* edit = form->Controls(1);
    double fill = FillSeconds();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each iteration has to mark the control again, because the paint before it has already
        // dealt with the earlier change.
        edit->Invalidate();
        painter->Paint();
        benchmark::DoNotOptimize(painter->Picture().Data());
    }
    // The ratio needs the time of one iteration as a number inside the function, hence the
    // separate clock around the loop and the division by the iterations done.
    double paint = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
    state.counters["x_fill"] = paint / fill;
}
BENCHMARK(BM_RepaintOneControl);

// A PNG snapshot of the form (paint + write), as the snapshot step writes
// it, against the same picture written by cairo's own PNG writer (the old
// way, default zlib level) in the same run: x_cairo_writer < 1 is faster.
double CairoWriterSeconds(const render::TPixmap& picture, const std::string& file) {
    // cairo borrows the pixel buffer instead of copying it, so this pixmap must outlive the
    // surface, which is destroyed before the function returns.
    render::TPixmap copy = picture;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(copy.Data()), CAIRO_FORMAT_ARGB32, copy.Width(), copy.Height(),
        copy.Stride());
    constexpr int reps = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) cairo_surface_write_to_png(surface, file.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
    cairo_surface_destroy(surface);
    return seconds;
}

// Takes three timings: cairo's writer alone, paint plus write in the loop, and one write alone.
// With 3 ms of painting, 2 ms of writing and 10 ms for cairo, ms is 5 and x_cairo_writer is 0.2.
void BM_SnapshotPng(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> form = HundredControls();
    const std::string file = (std::filesystem::temp_directory_path() / "kqxr_bench_snapshot.png").string();
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*form, true);
    // The picture must hold the painted form before cairo writes it, so that both writers compress
    // the same image.
    painter->PaintAll();
    const double writer = CairoWriterSeconds(painter->Picture(), file);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        painter->PaintAll();
        render::SavePng(painter->Picture(), file);
    }
    const double snapshot = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    // Timed without painting, since cairo's figure has none either; dividing the loop's time
    // instead would charge the paint to the writer.
    start = std::chrono::steady_clock::now();
    render::SavePng(painter->Picture(), file);
    const double write = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms"] = snapshot * 1e3;
    state.counters["x_cairo_writer"] = write / writer;
    // SavePng wrote the file last, so this is the size of its output and not of cairo's. It has to
    // be read before the file is removed.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SnapshotPng)->Unit(benchmark::kMillisecond);

} // namespace
