/*
 * Gives a small waiting window its label and an animation that can be switched on and off. Loaded
 * looks both controls up by name, so the animation methods, which use the pointer unchecked, may
 * be called only after the form has been loaded.
 */
#include "report/RunningWinCF.h"

#include "framework/FormComponent.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/Animate.h"
#include "platform/stdctrls/Label.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmRunningWin::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TfrmRunningWin>("TfrmRunningWin").Build();
    return info;
}

TfrmRunningWin::TfrmRunningWin(TComponent* owner) : TVKForm(owner) {}

TfrmRunningWin::~TfrmRunningWin() = default;

void TfrmRunningWin::Loaded() {
    TVKForm::Loaded();
    Label1 = NeedComponent<TLabel>(this, "Label1");
    Animate1 = NeedComponent<TAnimate>(this, "Animate1");
}

void TfrmRunningWin::SetAnimating(bool On) { Animate1->SetActive(On); }

bool TfrmRunningWin::Animating() const { return Animate1->Active(); }

} // namespace kqxr
