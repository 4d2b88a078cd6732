/*
 * Implements the windowed parent control: it owns its children, lays them out, and passes focus,
 * mouse and keyboard messages between them and the parent form. Children live in two lists,
 * graphic and windowed, and a third list holds the tab order of the windowed ones. Showing is
 * computed from the parent downwards and creates window handles on demand; alignment does nothing
 * until a handle exists and is postponed while it is locked or the control is loading. Messages
 * enter at WndProc, which offers mouse input to a child first, and then reach the handlers through
 * Dispatch.
 */
#include "platform/ui/WinControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowFocus.h"

#include <algorithm>

namespace vcl {

namespace {

// Compares addresses only, and an item that is not in the list is no error. RemoveControl relies
// on this when it tries all three lists for either kind of child.
template <class T> void EraseFrom(std::vector<T*>& list, const TControl* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool IsMouseMessage(Cardinal msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

bool IsButtonDown(Cardinal msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
           msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool IsButtonUp(Cardinal msg) {
    return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
}

// The order of a group of aligned controls: does c1 come before c2?
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
    // Ties differ by side. With equal tops or lefts the comparison is false, so child order is
    // kept; with equal bottom or right edges it is true, so the later child goes in front and is
    // placed nearer the edge.
    switch (align) {
    case alTop: return c1->Top() < c2->Top();
    case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft: return c1->Left() < c2->Left();
    case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default: return false;
    }
}

// a * b / c rounded half away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    // The product is formed in 64 bits so that it cannot overflow. Half the divisor is added to
    // the magnitude and the sign put back last: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2
    // gives -3.
    long long n = static_cast<long long>(a) * b;
    long long q = ((n < 0 ? -n : n) + (c < 0 ? -c : c) / 2) / (c < 0 ? -c : c);
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

// DisableAlign / EnableAlign around a scope.
class TAlignLock {
public:
    // The control must outlive the lock, because the destructor calls EnableAlign on it, and that
    // may run a postponed Realign.
    explicit TAlignLock(TWinControl* c) : FControl(c) { FControl->DisableAlign(); }
    ~TAlignLock() { FControl->EnableAlign(); }
    TAlignLock(const TAlignLock&) = delete;
    TAlignLock& operator=(const TAlignLock&) = delete;

private:
    TWinControl* FControl;
};
} // namespace

const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TWinControl>("TWinControl").Build();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Focus is given up while the parent link still leads to the form, and the children go before this
// control's own handle. The screen is told again here because RemoveFocus is skipped for a control
// without a parent.
TWinControl::~TWinControl() {
    Destroying();
    if (Parent() != nullptr) RemoveFocus(true);
    DestroyChildren();
    Screen->ControlRemoved(this);
    DestroyHandle();
}

void TWinControl::DestroyChildren() {
    // Takes the last child each time, so windowed children go before graphic ones. Each is
    // unlinked before it is deleted, so its destructor finds no parent and this control's lists
    // never hold a deleted child.
    while (ControlCount() > 0) {
        TControl* child = Controls(ControlCount() - 1);
        RemoveControl(child);
        delete child;
    }
}

// ---------------------------------------------------------------- handle

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle != 0) return;
    // Handles are created from the outermost parent inwards. Creating the parent's handle runs its
    // alignment and resize code, which may already have created this one, hence the second test.
    if (Parent() != nullptr) Parent()->HandleNeeded();
    if (FHandle == 0) CreateHandle();
}

void TWinControl::CreateHandle() {
    if (FHandle != 0) return;
    // FHandle is set before anything else because AlignControl returns at once while it is 0. The
    // anchor rules are refreshed before Realign, which reads them to place anchored children.
    FHandle = AllocateHandle(this);
    EnableWindow(FHandle, Enabled());
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->UpdateAnchorRules();
    // The window gets its size as it is created: children are aligned now.
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::DestroyHandle() {
    // Children are visited even when this control has no handle. FHandle is cleared before the
    // handle is released, so code called from there already sees a control without a window.
    for (TWinControl* child : FWinControls) child->DestroyHandle();
    FShowing = false;
    if (FHandle == 0) return;
    HWND handle = FHandle;
    FHandle = 0;
    ReleaseHandle(handle);
    WindowDestroyed(handle);
}

void TWinControl::SetParentWindow(HWND window) {
    if (window == FParentWindow) return;
    FParentWindow = window;
    // ComputeShowing looks at FParentWindow only when there is no parent control, so a child's
    // showing state cannot change here.
    if (Parent() == nullptr) UpdateControlState();
}

// ---------------------------------------------------------------- children

int TWinControl::ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }

TControl* TWinControl::Controls(int index) const {
    // Graphic children take the first indexes and windowed ones follow. With 2 graphic and 3
    // windowed children, index 2 is the first windowed child and 4 the last valid index.
    int n = static_cast<int>(FControls.size());
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (index < n) return FControls[static_cast<std::size_t>(index)];
    return FWinControls[static_cast<std::size_t>(index - n)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    auto hit = [&](const TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) &&
               c->BoundsRect().Contains(pos.X, pos.Y);
    };
    // Both lists are searched from the end, where SetChildZOrder puts the topmost child. Windowed
    // children are tried first, so they win over graphic ones at the same point. The position is
    // relative to this control, like the children's bounds.
    if (allowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it)) return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    auto* win = dynamic_cast<TWinControl*>(control);
    // The parent link comes first, because the tab order update and the notifications below look
    // at the control's parent.
    control->FParent = this;
    if (win != nullptr) {
        FWinControls.push_back(win);
        FTabList.push_back(win);
        // An order given before the control had a parent applies now.
        if (win->FTabOrder >= 0 && !win->ComponentState().Contains(csLoading)) {
            // This needs the control to be in FTabList already, since UpdateTabOrder starts from
            // its current position there. Setting -1 afterwards marks the wish as used.
            win->UpdateTabOrder(win->FTabOrder);
            win->FTabOrder = -1;
        }
    } else {
        FControls.push_back(control);
    }
    // While a control is being read these steps are left out; Loaded later brings its showing
    // state and its own children's alignment up to date.
    if (!control->ComponentState().Contains(csReading)) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_PARENTSHOWHINTCHANGED);
        if (win != nullptr) win->UpdateControlState();
        else Invalidate();
        AlignControl(control);
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
    if (control == nullptr || control->FParent != this) return;
    auto* win = dynamic_cast<TWinControl*>(control);
    // Focus and mouse capture are released while the control is still linked, as the form is
    // looked up from it.
    if (win != nullptr) win->RemoveFocus(true);
    if (GetCaptureControl() == control) SetCaptureControl(nullptr);
    EraseFrom(FControls, control);
    EraseFrom(FWinControls, control);
    EraseFrom(FTabList, control);
    control->FParent = nullptr;
    // With the parent gone, a control that is neither a form nor given a parent window computes as
    // not showing, and its children follow.
    if (win != nullptr) win->UpdateShowing();
    // A parent being destroyed skips the repaint, the alignment and the notification, which would
    // be wasted on it.
    if (ComponentState().Contains(csDestroying)) return;
    Invalidate();
    Realign();
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
}

