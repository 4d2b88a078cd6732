// Forms as real windows on an X server (DISPLAY, or an Xvfb started for
// the test): typing into an edit through the window, committed
// input-method text in pieces, a click through the window, the window
// manager's close request, and a modal form in the nested event loop.
//
// Key strokes and clicks go through the X server with XTest when libXtst
// is there (so they travel X -> SDL -> the window layer -> the controls);
// otherwise they are put into SDL's event queue. Input-method results are
// always put into SDL's queue, as SDL would deliver them. Every wait is
// bounded; without an X server the tests are skipped with the reason.
#include "WindowTestSupport.h"
#include "XInput.h"
#include "XServer.h"

#include "platform/render/Color.h"
#include "platform/rtl/Clock.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/ui/HintTracker.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/MenuPaint.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/XErrorTrap.h"
#include "tests/platform/window/XErrorProbe.h"
#include "tests/support/TestClock.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace vcl;

namespace {

// Ends the program if a test hangs in a loop it cannot leave (a modal
// loop), so that a fault shows as a failure and never as a stuck run.
class TWatchdog {
public:
    explicit TWatchdog(int seconds)
        : FThread([this, seconds] {
              std::unique_lock lock(FMutex);
              if (!FDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return FDisarmed; })) {
                  std::fprintf(stderr, "window test: no progress within %d s\n", seconds);
                  std::abort();
              }
          }) {}
    ~TWatchdog() {
        {
            std::lock_guard lock(FMutex);
            FDisarmed = true;
        }
        FDone.notify_all();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FDisarmed = false;
    std::thread FThread;
};

struct TRecorder : TComponent {
    using TComponent::TComponent;
    std::vector<Word> Keys;
    int Closes = 0;
    std::string Chosen;
    void Choose(TObject* sender) { Chosen = static_cast<TMenuItem*>(sender)->Caption(); }
    void KeyDown(TObject*, Word& key, TShiftState) { Keys.push_back(key); }
    void Close(TObject*, TCloseAction&) { ++Closes; }
};

bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        TWindowSystem::ProcessEvents(20);
    }
    return true;
}

void PushKey(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Committed text as SDL delivers it: pieces of at most 31 bytes and a
// terminating zero, cut anywhere.
void PushText(const std::string& text, std::size_t piece = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1) {
    for (std::size_t at = 0; at < text.size(); at += piece) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::string part = text.substr(at, piece);
        std::memcpy(e.text.text, part.data(), part.size());
        SDL_PushEvent(&e);
    }
}

