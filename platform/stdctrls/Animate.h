// TAnimate: a small animation (a system one by CommonAVI or a file).
// Headless it plays nothing: Active, the frames and the repetitions are
// kept for the painting layer.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/ui/WinControl.h"

#include <string>

namespace vcl {

VCL_DECLARE_ENUM(TCommonAVI, aviNone, aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles,
                 aviCopyFile, aviRecycleFile, aviEmptyRecycle, aviDeleteFile)

class TAnimate : public TWinControl {
    VCL_CLASS(TAnimate, TWinControl)

public:
    explicit TAnimate(TComponent* owner);
    ~TAnimate() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    TCommonAVI CommonAVI() const { return FCommonAVI; }
    void SetCommonAVI(TCommonAVI value);
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& name);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    int Repetitions() const { return FRepetitions; }
    void SetRepetitions(int value) { FRepetitions = value < 0 ? 0 : value; }
    int StartFrame() const { return FStartFrame; }
    void SetStartFrame(int value) { FStartFrame = value < 1 ? 1 : value; }
    int StopFrame() const { return FStopFrame; }
    void SetStopFrame(int value) { FStopFrame = value < 0 ? 0 : value; }

    void Play(int fromFrame, int toFrame, int count);
    void Stop() { SetActive(false); }

    TNotifyEvent OnOpen;
    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;

private:
    bool FActive = false;
    TCommonAVI FCommonAVI = aviNone;
    std::string FFileName;
    bool FCenter = true;
    bool FTransparent = true;
    int FRepetitions = 0;
    int FStartFrame = 1;
    int FStopFrame = 0;
};

} // namespace vcl
