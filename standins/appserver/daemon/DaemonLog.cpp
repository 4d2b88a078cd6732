/*
 * Writes each log event as one line to standard error and, when a file name was given, to that
 * file as well. Write and Reopen take the same lock, so a rotation cannot close the file in the
 * middle of a line. A file that fails to open leaves FFile null, and logging goes on to standard
 * error alone.
 */
#include "standins/appserver/daemon/DaemonLog.h"

#include "platform/json/JsonDate.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/rtl/DateTime.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace kqxr {

const char* LogLevelName(TLogLevel level) {
    switch (level) {
    case TLogLevel::Error:
        return "ERROR";
    case TLogLevel::Warning:
        return "WARNING";
    case TLogLevel::Info:
        // Info shares the return after the switch, which gives the function a result for every
        // value.
        break;
    }
    return "INFO";
}

namespace {

// syslog priorities: err, warning, info.
const char* JournalPriority(TLogLevel level) {
    switch (level) {
    case TLogLevel::Error:
        return "<3>";
    case TLogLevel::Warning:
        return "<4>";
    case TLogLevel::Info:
        break;
    }
    return "<6>";
}

} // namespace

TDaemonLog::TDaemonLog(std::string fileName) : FFileName(std::move(fileName)) {
    const char* journal = std::getenv("JOURNAL_STREAM");
    FJournal = journal != nullptr && *journal != '\0';
    std::lock_guard<std::mutex> hold(FLock);
    OpenFile();
}

TDaemonLog::~TDaemonLog() {
    if (FFile)
        std::fclose(FFile);
}

void TDaemonLog::OpenFile() {
    if (FFileName.empty())
        return;
    // The old handle is closed first, since after a rotation it still points to the moved file.
    if (FFile)
        std::fclose(FFile);
    vcl::ForceDirectories(vcl::ExtractFilePath(FFileName));
    FFile = std::fopen(FFileName.c_str(), "ae");
    if (!FFile && !FFileFailed)
        std::cerr << "kqxr-appserver: cannot write the log file " << FFileName << ": "
                  << std::strerror(errno) << std::endl;
    // Remembers the failure so that repeated reopening does not report it again; a successful open
    // clears it.
    FFileFailed = !FFile;
}

void TDaemonLog::Reopen() {
    std::lock_guard<std::mutex> hold(FLock);
    OpenFile();
}

void TDaemonLog::Write(TLogLevel level, const std::string& text) {
    // The text is put together before the lock is taken, which keeps the locked part short.
    const std::string leveled = std::string(LogLevelName(level)) + " " + text + "\n";
    const std::string line = "[" + vcl::FormatJsonDate(vcl::Now()) + "] " + leveled;
    std::lock_guard<std::mutex> hold(FLock);
    std::cerr << (FJournal ? JournalPriority(level) + leveled : line) << std::flush;
    if (FFile) {
        std::fputs(line.c_str(), FFile);
        // Flushed per line, so that the lines written so far survive a crash of the process.
        std::fflush(FFile);
    }
}

} // namespace kqxr
