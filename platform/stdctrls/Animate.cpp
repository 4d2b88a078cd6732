/*
 * Holds the playback settings of an animation control and raises its events. Setters ignore an
 * unchanged value, otherwise they store it and invalidate the control. A common clip and a file
 * name exclude each other: choosing one clears the other. While the component is loading, values
 * are stored but no events are raised.
 */
#include "platform/stdctrls/Animate.h"

#include "platform/stdctrls/Publish.h"

namespace vcl {

const TClassInfo& TAnimate::StaticClassInfo() {
    using C = TAnimate;
    // Built on the first call and shared by all later ones.
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TAnimate");
        PublishGroups(b, pgAlign | pgAnchors | pgColor | pgEnabled | pgHints | pgPopupMenu | pgVisible);
        b.Property<&C::Active, &C::SetActive>("Active")
            .Property<&C::Center, &C::SetCenter>("Center")
            .Property<&C::CommonAVI, &C::SetCommonAVI>("CommonAVI")
            .Property<&C::FileName, &C::SetFileName>("FileName")
            .Property<&C::Repetitions, &C::SetRepetitions>("Repetitions")
            .Property<&C::StartFrame, &C::SetStartFrame>("StartFrame")
            .Property<&C::StopFrame, &C::SetStopFrame>("StopFrame")
            .Property<&C::Transparent, &C::SetTransparent>("Transparent")
            .Field<&C::OnOpen>("OnOpen")
            .Field<&C::OnStart>("OnStart")
            .Field<&C::OnStop>("OnStop");
        return b.Build();
    }();
    return info;
}

TAnimate::TAnimate(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 100, 80); }

TAnimate::~TAnimate() = default;

void TAnimate::SetActive(bool value) {
    if (value == FActive) return;
    // Stored before the events, so a handler that reads Active sees the new state.
    FActive = value;
    Invalidate();
    if (ComponentState().Contains(csLoading)) return;
    if (value && OnStart) OnStart(this);
    if (!value && OnStop) OnStop(this);
}

void TAnimate::SetCommonAVI(TCommonAVI value) {
    if (value == FCommonAVI) return;
    FCommonAVI = value;
    // Clears the field directly; SetFileName would invalidate a second time.
    if (value != aviNone) FFileName.clear();
    Invalidate();
    if (value != aviNone && OnOpen && !ComponentState().Contains(csLoading)) OnOpen(this);
}

void TAnimate::SetFileName(const std::string& name) {
    if (name == FFileName) return;
    FFileName = name;
    if (!name.empty()) FCommonAVI = aviNone;
    Invalidate();
    if (!name.empty() && OnOpen && !ComponentState().Contains(csLoading)) OnOpen(this);
}

void TAnimate::SetCenter(bool value) {
    if (value == FCenter) return;
    FCenter = value;
    Invalidate();
}

void TAnimate::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

// The frames and the count are set before activation, so an OnStart handler finds them in place.
// If the control is already active, OnStart is not raised again.
void TAnimate::Play(int fromFrame, int toFrame, int count) {
    SetStartFrame(fromFrame);
    SetStopFrame(toFrame);
    SetRepetitions(count);
    SetActive(true);
}

} // namespace vcl