void PushComposition(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text.c_str(), sizeof e.edit.text - 1);
    e.edit.length = static_cast<Sint32>(text.size());
    SDL_PushEvent(&e);
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        windowtest::TXServer& server = windowtest::TXServer::Instance();
        if (!server.Usable()) return;
        // The tests need no desktop bus (input methods, screen savers); SDL
        // would keep buffers of it to the program's end.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);
        windowtest::StartPainting();
        TWindowSystem::Start();
        xinput = std::make_unique<windowtest::TXInput>();
        std::printf("window tests on display %s (%s); input %s\n", server.Display().c_str(),
                    server.StartedHere() ? "Xvfb started for the tests" : "from DISPLAY",
                    xinput->Available() ? "through XTest" : ("through SDL's queue: " + xinput->Reason()).c_str());
    }
    static void TearDownTestSuite() {
        xinput.reset();
        TWindowSystem::Stop();
    }

    void SetUp() override {
        windowtest::TXServer& server = windowtest::TXServer::Instance();
        if (!server.Usable()) GTEST_SKIP() << "no X server for the window tests: " << server.Reason();
        ASSERT_TRUE(TWindowSystem::Windowed()) << TWindowSystem::HeadlessReason();
        ClearMessageQueue();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frmInput");
        form->SetCaption("输入测试");
        form->SetBounds(40, 40, 320, 160);
        form->SetKeyPreview(true);
        rec = new TRecorder(form.get());
        form->OnKeyDown = MakeEvent<&TRecorder::KeyDown>(rec);
        form->OnClose = MakeEvent<&TRecorder::Close>(rec);
        edit = new TEdit(form.get());
        edit->SetName("edCustomer");
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 24);
        edit->SetText("");
        check = new TCheckBox(form.get());
        check->SetName("chkNotify");
        check->SetParent(form.get());
        check->SetBounds(10, 50, 140, 20);
        check->SetCaption("完成后通知");
        form->Show();
        window = TWindowSystem::WindowOf(*form);
        ASSERT_TRUE(PumpUntil([&] {
            window = TWindowSystem::WindowOf(*form);
            return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
        })) << "the form's window did not appear";
        if (XAvailable()) {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
            xwindow = info.info.x11.window;
            // What a window manager does when the window is mapped.
            ASSERT_TRUE(PumpUntil([&] {
                xinput->Focus(xwindow);
                TWindowSystem::ProcessEvents(20);
                return SDL_GetKeyboardFocus() == window;
            })) << "the window did not get the keyboard focus";
        }
        edit->SetFocus();
        TWindowSystem::ProcessEvents(0);
    }
    void TearDown() override {
        form.reset();
        ClearMessageQueue();
        if (TWindowSystem::Windowed()) TWindowSystem::ProcessEvents(0);
    }

    static bool XAvailable() { return xinput && xinput->Available(); }

    // Letters, through the X server or SDL's queue.
    void TypeKeys(const std::string& letters) {
        if (XAvailable()) {
            xinput->Type(letters);
            return;
        }
        for (char ch : letters) {
            PushKey(static_cast<SDL_Keycode>(ch), true);
            PushText(std::string(1, ch));
            PushKey(static_cast<SDL_Keycode>(ch), false);
        }
    }
    void TapBackspace() {
        if (XAvailable()) {
            xinput->Tap("BackSpace");
            return;
        }
        PushKey(SDLK_BACKSPACE, true);
        PushKey(SDLK_BACKSPACE, false);
    }

    static std::unique_ptr<windowtest::TXInput> xinput;
    std::unique_ptr<TForm> form;
    TRecorder* rec = nullptr;
    TEdit* edit = nullptr;
    TCheckBox* check = nullptr;
    SDL_Window* window = nullptr;
    unsigned long xwindow = 0;
};

std::unique_ptr<windowtest::TXInput> WindowTest::xinput;

TEST_F(WindowTest, TypedKeysReachTheFocusedEditThroughKeyPreview) {
    ASSERT_TRUE(edit->Focused());
    TypeKeys("abc");
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "abc"; })) << "text: " << edit->Text();
    // The form saw the keys first (KeyPreview), each once.
    EXPECT_EQ(rec->Keys, (std::vector<Word>{VK_A, VK_B, VK_C}));
    TapBackspace(); // typed by the core's key translation, not by text input
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "ab"; })) << "text: " << edit->Text();
}

TEST_F(WindowTest, TheWindowShowsTheFormsPictureAndItsChanges) {
    if (!XAvailable()) GTEST_SKIP() << "reading the screen needs libX11: " << xinput->Reason();
    int x = form->ClientWidth() - 5, y = form->ClientHeight() - 5;
    EXPECT_TRUE(PumpUntil([&] { return xinput->PixelAt(xwindow, x, y) == 0xC0C0C0; }))
        << "shown: 0x" << std::hex << xinput->PixelAt(xwindow, x, y);
    form->SetColor(clTeal);
    EXPECT_TRUE(PumpUntil([&] { return xinput->PixelAt(xwindow, x, y) == 0x008080; }))
        << "after the change: 0x" << std::hex << xinput->PixelAt(xwindow, x, y);
}

// A window manager that reads only WM_NAME (twm) shows it in the encoding
// its type names: Latin-1 for STRING, ISO 2022 for COMPOUND_TEXT. A Chinese
// title is compound text designating a Chinese set; a Latin-1 one is STRING
// in Latin-1 bytes, not in UTF-8.
TEST_F(WindowTest, TheTitleIsStoredInTheEncodingItsTypeNames) {
    if (!XAvailable()) GTEST_SKIP() << "reading properties needs libX11: " << xinput->Reason();
    std::string bytes;
    ASSERT_TRUE(PumpUntil([&] { return xinput->WmNameType(xwindow, &bytes) == "COMPOUND_TEXT"; }))
        << xinput->WmNameType(xwindow) << ": " << bytes;
    EXPECT_NE(bytes.find("\x1b$"), std::string::npos) << "no multi-byte set designated: " << bytes;
    EXPECT_EQ(bytes.find("输入"), std::string::npos) << "UTF-8 bytes in compound text";
    form->SetCaption("Café 1");
    EXPECT_TRUE(PumpUntil([&] { return xinput->WmNameType(xwindow, &bytes) == "STRING" && bytes == "Caf\xe9 1"; }))
        << xinput->WmNameType(xwindow) << ": " << bytes;
}

