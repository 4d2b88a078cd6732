/*
 * Shows drop-down menus, popup menus and combo box lists by painting them over the form's picture,
 * and gives them mouse, wheel and key input. Layout works out the open boxes afresh from the state
 * of the menus and combo boxes, ordered from back to front, so the last one is on top. Draw paints
 * them and records the boxes and the area covered. The input methods run Layout again, change the
 * highlight or scroll position kept for the form, and invalidate the recorded area. Forget
 * compares that record with the current boxes.
 */
#include "platform/window/PopupLayer.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/MenuPaint.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/window/FormPainter.h"
#include "platform/window/MenuBarView.h"
#include "platform/window/PaintManager.h"

namespace vcl {

namespace {

// A canvas on a form's picture, sharing the painter's surface.
class TOverlayCanvas : public TCanvas {
public:
    explicit TOverlayCanvas(render::TSurface& surface) { SetSharedSurface(&surface); }
};

TRect Union(const TRect& a, const TRect& b) {
    // An empty rectangle is skipped, as its corner at 0,0 would otherwise stretch the result:
    // joined with 50,60,90,80 it must give just that.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Moves r inside bounds where it fits (left and up first).
TRect KeepInside(TRect r, const TRect& bounds) {
    // The left and top corrections come last and win when r is too large. A box 300 wide at 0 in
    // bounds of 200 first moves to -100, then back to 0, so its start stays visible.
    if (r.Right > bounds.Right) r = r.Offset(bounds.Right - r.Right, 0);
    if (r.Bottom > bounds.Bottom) r = r.Offset(0, bounds.Bottom - r.Bottom);
    if (r.Left < bounds.Left) r = r.Offset(bounds.Left - r.Left, 0);
    if (r.Top < bounds.Top) r = r.Offset(0, bounds.Top - r.Top);
    return r;
}

TPoint OriginInForm(const TControl& control, const TCustomForm& form) {
    TPoint c = control.ClientOrigin(), f = form.ClientOrigin();
    return {c.X - f.X, c.Y - f.Y};
}

// The item of level that is hot or holds it; nullptr when hot is elsewhere.
TMenuItem* HotChildOf(const TMenuItem* level, TMenuItem* hot) {
    // Climbs from hot towards the root. With hot on an entry inside File > Recent, level File
    // gives Recent and level Recent gives the entry itself.
    for (TMenuItem* item = hot; item != nullptr; item = item->Parent())
        if (item->Parent() == level) return item;
    return nullptr;
}

int ComboRowHeight(const TComboBox& combo) {
    // A row is never lower than its text plus 2: item height 13 with text of 15 gives 17.
    return std::max(combo.ItemHeight(), vcl::TextHeight(*combo.Font()) + 2);
}

const TFont& MenuFont() { return *Screen->MenuFont(); }

// The first visible entry of level that is not a separator; nullptr when none.
TMenuItem* FirstEntry(const TMenuItem& level) {
    // Disabled entries count too, so the highlight can rest on one.
    for (int i = 0; i < level.Count(); ++i)
        if (level.Items(i)->Visible() && !level.Items(i)->IsLine()) return level.Items(i);
    return nullptr;
}

} // namespace

std::vector<TPopupMenu*> OpenPopupMenus(TCustomForm& form) {
    std::vector<TPopupMenu*> open;
    // Only menus among the form's own components are found, and their order there is also the
    // order in which they are stacked.
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* menu = dynamic_cast<TPopupMenu*>(form.Components(i)); menu != nullptr && menu->IsOpen())
            open.push_back(menu);
    return open;
}

TMainMenu* DroppedMenuBar(TCustomForm& form) {
    TMainMenu* bar = FormMenuBar(form);
    return bar != nullptr && bar->DroppedDown() ? bar : nullptr;
}

std::vector<TComboBox*> DroppedComboBoxes(TCustomForm& form) {
    std::vector<TComboBox*> dropped;
    // A csSimple combo box has its list as a permanent part of the control, so it is no popup. A
    // combo box that isn't showing is left out as well.
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* combo = dynamic_cast<TComboBox*>(form.Components(i));
            combo != nullptr && combo->DroppedDown() && combo->Style() != csSimple && combo->Showing())
            dropped.push_back(combo);
    return dropped;
}

