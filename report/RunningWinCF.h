// TfrmRunningWin: the small waiting window a report form shows while the
// queue manager or the browser opens a report: a borderless aqua box with
// "报表开启中，请稍候..." and the find-file animation, centred over its
// owner. Made from TfrmRunningWin.form (create it with vcl::CreateForm).
#pragma once

#include "localization/VKForm.h"

namespace vcl {
class TAnimate;
class TLabel;
} // namespace vcl

namespace kqxr {

class TfrmRunningWin : public TVKForm {
    VCL_CLASS(TfrmRunningWin, TVKForm)

public:
    explicit TfrmRunningWin(vcl::TComponent* owner);
    ~TfrmRunningWin() override;

    // The waiting text, the text shown as caption and label.
    static constexpr const char* WaitingText = "报表开启中，请稍候...";

    vcl::TLabel* Label1 = nullptr;
    vcl::TAnimate* Animate1 = nullptr;

    // Starts or stops the animation.
    void SetAnimating(bool On);
    bool Animating() const;

    void Loaded() override;
};

} // namespace kqxr