// A request about a window that is gone (a race with the window manager or
// a closing dialog) is an error of the X server's; under Xlib's default
// handler the whole program ended on it. The program goes on, the error counted.
TEST_F(WindowTest, AnXErrorDoesNotEndTheProgram) {
    const int before = TXErrorTrap::Count();
    ASSERT_TRUE(windowtest::SendToAWindowThatIsGone(windowtest::TXServer::Instance().Display()));
    EXPECT_EQ(TXErrorTrap::Count(), before + 1);
}

TEST_F(WindowTest, InputMethodTextArrivesInPieces) {
    PushComposition("kehu");
    ASSERT_TRUE(PumpUntil([] { return TWindowSystem::Composition() == "kehu"; }));
    // 选择客户编号选择客户编号: 36 bytes, cut inside a character by the pieces.
    PushText("客户" "选择客户编号选择客户编号", 31);
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "客户选择客户编号选择客户编号"; }))
        << "text: " << edit->Text();
    EXPECT_EQ(TWindowSystem::Composition(), "");
}

TEST_F(WindowTest, AClickThroughTheWindowTogglesTheCheckBox) {
    ASSERT_FALSE(check->Checked());
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    int x = check->Left() + 8, y = check->Top() + check->Height() / 2;
    if (XAvailable()) {
        xinput->Click(wx + x, wy + y);
    } else {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    EXPECT_TRUE(PumpUntil([&] { return check->Checked(); }));
    EXPECT_TRUE(check->Focused()) << "a click focuses the check box";
}

TEST_F(WindowTest, APopupMenuOpensAndChoosesThroughTheWindow) {
    auto* menu = new TPopupMenu(form.get());
    for (const char* caption : {"复制", "清除"}) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        item->OnClick = MakeEvent<&TRecorder::Choose>(rec);
        menu->Items()->Add(item);
    }
    edit->SetPopupMenu(menu);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    auto click = [&](int x, int y, Uint8 button) {
        if (XAvailable()) {
            xinput->Click(wx + x, wy + y, button == SDL_BUTTON_RIGHT ? 3 : 1);
            return;
        }
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = button;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    };
    click(edit->Left() + 20, edit->Top() + 10, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return menu->IsOpen(); })) << "a right click opens the edit's menu";
    TMenuBox box = LayoutMenuBox(*menu->Items(), *vcl::Screen->MenuFont(), nullptr);
    TRect second = box.BoundsOf(menu->Items()->Items(1));
    TPoint o = form->ClientOrigin();
    int x = menu->PopupPoint().X - o.X + second.Left + 10, y = menu->PopupPoint().Y - o.Y + second.Top + 4;
    if (XAvailable()) {
        // The menu shows in the window: its face is the menu colour.
        EXPECT_TRUE(PumpUntil([&] { return xinput->PixelAt(xwindow, x + 40, y + 1) == 0xC0C0C0; }));
    }
    click(x, y, SDL_BUTTON_LEFT);
    EXPECT_TRUE(PumpUntil([&] { return rec->Chosen == "清除"; })) << "chosen: " << rec->Chosen;
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(WindowTest, TheWindowManagersCloseReachesTheForm) {
    if (XAvailable()) {
        xinput->RequestClose(xwindow);
    } else {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
    }
    EXPECT_TRUE(PumpUntil([&] { return rec->Closes == 1; }));
    EXPECT_TRUE(PumpUntil([&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0; }))
        << "a hidden form hides its window";
}

