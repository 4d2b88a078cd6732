// What a main menu bar costs a form: the frame asks the menu for the bar's
// height on every client origin, which painting needs for every control.
// BM_PaintFormWithMenuBar paints a form of 100 controls with a five-item
// menu bar and reports x_without_menu, its time per paint as a multiple of
// painting the same form without a menu (measured in the same run);
// BM_ClientOriginWithMenuBar does the same for one control's client origin.
#include "bench/BenchPainting.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/window/FormPainter.h"
#include "platform/window/PaintManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

using namespace vcl;

namespace {

using benchsupport::StartPainting;

std::unique_ptr<TForm> HundredControls(bool withMenu) {
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    form->SetBorderStyle(bsSizeable);
    form->SetBounds(0, 0, 579, 508);
    for (int i = 0; i < 100; ++i) {
        TControl* c = nullptr;
        if (i % 2 == 0) {
            c = new TLabel(form.get());
            c->SetCaption("客户编号");
        } else {
            c = new TEdit(form.get());
            c->SetText("C0001");
        }
        c->SetParent(form.get());
        c->SetBounds(4 + (i % 10) * 56, 4 + (i / 10) * 47, 52, 21);
    }
    if (withMenu) {
        auto* menu = new TMainMenu(form.get());
        for (const char* caption : {"文件(&F)", "编辑(&E)", "视图(&V)", "作业(&J)", "帮助(&H)"}) {
            auto* item = new TMenuItem(form.get());
            item->SetCaption(caption);
            menu->Items()->Add(item);
            auto* entry = new TMenuItem(form.get());
            entry->SetCaption("打开(&O)");
            item->Add(entry);
        }
        form->SetMenu(menu);
    }
    form->HandleNeeded();
    return form;
}

double SecondsPer(int reps, const std::function<void()>& step) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void BM_PaintFormWithMenuBar(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> plain = HundredControls(false);
    std::unique_ptr<TForm> menu = HundredControls(true);
    TFormPainter* plainPainter = TPaintManager::Instance().PainterFor(*plain, true);
    TFormPainter* menuPainter = TPaintManager::Instance().PainterFor(*menu, true);
    const double without = benchsupport::PaintSeconds(*plainPainter, 30);
    state.counters["x_without_menu"] = benchsupport::PaintSeconds(state, *menuPainter) / without;
}
BENCHMARK(BM_PaintFormWithMenuBar);

void BM_ClientOriginWithMenuBar(benchmark::State& state) {
    StartPainting();
    std::unique_ptr<TForm> plain = HundredControls(false);
    std::unique_ptr<TForm> menu = HundredControls(true);
    TControl* plainEdit = plain->Controls(99);
    TControl* menuEdit = menu->Controls(99);
    const double without = SecondsPer(200000, [&] { benchmark::DoNotOptimize(plainEdit->ClientOrigin()); });
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(menuEdit->ClientOrigin());
    const double with = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.counters["x_without_menu"] = with / without;
}
BENCHMARK(BM_ClientOriginWithMenuBar);

} // namespace
