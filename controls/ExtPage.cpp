/*
 * Paints the tabs of a page control in its own colours. WMPaint notes the canvas and, when no
 * handler is assigned, lends the OnDrawTab slot to DrawTabEvent for the length of the inherited
 * paint, so the base's callback for a tab ends in DrawTab. DrawTab takes its text from
 * VisibleTabCaption, which finds the page behind the tab.
 */
#include "controls/ExtPage.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TabSheet.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TExtPageControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TExtPageControl>("TExtPageControl").Build();
    return info;
}

TExtPageControl::TExtPageControl(TComponent* owner) : TPageControl(owner) { SetOwnerDraw(true); }

TExtPageControl::~TExtPageControl() = default;

std::string TExtPageControl::VisibleTabCaption(int TabIndex) const {
    TTabSheet* page = PageForTab(TabIndex);
    return page != nullptr ? page->Caption() : std::string();
}

void TExtPageControl::DrawTab(TCanvas& canvas, int TabIndex, const TRect& rect, bool active) {
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetStyle(bsSolid);
    TRect r = rect;
    if (active) {
        r = r.Inflate(-2, -2);
        canvas.Brush()->SetColor(clActiveCaption);
        canvas.FillRect(r);
        TFontStyles style = canvas.Font()->Style();
        // Bold goes to the canvas font only. DrawTab reloads that font from the control's at its
        // start, so one tab's style never carries over to the next.
        canvas.Font()->SetStyle(style.Include(fsBold));
        canvas.Font()->SetColor(clCaptionText);
    } else {
        canvas.Brush()->SetColor(clInactiveCaption);
        canvas.FillRect(r);
        TFontStyles style = canvas.Font()->Style();
        canvas.Font()->SetStyle(style.Exclude(fsBold));
        canvas.Font()->SetColor(clInactiveCaptionText);
        // Moved after the fill, so the background still covers the whole tab while the centred
        // caption sits one pixel lower.
        r.Top += 2;
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.DrawText(VisibleTabCaption(TabIndex), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// The base paints the frame and calls OnDrawTab for each tab of an owner
// drawn control; while painting, the default drawing stands in for an
// unassigned event.
void TExtPageControl::WMPaint(TMessage& message) {
    FPaintCanvas = PaintCanvas(*this);
    if (FPaintCanvas == nullptr || OnDrawTab) {
        TPageControl::WMPaint(message);
        return;
    }
    OnDrawTab = MakeEvent<&TExtPageControl::DrawTabEvent>(this);
    try {
        TPageControl::WMPaint(message);
    } catch (...) {
        // The slot is emptied on failure too. A leftover handler would look like one the form
        // assigned, and later paints would take the early branch above.
        OnDrawTab = TDrawTabEvent();
        throw;
    }
    OnDrawTab = TDrawTabEvent();
}

void TExtPageControl::DrawTabEvent(TWinControl*, int TabIndex, const TRect& rect, bool active) {
    if (FPaintCanvas != nullptr) DrawTab(*FPaintCanvas, TabIndex, rect, active);
}

} // namespace kqxr
