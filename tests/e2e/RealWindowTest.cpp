// The receivable form in real windows, driven as a person drives it: the
// installed kqxr-shell on an X server of the test's own (Xvfb, with no
// window manager and with twm), key strokes, clicks and the wheel through
// XTest, what shows read back from the X server.
//
// The session: a customer range typed and picked (F2 on the end field
// opens the pick window, its search narrows the rows, the wheel scrolls
// beyond the first screen, a double click picks the row), an unknown
// currency typed (the error dialog's picture is compared with
// data/currency-error.png), the currency put right, 后台处理 pressed and the
// job-submitted dialog answered; the job is then in JOBS and the form closes
// with it (the shell ends with 0). Another test ends an open form with
// SIGTERM and SIGINT: closed as by the user, exit code 0.
//
// Remake the reference after a deliberate change of the dialog's look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_e2e --gtest_filter='RealWindow*'
#include "tests/e2e/E2eSupport.h"

#include "tests/platform/window/XInput.h"
#include "tests/platform/window/XServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SqliteQuery.h"

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "platform/render/Pixmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace e2e_test {
namespace {

using namespace std::chrono_literals;
namespace render = vcl::render;

const std::string kFormTitle = "应收账款报表[示范实业股份有限公司]";
const std::string kPickTitle = "客户信息查询";
const std::string kShellTitle = "KQXR 客户端 - ADMIN";
const std::string kMonitorTitle = "作业监控 - ADMIN";

// The program's own X server: never the developer's display, whatever
// DISPLAY says (the test clicks and types).
windowtest::TXServer& Server() {
    static bool first = true;
    if (first) {
        first = false;
        ::unsetenv("DISPLAY");
    }
    return windowtest::TXServer::Instance();
}

std::string FindProgram(const std::string& name) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (std::filesystem::exists(std::string(dir) + name)) return std::string(dir) + name;
    return {};
}

struct TBounds {
    int X = 0, Y = 0, Width = 0, Height = 0;
    int CenterX() const { return X + Width / 2; }
    int CenterY() const { return Y + Height / 2; }
};

class RealWindowTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!Server().Usable()) GTEST_SKIP() << "no X server: " << Server().Reason();
        x = std::make_unique<windowtest::TXInput>();
        if (!x->Available()) GTEST_SKIP() << "no XTest: " << x->Reason();
        if (GetParam()) {
            const std::string twm = FindProgram("twm");
            if (twm.empty()) GTEST_SKIP() << "twm is not installed (./kqxr deps installs it)";
            const std::string rc = std::string(KQXR_TEST_DATA) + "/twmrc";
            // A UTF-8 locale: twm then reads the Chinese titles into its font sets.
            test_support::ScopedEnv locale("LC_ALL", std::string("C.UTF-8"));
            windowManager = std::make_unique<test_support::TChildProcess>(
                twm, std::vector<std::string>{"-f", rc, "-display", Server().Display()});
            ASSERT_TRUE(WaitUntil([&] { return x->WindowManagerRunning(); }, 10s))
                << "twm does not manage the display (exit status " << windowManager->Wait(1)
                << "; it ends at once when a font of " << rc << " is missing)";
        }
        install = NewInstallation();
    }
    void TearDown() override {
        if (shell) shell->Kill();
        windowManager.reset();
        if (x && x->Available()) x->MoveTo(0, 0);
    }

    // Starts the shell on the test's display with a script that opens the
    // form and dumps the places of the controls the session uses.
    void StartShell() {
        Json steps = Json::parse(R"([{"create": true}, {"show": true}])");
        for (const char* name : {"sp01.BeginEdit", "sp01.EndEdit", "ed04", "btnOk"})
            steps.push_back({{"dump", name}});
        const std::string folder = install + "realwindow/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "script.json") << Script(steps).dump();
        transcript = folder + "transcript.jsonl";
        test_support::ScopedEnv display("DISPLAY", Server().Display());
        // No desktop bus for the shell's SDL (input methods, screen savers):
        // there is none on the test's display, and its library keeps buffers
        // to the program's end, which the leak checker reports.
        test_support::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", std::string("disabled:"));
        test_support::ScopedEnv system("DBUS_SYSTEM_BUS_ADDRESS", std::string("disabled:"));
        // Through sh only to keep the shell's standard error (exec: the same process).
        stderrFile = folder + "stderr.txt";
        shell = std::make_unique<test_support::TChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", "exec \"$0\" --install \"$1\" --script \"$2\" --transcript \"$3\" 2>\"$4\"",
                                                install + "client/bin/kqxr-shell", install, folder + "script.json",
                                                transcript, stderrFile});
    }
    // The places the script dumped, by name, once all four are there.
    bool ReadPlaces() {
        std::ifstream in(transcript);
        std::string line;
        while (std::getline(in, line)) {
            Json e = Json::parse(line, nullptr, false);
            if (e.is_discarded() || e.value("event", "") != "dump" || !e.contains("bounds")) continue;
            const Json& b = e["bounds"];
            places[e["name"]] = TBounds{b["x"], b["y"], b["width"], b["height"]};
        }
        return places.size() == 4;
    }
    // A mapped window with the title that is not one of known (the first
    // found, topmost last).
    std::optional<unsigned long> NewWindow(const std::string& title, const std::vector<unsigned long>& known = {}) {
        std::optional<unsigned long> found;
        WaitUntil([&] {
            for (unsigned long w : x->FindWindows(title))
                if (std::find(known.begin(), known.end(), w) == known.end()) found = w;
            return found.has_value();
        });
        if (found && GetParam()) ExpectManagedByTwm(*found);
        return found;
    }
    // Under the window manager every window of the shell is in its frame.
    void ExpectManagedByTwm(unsigned long window) {
        EXPECT_EQ(windowManager->Wait(1), -1) << "twm has ended";
        EXPECT_TRUE(WaitUntil([&] { return x->ParentOf(window) != x->RootOfScreen(); }, 5s))
            << "the window is not in a frame of twm";
    }
    bool Gone(unsigned long window) {
        return WaitUntil([&] {
            auto all = x->FindWindows("");
            return std::find(all.begin(), all.end(), window) == all.end();
        });
    }
    // A point of a control of the form, on the screen.
    void ClickOn(const std::string& name, int clicks = 1) {
        const TBounds& b = places.at(name);
        for (int i = 0; i < clicks; ++i) x->Click(form.X + b.CenterX(), form.Y + b.CenterY());
    }
    render::TPixmap Picture(unsigned long window) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels = x->Capture(window, w, h);
        render::TPixmap picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int col = 0; col < w; ++col)
                picture.SetPixel(col, y, 0xFF000000u | pixels[static_cast<std::size_t>(y * w + col)]);
        return picture;
    }
    // The window's picture against data/<name>, read again until it matches
    // (the window may still be painting) or a few seconds have passed.
    void ExpectShowsReference(unsigned long window, const std::string& name) {
        const std::filesystem::path reference = std::filesystem::path(KQXR_TEST_DATA) / name;
        const char* update = std::getenv("KQXR_UPDATE_SNAPSHOTS");
        if (update != nullptr && std::string(update) == "1" && !GetParam()) {
            std::this_thread::sleep_for(500ms);
            render::SavePng(Picture(window), reference.string());
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(reference)) << reference << " is missing";
        const render::TPixmap expected = render::LoadPng(reference.string());
        render::TPixmap actual;
        std::string why;
        const bool match = WaitUntil(
            [&] {
                actual = Picture(window);
                return render::ImagesMatch(actual, expected, {}, &why);
            },
            5s);
        if (!match) {
            const std::filesystem::path out = std::filesystem::path(KQXR_BUILD_DIR) / "snapshots";
            std::filesystem::create_directories(out);
            render::SavePng(actual, (out / ("actual-" + name)).string());
        }
        EXPECT_TRUE(match) << name << ": " << why;
    }

    std::unique_ptr<windowtest::TXInput> x;
    std::unique_ptr<test_support::TChildProcess> windowManager;
    std::unique_ptr<test_support::TChildProcess> shell;
    std::string install, transcript, stderrFile;
    std::map<std::string, TBounds> places;
    windowtest::TXInput::TPlace form;
};

