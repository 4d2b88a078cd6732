// A form's main menu bar, headless with painting started: where its items
// lie (and how it wraps), what it takes from the client area, the keys and
// the mouse on it (through the window layer's bar input and popup layer, as
// the real window feeds them), and snapshots of the bar closed and open.
#include "WindowTestSupport.h"

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuBarPaint.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/MenuPaint.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/window/MenuBarInput.h"
#include "platform/window/MenuBarView.h"
#include "platform/window/PopupLayer.h"
#include "platform/window/Snapshot.h"

#include <functional>
#include <memory>

using namespace vcl;

namespace {

// Checks a menu bar by building one form with five top items (one disabled, one invisible) and
// comparing geometry, selection and logged clicks with expected values. SetUp leaves the menu
// unassigned, so a test has to call SetMenu before the form shows a bar. Input goes to the bar
// first and to the popups only if the bar refuses it; an Alt+letter refused by both is posted to
// the core as key messages. Chosen items report to the log of one listener component, with the &
// stripped from the caption. The key and mouse tables run on a single form, so each case first
// closes the bar and clears the log.
struct TClicks : TComponent {
    using TComponent::TComponent;
    std::vector<std::string> Log;
    void Clicked(TObject* sender) { Log.push_back(StripHotkey(static_cast<TMenuItem*>(sender)->Caption())); }
    void ButtonClicked(TObject*) { Log.push_back("button"); }
};

class MenuBarTest : public windowtest::PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frmMenu");
        form->SetCaption("菜单");
        form->SetBorderStyle(bsSingle);
        // The tests rely on these numbers: the expected client size and origin, and the click at
        // (300, 150), are worked out from a 320 by 200 form.
        form->SetBounds(0, 0, 320, 200);
        // Has to exist before the first Add, which binds the OnClick of each item to it. The form
        // owns it, like the controls and items below.
        clicks = new TClicks(form.get());
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 120, 150, 21);
        menu = new TMainMenu(form.get());
        file = Add(menu->Items(), "文件(&F)");
        Add(file, "打开(&O)")->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
        Add(file, "-");
        Add(file, "退出(&X)");
        editMenu = Add(menu->Items(), "编辑(&E)");
        Add(editMenu, "复制(&C)");
        // The item keeps its place on the bar and arrow keys still stop on it, but its drop-down
        // must not open.
        editMenu->SetEnabled(false);
        // Takes index 2 in the menu's items yet gets no layout entry, so indexes after it differ:
        // 视图 is Items(3) but Entries[2].
        Add(menu->Items(), "隐藏(&D)")->SetVisible(false);
        view = Add(menu->Items(), "视图(&V)");
        TMenuItem* arrange = Add(view, "排列(&A)");
        Add(arrange, "按名称(&N)");
        Add(arrange, "按日期(&T)");
        Add(view, "刷新(&R)");
        help = Add(menu->Items(), "帮助(&H)");
        form->Show();
        edit->SetFocus();
    }
    void TearDown() override {
        // Frees the form and what it owns while the painting set up by the base fixture is still
        // there. The raw pointers below dangle from here on.
        form.reset();
        PaintTest::TearDown();
    }

    TMenuItem* Add(TMenuItem* parent, const char* caption) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        // Parents and separators get the handler too, so an empty expected log also proves that
        // merely opening a drop-down fires no OnClick.
        item->OnClick = MakeEvent<&TClicks::Clicked>(clicks);
        parent->Add(item);
        return item;
    }

    // Computed anew on each call from the current client width, so positions taken from it follow
    // a resize, a wrap or a hidden item.
    TMenuBarLayout Bar() const { return LayoutMenuBar(*menu->Items(), *Screen->MenuFont(), form->ClientWidth()); }

    // A key as the window layer routes it: down to the bar, then to the
    // popups; up to the bar.
    void Press(Word key, TShiftState shift = {}) {
        // The order matters: the popups see a key only when the bar returned false, otherwise one
        // press could act twice. The release goes to the bar in either case.
        if (!bar.Key(*form, popups, key, shift, true)) popups.Key(*form, key);
        bar.Key(*form, popups, key, shift, false);
    }
    // Alt+letter: what the bar and the popups do not take goes to the
    // focused control as the core's key messages.
    void AltLetter(Word key) {
        // Alt goes down before the letter and up after it, as on a keyboard. The letter in between
        // keeps the final release from counting as Alt alone, which would toggle the bar.
        bar.Key(*form, popups, VK_MENU, TShiftState{ssAlt}, true);
        const TShiftState alt{ssAlt};
        if (!bar.Key(*form, popups, key, alt, true) && !popups.Key(*form, key)) {
            // Posting only queues the stroke; ProcessMessages delivers it, so the result can be
            // checked as soon as AltLetter returns.
            PostKeyStroke(key, alt);
            Application->ProcessMessages();
        } else {
            bar.Key(*form, popups, key, alt, false);
        }
        bar.Key(*form, popups, VK_MENU, {}, false);
    }
    // The middle of a bar item, in client pixels (the bar lies above them).
    TPoint OnBar(const TMenuItem* item) const {
        TRect r = Bar().BoundsOf(item);
        // The layout counts y from the top of the bar, client pixels from below it. On a one-row
        // bar of height h the middle h / 2 becomes h / 2 - h, a negative y. Needs the menu
        // assigned, since the frame reports a bar height of 0 otherwise.
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 - form->Frame().MenuBar};
    }
    // The middle of an entry of the open drop-down, in client pixels.
    TPoint InDropDown(const TMenuItem* item) const {
        // Needs an open item, because Selected() is dereferenced. The box is taken to start at the
        // left edge of its bar item and at client row 0, right under the bar, so only the x is
        // shifted. Entries of a submenu are not covered.
        TRect at = Bar().BoundsOf(menu->Selected());
        TRect r = LayoutMenuBox(*menu->Selected(), *Screen->MenuFont(), nullptr).BoundsOf(item);
        return {at.Left + (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Mouse(TPoint at, Cardinal message) {
        if (!bar.Mouse(*form, popups, at, message)) popups.Mouse(*form, at, message);
    }
    void Click(TPoint at) {
        Mouse(at, WM_LBUTTONDOWN);
        Mouse(at, WM_LBUTTONUP);
    }
    std::string SelectedCaption() const {
        // An empty string stands for no selection, so the case tables can describe a bar that was
        // left without a null pointer.
        return menu->Selected() != nullptr ? StripHotkey(menu->Selected()->Caption()) : "";
    }

    // The sole owner; the pointers below are borrowed from components the form owns.
    std::unique_ptr<TForm> form;
    TClicks* clicks = nullptr;
    TEdit* edit = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem* file = nullptr;
    TMenuItem* editMenu = nullptr;
    TMenuItem* view = nullptr;
    TMenuItem* help = nullptr;
    // One bar input and one popup layer serve a whole test, because the release of Alt is judged
    // by the keys that came before it.
    TMenuBarInput bar;
    TPopupLayer popups;
};

TEST_F(MenuBarTest, ItemsSitSideBySideWithoutTheInvisibleOne) {
    TMenuBarLayout layout = LayoutMenuBar(*menu->Items(), *Screen->MenuFont(), 1000);
    ASSERT_EQ(layout.Entries.size(), 4u);
    EXPECT_EQ(layout.Entries[0].Item, file);
    EXPECT_EQ(layout.Entries[2].Item, view);
    // Carries the right edge of the previous item, so the loop proves there is neither gap nor
    // overlap. After the loop it is the end of the last item, and x + 5 is a point on the bar that
    // belongs to none.
    int x = 0;
    for (const TMenuEntry& e : layout.Entries) {
        EXPECT_EQ(e.Bounds.Left, x) << e.Item->Caption();
        EXPECT_EQ(e.Bounds.Top, 0);
        EXPECT_EQ(e.Bounds.Height(), layout.RowHeight);
        EXPECT_GT(e.Bounds.Width(), TextWidth(*Screen->MenuFont(), StripHotkey(e.Item->Caption())));
        x = e.Bounds.Right;
    }
    EXPECT_EQ(layout.Height, layout.RowHeight);
    EXPECT_EQ(layout.ItemAt({layout.Entries[1].Bounds.Left + 2, 3}), editMenu);
    EXPECT_EQ(layout.ItemAt({x + 5, 3}), nullptr) << "beside the items";
}

TEST_F(MenuBarTest, ItemsThatDoNotFitStartANewRow) {
    TMenuBarLayout wide = LayoutMenuBar(*menu->Items(), *Screen->MenuFont(), 1000);
    // The right edge of the last item when nothing wraps is the exact width the four items need.
    // The cases derive their widths from it and so hold for any menu font.
    const int all = wide.Entries.back().Bounds.Right;
    const int row = wide.RowHeight;
    struct TCase {
        const char* Name;
        int Width;
        std::vector<int> Rows; // the row of each visible item
    };
    // The 5-pixel case also shows that the first item stays in row 0 although it does not fit, so
    // no empty row comes before it.
    const TCase cases[] = {
        {"exactly wide enough", all, {0, 0, 0, 0}},
        {"a pixel short: the last item wraps", all - 1, {0, 0, 0, 1}},
        {"narrower than any item: one a row", 5, {0, 1, 2, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuBarLayout layout = LayoutMenuBar(*menu->Items(), *Screen->MenuFont(), c.Width);
        ASSERT_EQ(layout.Entries.size(), c.Rows.size());
        for (std::size_t i = 0; i < c.Rows.size(); ++i) {
            EXPECT_EQ(layout.Entries[i].Bounds.Top, c.Rows[i] * row) << i;
            if (i > 0 && c.Rows[i] != c.Rows[i - 1]) {
                EXPECT_EQ(layout.Entries[i].Bounds.Left, 0) << i;
            }
        }
        // Rows count from 0: a last item in row 3 makes a bar of 4 rows.
        EXPECT_EQ(layout.Height, (c.Rows.back() + 1) * row);
    }
}

TEST_F(MenuBarTest, TheBarTakesItsHeightFromTheClientAreaOnlyWithAMenu) {
    // bsSingle: a 3-pixel border and the 19-pixel caption.
    EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 314, 175}));
    // The numbers follow from the 320 by 200 bounds: 320 - 2 * 3 = 314 wide, 200 - 2 * 3 - 19 =
    // 175 high, and the origin at 3 and 3 + 19 = 22.
    EXPECT_EQ(form->ClientOrigin(), (TPoint{3, 22}));
    EXPECT_EQ(form->Frame().MenuBar, 0);

    form->SetMenu(menu);
    const int height = Bar().Height;
    ASSERT_GT(height, 0);
    EXPECT_EQ(form->Frame().MenuBar, height);
    EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 314, 175 - height}));
    EXPECT_EQ(form->ClientOrigin(), (TPoint{3, 22 + height}));
    // The edit keeps its Top of 120 inside the client area; only the origin of that area moves
    // down by the bar.
    EXPECT_EQ(edit->ClientOrigin().Y, 22 + height + 120) << "controls move down with the client area";

    // Narrower, the bar wraps and takes a second row.
    form->SetWidth(60);
    EXPECT_GT(form->Frame().MenuBar, height);
    EXPECT_EQ(form->ClientHeight(), 175 - form->Frame().MenuBar);
    // Back to one row, so that the comparison with the first height further down is valid.
    form->SetWidth(320);

    // A hidden item changes the bar; with no visible item there is no bar.
    for (TMenuItem* item : {file, editMenu, view, help}) item->SetVisible(false);
    EXPECT_EQ(form->Frame().MenuBar, 0);
    EXPECT_EQ(FormMenuBar(*form), nullptr);
    for (TMenuItem* item : {file, editMenu, view, help}) item->SetVisible(true);
    EXPECT_EQ(form->Frame().MenuBar, height);

    form->SetMenu(nullptr);
    EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 314, 175}));
    form->SetMenu(menu);
    // Deleted while still assigned: the form has to drop its reference by itself and give the
    // height back.
    delete menu;
    menu = nullptr;
    EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 314, 175})) << "a freed menu leaves no bar";
}