// Gives the main menu's drop-down, then popup menus, then combo lists, each menu box followed by
// its submenus. Callers rely on this order to find the topmost box at the back. It may also change
// state.Hot, so state can differ after the call.
std::vector<TPopupLayer::TShown> TPopupLayer::Layout(TCustomForm& form, TFormState& state) const {
    std::vector<TShown> shown;
    TRect client = form.ClientRect();
    TPoint formOrigin = form.ClientOrigin();
    // A menu box at `at` (client pixels), then the submenus along the
    // highlighted item's path.
    auto addMenu = [&](TMenuItem* level, TPoint at, const TImageList* images, bool bar) {
        TMenuBox box = LayoutMenuBox(*level, MenuFont(), images);
        TRect bounds = KeepInside(TRect::FromBounds(at.X, at.Y, box.Size.cx, box.Size.cy), client);
        shown.push_back(TShown{bounds, level, nullptr, 0, bar});
        // Opens one submenu per turn along the path to the highlight. An item that is itself
        // highlighted already shows its submenu; the walk ends at an item that is disabled or has
        // no children.
        for (int depth = 1;; ++depth) {
            TMenuItem* child = HotChildOf(level, state.Hot);
            if (child == nullptr || child->Count() == 0 || !child->Enabled()) break;
            TRect row = LayoutMenuBox(*level, MenuFont(), images).BoundsOf(child).Offset(bounds.Left, bounds.Top);
            TMenuBox sub = LayoutMenuBox(*child, MenuFont(), images);
            // The submenu overlaps its parent by 3 pixels and starts 3 above the row, so a parent
            // ending at 180 gets a submenu at 177.
            TRect subBounds = TRect::FromBounds(bounds.Right - 3, row.Top - 3, sub.Size.cx, sub.Size.cy);
            // Without room on the right it moves to the parent's left side, again overlapping by
            // 3. With a client of 200 and a parent from 100 to 180, a submenu 80 wide moves from
            // 177..257 to 23..103.
            if (subBounds.Right > client.Right) subBounds = subBounds.Offset(bounds.Left - subBounds.Right + 3, 0);
            subBounds = KeepInside(subBounds, client);
            shown.push_back(TShown{subBounds, child, nullptr, depth, bar});
            level = child;
            bounds = subBounds;
        }
    };
    // A highlight left from a menu that closed meanwhile is forgotten.
    auto under = [&](const TMenuItem* root) {
        // The root itself doesn't count, only items below it.
        for (const TMenuItem* item = state.Hot; item != nullptr; item = item->Parent())
            if (item->Parent() == root) return true;
        return false;
    };
    TMainMenu* dropped = DroppedMenuBar(form);
    if (state.Hot != nullptr) {
        bool kept = dropped != nullptr && under(dropped->Selected());
        for (TPopupMenu* menu : OpenPopupMenus(form)) kept = kept || under(menu->Items());
        // Must happen before the boxes are laid out, since addMenu follows Hot to decide which
        // submenus are open.
        if (!kept) state.Hot = nullptr;
    }
    // A request replaces whatever highlight survived the check above.
    if (dropped != nullptr && dropped->TakeHighlightRequest()) state.Hot = FirstEntry(*dropped->Selected());
    // The main menu's drop-down hangs from its bar item, at the client's top.
    if (TMainMenu* bar = dropped) {
        // The bar's layout counts from the top of the bar, while client y 0 is its lower edge. An
        // item ending at 20 in a bar of 20 therefore puts the box at 0.
        TRect item = FormMenuBarLayout(form).BoundsOf(bar->Selected());
        int barHeight = form.Frame().MenuBar;
        addMenu(bar->Selected(), {item.Left, item.Bottom - barHeight}, bar->Images(), true);
    }
    // The popup point is in the same space as the form's client origin, so subtracting that origin
    // gives client pixels.
    for (TPopupMenu* menu : OpenPopupMenus(form))
        addMenu(menu->Items(),
                {menu->PopupPoint().X - formOrigin.X, menu->PopupPoint().Y - formOrigin.Y}, menu->Images(),
                false);
    for (TComboBox* combo : DroppedComboBoxes(form)) {
        TPoint o = OriginInForm(*combo, form);
        // An empty list still gets the height of one row. With 30 items, a drop-down count of 8
        // and rows of 16 the height is 8 * 16 + 2 = 130, the 2 being the frame.
        int rows = std::max(1, std::min(combo->Items()->Count(), combo->DropDownCount()));
        int height = rows * ComboRowHeight(*combo) + 2;
        TRect below = TRect::FromBounds(o.X, o.Y + combo->Height(), combo->Width(), height);
        // The list opens upwards only when it doesn't fit below and does fit above. When neither
        // fits, it stays below and KeepInside shifts it.
        if (below.Bottom > client.Bottom && o.Y - height >= 0) below = TRect::FromBounds(o.X, o.Y - height, combo->Width(), height);
        shown.push_back(TShown{KeepInside(below, client), nullptr, combo, 0});
    }
    return shown;
}