void TWinControl::SetChildZOrder(TControl* control, bool toTop) {
    // The end of a list is the top. A child moves only within its own list, so a graphic child
    // never rises above a windowed one. Nothing moves if the control is not a child.
    auto move = [&](auto& list) {
        auto it = std::find(list.begin(), list.end(), control);
        if (it == list.end()) return false;
        auto* item = *it;
        list.erase(it);
        if (toTop) list.push_back(item);
        else list.insert(list.begin(), item);
        return true;
    };
    if (!move(FWinControls)) move(FControls);
    Invalidate();
    // The alignment order follows the lists: realign.
    Realign();
}

// ---------------------------------------------------------------- tab order

int TWinControl::TabOrder() const {
    // With a parent, the order is the actual position in the parent's tab list, and -1 if it is
    // not there. FTabOrder only holds a wish that has not been applied yet.
    if (Parent() == nullptr) return FTabOrder;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (Parent() == nullptr || ComponentState().Contains(csLoading)) {
        // During loading the siblings may not all exist yet, so the wish is kept until the
        // parent's FixupTabList applies it.
        FTabOrder = order;
        return;
    }
    UpdateTabOrder(order);
}

void TWinControl::UpdateTabOrder(int order) {
    int current = TabOrder();
    if (current < 0 || Parent() == nullptr) return;
    auto& list = Parent()->FTabList;
    int count = static_cast<int>(list.size());
    // The order is the final index, as the control is taken out before it is put back: moving A to
    // 2 in A B C D gives B C A D. Orders outside the list go to its nearest end; count is at least
    // 1 because the control was found.
    order = std::clamp(order, 0, count - 1);
    if (order == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + order, this);
}

