// The HTTP request object's time limit covers the whole request: a loopback
// server that answers at once is read to its end, one that trickles its
// answer a byte at a time (each byte well within the limit) fails at the
// limit instead of holding the caller for as long as it keeps trickling.
#include "platform/rtl/Exception.h"
#include "platform/variant/ComObj.h"
#include "platform/variant/Variant.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

// One connection on a free loopback port: reads the request's head, then
// sends Reply, one byte every PauseMs (0: all at once), for at most 3 s.
class TLoopbackSite {
public:
    TLoopbackSite(std::string reply, int pauseMs) : FReply(std::move(reply)), FPauseMs(pauseMs) {
        FListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        ::listen(FListen, 1);
        FThread = std::thread([this] { Serve(); });
    }
    ~TLoopbackSite() {
        FStop = true;
        ::shutdown(FListen, SHUT_RDWR);
        FThread.join();
        ::close(FListen);
    }
    int Port = 0;

private:
    void Serve() {
        const int fd = ::accept(FListen, nullptr, nullptr);
        if (fd < 0) return;
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        if (FPauseMs == 0) {
            ::send(fd, FReply.data(), FReply.size(), MSG_NOSIGNAL);
        } else {
            for (std::size_t i = 0; !FStop && std::chrono::steady_clock::now() < end; ++i) {
                if (::send(fd, &FReply[i % FReply.size()], 1, MSG_NOSIGNAL) != 1) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(FPauseMs));
            }
        }
        ::close(fd);
    }
    int FListen = -1;
    std::string FReply;
    int FPauseMs;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

class XmlHttpTimeLimit : public testing::Test {
protected:
    void SetUp() override {
        std::string folder = testing::TempDir() + "xmlhttp_XXXXXX";
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        FRegistry = folder + "/registry.ini";
        std::ofstream(FRegistry) << "[HKEY_CLASSES_ROOT\\Msxml2.XMLHTTP.3.0]\nLibrary=" << KQXR_LIBRARY_PATH
                                 << "\nFactory=CreateXmlHttpRequest\nTimeoutMs=1000\n";
        FEnv = std::make_unique<test_support::ScopedEnv>("VKR_REGISTRY", FRegistry);
    }
    void TearDown() override {
        FEnv.reset();
        std::remove(FRegistry.c_str());
    }
    std::string FRegistry;
    std::unique_ptr<test_support::ScopedEnv> FEnv;
};

TEST_F(XmlHttpTimeLimit, CoversTheWholeRequest) {
    const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";
    {
        TLoopbackSite site(reply, 0);
        vcl::Variant request = vcl::CreateOleObject("Msxml2.XMLHTTP.3.0");
        request.Call("open", "GET", "http://127.0.0.1:" + std::to_string(site.Port) + "/", false);
        request.Call("send");
        EXPECT_EQ(request.Get("status").AsInteger(), 200);
    }
    TLoopbackSite trickle(reply + std::string(4096, ' '), 50); // a byte every 50 ms
    vcl::Variant request = vcl::CreateOleObject("Msxml2.XMLHTTP.3.0");
    request.Call("open", "GET", "http://127.0.0.1:" + std::to_string(trickle.Port) + "/", false);
    try {
        request.Call("send");
        ADD_FAILURE() << "a trickling answer was waited for to its end";
    } catch (const vcl::Exception& e) {
        // Without a limit on the whole, the trickle would be read for 3 s and
        // then answer 200.
        EXPECT_NE(e.Message().find("timed out"), std::string::npos) << e.Message();
    }
}

} // namespace
