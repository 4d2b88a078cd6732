// TScreen: the forms of the program, the active form and control, the
// cursor and the system fonts, on a notional 1024 x 768 screen at 96 pixels
// per inch (the window layer sets the real size).
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Font.h"
#include "platform/render/Geometry.h"

#include <vector>

namespace vcl {

class TCustomForm;
class TForm;
class TWinControl;

class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)

public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // The form that has (or last had) the focus, and its focused control.
    TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
    TForm* ActiveForm() const;
    TWinControl* ActiveControl() const { return FActiveControl; }
    // The form whose window has the focus now.
    TCustomForm* FocusedForm() const { return FFocusedForm; }

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    TFont* HintFont() const { return FHintFont; }
    TFont* MenuFont() const { return FMenuFont; }
    TFont* IconFont() const { return FIconFont; }

    // Every existing form, the most recently focused first.
    int CustomFormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* CustomForms(int index) const;
    int FormCount() const;
    TForm* Forms(int index) const;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Also makes the whole screen the work area.
    void SetSize(int width, int height);
    // The part of the screen windows may take (without the desktop's
    // panels); the whole screen unless the window layer says otherwise.
    TRect WorkAreaRect() const { return FWorkArea; }
    void SetWorkArea(const TRect& area);
    int PixelsPerInch() const { return 96; }

    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

    // --- kept up to date by the forms
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetFocusedForm(TCustomForm* form) { FFocusedForm = form; }
    // Records a focus change: form is now the active one, control its
    // focused control; moves form to the front of the list.
    void FocusChanged(TCustomForm* form, TWinControl* control);
    // Forgets control (being destroyed or leaving its form).
    void ControlRemoved(TWinControl* control);

private:
    TCustomForm* FActiveCustomForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCustomForm* FFocusedForm = nullptr;
    TCursor FCursor = crDefault;
    TFont* FHintFont;
    TFont* FMenuFont;
    TFont* FIconFont;
    std::vector<TCustomForm*> FForms;
    int FWidth = 1024;
    int FHeight = 768;
    TRect FWorkArea{0, 0, 1024, 768};
};

struct TScreenAccess {
    TScreen* operator->() const { return Get(); }
    TScreen& operator*() const { return *Get(); }
    operator TScreen*() const { return Get(); }
    static TScreen* Get();
};
inline constexpr TScreenAccess Screen{};

} // namespace vcl