TEST_F(WindowTest, AModalFormRunsTheNestedLoopUntilEnterPressesOk) {
    std::unique_ptr<TForm> dialog(CreateForm<TForm>(nullptr));
    dialog->SetCaption("确认");
    dialog->SetBounds(80, 80, 200, 100);
    auto* ok = new TButton(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetBounds(60, 30, 75, 25);
    ok->SetCaption("确定");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    // Enter waits in SDL's queue until the nested loop takes it.
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    TModalResult result;
    {
        TWatchdog watchdog(20);
        result = dialog->ShowModal();
    }
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(TWindowSystem::WindowOf(*form) != nullptr, true);
}

// Double clicks through the X server on a list whose first click takes the
// focus from the edit: a plain second click on the same row is a double
// click, a Ctrl+click on the next row is a second choice and no double click.
TEST_F(WindowTest, ADoubleClickOnAListRowCountsOnlyForAPlainSecondPressThere) {
    if (!XAvailable()) GTEST_SKIP() << "needs XTest: " << xinput->Reason();
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(160, 40, 140, 100);
    list->SetMultiSelect(true);
    list->SetExtendedSelect(true);
    for (int i = 0; i < 5; ++i) list->Items()->Add("row " + std::to_string(i));
    int doubles = 0;
    struct TCounter : TComponent {
        using TComponent::TComponent;
        int* Count = nullptr;
        void Double(TObject*) { ++*Count; }
    };
    auto* counter = new TCounter(form.get());
    counter->Count = &doubles;
    list->OnDblClick = MakeEvent<&TCounter::Double>(counter);
    ASSERT_TRUE(PumpUntil([&] { return !form->NeedsRepaint(); }));
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    const int rowHeight = list->ItemHeight();
    auto rowPoint = [&](int row) {
        return TPoint{wx + list->Left() + 20, wy + list->Top() + 2 + row * rowHeight + rowHeight / 2};
    };
    ASSERT_TRUE(edit->Focused());
    TPoint first = rowPoint(1);
    xinput->Click(first.X, first.Y);
    xinput->Click(first.X, first.Y);
    EXPECT_TRUE(PumpUntil([&] { return doubles == 1; })) << "the focus moved with the first click";
    EXPECT_TRUE(list->Focused());
    // Later, a click and a Ctrl+click on the next row: two rows, no double click.
    SDL_Delay(600);
    xinput->Click(first.X, first.Y);
    TPoint next = rowPoint(2);
    xinput->Key("Control_L", true);
    xinput->Click(next.X, next.Y);
    xinput->Key("Control_L", false);
    xinput->Flush();
    EXPECT_TRUE(PumpUntil([&] { return list->SelCount() == 2; }));
    EXPECT_EQ(doubles, 1);
}

// A hint through the real window: the pointer rests on the edit, the
// process clock (a manual one) passes the pause, the box shows under the
// pointer in the hint colour; a key takes it away.
TEST_F(WindowTest, AHintShowsUnderThePointerAfterThePauseAndAKeyHidesIt) {
    if (!XAvailable()) GTEST_SKIP() << "needs XTest: " << xinput->Reason();
    test_support::ScopedTestClock scope(ClockNow());
    TManualClock& clock = scope.Clock();
    edit->SetHint("[F2] 币种信息查询|按 F2 选择币种");
    edit->SetShowHint(true);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    xinput->MoveTo(wx + edit->Left() + 30, wy + edit->Top() + 10);
    EXPECT_TRUE(PumpUntil([&] { return TWindowSystem::Hints()->Control() == edit; }));
    TWindowSystem::ProcessEvents(20);
    EXPECT_FALSE(TWindowSystem::Hints()->Showing()) << "no hint before the pause";
    clock.Advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(PumpUntil([&] { return TWindowSystem::Hints()->Showing(); }));
    EXPECT_EQ(TWindowSystem::Hints()->Text(), "[F2] 币种信息查询");
    TPoint at = TWindowSystem::Hints()->Where();
    const unsigned long infoBk = render::ColorToArgb(Application->HintColor()) & 0xFFFFFF;
    // Inside the box, left of its text: the hint colour, once the window shows it.
    EXPECT_TRUE(PumpUntil([&] { return xinput->PixelAt(xwindow, at.X + 2, at.Y + 22) == infoBk; }))
        << std::hex << xinput->PixelAt(xwindow, at.X + 2, at.Y + 22);
    TapBackspace();
    EXPECT_TRUE(PumpUntil([&] { return !TWindowSystem::Hints()->Showing(); }));
    EXPECT_TRUE(PumpUntil([&] { return xinput->PixelAt(xwindow, at.X + 2, at.Y + 22) != infoBk; }))
        << "the box was not wiped";
    xinput->MoveTo(0, 0);
}

// A main menu bar through the X server: the window grows by the bar and
// shows it above the client area; a click opens 文件, a click on an entry
// chooses it; Alt+F (its letter not typed into the edit) and Escape twice
// leave the bar and the keys reach the edit again; F10, Down, Enter choose
// from the keyboard.
TEST_F(WindowTest, TheMenuBarOpensAndChoosesByMouseAndKeysThenTheEditTypesAgain) {
    if (!XAvailable()) GTEST_SKIP() << "needs XTest: " << xinput->Reason();
    auto* menu = new TMainMenu(form.get());
    auto* file = new TMenuItem(form.get());
    file->SetCaption("文件(&F)");
    menu->Items()->Add(file);
    for (const char* caption : {"打开(&O)", "关闭(&C)"}) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        item->OnClick = MakeEvent<&TRecorder::Choose>(rec);
        file->Add(item);
    }
    const int clientHeight = form->ClientHeight();
    form->SetMenu(menu);
    EXPECT_EQ(form->ClientHeight(), clientHeight - form->Frame().MenuBar) << "the bar takes from the client area";
    const int bar = form->Frame().MenuBar;
    ASSERT_GT(bar, 0);
    int w = 0, h = 0;
    EXPECT_TRUE(PumpUntil([&] {
        SDL_GetWindowSize(window, &w, &h);
        return h == form->ClientHeight() + bar;
    })) << "window " << w << " x " << h;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    xinput->Click(wx + 15, wy + bar / 2);
    ASSERT_TRUE(PumpUntil([&] { return menu->DroppedDown(); })) << "a click on 文件 opens it";
    EXPECT_TRUE(PumpUntil([&] { return xinput->PixelAt(xwindow, 3, 3) == 0x000080; }))
        << "the open item is highlighted: 0x" << std::hex << xinput->PixelAt(xwindow, 3, 3);
    TMenuBox box = LayoutMenuBox(*file, *vcl::Screen->MenuFont(), nullptr);
    TRect second = box.BoundsOf(file->Items(1));
    xinput->Click(wx + second.Left + 20, wy + bar + second.Top + second.Height() / 2);
    EXPECT_TRUE(PumpUntil([&] { return rec->Chosen == "关闭(&C)"; })) << "chosen: " << rec->Chosen;
    EXPECT_EQ(menu->Selected(), nullptr);

    ASSERT_TRUE(edit->Focused());
    xinput->Key("Alt_L", true);
    xinput->Tap("f");
    xinput->Key("Alt_L", false);
    EXPECT_TRUE(PumpUntil([&] { return menu->DroppedDown(); })) << "Alt+F opens 文件";
    xinput->Tap("Escape");
    xinput->Tap("Escape");
    EXPECT_TRUE(PumpUntil([&] { return menu->Selected() == nullptr; }));
    TypeKeys("ab");
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "ab"; })) << "the edit got '" << edit->Text() << "'";

    rec->Chosen.clear();
    xinput->Tap("F10");
    xinput->Tap("Down");
    xinput->Tap("Return");
    EXPECT_TRUE(PumpUntil([&] { return rec->Chosen == "打开(&O)"; })) << "chosen: " << rec->Chosen;
    TypeKeys("c");
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "abc"; })) << "the edit got '" << edit->Text() << "'";
}