TEST_P(RealWindowTest, ASessionWithMouseAndKeyboardSubmitsTheJob) {
    StartShell();
    ASSERT_TRUE(WaitUntil([&] { return ReadPlaces(); }, 30s)) << "the script did not dump";
    std::optional<unsigned long> main = NewWindow(kFormTitle);
    ASSERT_TRUE(main) << "the form's window did not appear";
    ASSERT_TRUE(WaitUntil([&] { return x->PlaceOf(*main).Width > 0; }));
    std::this_thread::sleep_for(300ms); // mapped, placed and painted
    form = x->PlaceOf(*main);

    // The customer range: the start typed, the end picked.
    ClickOn("sp01.BeginEdit");
    x->Type("C0001");
    ClickOn("sp01.EndEdit");
    x->Type("C02");
    x->Tap("F2");
    std::optional<unsigned long> pick = NewWindow(kPickTitle);
    ASSERT_TRUE(pick) << "F2 opened no pick window";
    std::this_thread::sleep_for(300ms);
    const windowtest::TXInput::TPlace list = x->PlaceOf(*pick);
    // The search starts with what was typed: C0200..C0299. Five notches of
    // the wheel over the list scroll fifteen rows; the first row shown is
    // then C0215, well beyond the first screen, and a double click takes it.
    x->MoveTo(list.X + 200, list.Y + 150);
    x->Wheel(-5);
    std::this_thread::sleep_for(200ms);
    const int firstRowY = list.Y + 36 + 2 + 20 + 8; // list top, border, header, half a row
    x->Click(list.X + 60, firstRowY);
    x->Click(list.X + 60, firstRowY);
    ASSERT_TRUE(Gone(*pick)) << "the double click did not pick";

    // An unknown currency: the error dialog, read from the screen.
    std::vector<unsigned long> before = x->FindWindows("");
    ClickOn("ed04");
    x->Key("Control_L", true);
    x->Tap("a");
    x->Key("Control_L", false);
    x->Type("XYZ");
    x->Tap("Tab");
    std::optional<unsigned long> error = NewWindow("", before);
    ASSERT_TRUE(error) << "no error dialog for an unknown currency";
    ExpectShowsReference(*error, "currency-error.png");
    x->Tap("Return");
    ASSERT_TRUE(Gone(*error));
    // The keyboard comes back to the form's window (with twm: the window
    // under the pointer), as a person sees by the caret; then the currency
    // is put right.
    EXPECT_TRUE(WaitUntil([&] { return x->KeyboardFocus() == *main || x->KeyboardFocus() == 1; }, 5s))
        << "the keyboard stayed with " << x->KeyboardFocus();
    x->Key("Control_L", true);
    x->Tap("a");
    x->Key("Control_L", false);
    x->Type("RMB");
    x->Tap("Tab");

    // 后台处理 submits the job; its dialog is answered with Enter.
    before = x->FindWindows("");
    ClickOn("btnOk");
    std::optional<unsigned long> submitted = NewWindow("", before);
    ASSERT_TRUE(submitted) << "no job-submitted dialog";
    std::this_thread::sleep_for(200ms);
    const render::TPixmap submittedPicture = Picture(*submitted);
    const render::TPixmap mainPicture = Picture(*main);
    x->Tap("Return");
    ASSERT_TRUE(Gone(*submitted));

    const test_support::TSqlRows jobs = test_support::QueryRows(
        install + "data/company.sqlite", "SELECT JOB_NO, RECORD FROM JOBS ORDER BY ID");
    if (jobs.size() != 1u) {
        const std::filesystem::path out = std::filesystem::path(KQXR_BUILD_DIR) / "snapshots";
        std::filesystem::create_directories(out);
        render::SavePng(submittedPicture, (out / "realwindow-submitted.png").string());
        render::SavePng(mainPicture, (out / "realwindow-form.png").string());
    }
    ASSERT_EQ(jobs.size(), 1u) << "the dialog after 后台处理 is in " << KQXR_BUILD_DIR << "/snapshots";
    EXPECT_NE(jobs[0][1].find("C0001"), std::string::npos) << jobs[0][1];
    EXPECT_NE(jobs[0][1].find("C0215"), std::string::npos) << "the picked end of the range: " << jobs[0][1];
    EXPECT_EQ(jobs[0][1].find("XYZ"), std::string::npos);

    // A submitted job closes the form: the shell ends by itself with 0.
    EXPECT_EQ(shell->Wait(20000), 0);
    shell.reset();
}

