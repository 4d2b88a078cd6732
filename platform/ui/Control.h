// TControl: the base of everything on a form, windowed or not.
//
// A control has a parent (a TWinControl that contains it and places it) and
// an owner (the component that frees it; usually the form). Bounds are in
// the parent's client coordinates. Everything a control does goes through
// its message procedure: Perform(msg) -> WndProc -> Dispatch -> the virtual
// handler of that message (WMLButtonDown, CMFontChanged ...) or
// DefaultHandler. Derived classes handle a new message by overriding
// WndProc (or Dispatch) and passing the others on.
//
// Properties are public C++ accessors; which of them a class publishes for
// the property system is decided per class, as on the platform: TControl
// publishes only Left, Top, Width, Height, Cursor and Hint (with Name and
// Tag from TComponent); descendants publish the rest they offer (a button
// has Caption but no Color, an edit has Text but no Caption). Setters
// follow one pattern: return when unchanged, assign, invalidate, notify.
//
// Painting plugs in later: Invalidate() marks the control dirty (and tells
// the installed invalidate hook, CanvasProvider.h); TCustomControl and
// TGraphicControl have a virtual Paint() drawing on their Canvas(), which is
// null headless.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/Component.h"
#include "platform/classes/Cursors.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Events.h"
#include "platform/classes/Set.h"
#include "platform/graphics/Font.h"
#include "platform/render/Geometry.h"
#include "platform/ui/Messages.h"

#include <string>

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;

// Alignment inside the parent; children are placed in the order top,
// bottom, left, right, client (then anchored ones), each group by position.
VCL_DECLARE_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
VCL_DECLARE_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
VCL_DECLARE_SET(TAnchors, TAnchorKind)

// The anchors an alignment implies (alTop: left, top, right ...).
TAnchors AnchorAlign(TAlign align);

VCL_DECLARE_ENUM(TControlStyleItem, csAcceptsControls, csCaptureMouse, csDesignInteractive,
                 csClickEvents, csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth,
                 csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents)
VCL_DECLARE_SET(TControlStyle, TControlStyleItem)

VCL_DECLARE_ENUM(TControlStateItem, csLButtonDown, csClicked, csPalette, csReadingState,
                 csAlignmentNeeded, csFocusing, csCreating, csPaintCopy, csCustomPaint,
                 csDestroyingHandle, csDocking)
VCL_DECLARE_SET(TControlState, TControlStateItem)

// Border styles of forms; controls with a border (edits, panels) use the
// first two (TBorderStyle is the same type, so the identifiers are shared).
VCL_DECLARE_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow,
                 bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;

// What a control's PopupMenu must offer so that a right click shows it; the
// menu class (standard controls) implements it.
class IPopupMenu {
public:
    virtual ~IPopupMenu() = default;
    // Shows the menu for control at the screen position (x, y).
    virtual void PopupFor(TControl* control, int x, int y) = 0;
};

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)