// A control that runs a step each time the loop paints it (it asks to be
// painted again), so that a test acts from inside a nested modal loop.
class TLoopProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::function<void()> Step;

protected:
    void Paint() override {
        if (Step) Step();
        Invalidate();
    }
};

// A dialog "确认" whose default button 确定 answers mrOk, with a probe
// that runs a step each time its loop paints.
std::unique_ptr<TForm> ProbedOkDialog(TLoopProbe*& probe) {
    std::unique_ptr<TForm> dialog(CreateForm<TForm>(nullptr));
    dialog->SetCaption("确认");
    dialog->SetBounds(80, 80, 200, 100);
    auto* ok = new TButton(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetBounds(60, 30, 75, 25);
    ok->SetCaption("确定");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    probe = new TLoopProbe(dialog.get());
    probe->SetParent(dialog.get());
    probe->SetBounds(0, 0, 4, 4);
    return dialog;
}

// After a modal form closes, the keys reach the form beneath it again,
// through the X server, with no window manager to hand the focus back.
TEST_F(WindowTest, TheKeyboardComesBackWhenAModalFormCloses) {
    if (!XAvailable()) GTEST_SKIP() << "needs XTest: " << xinput->Reason();
    TLoopProbe* probe = nullptr;
    std::unique_ptr<TForm> dialog = ProbedOkDialog(probe);
    bool tookKeyboard = false;
    probe->Step = [&] {
        // Enter through the X server once the dialog has the keyboard.
        SDL_Window* own = TWindowSystem::WindowOf(*dialog);
        if (!tookKeyboard && own != nullptr && SDL_GetKeyboardFocus() == own) {
            tookKeyboard = true;
            // Away from every window: the focus cannot follow the pointer back.
            xinput->MoveTo(vcl::Screen->Width() - 2, vcl::Screen->Height() - 2);
            xinput->Tap("Return");
        }
    };
    TModalResult result;
    {
        TWatchdog watchdog(20);
        result = dialog->ShowModal();
    }
    EXPECT_TRUE(tookKeyboard) << "the dialog never had the keyboard";
    EXPECT_EQ(result, mrOk);
    TypeKeys("abc");
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "abc"; }))
        << "the edit beneath got '" << edit->Text() << "'";
}