TEST_F(MenuBarTest, KeysSelectOpenMoveAndChoose) {
    form->SetMenu(menu);
    struct TStep {
        Word Key;
        TShiftState Shift;
    };
    const TStep F10{VK_F10, {}}, Right{VK_RIGHT, {}}, Left{VK_LEFT, {}}, Down{VK_DOWN, {}}, Enter{VK_RETURN, {}},
        Esc{VK_ESCAPE, {}};
    const TStep AltAlone{VK_MENU, {}}; // pressed and released with nothing between
    auto altKey = [](Word key) { return TStep{key, TShiftState{ssAlt}}; };
    auto plain = [](Word key) { return TStep{key, {}}; };
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
        std::string Selected; // "" when the bar is left
        bool Dropped;
        std::vector<std::string> Clicked;
    };
    // Two paths are worth tracing. Alt+F, Right, Right: the first Right lands on the disabled 编辑
    // with nothing dropped, yet the second drops 视图, whereas F10, Right, Right only selects it.
    // Alt+V, Right, Left, Enter, Down, Enter: the submenu opens and closes, 排列 stays selected,
    // Enter opens it again, Down reaches its second entry and Enter chooses 按日期.
    const std::vector<TCase> cases = {
        {"F10 selects the first item", {F10}, "文件(F)", false, {}},
        {"F10 again leaves the bar", {F10, F10}, "", false, {}},
        {"Alt alone selects the first item", {AltAlone}, "文件(F)", false, {}},
        {"Alt alone again leaves the bar", {AltAlone, AltAlone}, "", false, {}},
        {"Right moves to a disabled item too", {F10, Right}, "编辑(E)", false, {}},
        {"Right skips the invisible item", {F10, Right, Right}, "视图(V)", false, {}},
        {"Left wraps to the last item", {F10, Left}, "帮助(H)", false, {}},
        {"Down opens, Enter chooses the first entry", {F10, Down, Enter}, "", false, {"打开(O)"}},
        {"Down in the drop-down passes the separator", {F10, Down, Down, Enter}, "", false, {"退出(X)"}},
        {"a disabled item does not open", {F10, Right, Down}, "编辑(E)", false, {}},
        {"a letter on the bar opens its item", {F10, plain(VK_V)}, "视图(V)", true, {}},
        {"Alt+letter opens from the form", {altKey(VK_F)}, "文件(F)", true, {}},
        {"Alt+letter of a disabled item does nothing", {altKey(VK_E)}, "", false, {}},
        {"Esc closes the drop-down, then the bar", {altKey(VK_F), Esc}, "文件(F)", false, {}},
        {"Esc twice gives the keyboard back", {altKey(VK_F), Esc, Esc}, "", false, {}},
        {"Left in a drop-down goes to the previous item", {altKey(VK_V), Left}, "编辑(E)", false, {}},
        {"Right in a drop-down opens the next one", {altKey(VK_F), Right, Right}, "视图(V)", true, {}},
        {"Right opens a submenu first", {altKey(VK_V), Right, Enter}, "", false, {"按名称(N)"}},
        {"Esc closes only the submenu", {altKey(VK_V), Right, Esc, Down, Enter}, "", false, {"刷新(R)"}},
        {"Left leaves the submenu", {altKey(VK_V), Right, Left, Enter, Down, Enter}, "", false, {"按日期(T)"}},
        {"an item without entries is clicked", {altKey(VK_H)}, "", false, {"帮助(H)"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        menu->CloseBar();
        clicks->Log.clear();
        for (const TStep& step : c.Steps) {
            // Alt needs its own branch: it goes down with ssAlt set and comes up without it, while
            // Press would send the same shift state both times.
            if (step.Key == VK_MENU) {
                bar.Key(*form, popups, VK_MENU, TShiftState{ssAlt}, true);
                bar.Key(*form, popups, VK_MENU, {}, false);
            } else if (step.Shift.Contains(ssAlt)) {
                AltLetter(step.Key);
            } else {
                Press(step.Key, step.Shift);
            }
        }
        EXPECT_EQ(SelectedCaption(), c.Selected);
        EXPECT_EQ(menu->DroppedDown(), c.Dropped);
        EXPECT_EQ(clicks->Log, c.Clicked);
    }
}

TEST_F(MenuBarTest, KeysPassToTheFormWhenTheBarIsNotInUse) {
    form->SetMenu(menu);
    EXPECT_FALSE(bar.Key(*form, popups, VK_A, {}, true));
    EXPECT_FALSE(bar.Key(*form, popups, VK_RIGHT, {}, true));
    EXPECT_FALSE(bar.Key(*form, popups, VK_F, TShiftState{ssAlt}, true)) << "Alt+F goes the core's way";
    // A control's accelerator comes before the bar's.
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(200, 120, 90, 25);
    // Shares the letter V with the bar's 视图 on purpose, to show which of the two wins.
    button->SetCaption("视图按钮(&V)");
    button->OnClick = MakeEvent<&TClicks::ButtonClicked>(clicks);
    AltLetter(VK_V);
    EXPECT_EQ(clicks->Log, std::vector<std::string>{"button"});
    EXPECT_EQ(menu->Selected(), nullptr);
    AltLetter(VK_F);
    EXPECT_TRUE(menu->DroppedDown()) << "no control has F: the bar's 文件 opens";
    menu->CloseBar();
    // Alt with another key between is not Alt alone.
    bar.Key(*form, popups, VK_MENU, TShiftState{ssAlt}, true);
    bar.Key(*form, popups, VK_Q, TShiftState{ssAlt}, true);
    EXPECT_FALSE(bar.Key(*form, popups, VK_MENU, {}, false));
    EXPECT_EQ(menu->Selected(), nullptr);
    // While the bar is selected every key is its own.
    Press(VK_F10);
    EXPECT_TRUE(bar.Key(*form, popups, VK_TAB, {}, true));
    // A form without a Menu: nothing is taken.
    form->SetMenu(nullptr);
    // The bar was still selected by the F10 above when the menu was taken off; even so the key is
    // refused.
    EXPECT_FALSE(bar.Key(*form, popups, VK_F10, {}, true));
}

TEST_F(MenuBarTest, TheMouseOpensSwitchesAndChooses) {
    form->SetMenu(menu);
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        std::string Selected;
        bool Dropped;
        std::vector<std::string> Clicked;
    };
    // The actions are stored and run later in the loop, so positions are computed at that moment,
    // after the bar was closed and, inside an action, after its earlier clicks.
    const std::vector<TCase> cases = {
        {"a click opens the item", [&] { Click(OnBar(file)); }, "文件(F)", true, {}},
        {"a second click closes it", [&] { Click(OnBar(file)); Click(OnBar(file)); }, "", false, {}},
        {"moving over another item switches",
         [&] {
             Click(OnBar(file));
             Mouse(OnBar(view), WM_MOUSEMOVE);
         },
         "视图(V)", true, {}},
        {"moving over a disabled item does not", [&] { Click(OnBar(file)); Mouse(OnBar(editMenu), WM_MOUSEMOVE); },
         "文件(F)", true, {}},
        {"moving over the bar with nothing open opens nothing", [&] { Mouse(OnBar(view), WM_MOUSEMOVE); }, "", false,
         {}},
        {"a click on a disabled item does nothing", [&] { Click(OnBar(editMenu)); }, "", false, {}},
        {"a click on an item without entries clicks it", [&] { Click(OnBar(help)); }, "", false, {"帮助(H)"}},
        {"a click in the drop-down chooses",
         [&] {
             Click(OnBar(file));
             // Index 2 because the separator counts as an entry: 打开 is 0, the separator 1, 退出 2.
             // The first click must come before it, as InDropDown reads the open item.
             Click(InDropDown(file->Items(2)));
         },
         "", false, {"退出(X)"}},
        {"a click in the client area closes it",
         [&] {
             Click(OnBar(file));
             Click({300, 150});
         },
         "", false, {}},
        {"a click beside the items closes it",
         [&] {
             Click(OnBar(file));
             // A negative y lies on the bar, and 3 pixels from the right edge is past the last
             // item.
             Click({form->ClientWidth() - 3, -3});
         },
         "", false, {}},
        {"a click in the client area leaves a keyboard-selected bar",
         [&] {
             Press(VK_F10);
             Click({300, 150});
         },
         "", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        menu->CloseBar();
        clicks->Log.clear();
        c.Act();
        EXPECT_EQ(SelectedCaption(), c.Selected);
        EXPECT_EQ(menu->DroppedDown(), c.Dropped);
        EXPECT_EQ(clicks->Log, c.Clicked);
    }
}

TEST_F(MenuBarTest, FormWithMenuBarMatchesTheReferences) {
    form->SetMenu(menu);
    windowtest::ExpectMatchesReference(RenderForm(*form), "menu-bar.png");
    // Opened directly, without keys or mouse, so the second picture depends only on the drawing.
    // The closed bar has to be rendered before this.
    menu->Select(file, true);
    windowtest::ExpectMatchesReference(RenderForm(*form), "menu-bar-open.png");
}

TEST_F(MenuBarTest, SelectingAnItemOffTheBarIsRefusedAndAFreedOneIsForgotten) {
    form->SetMenu(menu);
    // An entry of a drop-down is not an item of the bar, so selecting it throws. Both refused
    // calls must leave the selection empty.
    EXPECT_THROW(menu->Select(file->Items(0), true), EInvalidOperation);
    EXPECT_THROW(menu->Select(menu->Items()->Items(2), false), EInvalidOperation) << "the invisible item";
    EXPECT_EQ(menu->Selected(), nullptr);
    // An open item that goes away leaves the bar closed.
    menu->Select(view, true);
    // Deleted while its drop-down is open: the menu has to forget the item, or Selected() would
    // return a dangling pointer.
    delete view;
    view = nullptr;
    EXPECT_EQ(menu->Selected(), nullptr);
    EXPECT_EQ(DroppedMenuBar(*form), nullptr);
}

} // namespace