TScrollRange TPopupLayer::ComboRange(const TComboBox& combo, TFormState& state) const {
    TScrollRange range;
    range.Count = combo.Items()->Count();
    range.Page = std::max(1, std::min(range.Count, combo.DropDownCount()));
    // A negative TopRow means the list hasn't been scrolled since it opened. The first call then
    // picks a top row that shows the chosen item, or row 0 when none is chosen, and later calls
    // keep it.
    if (state.TopRow < 0) state.TopRow = ScrollToShow(TScrollRange{range.Count, range.Page, 0}, std::max(0, combo.ItemIndex()));
    // Clamped on each call, because the number of items may have changed since TopRow was stored.
    range.Pos = range.Clamp(state.TopRow);
    return range;
}

// Asks the menus and combo boxes themselves, not the record of the last Draw. As Layout uses the
// same three sources, true here means that its result isn't empty, which Wheel and Key need before
// they call back().
bool TPopupLayer::HasPopup(TCustomForm& form) const {
    return DroppedMenuBar(form) != nullptr || !OpenPopupMenus(form).empty() || !DroppedComboBoxes(form).empty();
}

TRect TPopupLayer::Draw(TFormPainter& painter) {
    TCustomForm& form = painter.Form();
    TFormState& state = StateOf(form);
    std::vector<TShown> shown = Layout(form, state);
    TRect covered;
    if (!shown.empty()) {
        TOverlayCanvas canvas(painter.Surface());
        for (const TShown& s : shown) {
            // An entry has either Parent or Combo set, and that decides how it is painted.
            if (s.Parent != nullptr) {
                const TImageList* images = s.Parent->Menu() != nullptr ? s.Parent->Menu()->Images() : nullptr;
                TMenuBox box = LayoutMenuBox(*s.Parent, MenuFont(), images);
                PaintMenuBox(canvas, box, {s.Bounds.Left, s.Bounds.Top}, state.Hot, MenuFont(), images);
            } else {
                TComboBox& combo = *s.Combo;
                canvas.Font()->Assign(combo.Font());
                canvas.Brush()->SetStyle(bsSolid);
                canvas.Brush()->SetColor(clWindowFrame);
                canvas.FrameRect(s.Bounds);
                TRect inside = s.Bounds.Inflate(-1, -1);
                canvas.Brush()->SetColor(combo.Color());
                canvas.FillRect(inside);
                int rowHeight = ComboRowHeight(combo);
                // Until the mouse or a key has moved the highlight, the chosen item is shown
                // highlighted.
                int hot = state.HotRow >= 0 ? state.HotRow : combo.ItemIndex();
                TScrollRange range = ComboRange(combo, state);
                if (range.Needed()) {
                    TRect bar{inside.Right - ScrollBarWidth, inside.Top, inside.Right, inside.Bottom};
                    DrawScrollBar(canvas, bar, range, true);
                    // The rows end where the scroll bar begins, so that highlight and text don't
                    // run under it.
                    inside.Right = bar.Left;
                }
                // Starts at the first visible row and stops at the first one wholly below the box.
                // The last row may be cut off, so its highlight is limited to the inside.
                for (int i = range.Pos; i < combo.Items()->Count(); ++i) {
                    TRect row = TRect::FromBounds(inside.Left, inside.Top + (i - range.Pos) * rowHeight, inside.Width(),
                                                  rowHeight);
                    if (row.Top >= inside.Bottom) break;
                    if (i == hot) {
                        canvas.Brush()->SetColor(clHighlight);
                        canvas.FillRect(row.Intersect(inside));
                    }
                    DrawControlText(canvas, combo.Items()->Strings(i), TRect{row.Left + 2, row.Top, row.Right, row.Bottom},
                                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true,
                                    i == hot ? clHighlightText : combo.Font()->Color());
                }
            }
            covered = Union(covered, s.Bounds);
        }
    }
    // Kept for the next calls: Forget compares against Shown, and the input methods invalidate
    // Covered.
    state.Shown = shown;
    state.Covered = covered;
    return covered;
}