// Sorts the wishes by position first and then applies them upwards, so that a later move does not
// disturb the places already filled. If A B C ask for 2, 0, 1, the list becomes B A C and then B C
// A. Wishes outside the range are ignored, and of two equal ones the later child's is used.
void TWinControl::FixupTabList() {
    std::size_t count = FWinControls.size();
    std::vector<TWinControl*> wanted(count, nullptr);
    for (TWinControl* c : FWinControls) {
        int j = c->FTabOrder;
        if (j >= 0 && static_cast<std::size_t>(j) < count) wanted[static_cast<std::size_t>(j)] = c;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (wanted[i] == nullptr) continue;
        wanted[i]->UpdateTabOrder(static_cast<int>(i));
        wanted[i]->FTabOrder = -1;
    }
}

void TWinControl::SetTabStop(bool value) {
    if (value == FTabStop) return;
    FTabStop = value;
    Perform(CM_TABSTOPCHANGED);
}

// Lists each control directly before its own descendants, so tabbing enters a container's children
// before moving on to its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

// ---------------------------------------------------------------- focus

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr) return false;
    // Every control from this one up to, but not including, the form must be visible and enabled.
    // The form's own state is not tested here.
    for (const TWinControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const { return FHandle != 0 && GetFocusedWindow() == FHandle; }

void TWinControl::SetFocus() {
    // Inside a form the form decides about the focus change, so callers that depend on it must
    // check Focused() afterwards, as WMLButtonDown does. Without a form, a control in a foreign
    // parent window focuses its window directly.
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
    } else if (FParentWindow != 0) {
        FocusWindow(Handle());
    } else {
        ValidParentForm(this);
    }
}

// Searches all descendants in tab order, wrapping at the ends. The loop ends after the start
// position has been tested too, so cur itself is returned when it is the only match.
TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), cur);
    int start = found == list.end() ? -1 : static_cast<int>(found - list.begin());
    // An unknown or null cur starts one step before the wanted end. With 4 entries, going forward
    // starts at 3 and tries 0 first; going backward starts at 0 and tries 3 first.
    if (start == -1) start = goForward ? count - 1 : 0;
    int i = start;
    do {
        if (goForward) {
            if (++i == count) i = 0;
        } else {
            if (i == 0) i = count;
            --i;
        }
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool goForward, bool checkTabStop) {
    // The last argument is the reverse of checkTabStop: a search by tab stops covers all
    // descendants, while one that ignores them stays among the direct children.
    if (TWinControl* next = FindNextControl(cur, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::SelectFirst() {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr) return;
    // Prefers a control with a tab stop and settles for any that can take the focus. If there is
    // none, the form's active control stays as it is.
    TWinControl* c = FindNextControl(nullptr, true, true, false);
    if (c == nullptr) c = FindNextControl(nullptr, true, false, false);
    if (c != nullptr) form->SetActiveControl(c);
}

// Pass true when the control leaves its form or is destroyed, so the screen forgets it as well;
// false when it is merely hidden or disabled. A form is not asked to defocus itself, nor is one
// that is being destroyed.
void TWinControl::RemoveFocus(bool removing) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && !form->ComponentState().Contains(csDestroying))
        form->DefocusControl(this, removing);
    if (removing) Screen->ControlRemoved(this);
}

// ---------------------------------------------------------------- showing

bool TWinControl::Showing() const { return FShowing; }

bool TWinControl::ComputeShowing() const {
    if (!Visible() || ComponentState().Contains(csLoading) ||
        ControlState().Contains(csReadingState) || ComponentState().Contains(csDestroying))
        return false;
    // Reads the parent's stored state instead of computing it, so a parent has to be updated
    // before its children. Without a parent, only a form or a control with a foreign parent window
    // can show.
    if (Parent() != nullptr) return Parent()->FShowing;
    return FParentWindow != 0 || dynamic_cast<const TCustomForm*>(this) != nullptr;
}

void TWinControl::UpdateShowing() {
    bool show = ComputeShowing();
    // The handle is made before the control counts as showing. FShowing is then stored before the
    // children are visited, because they read it, and this control's own notification comes after
    // theirs.
    if (show) HandleNeeded();
    bool changed = show != FShowing;
    FShowing = show;
    std::vector<TWinControl*> children = FWinControls; // handlers may change the list
    for (TWinControl* child : children) child->UpdateShowing();
    if (changed) Perform(CM_SHOWINGCHANGED);
}

