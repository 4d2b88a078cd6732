// Loading a form of 200 components from its form file, against creating
// the same components in code and setting the same properties.
//
// The form: 10 panels, each holding 19 buttons (200 components), every
// button with bounds, a Chinese caption, a colour identifier, a flag, a
// nested font property and a click handler. Figures to compare:
//   BM_FormInCode          the reference: new + SetName + parent + setters
//   BM_FormFromText        parse + load (what a form's first load costs)
//   BM_FormFromParsed      load of the kept parse (every later load)
//   BM_FormRatio           both in one loop; counters give file/code ratios
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Colors.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/formfile/FormLoader.h"
#include "platform/formfile/FormParser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench_formfile {

using namespace vcl;

// The form text writes Align = alTop, so the loader needs the names of the values and not just
// their numbers.
VCL_DECLARE_ENUM(TBenchAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)

class TBenchFont : public TPersistent {
    VCL_CLASS(TBenchFont, TPersistent)

public:
    std::string FName = "Tahoma";
    // Neither way of building the form sets the height. Only the font's name is assigned, so -11
    // stays in both.
    int FHeight = -11;
};

// Base of the panel and the button, holding the parent and the four bounds. The parent is separate
// from the owner given to the constructor: a button sits in a panel but is owned by the form.
class TBenchControl : public TComponent {
    VCL_CLASS(TBenchControl, TComponent)

public:
    using TComponent::TComponent;
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    // Stores the pointer and nothing more. The parent gets no list of children here, so setting it
    // costs the same however many buttons a panel has.
    void SetParentComponent(TComponent* parent) override { FParent = parent; }

    int Left() const { return FLeft; }
    // Writes only on a change. As the field starts at 0, Left = 0 on a panel, or on the first
    // button of a panel, ends at the comparison.
    void SetLeft(int v) { if (v != FLeft) FLeft = v; }
    int Top() const { return FTop; }
    void SetTop(int v) { if (v != FTop) FTop = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { if (v != FWidth) FWidth = v; }
    int Height() const { return FHeight; }
    void SetHeight(int v) { if (v != FHeight) FHeight = v; }

private:
    TComponent* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
};

// Align is a plain field without a setter, so giving it alTop moves nothing. The panel's place
// comes from its four bounds alone.
class TBenchPanel : public TBenchControl {
    VCL_CLASS(TBenchPanel, TBenchControl)

public:
    using TBenchControl::TBenchControl;
    TBenchAlign FAlign = alNone;
};

class TBenchButton : public TBenchControl {
    VCL_CLASS(TBenchButton, TBenchControl)

public:
    using TBenchControl::TBenchControl;
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& c) { if (c != FCaption) FCaption = c; }
    // Hands out the font embedded in the button, so the pointer is valid only while the button
    // lives and must not be deleted. The getter is const, yet callers change the font through the
    // result, as BuildInCode does with FName; hence the cast.
    TBenchFont* Font() const { return const_cast<TBenchFont*>(&FFont); }

    TColor FColor = clBtnFace;
    // Starts as true so that the False set by both ways is a real change, unlike the colour, whose
    // default equals the value assigned.
    bool FEnabled = true;
    TNotifyEvent FOnClick;

private:
    std::string FCaption;
    TBenchFont FFont;
};

class TBenchForm : public TComponent {
    VCL_CLASS(TBenchForm, TComponent)

public:
    using TComponent::TComponent;
    // Empty because the benchmarks only attach it to OnClick and never click. It has to exist as a
    // target for the events.
    void ButtonClick(TObject*) {}
};

const TClassInfo& TBenchFont::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TBenchFont>("TBenchFont")
                                       .Field<&TBenchFont::FName>("Name")
                                       .Field<&TBenchFont::FHeight>("Height")
                                       .Build();
    return info;
}

