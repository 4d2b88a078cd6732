// Cost of reaching a published property by name, of a handler call through
// an event, and of FindComponent, each against the direct call it replaces.
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/TypInfo.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vcl;

// Publishes one property for each route under test: Width and Caption through getter and setter
// pairs, the other names straight from their fields. A write by name to Width therefore ends in
// the same SetWidth that DirectSetter calls, and the difference between the two times is the cost
// of the route.
class TBenchControl : public TComponent {
    VCL_CLASS(TBenchControl, TComponent)

public:
    using TComponent::TComponent;
    int Width() const { return FWidth; }
    void SetWidth(int w) { FWidth = w; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& c) { FCaption = c; }
    // The counter gives an otherwise empty handler a store to memory, which ClobberMemory in the
    // calling loops keeps from being optimised away.
    void Clicked(TObject*) { ++FClicks; }

    int FWidth = 0, FHeight = 0, FLeft = 0, FTop = 0, FClicks = 0;
    std::string FCaption;
    TNotifyEvent FOnClick;
};

const TClassInfo& TBenchControl::StaticClassInfo() {
    using C = TBenchControl;
    // Built on the first call and kept as a function-local static, so later calls return the same
    // object.
    static const TClassInfo info = TClassBuilder<C>("TBenchControl")
                                       .Field<&C::FLeft>("Left")
                                       .Field<&C::FTop>("Top")
                                       .Property<&C::Width, &C::SetWidth>("Width")
                                       .Field<&C::FHeight>("Height")
                                       .Property<&C::Caption, &C::SetCaption>("Caption")
                                       .Field<&C::FOnClick>("OnClick")
                                       .Build();
    return info;
}

void DirectSetter(benchmark::State& state) {
    TBenchControl c(nullptr);
    int i = 0;
    for (auto _ : state) {
        c.SetWidth(++i);
        benchmark::DoNotOptimize(c.Width());
    }
}
BENCHMARK(DirectSetter);

void OrdPropByName(benchmark::State& state) {
    TBenchControl c(nullptr);
    int i = 0;
    for (auto _ : state) {
        // The set passes "width" against the published "Width", so the lookup has to match without
        // regard to case. Each iteration pays for two lookups.
        SetOrdProp(&c, "width", ++i);
        benchmark::DoNotOptimize(GetOrdProp(&c, "Width"));
    }
}
BENCHMARK(OrdPropByName);

void OrdPropByInfo(benchmark::State& state) {
    TBenchControl c(nullptr);
    // Looked up once before the loop, which leaves only the access through the descriptor to be
    // timed.
    const TPropInfo& p = FindPropInfo(&c, "Width");
    int i = 0;
    for (auto _ : state) {
        SetOrdProp(&c, p, ++i);
        benchmark::DoNotOptimize(GetOrdProp(&c, p));
    }
}
BENCHMARK(OrdPropByInfo);

void StrPropByName(benchmark::State& state) {
    TBenchControl c(nullptr);
    const std::string value = "后台处理";
    for (auto _ : state) {
        SetStrProp(&c, "Caption", value);
        benchmark::DoNotOptimize(GetStrProp(&c, "Caption"));
    }
}
BENCHMARK(StrPropByName);

void DirectMemberCall(benchmark::State& state) {
    TBenchControl c(nullptr);
    for (auto _ : state) {
        c.Clicked(&c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DirectMemberCall);

void EventCall(benchmark::State& state) {
    TBenchControl c(nullptr);
    // Binds the method to this object. The event lives inside the object it points to, so the
    // target cannot go away before it.
    c.FOnClick = MakeEvent<&TBenchControl::Clicked>(&c);
    for (auto _ : state) {
        c.FOnClick(&c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EventCall);

void FindComponentOf100(benchmark::State& state) {
    TComponent form(nullptr);
    // The names run from edField0 to edField99. The search below asks for the last one made, in
    // another case, so a scan in creation order passes all 100.
    for (int i = 0; i < 100; ++i) (new TComponent(&form))->SetName("edField" + std::to_string(i));
    for (auto _ : state) benchmark::DoNotOptimize(form.FindComponent("EDFIELD99"));
}
BENCHMARK(FindComponentOf100);

} // namespace
