/*
 * Renders a form off screen into a pixmap. Both render functions go through ClientWithPopups,
 * which has the form fully repainted and its open popups drawn on the painter's picture before
 * taking the result. RenderForm then sets that client picture into a frame with its menu bar, and
 * SnapshotPNG saves the whole.
 */
#include "platform/window/Snapshot.h"

#include "platform/graphics/Canvas.h"
#include "platform/render/PngFile.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Screen.h"
#include "platform/window/FormFrame.h"
#include "platform/window/FormPainter.h"
#include "platform/window/MenuBarView.h"
#include "platform/window/PaintManager.h"
#include "platform/window/PopupLayer.h"

namespace vcl {

namespace {

TFormPainter& PaintedForm(TCustomForm& form) {
    TPaintManager& manager = TPaintManager::Start();
    form.HandleNeeded();
    TFormPainter* painter = manager.PainterFor(form, true);
    painter->PaintAll();
    return *painter;
}

// The form painted with its open popups drawn over it; the area they cover
// is repainted the next time (a window shows them through its own layer).
render::TPixmap ClientWithPopups(TCustomForm& form) {
    TFormPainter& painter = PaintedForm(form);
    // A new layer holds no highlight, and using it leaves the state of a window's own layer
    // untouched.
    TPopupLayer popups;
    TRect covered = popups.Draw(painter);
    render::TPixmap picture = painter.Picture();
    painter.Invalidate(covered);
    return picture;
}

} // namespace

render::TPixmap RenderClient(TCustomForm& form) { return ClientWithPopups(form); }

render::TPixmap RenderForm(TCustomForm& form) {
    render::TPixmap client = ClientWithPopups(form);
    render::TPixmap picture(std::max(0, form.Width()), std::max(0, form.Height()), clBtnFace);
    // A zero or negative width or height ends here, before a canvas is made.
    if (picture.Empty()) return picture;
    TCanvas canvas(picture);
    TCustomForm* active = Screen->ActiveCustomForm();
    // An active form that is not showing does not count as another active one.
    DrawFormFrame(canvas, form, active == nullptr || active == &form || !active->Showing());
    TFormFrame frame = form.Frame();
    if (frame.MenuBar > 0) picture.Paste(frame.Border, frame.Border + frame.Caption, RenderMenuBar(form));
    // With a border of 4, a caption of 18 and a menu bar of 20, the client lands at (4, 42).
    picture.Paste(frame.Border, frame.Border + frame.Caption + frame.MenuBar, client);
    return picture;
}

void SnapshotPNG(TCustomForm& form, const std::string& path) { render::SavePng(RenderForm(form), path); }

} // namespace vcl