// Notices boxes that opened, closed or moved since the last Draw. A highlight that moves within
// the same boxes is no difference, as the input methods invalidate for that themselves.
void TPopupLayer::Forget(TCustomForm& form, TFormPainter* painter) {
    auto it = FStates.find(&form);
    if (it == FStates.end()) return;
    TFormState& state = it->second;
    std::vector<TShown> now = Layout(form, state);
    bool same = now.size() == state.Shown.size();
    for (std::size_t i = 0; same && i < now.size(); ++i)
        same = now[i].Bounds == state.Shown[i].Bounds && now[i].Parent == state.Shown[i].Parent &&
               now[i].Combo == state.Shown[i].Combo;
    if (same) return;
    if (painter != nullptr) painter->Invalidate(state.Covered);
    // Reset only when the last popup is gone, so the next list starts without a highlight and
    // picks its own top row. While one is still open its state must stay.
    if (now.empty()) {
        state.Hot = nullptr;
        state.HotRow = -1;
        state.TopRow = -1;
    }
}

// The bar is closed even when it is only selected without a drop-down. The lists of menus and
// combo boxes are complete before the first one closes, so closing doesn't disturb the loops.
void TPopupLayer::CloseAll(TCustomForm& form) {
    if (TMainMenu* bar = FormMenuBar(form)) bar->CloseBar();
    for (TPopupMenu* menu : OpenPopupMenus(form)) menu->CloseMenu();
    for (TComboBox* combo : DroppedComboBoxes(form)) combo->SetDroppedDown(false);
    TFormState& state = StateOf(form);
    state.Hot = nullptr;
    state.HotRow = -1;
    state.TopRow = -1;
}

bool TPopupLayer::Wheel(TCustomForm& form, TPoint, int notches) {
    // While a popup is open every vertical turn is taken, even over a menu that can't scroll, so
    // nothing behind it moves.
    if (!HasPopup(form)) return false;
    TFormState& state = StateOf(form);
    std::vector<TShown> shown = Layout(form, state);
    if (shown.back().Combo != nullptr) {
        TScrollRange range = ComboRange(*shown.back().Combo, state);
        // The new top row starts from the clamped position and is clamped again, so turning past
        // either end has no effect.
        state.TopRow = range.Clamp(range.Pos + WheelLines(notches * 120));
        if (TFormPainter* painter = TPaintManager::Instance().PainterFor(form, false))
            painter->Invalidate(state.Covered);
    }
    return true;
}

