// The task message centre under the client configuration's settings and a
// clock the test moves: it looks every CheckInterval minutes while
// AutoCheckNewMsg is "1", never by itself otherwise, at login only with
// LoginCheck "1", and shows the pop-up only with PopupMsg "1".
#include "standins/shell/app/MessageCentre.h"

#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/shell/app/Transcript.h"

#include "platform/rtl/Clock.h"
#include "platform/variant/ComObj.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace kqxr::shell {
namespace {

// Runs the message centre through a login and two one-minute steps for several client settings,
// and counts how often it looked for notices. The count comes from the transcript file, read
// afresh at each step, so it is a running total and not the number since the last step. Each case
// has its own installation, database and transcript, with a single waiting notice for the user who
// logs in, so differences between cases come from the settings alone.
int NoticeEvents(const std::string& transcript) {
    std::ifstream in(transcript);
    int count = 0;
    // Relies on the transcript holding one event per line, written without blanks around the
    // colon.
    for (std::string line; std::getline(in, line);)
        if (line.find("\"event\":\"notices\"") != std::string::npos) ++count;
    return count;
}

TEST(MessageCentre, LooksAsTheClientConfigurationSays) {
    struct TCase {
        const char* Name;
        const char* Auto;
        const char* Interval;
        const char* Popup;
        const char* Login;
        int AtLogin, AfterOneMinute, AfterTwoMinutes; // "notices" events so far
        bool PopupShown;
    };
    // With an interval of 2 the first minute brings nothing and the second brings one event. With
    // an interval of 5 two minutes are too short, so that case's single event comes from the
    // login.
    const TCase cases[] = {
        {"every two minutes", "1", "2", "1", "0", 0, 0, 1, true},
        {"not by itself", "0", "1", "1", "0", 0, 0, 0, false},
        {"at login, no pop-up", "1", "5", "0", "1", 1, 1, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        services_test::TInstallation inst;
        inst.SetStandardRegistry();
        // The settings are written before the centre is created, so it starts with this case's
        // values.
        inst.Write("client/RelvaneC.ini", std::string("[TaskMessageCenter Setting]\nAutoCheckNewMsg=") + c.Auto +
                                              "\nCheckInterval=" + c.Interval + "\nPopupMsg=" + c.Popup +
                                              "\nLoginCheck=" + c.Login + "\n");
        const std::string database = inst.Root() + "company.sqlite";
        TJobRunnerQueue(database).AddNotice({0, "ADMIN", "00000001", 1, "KQXR52", "/r/000000010001.html", "DONE",
                                             "2027-01-01T00:00:00.000"});
        RegisterAppServerClass(database);
        const std::string file = inst.Root() + "transcript.jsonl";
        {
            // Time stands still inside this block except for Advance. The clock is declared first
            // and so outlives the transcript and the centre.
            test_support::ScopedTestClock scope(std::chrono::system_clock::now());
            vcl::TManualClock& clock = scope.Clock();
            TTranscript transcript(file);
            TMessageCentre centre;
            centre.Login("ADMIN", transcript);
            EXPECT_EQ(NoticeEvents(file), c.AtLogin);
            // The clock moves before Tick, so that Tick sees the full minute as elapsed.
            clock.Advance(std::chrono::minutes(1));
            centre.Tick("ADMIN", transcript);
            EXPECT_EQ(NoticeEvents(file), c.AfterOneMinute);
            clock.Advance(std::chrono::minutes(1));
            centre.Tick("ADMIN", transcript);
            EXPECT_EQ(NoticeEvents(file), c.AfterTwoMinutes);
            // The last case has an event but no pop-up: PopupMsg governs only the window, not the
            // look.
            EXPECT_EQ(centre.Popup() != nullptr, c.PopupShown);
            // The expectation above does not stop the test when it fails, so the pointer is
            // checked again before use.
            if (centre.Popup()) {
                EXPECT_EQ(centre.Popup()->Notice().JobNo, "00000001");
                EXPECT_TRUE(centre.Popup()->Visible());
            }
        }
        // The registration holds this case's database path, so it is removed before the next case
        // registers its own.
        vcl::UnregisterOleClass(kAppServerProgID);
    }
}

} // namespace
} // namespace kqxr::shell