const TClassInfo& TBenchControl::StaticClassInfo() {
    using C = TBenchControl;
    static const TClassInfo info = TClassBuilder<C>("TBenchControl")
                                       .Property<&C::Left, &C::SetLeft>("Left")
                                       .Property<&C::Top, &C::SetTop>("Top")
                                       .Property<&C::Width, &C::SetWidth>("Width")
                                       .Property<&C::Height, &C::SetHeight>("Height")
                                       .Build();
    return info;
}

const TClassInfo& TBenchPanel::StaticClassInfo() {
    // Only Align is added here. Left, Top, Width and Height are published by TBenchControl, the
    // parent class named in VCL_CLASS.
    static const TClassInfo info =
        TClassBuilder<TBenchPanel>("TBenchPanel").Field<&TBenchPanel::FAlign>("Align").Build();
    return info;
}

const TClassInfo& TBenchButton::StaticClassInfo() {
    using C = TBenchButton;
    // Color is given its type information explicitly, since the form text writes the identifier
    // clBtnFace and not a number. Font has a getter alone: the object cannot be replaced, but
    // Font.Name is reached through it.
    static const TClassInfo info = TClassBuilder<C>("TBenchButton")
                                       .Property<&C::Caption, &C::SetCaption>("Caption")
                                       .Field<&C::FColor>("Color", &TypeInfoColor)
                                       .Field<&C::FEnabled>("Enabled")
                                       .Property<&C::Font>("Font")
                                       .Field<&C::FOnClick>("OnClick")
                                       .Build();
    return info;
}

const TClassInfo& TBenchForm::StaticClassInfo() {
    // Publishing the method under its name is what allows the text OnClick = ButtonClick to be
    // resolved to a handler of the form.
    static const TClassInfo info = TClassBuilder<TBenchForm>("TBenchForm")
                                       .Method<&TBenchForm::ButtonClick>("ButtonClick")
                                       .Build();
    return info;
}

constexpr int Panels = 10;
// 10 panels and 10 * 19 = 190 buttons give the 200 components. The text and the code both loop
// over these constants, so they stay the same size when one is changed.
constexpr int ButtonsPerPanel = 19;

// Used by both ways, so the components get equal names. The underscore keeps names distinct beyond
// ten panels: without it, button 11 of panel 1 and button 1 of panel 11 would both be btn111.
std::string ButtonName(int p, int b) { return "btn" + std::to_string(p) + "_" + std::to_string(b); }

// Writes as text the same form that BuildInCode makes. A property added to or changed in one must
// be changed in the other too, or the ratios compare different work.
std::string FormText() {
    std::string s = "form frmBench: TBenchForm extends TComponent {\n";
    for (int p = 0; p < Panels; ++p) {
        s += "    object pnl" + std::to_string(p) + ": TBenchPanel {\n"
             "        Left = 0\n        Top = " + std::to_string(p * 40) +
             "\n        Width = 800\n        Height = 40\n        Align = alTop\n";
        for (int b = 0; b < ButtonsPerPanel; ++b) {
            // Buttons stand 40 apart and are 38 wide: the last one, b = 18, has Left = 720 and
            // ends at 758, inside the panel's 800.
            s += "        object " + ButtonName(p, b) + ": TBenchButton {\n"
                 "            Left = " + std::to_string(b * 40) + "\n"
                 "            Top = 8\n            Width = 38\n            Height = 25\n"
                 "            Caption = \"按钮" + std::to_string(b) + "\"\n"
                 "            Color = clBtnFace\n            Enabled = False\n"
                 "            Font.Name = \"宋体\"\n"
                 "            OnClick = ButtonClick\n"
                 "        }\n";
        }
        s += "    }\n";
    }
    return s + "}\n";
}