bool TPopupLayer::Mouse(TCustomForm& form, TPoint pos, Cardinal message) {
    if (!HasPopup(form)) return false;
    TFormState& state = StateOf(form);
    std::vector<TShown> shown = Layout(form, state);
    const TShown* hit = nullptr;
    // Searched from the back, so where a submenu overlaps its parent the submenu gets the message.
    // hit points into shown, which must stay unchanged while it is used.
    for (auto it = shown.rbegin(); it != shown.rend() && hit == nullptr; ++it)
        if (it->Bounds.Contains(pos.X, pos.Y)) hit = &*it;
    TFormPainter* painter = TPaintManager::Instance().PainterFor(form, false);
    auto changed = [&] {
        if (painter != nullptr) painter->Invalidate(state.Covered);
    };
    bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                message == WM_LBUTTONDBLCLK;
    bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
    if (hit == nullptr) {
        // A press outside closes all popups. It is taken like any move or release outside, so the
        // control underneath doesn't react to it.
        if (down) {
            changed();
            CloseAll(form);
        }
        return true;
    }
    TPoint local{pos.X - hit->Bounds.Left, pos.Y - hit->Bounds.Top};
    if (hit->Parent != nullptr) {
        const TImageList* images = hit->Parent->Menu() != nullptr ? hit->Parent->Menu()->Images() : nullptr;
        TMenuItem* item = LayoutMenuBox(*hit->Parent, MenuFont(), images).ItemAt(local);
        // Where no item lies under the pointer the old highlight stays, which also keeps its
        // submenu open.
        if (message == WM_MOUSEMOVE && item != nullptr && item != state.Hot) {
            state.Hot = item;
            changed();
        }
        // The release chooses, not the press. Releasing on a disabled item or one with a submenu
        // leaves the menu open.
        if (up && item != nullptr && item->Enabled() && item->Count() == 0) {
            changed();
            // Cleared before Click, which may run the program's own code, so a repaint during it
            // doesn't show the highlight of a finished choice.
            state.Hot = nullptr;
            item->Click(); // closes the menu it came from
            CloseAll(form);
        }
        return true;
    }
    TScrollRange range = ComboRange(*hit->Combo, state);
    if (range.Needed()) {
        // The same strip that Draw paints, here counted from the box's corner, with 1 pixel left
        // for the frame on each side.
        TRect bar{hit->Bounds.Width() - 1 - ScrollBarWidth, 1, hit->Bounds.Width() - 1, hit->Bounds.Height() - 1};
        if (bar.Contains(local.X, local.Y)) {
            if (down) {
                TPoint inBar{local.X - bar.Left, local.Y - bar.Top};
                TRect barAt0 = bar.Offset(-bar.Left, -bar.Top);
                TScrollHit part = HitScrollBar(barAt0, range, inBar);
                state.TopRow = ScrollAfterHit(part, range);
                // A press on the thumb replaces the row just set with one worked out from the
                // pointer's height in the bar.
                if (part == TScrollHit::Thumb) state.TopRow = ScrollForThumbAt(barAt0, range, inBar.Y - 4);
                changed();
            }
            // Returns for moves and releases as well, so a row can't be highlighted or picked
            // through the scroll bar.
            return true;
        }
    }
    // The 1 is the upper frame line. With top row 5, rows of 16 and a local y of 40, 39 / 16 is 2
    // and the row is 7.
    int row = range.Pos + (local.Y - 1) / ComboRowHeight(*hit->Combo);
    // The box may have space below the last item, as with an empty list, which has a row's height
    // but no row.
    if (row < 0 || row >= hit->Combo->Items()->Count()) return true;
    if (message == WM_MOUSEMOVE && row != state.HotRow) {
        state.HotRow = row;
        changed();
    }
    if (up) {
        changed();
        // Reset before PickItem, so the list no longer has a highlighted row of its own when the
        // choice is made.
        state.HotRow = -1;
        hit->Combo->PickItem(row);
    }
    return true;
}

