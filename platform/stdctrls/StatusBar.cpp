/*
 * Holds the state a status bar is drawn from and asks for a repaint when it changes. The setters
 * here invalidate the bar themselves, while a change inside the panels comes back through
 * TStatusPanels::Update.
 */
#include "platform/stdctrls/StatusBar.h"

#include "platform/stdctrls/Publish.h"

namespace vcl {

const TClassInfo& TStatusBar::StaticClassInfo() {
    using C = TStatusBar;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TStatusBar");
        PublishGroups(b, pgControl | pgResize);
        b.Property<&C::Panels, &C::SetPanels>("Panels")
            .Property<&C::SimplePanel, &C::SetSimplePanel>("SimplePanel")
            .Property<&C::SimpleText, &C::SetSimpleText>("SimpleText")
            .Property<&C::SizeGrip, &C::SetSizeGrip>("SizeGrip");
        return b.Build();
    }();
    return info;
}

// The panels get a pointer back to the bar, which they use to repaint it; the bar owns them.
TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), FPanels(std::make_unique<TStatusPanels>(this)) {
    SetAlign(alBottom);
    SetBounds(0, 0, 200, 19);
    SetColor(clBtnFace);
}

TStatusBar::~TStatusBar() = default;

// Copies into the bar's own collection, so a pointer taken from Panels() stays valid and the
// caller keeps the argument.
void TStatusBar::SetPanels(TStatusPanels* panels) { FPanels->Assign(panels); }

void TStatusBar::SetSimplePanel(bool value) {
    if (value == FSimplePanel) return;
    FSimplePanel = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == FSimpleText) return;
    FSimpleText = text;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
    if (value == FSizeGrip) return;
    FSizeGrip = value;
    Invalidate();
}

} // namespace vcl
