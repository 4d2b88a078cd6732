// An X server for the window tests: the one DISPLAY names, or an Xvfb
// started for the test program on a display number it picks itself
// (-displayfd), stopped again at exit. Every wait is bounded.
#pragma once

#include <string>
#include <sys/types.h>

namespace windowtest {

class TXServer {
public:
    // The server for this program, started on first use. Usable() tells
    // whether windows can be opened; Reason() says why not.
    static TXServer& Instance();

    bool Usable() const { return FUsable; }
    const std::string& Reason() const { return FReason; }
    const std::string& Display() const { return FDisplay; }
    bool StartedHere() const { return FPid > 0; }

    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

private:
    TXServer();
    void StartXvfb();

    bool FUsable = false;
    std::string FReason;
    std::string FDisplay;
    pid_t FPid = -1;
};

} // namespace windowtest
