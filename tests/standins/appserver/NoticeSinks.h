// Loopback servers a notice test talks to: a small SMTP sink and an HTTP
// sink, each on 127.0.0.1 with a port from bind(0), serving one connection
// at a time on a thread of their own until destroyed. What they received is
// read with Wait (bounded; true once something has come).
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kqxr::testing {

class TLoopbackSink {
public:
    virtual ~TLoopbackSink();
    int Port() const { return FPort; }
    // The conversations so far, after waiting up to 20 s for at least `count`.
    std::vector<std::string> Wait(std::size_t count);

protected:
    void Start();
    virtual std::string Serve(int fd) = 0; // the conversation's text

    static bool ReadLine(int fd, std::string& line);
    static void Send(int fd, const std::string& text);

private:
    int FListen = -1;
    int FPort = 0;
    std::thread FThread;
    std::mutex FLock;
    std::condition_variable FCame;
    std::vector<std::string> FReceived;
    bool FStop = false;
};

// Speaks enough SMTP for libcurl: the text is "RCPT <addr>\n" lines and the
// DATA after "DATA\n".
class TSmtpSink : public TLoopbackSink {
public:
    TSmtpSink() { Start(); }
    ~TSmtpSink() override;

protected:
    std::string Serve(int fd) override;
};

// Answers every request 200 with the given body; the text is the request
// line, headers and body.
class THttpSink : public TLoopbackSink {
public:
    explicit THttpSink(std::string answer = "OK") : FAnswer(std::move(answer)) { Start(); }
    ~THttpSink() override;

protected:
    std::string Serve(int fd) override;

private:
    std::string FAnswer;
};

} // namespace kqxr::testing
