// SDL's input events become the UI core's messages (headless: the events
// are made here and handed to the router, no display is needed): a press
// goes to the innermost window under the pointer and keeps the mouse until
// the release; keys go through KeyPreview to the focused control, with
// each character typed once; committed text reaches the focused control.
#include "platform/ui/Application.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/window/InputRouter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Builds a borderless form with a box and a typing control nested in it, hands SDL events made on
// the spot to a router and checks what reaches the controls. Send passes an event to the router
// and then drains the message queue, so the handlers have run by the time a test looks. The mouse
// handlers and the form's key handler write to one log in order of arrival, while characters
// collect in the typing control. The queue is emptied before and after a test, so no message
// crosses into the next one.
struct TLog : TComponent {
    using TComponent::TComponent;
    std::vector<std::string> Lines;
    void Down(TObject* s, TMouseButton, TShiftState shift, int x, int y) { Add("down", s, x, y, shift); }
    // Passes an empty shift state on, so a release line cannot end in " left" whatever buttons are
    // held.
    void Up(TObject* s, TMouseButton, TShiftState, int x, int y) { Add("up", s, x, y, {}); }
    void Key(TObject*, Word& key, TShiftState) { Lines.push_back("key " + std::to_string(key)); }
    // The cast is unchecked, so the sender must be a TComponent. A left press at the control's 5,5
    // becomes "down typing 5,5 left".
    void Add(const char* what, TObject* s, int x, int y, TShiftState shift) {
        std::string line = std::string(what) + " " + static_cast<TComponent*>(s)->Name() + " " +
                           std::to_string(x) + "," + std::to_string(y);
        if (shift.Contains(ssLeft)) line += " left";
        Lines.push_back(line);
    }
};

// Takes the focus and every character (an edit, for the router's purposes).
class TTyping : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::u16string Typed;

protected:
    bool TakesFocusOnClick() const override { return true; }
    void WMGetDlgCode(TMessage& m) override { m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS; }
    // The inherited handler runs first and may set the key to zero, in which case nothing is
    // recorded. Control characters are kept like letters: Backspace adds \b and removes nothing.
    void KeyPress(char16_t& key) override {
        TWinControl::KeyPress(key);
        if (key != 0) Typed.push_back(key);
    }
};

class TBox : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMessageQueue();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 200);
        form->SetKeyPreview(true);
        // Owned by the form, like the controls made below: form.reset() frees them, and the raw
        // pointers are dead after it.
        log = new TLog(form.get());
        form->OnKeyDown = MakeEvent<&TLog::Key>(log);
        panel = Make<TBox>("panel", form.get(), 10, 10, 150, 100);
        // Nested in the panel at 10,10, so in the form's pixels it starts at 30,40 and ends at
        // 130,64. The expected coordinates of the tests come from this.
        typing = Make<TTyping>("typing", panel, 20, 30, 100, 24);
        typing->OnMouseDown = MakeEvent<&TLog::Down>(log);
        typing->OnMouseUp = MakeEvent<&TLog::Up>(log);
        form->Show();
    }
    void TearDown() override {
        // The form goes before the queue is cleared, so that messages posted while it is destroyed
        // are cleared too.
        form.reset();
        ClearMessageQueue();
    }

    // The owner is the form whatever the parent, so lifetime does not depend on the nesting; the
    // bounds are relative to the parent.
    template <class T> T* Make(const char* name, TWinControl* parent, int x, int y, int w, int h) {
        T* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(x, y, w, h);
        return c;
    }

    void Send(const SDL_Event& e) {
        router.Handle(e);
        Application->ProcessMessages();
    }
    // Sends to window 7, the one id the router's lookup knows; x and y are the form's client
    // pixels.
    void Button(Uint32 type, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = 7;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    // The window id stays 0, which the lookup answers with null, so these keys have to find their
    // way by the focus. With the scancode unknown, the key is told by its symbol.
    void Key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
        e.key.keysym.mod = mod;
        Send(e);
    }
    void Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Send(e);
    }

    std::unique_ptr<TForm> form;
    TLog* log = nullptr;
    TBox* panel = nullptr;
    TTyping* typing = nullptr;
    // The lookup reads the form when it is called, so the router can be built before SetUp creates
    // the form.
    TInputRouter router{[this](Uint32 id) { return id == 7 ? form.get() : nullptr; }};
};