void TWinControl::UpdateControlState() { UpdateShowing(); }

void TWinControl::CMShowingChanged(TMessage&) { Invalidate(); }

// ---------------------------------------------------------------- alignment

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
    // Surplus calls are ignored. Only the call that ends the outermost lock realigns, and only if
    // an alignment was asked for meanwhile.
    if (FAlignLevel == 0) return;
    if (--FAlignLevel == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* control) {
    if (FHandle == 0 || ComponentState().Contains(csDestroying)) return;
    // The request is only noted here. EnableAlign carries it out when the lock ends, and Loaded
    // realigns after loading.
    if (FAlignLevel != 0 || ComponentState().Contains(csLoading)) {
        SetControlState(ControlState() + TControlState{csAlignmentNeeded});
        return;
    }
    // Moving children can ask for another alignment of this control; under the lock that only sets
    // csAlignmentNeeded. The flag is cleared below before the lock is released, so one pass does
    // not set off the next.
    TAlignLock lock(this);
    TRect rect = ClientRect();
    AlignControls(control, rect);
    SetControlState(ControlState() - TControlState{csAlignmentNeeded});
}

void TWinControl::AdjustClientRect(TRect&) const {}

// Each aligned child takes a strip off rect, and the next one gets what is left. In a 200 x 100
// client area, a top child 20 high and a left child 50 wide leave a client child the area from
// (50, 20) to (200, 100), that is 150 x 80.
void TWinControl::AlignControls(TControl* control, TRect& rect) {
    bool work = false;
    // Children with no alignment and the plain left and top anchors never need moving, so a parent
    // that has only these is done here.
    for (int i = 0; i < ControlCount() && !work; ++i) {
        const TControl* c = Controls(i);
        work = c->Align() != alNone || c->Anchors() != TAnchors{akLeft, akTop};
    }
    if (!work) return;
    AdjustClientRect(rect);
    // Anchors are measured against the full client area, not against rect, which AdjustClientRect
    // may have narrowed and aligned children reduce further.
    TRect parentClient = ClientRect();
    TPoint parentSize{parentClient.Right, parentClient.Bottom};

    auto position = [&](TControl* c, TAlign align) {
        // Anchored placement (controls whose anchors are not those of their
        // alignment keep their distances to the parent's edges).
        if (align == alNone || c->Anchors() != AnchorAlign(align)) {
            // A zero original size means there is nothing to measure from, so the control is left
            // where it is.
            if (c->FOriginalParentSize.X != 0 && c->FOriginalParentSize.Y != 0) {
                int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
                TAnchors a = c->Anchors();
                if (a.Contains(akRight)) {
                    // The rule holds the width when both sides are anchored, otherwise the left
                    // edge. If the parent was 200 wide, is now 260 and the rule is 140, the result
                    // is 260 - (200 - 140) = 200: the control follows the 60 the parent gained.
                    if (a.Contains(akLeft)) width = parentSize.X - (c->FOriginalParentSize.X - c->FAnchorRules.X);
                    else left = parentSize.X - (c->FOriginalParentSize.X - c->FAnchorRules.X);
                } else if (!a.Contains(akLeft)) {
                    // With neither side anchored, the rule is a centre that keeps its proportion:
                    // 100 of 200 becomes 150 when the parent is 300 wide, and half the width is
                    // taken off to get the left edge.
                    left = MulDiv(c->FAnchorRules.X, parentSize.X, c->FOriginalParentSize.X) - width / 2;
                }
                if (a.Contains(akBottom)) {
                    if (a.Contains(akTop)) height = parentSize.Y - (c->FOriginalParentSize.Y - c->FAnchorRules.Y);
                    else top = parentSize.Y - (c->FOriginalParentSize.Y - c->FAnchorRules.Y);
                } else if (!a.Contains(akTop)) {
                    top = MulDiv(c->FAnchorRules.Y, parentSize.Y, c->FOriginalParentSize.Y) - height / 2;
                }
                c->SetAnchorMove(true);
                c->SetBounds(left, top, width, height);
                c->SetAnchorMove(false);
            }
            if (align == alNone) return;
        }
        int width = rect.Right - rect.Left;
        // Side-aligned controls keep their own width and the others fill the remaining one. A
        // negative remainder, when earlier children took more than there was, also falls back to
        // the control's own size.
        if (width < 0 || align == alLeft || align == alRight) width = c->Width();
        int height = rect.Bottom - rect.Top;
        if (height < 0 || align == alTop || align == alBottom) height = c->Height();
        int left = rect.Left, top = rect.Top;
        switch (align) {
        case alTop: rect.Top += height; break;
        // The edge moves first and the control then starts at it: with a bottom of 100 and a
        // height of 20, both become 80.
        case alBottom: rect.Bottom -= height; top = rect.Bottom; break;
        case alLeft: rect.Left += width; break;
        case alRight: rect.Right -= width; left = rect.Right; break;
        default: break;
        }
        c->SetAnchorMove(true);
        c->SetBounds(left, top, width, height);
        c->SetAnchorMove(false);
        // A control that did not take the size it was given gives the rest back.
        if (c->Width() != width || c->Height() != height) {
            // A top control offered 20 that stays 15 high moves rect.Top back by 5, so the next
            // control follows without a gap. If it ended up larger than offered, the difference is
            // negative and more space is taken.
            switch (align) {
            case alTop: rect.Top -= height - c->Height(); break;
            case alBottom: rect.Bottom += height - c->Height(); break;
            case alLeft: rect.Left -= width - c->Width(); break;
            case alRight: rect.Right += width - c->Width(); break;
            case alClient:
                rect.Right -= width - c->Width();
                rect.Bottom -= height - c->Height();
                break;
            default: break;
            }
        }
    };

    // Collects and sorts the whole group before anything is placed, because placing changes the
    // positions the order is based on. Hidden children take no space, but unaligned ones are still
    // anchored while hidden.
    auto alignGroup = [&](TAlign align) {
        std::vector<TControl*> group;
        // The control that asked is placed first, then the others by position.
        if (control != nullptr && control->Parent() == this && control->Align() == align &&
            (align == alNone || control->Visible()))
            group.push_back(control);
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c == control || c->Align() != align || (align != alNone && !c->Visible())) continue;
            std::size_t j = 0;
            while (j < group.size() && !InsertBefore(c, group[j], align)) ++j;
            group.insert(group.begin() + static_cast<std::ptrdiff_t>(j), c);
        }
        for (TControl* c : group) position(c, align);
    };

    // The sequence decides who gets the corners: top and bottom controls span the full width, left
    // and right ones fit between them, and client controls take the rest. Unaligned children come
    // last and depend only on their anchors.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alNone}) alignGroup(align);
}