public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // --- parent and position
    TWinControl* Parent() const { return FParent; }
    // Moves the control into parent's lists (nullptr takes it out). A control
    // cannot be its own parent (EInvalidOperation).
    virtual void SetParent(TWinControl* parent);
    // The parent chain form files nest objects by: a control's parent
    // component is its Parent. SetParentComponent takes a windowed control
    // (or nullptr); anything else raises EInvalidOperation "Control btnOk
    // cannot be placed in lblName: a TLabel holds no controls".
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return TRect::FromBounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    // The client area in the control's own coordinates (0, 0, w, h); forms
    // leave out their border and caption.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // Screen position of the client area's origin.
    TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return FAlign; }
    // Sets the anchors the alignment implies; switching between a vertical
    // and a horizontal alignment swaps width and height, as on the platform.
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);

    // --- visibility and state
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    virtual void Show() { SetVisible(true); }
    virtual void Hide() { SetVisible(false); }
    // Really on screen: visible, and so is every parent up to a shown form.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    // --- text: Caption and Text are one value, as on the platform
    std::string Caption() const { return GetTextValue(); }
    void SetCaption(const std::string& caption) { SetTextValue(caption); }
    std::string Text() const { return GetTextValue(); }
    void SetText(const std::string& text) { SetTextValue(text); }

    // --- font and colour, inherited from the parent while ParentFont /
    // ParentColor are set; changing them clears the flag.
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    // --- hints, menus, cursor
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // The popup menu (a component of the standard controls' menu class);
    // cleared when that component is destroyed.
    TComponent* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TComponent* menu);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState state) { FControlState = state; }

    // --- messages
    LRESULT Perform(Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message);
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // --- painting
    // Marks the control as needing a repaint and tells the invalidate hook.
    void Invalidate();
    bool NeedsRepaint() const { return FNeedsRepaint; }
    // Called by the painter once the control has been painted.
    void RepaintDone() { FNeedsRepaint = false; }

    // --- z-order among the parent's controls
    void BringToFront();
    void SendToBack();

    // Runs OnClick (buttons first set their form's ModalResult).
    virtual void Click();
    virtual void DblClick();
    // Whether a second quick press at (x, y) (client pixels) completes the
    // double click of the first: lists answer false when it hit another
    // row, and the press is then a plain one.
    virtual bool SecondPressHits(int x, int y) const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

    void Loaded() override;

    // The font's change handler (bound to Font()->OnChange).
    void FontChanged(TObject* sender);

protected:
    virtual std::string GetTextValue() const { return FText; }
    virtual void SetTextValue(const std::string& text);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    // Asks the parent to realign because this control's placement changed.
    void RequestAlign();
    // Called by SetBounds after the bounds changed, before the parent realigns.
    virtual void BoundsChanged(bool sizeChanged);
    // Records how the anchors keep the control in its parent (unless the
    // move comes from the alignment itself).
    void UpdateAnchorRules();
    void Notification(TComponent* component, TOperation operation) override;

    // Message handlers.
    virtual void WMLButtonDown(TMessage& message);
    virtual void WMLButtonUp(TMessage& message);
    virtual void WMLButtonDblClk(TMessage& message);
    virtual void WMRButtonDown(TMessage& message);
    virtual void WMRButtonUp(TMessage& message);
    virtual void WMMouseMove(TMessage& message);
    virtual void CMEnabledChanged(TMessage& message);
    virtual void CMVisibleChanged(TMessage& message);
    virtual void CMTextChanged(TMessage& message);
    virtual void CMFontChanged(TMessage& message);
    virtual void CMColorChanged(TMessage& message);
    virtual void CMShowHintChanged(TMessage& message);
    virtual void CMParentFontChanged(TMessage& message);
    virtual void CMParentColorChanged(TMessage& message);
    virtual void CMParentShowHintChanged(TMessage& message);
    // Accelerator characters and dialog keys (Enter, Escape) broadcast by the
    // form; a control that answers sets Result to 1. Nothing here.
    virtual void CMDialogChar(TMessage& message);
    virtual void CMDialogKey(TMessage& message);
    // Broadcast by the form after the focus moved; LParam: the new control.
    virtual void CMFocusChanged(TMessage& message);
    // A key about to reach a child; passed up to the parent.
    virtual void CMChildKey(TMessage& message);

    // Friends of the alignment: the parent moves its children with these.
    friend class TWinControl;
    void SetAnchorMove(bool value) { FAnchorMove = value; }

private:
    void DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra);
    void DoMouseUp(TMessage& message, TMouseButton button);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TPoint FAnchorRules;
    TPoint FOriginalParentSize;
    bool FAnchorMove = false;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    TFont* FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TComponent* FPopupMenu = nullptr;
    TCursor FCursor = crDefault;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
    bool FNeedsRepaint = true;
};

// The form the control is on: the topmost parent when that is a form (the
// control itself when it is a parentless form); nullptr otherwise.
TCustomForm* GetParentForm(const TControl* control);
// The same, raising EInvalidOperation "Control 'x' has no parent window"
// when there is none.
TCustomForm* ValidParentForm(const TControl* control);

} // namespace vcl