// Expects a form without components, as the names would otherwise be added a second time. Every
// component gets the form as its owner, so nothing is deleted here: the form frees them when it is
// destroyed.
void BuildInCode(TBenchForm* form) {
    form->SetName("frmBench");
    for (int p = 0; p < Panels; ++p) {
        auto* panel = new TBenchPanel(form);
        panel->SetName("pnl" + std::to_string(p));
        panel->SetParentComponent(form);
        panel->SetLeft(0);
        panel->SetTop(p * 40);
        panel->SetWidth(800);
        panel->SetHeight(40);
        panel->FAlign = alTop;
        for (int b = 0; b < ButtonsPerPanel; ++b) {
            auto* button = new TBenchButton(form);
            button->SetName(ButtonName(p, b));
            // The parent is the panel although the owner is the form, matching the nesting of the
            // objects in the text.
            button->SetParentComponent(panel);
            button->SetLeft(b * 40);
            button->SetTop(8);
            button->SetWidth(38);
            button->SetHeight(25);
            button->SetCaption("按钮" + std::to_string(b));
            button->FColor = clBtnFace;
            button->FEnabled = false;
            button->Font()->FName = "宋体";
            button->FOnClick = MakeEvent<&TBenchForm::ButtonClick>(form);
        }
    }
}

void Register() {
    // Lists the classes that the form text names. TBenchFont is not among them because the loader
    // never creates one: it is already part of each button. Every benchmark calls this, and one
    // benchmark function can run several times, so the same classes are registered repeatedly.
    RegisterClasses({&TBenchPanel::StaticClassInfo(), &TBenchButton::StaticClassInfo(),
                     &TBenchForm::StaticClassInfo()});
}

void BM_FormInCode(benchmark::State& state) {
    Register();
    for (auto _ : state) {
        // The form is created and destroyed within the iteration, so the time includes freeing its
        // 200 components. The text and parsed benchmarks do the same, which keeps the three
        // comparable.
        TBenchForm form(nullptr);
        BuildInCode(&form);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
}
BENCHMARK(BM_FormInCode);

void BM_FormFromText(benchmark::State& state) {
    Register();
    const std::string text = FormText();
    for (auto _ : state) {
        TBenchForm form(nullptr);
        LoadFormFromText(&form, "TBenchForm.form", text);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
    // Counts the form text once per iteration, which turns the time into a rate of source bytes
    // loaded.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FormFromText);

void BM_FormFromParsed(benchmark::State& state) {
    Register();
    // Parsed before the loop, so no iteration pays for it. The array below holds only a pointer to
    // this object, which must outlive the loop.
    const TFormFile parsed = ParseFormFile("TBenchForm.form", FormText());
    const TFormFile* files[] = {&parsed};
    for (auto _ : state) {
        TBenchForm form(nullptr);
        LoadFormFiles(&form, files);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
}
BENCHMARK(BM_FormFromParsed);

// Both ways alternately in one loop, so the ratios come from one run under
// the same conditions; the loop's own time is the sum of the three.
void BM_FormRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Register();
    const std::string text = FormText();
    const TFormFile parsed = ParseFormFile("TBenchForm.form", text);
    const TFormFile* files[] = {&parsed};
    Clock::duration code{}, fromText{}, fromParsed{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            // The inner block destroys the form before the next clock reading. Without it the
            // freeing would fall outside this interval and distort the ratio.
            TBenchForm form(nullptr);
            BuildInCode(&form);
        }
        auto t1 = Clock::now();
        {
            TBenchForm form(nullptr);
            LoadFormFromText(&form, "TBenchForm.form", text);
        }
        auto t2 = Clock::now();
        {
            TBenchForm form(nullptr);
            LoadFormFiles(&form, files);
        }
        auto t3 = Clock::now();
        code += t1 - t0;
        fromText += t2 - t1;
        fromParsed += t3 - t2;
    }
    // All three sums are in ticks of the same clock, so the unit cancels out: 40 ticks in code and
    // 100 from text give text/code = 2.5.
    double reference = static_cast<double>(code.count());
    state.counters["text/code"] = static_cast<double>(fromText.count()) / reference;
    state.counters["parsed/code"] = static_cast<double>(fromParsed.count()) / reference;
}
BENCHMARK(BM_FormRatio);

} // namespace bench_formfile
