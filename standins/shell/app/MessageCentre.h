// The shell's task message centre: reads the user's on-screen job notices
// from the application server (member ReadNotices) and, when the client
// configuration's PopupMsg is "1", shows the newest in a pop-up window
// (NoticePopupForm.h) that is not modal. Tick looks every CheckInterval
// minutes (by the process clock) while AutoCheckNewMsg is "1"; CheckNow
// looks at once (the script step {"messages": true}); Login looks at once
// when LoginCheck is "1" (the shell's windows opening), else starts the
// interval. Every notice read is written to the transcript.
#pragma once

#include "standins/shell/app/NoticePopupForm.h"

#include "platform/rtl/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace kqxr::shell {

class TTranscript;

class TMessageCentre {
public:
    TMessageCentre();
    ~TMessageCentre();

    // The notices read (and shown); EScriptError when the server fails.
    std::vector<TNotice> CheckNow(const std::string& user, TTranscript& transcript);
    // Looks when the interval has passed since the last look; else nothing.
    void Tick(const std::string& user, TTranscript& transcript);
    void Login(const std::string& user, TTranscript& transcript);

    TNoticePopupForm* Popup() const { return FPopup.get(); }

private:
    bool FAutoCheck = false;
    bool FPopupOn = false;
    bool FLoginCheck = false;
    double FIntervalDays = 1.0 / 1440;
    vcl::TDateTime FLastCheck = 0;
    std::unique_ptr<TNoticePopupForm> FPopup;
};

// Hands a report file to the desktop's opener (VKR_OPENER, else xdg-open)
// as one argument, without waiting for it.
void OpenReportFile(const std::string& file);

} // namespace kqxr::shell
