// Painting a report list view scrolled to its middle, with 20 rows and with
// 20,000 rows (the pick window's whole result): only the rows shown are
// drawn, so the long list should cost about what the short one costs.
// BM_PaintLongList reports x_short, its paint time as a multiple of the
// 20-row list's, measured in the same run.
#include "bench/BenchPainting.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/window/FormPainter.h"
#include "platform/window/PaintManager.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vcl;
using benchsupport::PaintSeconds;
using benchsupport::StartPainting;

namespace {

struct TListForm {
    std::unique_ptr<TForm> Form;
    TListView* View = nullptr;
};

TListForm ListForm(int rows) {
    TListForm f{std::unique_ptr<TForm>(CreateForm<TForm>(nullptr)), nullptr};
    f.Form->SetClientWidth(560);
    f.Form->SetClientHeight(360);
    f.View = new TListView(f.Form.get());
    f.View->SetParent(f.Form.get());
    f.View->SetBounds(8, 8, 544, 340);
    f.View->SetViewStyle(vsReport);
    f.View->SetGridLines(true);
    for (const char* title : {"客户编号", "客户简称", "地区"}) {
        TListColumn* c = f.View->Columns()->Add();
        c->SetCaption(title);
        c->SetWidth(120);
    }
    f.View->Items()->BeginUpdate();
    for (int i = 0; i < rows; ++i) {
        TListItem* item = f.View->Items()->Add();
        item->SetCaption("C" + std::to_string(10000 + i));
        item->SubItems()->Add("南京顺发");
        item->SubItems()->Add("南京");
    }
    f.View->Items()->EndUpdate();
    f.View->SetTopIndex(rows / 2);
    f.Form->HandleNeeded();
    return f;
}

void BM_PaintShortList(benchmark::State& state) {
    StartPainting();
    TListForm f = ListForm(20);
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*f.Form, true);
    for (auto _ : state) {
        painter->PaintAll();
        benchmark::DoNotOptimize(painter->Picture().Data());
    }
}
BENCHMARK(BM_PaintShortList);

void BM_PaintLongList(benchmark::State& state) {
    StartPainting();
    TListForm shortList = ListForm(20);
    double reference = PaintSeconds(*TPaintManager::Instance().PainterFor(*shortList.Form, true), 20);
    TListForm f = ListForm(20000);
    TFormPainter* painter = TPaintManager::Instance().PainterFor(*f.Form, true);
    state.counters["x_short"] = PaintSeconds(state, *painter) / reference;
}
BENCHMARK(BM_PaintLongList);

} // namespace