// Every key is taken while a popup is open, so none reaches the form's controls. The topmost box
// decides which keys have a meaning.
bool TPopupLayer::Key(TCustomForm& form, Word key) {
    if (!HasPopup(form)) return false;
    TFormState& state = StateOf(form);
    TFormPainter* painter = TPaintManager::Instance().PainterFor(form, false);
    // Done before the key is handled, as it may close the popup, and the area to repaint is the
    // one drawn last.
    if (painter != nullptr) painter->Invalidate(state.Covered);
    std::vector<TShown> shown = Layout(form, state);
    const TShown& top = shown.back();
    // BarKey takes only the keys that act on the bar. On false the key goes on to the general menu
    // handling below.
    if (top.Bar && BarKey(form, state, key)) return true;
    if (key == VK_ESCAPE) {
        CloseAll(form);
        return true;
    }
    if (top.Combo != nullptr) {
        TComboBox& combo = *top.Combo;
        int count = combo.Items()->Count();
        // Starts from the chosen item when nothing is highlighted yet. With no choice row is -1,
        // and Down leads to row 0.
        int row = state.HotRow >= 0 ? state.HotRow : combo.ItemIndex();
        TScrollRange range = ComboRange(combo, state);
        switch (key) {
        // In an empty list count - 1 is -1, so the highlight stays unset.
        case VK_DOWN: state.HotRow = std::min(count - 1, row + 1); break;
        case VK_UP: state.HotRow = std::max(0, row - 1); break;
        // No row counts as row 0 here, so with a page of 8 the highlight goes to row 8 or the last
        // row, whichever comes first.
        case VK_NEXT: state.HotRow = std::min(count - 1, std::max(row, 0) + range.Page); break;
        case VK_PRIOR: state.HotRow = std::max(0, row - range.Page); break;
        case VK_HOME: state.HotRow = count > 0 ? 0 : -1; break;
        case VK_END: state.HotRow = count - 1; break;
        case VK_RETURN:
            // Without a row Enter picks nothing and the list stays open.
            if (row >= 0) {
                state.HotRow = -1;
                combo.PickItem(row);
            }
            return true;
        default: return true;
        }
        // Scrolls so that the new row is in view; the keys above change only the highlight.
        if (state.HotRow >= 0) state.TopRow = ScrollToShow(range, state.HotRow);
        return true;
    }
    // The box the highlight is in (the deepest one holding it).
    const TMenuItem* level = top.Parent;
    // The arrow keys work in the box that holds the highlight, not in a submenu that is merely
    // shown beside it.
    if (state.Hot != nullptr && state.Hot->Parent() != nullptr) level = state.Hot->Parent();
    std::vector<TMenuItem*> items;
    for (int i = 0; i < level->Count(); ++i) {
        TMenuItem* item = level->Items(i);
        if (item->Visible() && !item->IsLine()) items.push_back(item);
    }
    // A box with only separators or hidden items has nothing to move to, and the remainder below
    // would divide by zero.
    if (items.empty()) return true;
    auto at = std::find(items.begin(), items.end(), state.Hot);
    // -1 means that nothing in this box is highlighted, and Down then begins at entry 0.
    int index = at == items.end() ? -1 : static_cast<int>(at - items.begin());
    int n = static_cast<int>(items.size());
    switch (key) {
    // Wraps at the end: with 4 entries, index 3 goes to (3 + 1) % 4 = 0.
    case VK_DOWN: state.Hot = items[static_cast<std::size_t>((index + 1) % n)]; break;
    // Adding n keeps the value from going negative at the top: index 0 of 4 gives 3.
    case VK_UP: state.Hot = items[static_cast<std::size_t>((index - 1 + n) % n)]; break;
    case VK_RIGHT:
        if (state.Hot != nullptr && state.Hot->Count() > 0) state.Hot = state.Hot->Items(0);
        break;
    case VK_LEFT:
        // An entry of the outermost box has the menu's root as parent, and the root has none, so
        // the highlight stays there.
        if (state.Hot != nullptr && state.Hot->Parent() != nullptr && state.Hot->Parent()->Parent() != nullptr)
            state.Hot = state.Hot->Parent();
        break;
    case VK_RETURN:
        if (state.Hot != nullptr && state.Hot->Enabled()) {
            if (state.Hot->Count() > 0) {
                state.Hot = state.Hot->Items(0);
            } else {
                // The item is remembered because Hot is cleared before Click, as for a mouse
                // release.
                TMenuItem* chosen = state.Hot;
                state.Hot = nullptr;
                chosen->Click();
                CloseAll(form);
            }
        }
        break;
    default: break;
    }
    return true;
}

// Sets the same state that Layout reads, so the highlight shows at the next Draw. Without an open
// drop-down the highlight is cleared.
void TPopupLayer::HighlightFirst(TCustomForm& form) {
    TMainMenu* bar = DroppedMenuBar(form);
    StateOf(form).Hot = bar != nullptr ? FirstEntry(*bar->Selected()) : nullptr;
}

// Esc closes one level (the last one leaves the bar selected); Left and
// Right on the drop-down's own level move to the neighbouring bar item's
// drop-down (Right opens a submenu first when the item has one).
bool TPopupLayer::BarKey(TCustomForm& form, TFormState& state, Word key) {
    TMainMenu* bar = DroppedMenuBar(form);
    if (bar == nullptr) return false;
    // With no highlight the drop-down counts as being on its own level, so Esc and Left act on the
    // bar at once.
    bool atTop = state.Hot == nullptr || state.Hot->Parent() == bar->Selected();
    switch (key) {
    case VK_ESCAPE:
        if (atTop) {
            state.Hot = nullptr;
            // Selecting the same item again without the drop wish closes the box but keeps the
            // item selected.
            bar->Select(bar->Selected(), false);
        } else {
            state.Hot = state.Hot->Parent();
        }
        return true;
    case VK_LEFT:
        // In a submenu Left belongs to Key, which moves the highlight back to the parent item.
        if (!atTop) return false;
        bar->Select(bar->Neighbour(-1), true);
        HighlightFirst(form);
        return true;
    case VK_RIGHT:
        // False lets Key move the highlight into the submenu. A disabled item with children counts
        // as a plain one, so Right goes on to the next bar item.
        if (state.Hot != nullptr && state.Hot->Count() > 0 && state.Hot->Enabled()) return false;
        bar->Select(bar->Neighbour(+1), true);
        // Comes after Select, because it reads the bar's newly selected item.
        HighlightFirst(form);
        return true;
    default: return false;
    }
}

} // namespace vcl
