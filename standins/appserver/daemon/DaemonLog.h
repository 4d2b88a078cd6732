// The daemon's log: one line per event, "[time] LEVEL text", to standard
// error and appended to a file, which Reopen opens afresh (after a log
// rotation moved it: SIGHUP). When standard error is the journal (systemd
// sets JOURNAL_STREAM), its lines start with the syslog priority instead of
// the time ("<3>ERROR text"), which the journal takes as the line's level
// and stamps itself. Safe from any thread; a file that cannot be written is
// reported once on standard error, never raised.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace kqxr {

enum class TLogLevel { Error, Warning, Info };

class TDaemonLog {
public:
    // fileName "": standard error only. The file's folder is made if missing.
    explicit TDaemonLog(std::string fileName);
    ~TDaemonLog();
    TDaemonLog(const TDaemonLog&) = delete;
    TDaemonLog& operator=(const TDaemonLog&) = delete;

    void Write(TLogLevel level, const std::string& text);
    void Reopen();
    const std::string& FileName() const { return FFileName; }

private:
    void OpenFile(); // under FLock

    std::mutex FLock;
    std::string FFileName;
    std::FILE* FFile = nullptr;
    bool FFileFailed = false;
    bool FJournal = false; // standard error goes to the journal
};

const char* LogLevelName(TLogLevel level);

} // namespace kqxr
