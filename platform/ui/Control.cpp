/*
 * Holds the behavior controls share: parent links, bounds, anchors, inherited looks, and mouse and
 * state messages. Most state setters store the value and then Perform a CM_ message on the control
 * itself, so a derived class reacts in the message handler. Perform passes the message through
 * WndProc to Dispatch, which picks one handler; mouse handlers end in MouseDown, MouseUp,
 * MouseMove, Click or DblClick, which run the events. Font, color and hint display follow the
 * parent while their FParent flag is set, and an own value clears that flag. A bounds change
 * renews the anchor rules before the parent is asked to realign.
 */
#include "platform/ui/Control.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/CanvasProvider.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/WindowFocus.h"

namespace vcl {

// Gives the anchors that fit an alignment: the edges the control is held to. alTop keeps left, top
// and right, so the width follows the parent and the height does not.
TAnchors AnchorAlign(TAlign align) {
    switch (align) {
    case alNone: return {akLeft, akTop};
    case alTop: return {akLeft, akTop, akRight};
    case alBottom: return {akLeft, akRight, akBottom};
    case alLeft: return {akLeft, akTop, akBottom};
    case alRight: return {akRight, akTop, akBottom};
    case alClient: return {akLeft, akTop, akRight, akBottom};
    }
    return {akLeft, akTop};
}

const TClassInfo& TControl::StaticClassInfo() {
    using C = TControl;
    static const TClassInfo info = TClassBuilder<C>("TControl")
                                       .Property<&C::Left, &C::SetLeft>("Left")
                                       .Property<&C::Top, &C::SetTop>("Top")
                                       .Property<&C::Width, &C::SetWidth>("Width")
                                       .Property<&C::Height, &C::SetHeight>("Height")
                                       .Property<&C::Cursor, &C::SetCursor>("Cursor", &TypeInfoCursor)
                                       .Property<&C::Hint, &C::SetHint>("Hint")
                                       .Build();
    return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(new TFont) {
    // The control owns its font, and this hook is how changes made directly on the font object
    // reach it.
    FFont->OnChange = MakeEvent<&TControl::FontChanged>(this);
}

TControl::~TControl() {
    Destroying();
    // A captured control would otherwise go on receiving mouse input after it is gone.
    if (GetCaptureControl() == this) SetCaptureControl(nullptr);
    SetParent(nullptr);
    delete FFont;
}

// ---------------------------------------------------------------- parent

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // Walks up from the new parent. A cycle would keep the upward walks in GetParentForm and
    // ClientOrigin from ending. The checks come before RemoveControl, so a refused parent leaves
    // the control where it was.
    for (const TControl* p = parent; p != nullptr; p = p->FParent)
        if (p == this) throw EInvalidOperation("A control cannot be put inside itself");
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (parent != nullptr) {
        parent->InsertControl(this);
        // Measured after the insertion because the rules record the client size of FParent.
        UpdateAnchorRules();
    }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent) {
    if (parent == nullptr) {
        SetParent(nullptr);
        return;
    }
    auto* container = dynamic_cast<TWinControl*>(parent);
    if (container == nullptr)
        throw EInvalidOperation("Control " + Name() + " cannot be placed in " + parent->Name() + ": a " +
                                parent->ClassName() + " holds no controls");
    SetParent(container);
}

// Climbs to the topmost control and returns it if it is a form, else nullptr. A form without a
// parent is its own result, and a form placed inside another yields the outer one.
TCustomForm* GetParentForm(const TControl* control) {
    if (control == nullptr) return nullptr;
    const TControl* top = control;
    while (top->Parent() != nullptr) top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// For callers that need a form: throws where GetParentForm would return nullptr, a null control
// included.
TCustomForm* ValidParentForm(const TControl* control) {
    TCustomForm* form = GetParentForm(control);
    if (form == nullptr)
        throw EInvalidOperation("Control '" + (control ? control->Name() : std::string()) +
                                "' has no parent window");
    return form;
}

// ---------------------------------------------------------------- bounds

void TControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // Worked out before the fields are overwritten; a pure move does not run Resize.
    bool sized = width != FWidth || height != FHeight;
    // The parent repaints the area the control is leaving; Invalidate below covers the new place.
    if (FParent != nullptr) FParent->Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    // The rules must hold the new bounds before RequestAlign lets the parent lay out its children.
    UpdateAnchorRules();
    Invalidate();
    BoundsChanged(sized);
    RequestAlign();
}

void TControl::BoundsChanged(bool sizeChanged) {
    if (sizeChanged && !ComponentState().Contains(csLoading)) Resize();
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

// Keeps the difference between outer and client size: with width 200 and client width 192, asking
// for 300 sets the width to 200 - 192 + 300 = 308.
void TControl::SetClientWidth(int value) { SetWidth(FWidth - ClientWidth() + value); }

void TControl::SetClientHeight(int value) { SetHeight(FHeight - ClientHeight() + value); }

// Sums the positions up the parent chain. Only a topmost form adds its frame: at 100, 50 with
// border 4, caption 20 and no menu bar its client area starts at 104, 74, and a child at 10, 10
// starts at 114, 84.
TPoint TControl::ClientOrigin() const {
    TPoint p{FLeft, FTop};
    if (FParent != nullptr) {
        TPoint o = FParent->ClientOrigin();
        p.X += o.X;
        p.Y += o.Y;
    } else if (auto* form = dynamic_cast<const TCustomForm*>(this)) {
        TFormFrame frame = form->Frame();
        p.X += frame.Border;
        p.Y += frame.Border + frame.Caption + frame.MenuBar;
    }
    return p;
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return TPoint{p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return TPoint{p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    TAlign old = FAlign;
    FAlign = align;
    // Replaces anchors set earlier, so custom anchors have to be set after the alignment.
    FAnchors = AnchorAlign(align);
    UpdateAnchorRules();
    // A 300 by 40 band at the top becomes 40 by 300 when moved to the left. While loading, the
    // size read is kept as it is.
    auto vertical = [](TAlign a) { return a == alTop || a == alBottom; };
    auto horizontal = [](TAlign a) { return a == alLeft || a == alRight; };
    // From a top/bottom band to a left/right one (or back) the control turns.
    if (!ComponentState().Contains(csLoading) &&
        ((vertical(old) && horizontal(align)) || (horizontal(old) && vertical(align))))
        SetBounds(FLeft, FTop, FHeight, FWidth);
    RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == FAnchors) return;
    FAnchors = anchors;
    UpdateAnchorRules();
}

// Records the reference that later anchor moves are measured from. It is left alone while
// FAnchorMove is set, so a move made by the anchoring itself does not replace it, and while
// loading, when the bounds are not final.
void TControl::UpdateAnchorRules() {
    if (FAnchorMove || ComponentState().Contains(csLoading)) return;
    // Left and top anchors need no correction; a zero original size stands for that.
    if (FAnchors == TAnchors{akLeft, akTop}) {
        FOriginalParentSize = TPoint{};
        return;
    }
    // With both side anchors the width is kept, with only the right one the left position, and
    // without the right one the center: left 10 and width 101 give 10 + 50 = 60. The vertical rule
    // works the same way.
    if (FAnchors.Contains(akRight))
        FAnchorRules.X = FAnchors.Contains(akLeft) ? FWidth : FLeft;
    else
        FAnchorRules.X = FLeft + FWidth / 2;
    if (FAnchors.Contains(akBottom))
        FAnchorRules.Y = FAnchors.Contains(akTop) ? FHeight : FTop;
    else
        FAnchorRules.Y = FTop + FHeight / 2;
    if (FParent != nullptr) {
        TRect r = FParent->ClientRect();
        // Belongs to the same moment as the rules above; the two are only meaningful together.
        FOriginalParentSize = TPoint{r.Right, r.Bottom};
    }
}

void TControl::RequestAlign() {
    if (FParent != nullptr) FParent->AlignControl(this);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// ---------------------------------------------------------------- state

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
    RequestAlign();
}

// True only if the control and its ancestors are visible; by this rule a control without a parent
// is not showing.
bool TControl::Showing() const { return FVisible && FParent != nullptr && FParent->Showing(); }

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetTextValue(const std::string& text) {
    if (text == FText) return;
    FText = text;
    Perform(CM_TEXTCHANGED);
}

// Copies the settings into the control's own font; the caller keeps the object passed in.
void TControl::SetFont(TFont* font) { FFont->Assign(font); }

void TControl::FontChanged(TObject*) {
    // A change from any source ends the link to the parent's font. CMParentFontChanged sets the
    // flag again after copying from the parent.
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    // Turning the flag on takes the parent's font at once; turning it off keeps the current one,
    // since the handler returns early. During reading this waits for Loaded.
    if (FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
    // Setting the color it already has changes nothing, so FParentColor stays as it was.
    if (color == FColor) return;
    FColor = color;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    if (FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetHint(const std::string& hint) {
    if (hint == FHint) return;
    FHint = hint;
}

void TControl::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TComponent* menu) {
    if (menu == FPopupMenu) return;
    // The menu is not owned. The free notification lets Notification clear the pointer when the
    // menu is destroyed first.
    if (FPopupMenu != nullptr) RemoveFreeNotification(FPopupMenu);
    FPopupMenu = menu;
    if (FPopupMenu != nullptr) FreeNotification(FPopupMenu);
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == FCursor) return;
    FCursor = cursor;
    Perform(CM_CURSORCHANGED);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Values a form file left to the parent are taken now that all is read.
    if (FParent != nullptr) {
        // Sent with WParam 0, so the handlers read the values from FParent; each does nothing if
        // its parent flag is off.
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
    }
    // The rules were skipped during loading. They are skipped here too unless the base Loaded has
    // already cleared csLoading, so it must run first.
    UpdateAnchorRules();
}

// ---------------------------------------------------------------- painting, z-order

void TControl::Invalidate() {
    // The flag is set even when no hook is installed to schedule a repaint.
    FNeedsRepaint = true;
    if (TInvalidateHook hook = InvalidateHook()) hook(*this);
}

void TControl::BringToFront() {
    if (FParent != nullptr) FParent->SetChildZOrder(this, true);
}

void TControl::SendToBack() {
    if (FParent != nullptr) FParent->SetChildZOrder(this, false);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

// ---------------------------------------------------------------- messages

LRESULT TControl::Perform(Cardinal msg, WPARAM wParam, LPARAM lParam) {
    // The message lives on the stack and is handled before Perform returns, without passing
    // through the queue.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    // Nothing of this object may be touched here: a handler may have freed it.
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    // A control that takes no double clicks sees a second press instead.
    if (!FControlStyle.Contains(csDoubleClicks)) {
        if (message.Msg == WM_LBUTTONDBLCLK) message.Msg = WM_LBUTTONDOWN;
        else if (message.Msg == WM_RBUTTONDBLCLK) message.Msg = WM_RBUTTONDOWN;
        else if (message.Msg == WM_MBUTTONDBLCLK) message.Msg = WM_MBUTTONDOWN;
    }
    Dispatch(message);
}

// Runs one handler per message. The middle button goes straight to the mouse events and takes no
// part in click tracking.
void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(message); return;
    case WM_LBUTTONUP: WMLButtonUp(message); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(message); return;
    case WM_RBUTTONDOWN: WMRButtonDown(message); return;
    case WM_RBUTTONUP: WMRButtonUp(message); return;
    case WM_MBUTTONDOWN: DoMouseDown(message, mbMiddle, {}); return;
    case WM_MBUTTONUP: DoMouseUp(message, mbMiddle); return;
    case WM_MOUSEMOVE: WMMouseMove(message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(message); return;
    case CM_TEXTCHANGED: CMTextChanged(message); return;
    case CM_FONTCHANGED: CMFontChanged(message); return;
    case CM_COLORCHANGED: CMColorChanged(message); return;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(message); return;
    case CM_DIALOGCHAR: CMDialogChar(message); return;
    case CM_DIALOGKEY: CMDialogKey(message); return;
    case CM_FOCUSCHANGED: CMFocusChanged(message); return;
    case CM_CHILDKEY: CMChildKey(message); return;
    default: DefaultHandler(message); return;
    }
}

// Receives what Dispatch has no case for. The wheel climbs from parent to parent until one handles
// it, and that control's result comes back to the sender.
void TControl::DefaultHandler(TMessage& message) {
    // A wheel turned over a control that does not scroll scrolls its container.
    if (message.Msg == WM_MOUSEWHEEL && Parent() != nullptr)
        message.Result = Parent()->Perform(message.Msg, message.WParam, message.LParam);
}

// extra adds shift states that the message flags do not carry, such as ssDouble.
void TControl::DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseDown(button, MouseFlagsToShiftState(message.WParam) + extra, MousePosX(message.LParam),
              MousePosY(message.LParam));
}

void TControl::DoMouseUp(TMessage& message, TMouseButton button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseUp(button, MouseFlagsToShiftState(message.WParam), MousePosX(message.LParam),
            MousePosY(message.LParam));
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::WMLButtonDown(TMessage& message) {
    // Remembers that the press began here; only then can the release count as a click.
    if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    DoMouseDown(message, mbLeft, {});
}

void TControl::WMLButtonUp(TMessage& message) {
    // Read and cleared before Click runs, so a handler that pumps messages cannot have the same
    // press counted twice. OnClick comes before OnMouseUp.
    bool clicked = FControlState.Contains(csClicked);
    FControlState.Exclude(csClicked);
    // A release outside the control is no click (the user moved away).
    if (clicked && ClientRect().Contains(MousePosX(message.LParam), MousePosY(message.LParam)))
        Click();
    DoMouseUp(message, mbLeft);
}

// Decides whether a second press at this point counts as a double click; here each point does.
bool TControl::SecondPressHits(int, int) const { return true; }

void TControl::WMLButtonDblClk(TMessage& message) {
    // A second press that misses is handled as a fresh press, so its release can click again.
    if (!SecondPressHits(MousePosX(message.LParam), MousePosY(message.LParam))) {
        WMLButtonDown(message);
        return;
    }
    // csClicked is not set here, so the release after a double click is no further click: two
    // quick presses give one OnClick and one OnDblClick.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    DoMouseDown(message, mbLeft, {ssDouble});
}

void TControl::WMRButtonDown(TMessage& message) { DoMouseDown(message, mbRight, {}); }

void TControl::WMRButtonUp(TMessage& message) {
    // The cast gives null when no menu is set or the component is not a popup menu.
    if (auto* menu = dynamic_cast<IPopupMenu*>(FPopupMenu)) {
        // The message carries client coordinates, while the menu is given a screen position.
        TPoint p = ClientToScreen(TPoint{MousePosX(message.LParam), MousePosY(message.LParam)});
        menu->PopupFor(this, p.X, p.Y);
    }
    DoMouseUp(message, mbRight);
}

void TControl::WMMouseMove(TMessage& message) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseMove(MouseFlagsToShiftState(message.WParam), MousePosX(message.LParam),
              MousePosY(message.LParam));
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMVisibleChanged(TMessage&) {
    // The parent paints the area that a hidden control uncovers, so it is the one to repaint.
    if (FParent != nullptr) FParent->Invalidate();
}

void TControl::CMTextChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMShowHintChanged(TMessage&) {}

void TControl::CMParentFontChanged(TMessage& message) {
    if (!FParentFont) return;
    // A nonzero WParam means the sender passed the font in LParam; otherwise it is read from the
    // parent.
    TFont* source = message.WParam != 0 ? LParamToObject<TFont>(message.LParam)
                                        : (FParent != nullptr ? FParent->Font() : nullptr);
    if (source != nullptr) FFont->Assign(source);
    FParentFont = true; // the assignment cleared it
}

void TControl::CMParentColorChanged(TMessage& message) {
    if (!FParentColor) return;
    // WParam works as for the font: nonzero means LParam holds the color.
    if (message.WParam != 0) SetColor(static_cast<TColor>(message.LParam));
    else if (FParent != nullptr) SetColor(FParent->Color());
    // SetColor clears the flag when the color changes, which would cut the control off from later
    // parent changes.
    FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || FParent == nullptr) return;
    SetShowHint(FParent->ShowHint());
    // Restored for the same reason: SetShowHint clears it on a change.
    FParentShowHint = true;
}

// Accelerators and dialog keys are not taken by default: Result stays untouched. Controls that
// react, such as TButton, override these handlers.
void TControl::CMDialogChar(TMessage&) {}

void TControl::CMDialogKey(TMessage&) {}

void TControl::CMFocusChanged(TMessage&) {}

void TControl::CMChildKey(TMessage& message) {
    // Hands on the same message object instead of calling Perform, so a Result set by an ancestor
    // reaches the original sender. Without a parent the key stays unhandled.
    if (FParent != nullptr) FParent->WndProc(message);
}

} // namespace vcl