void TWinControl::BoundsChanged(bool sizeChanged) {
    // A mere move leaves the children's places valid. Without a handle nothing is done either,
    // since CreateHandle aligns and reports the size itself.
    if (!sizeChanged || FHandle == 0) return;
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // The stored tab orders are applied now that the children exist. The control state comes
    // before Realign because showing may create the handle that alignment needs.
    FixupTabList();
    UpdateControlState();
    Realign();
}

// ---------------------------------------------------------------- messages

void TWinControl::Broadcast(TMessage& message) {
    // The children share one message record, and the first to set a nonzero Result ends the round.
    // That is how a dialog key or character is claimed by a single control.
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->WndProc(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(Cardinal msg) {
    TMessage message{msg, 0, 0, 0};
    Broadcast(message);
}

void TWinControl::WndProc(TMessage& message) {
    if (IsMouseMessage(message.Msg)) {
        // A press in an inactive form activates it first.
        if (IsButtonDown(message.Msg)) {
            TCustomForm* form = GetParentForm(this);
            if (form != nullptr && !form->Active() && form->Parent() == nullptr && form->Showing() &&
                form->HandleAllocated() && IsWindowEnabled(form->Handle()))
                ActivateWindow(form->Handle(), WA_CLICKACTIVE);
        }
        // A child under the mouse gets the message before this control's own handling, and a
        // nested child is reached level by level in the same way.
        if (RouteMouseToChild(message)) return;
    }
    TControl::WndProc(message);
}

bool TWinControl::RouteMouseToChild(TMessage& message) {
    TControl* capture = GetCaptureControl();
    TControl* target = nullptr;
    // A captured direct child receives the mouse wherever it is. Otherwise the position decides,
    // and as disabled children are not hit, a press on one is handled by this control.
    if (capture != nullptr && capture->Parent() == this) {
        target = capture;
    } else {
        target = ControlAtPos(TPoint{MousePosX(message.LParam), MousePosY(message.LParam)}, false);
    }
    if (target == nullptr) return false;
    Cardinal msg = message.Msg;
    if (IsButtonDown(msg) && target->ControlStyle().Contains(csCaptureMouse)) SetCaptureControl(target);
    // The position is made relative to the child: a mouse at (50, 30) over a child at (40, 20)
    // arrives as (10, 10).
    LPARAM pos = MakeMousePos(MousePosX(message.LParam) - target->Left(),
                              MousePosY(message.LParam) - target->Top());
    message.Result = target->Perform(msg, message.WParam, pos);
    // Capture is looked up again because the child's handler may have released it or passed it on.
    if (IsButtonUp(msg) && GetCaptureControl() == target) SetCaptureControl(nullptr);
    return true;
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_SETFOCUS: WMSetFocus(message); return;
    case WM_KILLFOCUS: WMKillFocus(message); return;
    case WM_KEYDOWN: WMKeyDown(message); return;
    case WM_KEYUP: WMKeyUp(message); return;
    case WM_CHAR: WMChar(message); return;
    case WM_SYSKEYDOWN: WMSysKeyDown(message); return;
    case WM_SYSKEYUP: WMSysKeyUp(message); return;
    case WM_SYSCHAR: WMSysChar(message); return;
    case WM_GETDLGCODE: WMGetDlgCode(message); return;
    case WM_PAINT: WMPaint(message); return;
    case CN_KEYDOWN: CNKeyDown(message); return;
    case CN_CHAR: CNChar(message); return;
    case CN_SYSCHAR: CNSysChar(message); return;
    case CM_ENTER: CMEnter(message); return;
    case CM_EXIT: CMExit(message); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(message); return;
    default: TControl::Dispatch(message); return;
    }
}

void TWinControl::WMSetFocus(TMessage&) {
    TCustomForm* form = GetParentForm(this);
    // Tells the form which control the window focus has reached, unless this control is already
    // going away.
    if (form != nullptr && !ComponentState().Contains(csDestroying)) form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage&) {}

void TWinControl::WMLButtonDown(TMessage& message) {
    if (TakesFocusOnClick() && CanFocus() && !Focused()) {
        SetFocus();
        // The focus change was refused (an OnExit kept the focus elsewhere):
        // the press goes nowhere, as the dialog or check took the mouse.
        if (!Focused()) return;
    }
    TControl::WMLButtonDown(message);
}

void TWinControl::WMLButtonDblClk(TMessage& message) {
    // Follows the same rule as a single press: if the focus is refused, the double click is
    // dropped.
    if (TakesFocusOnClick() && CanFocus() && !Focused()) {
        SetFocus();
        if (!Focused()) return;
    }
    TControl::WMLButtonDblClk(message);
}

// Returns true when the key was used up, and the caller then skips DefaultHandler. A form with
// KeyPreview sees the key first; the recursion stops there because the form is then its own parent
// form.
bool TWinControl::DoKeyDown(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() &&
        static_cast<TWinControl*>(form)->DoKeyDown(message))
        return true;
    if (ControlStyle().Contains(csNoStdEvents)) return false;
    Word key = static_cast<Word>(message.WParam);
    KeyDown(key, KeyDataToShiftState(message.LParam));
    // The handler may change the key or set it to 0 to swallow it. Writing it back lets whatever
    // comes next, the focused control after the form's preview or DefaultHandler, see the changed
    // value.
    message.WParam = key;
    return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() &&
        static_cast<TWinControl*>(form)->DoKeyPress(message))
        return true;
    if (ControlStyle().Contains(csNoStdEvents)) return false;
    char16_t ch = static_cast<char16_t>(message.WParam);
    KeyPress(ch);
    // As with key down, a replaced character is passed on, and 0 ends the processing.
    message.WParam = ch;
    return ch == 0;
}

