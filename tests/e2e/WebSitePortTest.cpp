// The web report site of an installation on the port its company's address
// names: each test installation has a loopback port of its own, so two
// programs at once (or a test and a running demo) never answer each
// other's requests; a port another program holds is said plainly by the
// daemon and by the shell, and both go on without the site.
#include "tests/e2e/E2eSupport.h"

#include "tests/support/LoopbackPort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace e2e_test {
namespace {

using namespace std::chrono_literals;

// The status of the report page asked without parameters (400 from the
// site), 0 while nothing answers.
int PageStatus(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET /VKRWeb/Server/ReportView.aspx HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char buffer[64];
            ssize_t n = 0;
            while (answer.size() < 12 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, n);
        }
    }
    ::close(fd);
    // "HTTP/1.1 400 Bad Request"
    return answer.size() >= 12 && answer.rfind("HTTP/", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A socket listening on a loopback port: another program holding it.
class TPortHolder {
public:
    explicit TPortHolder(int port) {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        FHeld = FSocket >= 0 && ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(FSocket, 4) == 0;
    }
    ~TPortHolder() {
        if (FSocket >= 0) ::close(FSocket);
    }
    TPortHolder(const TPortHolder&) = delete;
    TPortHolder& operator=(const TPortHolder&) = delete;
    bool Held() const { return FHeld; }

private:
    int FSocket = -1;
    bool FHeld = false;
};

TEST(WebSitePort, TwoInstallationsServeTheirOwnSitesAtOnce) {
    const std::string first = NewInstallation(), second = NewInstallation();
    const int firstPort = WebReportPort(first), secondPort = WebReportPort(second);
    EXPECT_NE(firstPort, secondPort);
    for (int port : {firstPort, secondPort}) EXPECT_NE(port, 8080) << "the sample company's port";
    TDaemon a(first, 0, "127.0.0.1", {"--jobs", "off"});
    TDaemon b(second, 0, "127.0.0.1", {"--jobs", "off"});
    EXPECT_TRUE(WaitUntil([&] { return PageStatus(firstPort) == 400; })) << PageStatus(firstPort);
    EXPECT_TRUE(WaitUntil([&] { return PageStatus(secondPort) == 400; })) << PageStatus(secondPort);
}

TEST(WebSitePort, APortAnotherProgramHoldsIsReportedAndTheProgramsGoOn) {
    const std::string install = NewInstallation();
    const int port = WebReportPort(install);
    TPortHolder holder(port);
    ASSERT_TRUE(holder.Held()) << port;
    const std::string said = "The web report site cannot listen on 127.0.0.1:" + std::to_string(port) +
                             ": another program has that port";

    // The daemon serves its clients without the site and logs why.
    TDaemon daemon(install, 0, "127.0.0.1", {"--jobs", "off"});
    const std::string log = install + "server/Log/kqxr-appserver.log";
    EXPECT_TRUE(WaitUntil([&] { return ReadText(log).find("no web report site: " + said) != std::string::npos; }))
        << ReadText(log);

    // The shell with the server in process says so and runs the form.
    const TShellRun run = RunShell(install, Script(OpenShowCancelSteps()));
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_NE(run.Stderr.find("web report site: not served: " + said), std::string::npos) << run.Stderr;
}

} // namespace
} // namespace e2e_test