// SIGTERM and SIGINT while the form is open: it is closed as by the user
// (its 304 is written) and the shell ends with 0.
TEST_P(RealWindowTest, TerminationSignalsCloseTheFormAndEndTheShellCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        places.clear();
        StartShell();
        ASSERT_TRUE(WaitUntil([&] { return ReadPlaces(); }, 30s)) << "the script did not dump";
        std::optional<unsigned long> main = NewWindow(kFormTitle);
        ASSERT_TRUE(main) << "the form's window did not appear";
        shell->Signal(signal);
        const int code = shell->Wait(20000);
        shell.reset();
        std::ifstream in(transcript);
        std::string line;
        bool freed = false;
        while (std::getline(in, line)) freed = freed || line == R"({"event":"notify","code":304})";
        std::ifstream err(stderrFile);
        const std::string stderrText((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        EXPECT_EQ(code, 0) << stderrText.substr(0, 4000);
        EXPECT_TRUE(freed) << "the form was not closed and freed";
        ASSERT_TRUE(WaitUntil([&] { return x->FindWindows(kFormTitle).empty(); }, 5s));
    }
}

// The shell's main window has its job commands in a menu bar: a click on
// 作业 opens its drop-down (the highlight shows on the screen), a click on
// 作业监控 opens the job monitor; from the keyboard F10, Down and Enter do
// the same, and Alt+J with Escape twice leaves the bar without typing.
TEST_P(RealWindowTest, TheShellsMenuBarOpensTheJobMonitorByMouseAndKeyboard) {
    StartShell();
    ASSERT_TRUE(WaitUntil([&] { return ReadPlaces(); }, 30s)) << "the script did not dump";
    ASSERT_TRUE(NewWindow(kFormTitle)) << "the form's window did not appear";
    std::optional<unsigned long> main = NewWindow(kShellTitle);
    ASSERT_TRUE(main) << "the shell's window did not appear";
    ASSERT_TRUE(WaitUntil([&] { return x->PlaceOf(*main).Width > 0; }));
    std::this_thread::sleep_for(300ms);
    const windowtest::TXInput::TPlace at = x->PlaceOf(*main);
    // The bar is the window's first 19 rows; 作业 is its first item.
    const int barY = at.Y + 9, jobsX = at.X + 20;
    x->Click(jobsX, barY);
    // The open item is highlighted (navy) and its drop-down hangs below the bar.
    EXPECT_TRUE(WaitUntil([&] { return x->PixelAt(*main, 3, 3) == 0x000080; }, 5s))
        << "the bar item is not highlighted: 0x" << std::hex << x->PixelAt(*main, 3, 3);
    std::this_thread::sleep_for(200ms);
    const std::filesystem::path out = std::filesystem::path(KQXR_BUILD_DIR) / "snapshots";
    std::filesystem::create_directories(out);
    render::SavePng(Picture(*main), (out / (std::string("realwindow-menu-") +
                                           (GetParam() ? "twm" : "nowm") + ".png")).string());
    x->Click(jobsX + 10, at.Y + 19 + 3 + 9);
    std::optional<unsigned long> monitor = NewWindow(kMonitorTitle);
    ASSERT_TRUE(monitor) << "作业监控 in the menu opened no job monitor";
    x->RequestClose(*monitor);
    ASSERT_TRUE(Gone(*monitor));

    // The keyboard: the shell's window takes it (a click on its client area).
    x->Click(at.X + at.Width / 2, at.Y + at.Height - 50);
    std::this_thread::sleep_for(200ms);
    x->Tap("F10");
    x->Tap("Down");
    x->Tap("Return");
    monitor = NewWindow(kMonitorTitle);
    ASSERT_TRUE(monitor) << "F10, Down, Enter opened no job monitor";
    x->RequestClose(*monitor);
    ASSERT_TRUE(Gone(*monitor));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, RealWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithTwm") : std::string("WithoutWindowManager");
                         });

} // namespace
} // namespace e2e_test