bool TWinControl::DoKeyUp(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() &&
        static_cast<TWinControl*>(form)->DoKeyUp(message))
        return true;
    if (ControlStyle().Contains(csNoStdEvents)) return false;
    Word key = static_cast<Word>(message.WParam);
    KeyUp(key, KeyDataToShiftState(message.LParam));
    message.WParam = key;
    return key == 0;
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::WMKeyDown(TMessage& message) {
    if (!DoKeyDown(message)) DefaultHandler(message);
}

void TWinControl::WMKeyUp(TMessage& message) {
    if (!DoKeyUp(message)) DefaultHandler(message);
}

void TWinControl::WMChar(TMessage& message) {
    if (!DoKeyPress(message)) DefaultHandler(message);
}

// System keys run through the same key events as ordinary ones, whereas WMSysChar goes straight to
// DefaultHandler without a key press event.
void TWinControl::WMSysKeyDown(TMessage& message) {
    if (!DoKeyDown(message)) DefaultHandler(message);
}

void TWinControl::WMSysKeyUp(TMessage& message) {
    if (!DoKeyUp(message)) DefaultHandler(message);
}

void TWinControl::WMSysChar(TMessage& message) { DefaultHandler(message); }

// Asks for no special keys, so CNKeyDown and CNChar offer them to the form. A control that wants
// to keep Tab, arrows or characters must answer with the matching flags.
void TWinControl::WMGetDlgCode(TMessage& message) { message.Result = 0; }