TEST_F(InputRouterTest, WindowAtFindsTheInnermostWindowedControl) {
    // WindowAt rewrites the point into the found control's own pixels: 35 - 10 - 20 = 5 and 45 -
    // 10 - 30 = 5.
    TPoint p{35, 45};
    EXPECT_EQ(TInputRouter::WindowAt(*form, p), typing);
    EXPECT_EQ(p, (TPoint{5, 5}));
    TPoint q{12, 12};
    EXPECT_EQ(TInputRouter::WindowAt(*form, q), panel);
    auto* label = new TGraphicControl(form.get());
    label->SetParent(panel);
    label->SetBounds(0, 0, 10, 10);
    TPoint r{12, 12};
    EXPECT_EQ(TInputRouter::WindowAt(*form, r), panel) << "a windowless control gets it through its parent";
    TPoint s{250, 150};
    EXPECT_EQ(TInputRouter::WindowAt(*form, s), form.get());
}

TEST_F(InputRouterTest, APressKeepsTheMouseUntilTheRelease) {
    Button(SDL_MOUSEBUTTONDOWN, 35, 45);
    // Relative to the typing control's origin at 30,40 this is 220,110, the position the log must
    // show.
    Button(SDL_MOUSEBUTTONUP, 250, 150); // released far outside: still the pressed control's
    EXPECT_EQ(log->Lines, (std::vector<std::string>{"down typing 5,5 left", "up typing 220,110"}));
    EXPECT_TRUE(typing->Focused()) << "the click focused it";
    log->Lines.clear();
    Button(SDL_MOUSEBUTTONDOWN, 250, 150);
    Button(SDL_MOUSEBUTTONUP, 35, 45);
    EXPECT_TRUE(log->Lines.empty()) << "pressed elsewhere, released over it";
}

TEST_F(InputRouterTest, EventsOfAnUnknownWindowAreDropped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // The point below would hit the typing control, so the id alone decides that nothing is
    // logged.
    e.button.windowID = 99;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 35;
    e.button.y = 45;
    Send(e);
    EXPECT_TRUE(log->Lines.empty());
}

TEST_F(InputRouterTest, APrintableKeyTypesOnceThroughKeyPreview) {
    typing->SetFocus();
    Key(SDLK_a, true);
    Text("a");
    Key(SDLK_a, false);
    EXPECT_EQ(typing->Typed, u"a") << "the text event types it, the key does not";
    EXPECT_EQ(log->Lines, (std::vector<std::string>{"key " + std::to_string(VK_A)}));
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_BACKSPACE, false);
    EXPECT_EQ(typing->Typed, std::u16string(u"a\b")) << "keys without text are translated by the core";
    // No text event follows here, so the character can come from the key alone.
    Key(SDLK_c, true, KMOD_LCTRL);
    EXPECT_EQ(typing->Typed.back(), u'\x03') << "Ctrl+C types its control character";
}

TEST_F(InputRouterTest, CommittedTextInPiecesReachesTheFocusedControl) {
    typing->SetFocus();
    // 户 is the bytes E6 88 B7: the first piece ends after two of them, and the second begins with
    // the last.
    Text("客\xE6\x88");
    Text("\xB7编号");
    EXPECT_EQ(typing->Typed, u"客户编号");
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strcpy(e.edit.text, "bian");
    Send(e);
    EXPECT_EQ(router.Composition(), "bian");
    Text("编");
    EXPECT_EQ(router.Composition(), "");
}

} // namespace