// Keys typed right behind the Enter that closes a dialog, with no window
// manager, while the dialog is freed as soon as its loop ends (as message
// dialogs are): every one reaches the edit beneath, in order.
TEST_F(WindowTest, KeysTypedAsADialogClosesAreNotLost) {
    if (!XAvailable()) GTEST_SKIP() << "needs XTest: " << xinput->Reason();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        edit->SetText("");
        TLoopProbe* probe = nullptr;
        std::unique_ptr<TForm> dialog = ProbedOkDialog(probe);
        bool typed = false;
        std::thread typist;
        probe->Step = [&] {
            SDL_Window* own = TWindowSystem::WindowOf(*dialog);
            if (!typed && own != nullptr && SDL_GetKeyboardFocus() == own) {
                typed = true;
                xinput->MoveTo(vcl::Screen->Width() - 2, vcl::Screen->Height() - 2);
                xinput->Tap("Return");
                xinput->Flush();
                // The text meant for the form follows while the dialog
                // closes and goes (the test's own X connection, used by
                // this thread alone until it is joined).
                typist = std::thread([&] {
                    for (char ch : std::string("abcdef")) {
                        xinput->Type(std::string(1, ch));
                        xinput->Flush();
                        std::this_thread::sleep_for(std::chrono::milliseconds(round + 1));
                    }
                });
            }
        };
        TModalResult result;
        {
            TWatchdog watchdog(20);
            result = dialog->ShowModal();
        }
        if (round % 2 == 1) {
            // The loop has ended but the dialog's window still has the
            // keyboard: the X server sends these to it before it goes.
            if (typist.joinable()) typist.join();
            xinput->Type("gh");
            xinput->Flush();
            SDL_Delay(20);
        }
        dialog.reset();
        if (typist.joinable()) typist.join();
        const std::string expected = round % 2 == 1 ? "abcdefgh" : "abcdef";
        ASSERT_TRUE(typed) << "the dialog never had the keyboard";
        EXPECT_EQ(result, mrOk);
        EXPECT_TRUE(PumpUntil([&] { return edit->Text() == expected; }, 3000))
            << "the edit beneath got '" << edit->Text() << "'";
    }
}

// SIGTERM and SIGINT close the forms as the user would: an open modal form
// first (its loop answers mrCancel), then the form beneath by its close.
TEST_F(WindowTest, TerminationSignalsCloseTheModalFormThenTheForm) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        int closesBefore = rec->Closes;
        std::unique_ptr<TForm> dialog(CreateForm<TForm>(nullptr));
        dialog->SetCaption("确认");
        dialog->SetBounds(80, 80, 200, 100);
        std::raise(signal);
        TModalResult result;
        {
            TWatchdog watchdog(20);
            result = dialog->ShowModal();
        }
        EXPECT_EQ(result, mrCancel);
        EXPECT_TRUE(PumpUntil([&] { return rec->Closes == closesBefore + 1; })) << "the form was not closed";
        EXPECT_FALSE(form->Visible());
        form->Show();
    }
}

} // namespace