void TWinControl::WMPaint(TMessage&) {
    // Graphic children have no window of their own and are painted here in list order, so later
    // ones cover earlier ones. ControlAtPos searches the other way round to match.
    for (TControl* c : FControls)
        if (auto* g = dynamic_cast<TGraphicControl*>(c); g != nullptr && g->Visible()) g->PaintControl();
    RepaintDone();
}

void TWinControl::CNKeyDown(TMessage& message) {
    // A Result of 1 says the key has been dealt with, and each early return below leaves it so.
    // Only a key that nobody takes reaches the end, where it is set to 0.
    message.Result = 1;
    Word key = static_cast<Word>(message.WParam);
    if (Perform(CM_CHILDKEY, key, ObjectToLParam(this)) != 0) return;
    // The form's menu short cuts come first (Ctrl+S on any control).
    if (TCustomForm* form = GetParentForm(this);
        form != nullptr && form->IsShortCut(key, KeyDataToShiftState(message.LParam)))
        return;
    // The mask names the flag by which a control can claim the key for itself. Keys other than
    // these leave it at 0 and are never offered to the form as dialog keys.
    LRESULT mask = 0;
    switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
    }
    // The form gets the key only if the control claims it neither through CM_WANTSPECIALKEY nor
    // through its dialog code. An Enter is therefore kept by a control that answers with
    // DLGC_WANTALLKEYS.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, key) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
        TCustomForm* form = GetParentForm(this);
        if (form != nullptr && form->Perform(CM_DIALOGKEY, key, message.LParam) != 0) return;
    }
    message.Result = 0;
}

void TWinControl::CNChar(TMessage& message) {
    message.Result = 1;
    // A control that wants characters keeps them; otherwise the form may use the character as a
    // dialog character first, and Result stays 1 if it does.
    if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0) {
        TCustomForm* form = GetParentForm(this);
        if (form != nullptr && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
    }
    message.Result = 0;
}

void TWinControl::CNSysChar(TMessage& message) {
    // Alt+Space opens the window's system menu on the platform, so it is not offered to the form
    // and Result stays as it came.
    if (message.WParam == VK_SPACE) return;
    if (TCustomForm* form = GetParentForm(this))
        message.Result = form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }

void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::CMEnabledChanged(TMessage& message) {
    // The focus is moved away before the window is disabled. The control stays on its form, hence
    // the false.
    if (!Enabled() && Parent() != nullptr) RemoveFocus(false);
    if (FHandle != 0) EnableWindow(FHandle, Enabled());
    TControl::CMEnabledChanged(message);
}

void TWinControl::CMVisibleChanged(TMessage& message) {
    // The focus leaves first, while the showing state is still the old one; UpdateControlState
    // then recomputes it for this control and everything below it.
    if (!Visible() && Parent() != nullptr) RemoveFocus(false);
    TControl::CMVisibleChanged(message);
    UpdateControlState();
}

void TWinControl::CMFontChanged(TMessage& message) {
    // This control handles its own change first, and the children are then told that their
    // parent's font changed. Colour and hint changes below work the same way.
    TControl::CMFontChanged(message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& message) {
    TControl::CMColorChanged(message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage& message) {
    TControl::CMShowHintChanged(message);
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

// Passes the key down through the children until one answers with a nonzero Result, which travels
// back to CNKeyDown.
void TWinControl::CMDialogKey(TMessage& message) { Broadcast(message); }

void TWinControl::CMDialogChar(TMessage& message) { Broadcast(message); }

void TWinControl::CMFocusChanged(TMessage& message) { Broadcast(message); }

} // namespace vcl
