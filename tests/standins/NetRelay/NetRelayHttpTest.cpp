// NetRelay.so over HTTP: a loopback server in the test answers one
// connection as the case says and keeps what it was sent.
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "standins/NetRelay/HttpPost.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using TNetRelayFx = int (*)(const char*, const char*, const char*, const char*);
using TLastError = const char* (*)();

using test_support::TLoopbackHttpServer;

// Drives the relay function of the built library against a one-connection server on the loopback.
// SetUp binds the functions by name; Post makes the call with File as the output path and reads
// that file back into Answer, so a test judges a call by its code, by LastError and by Answer. The
// server has to be up before Post, since its port goes into the address. The trickle test calls
// netrelay::HttpPost directly, because the bound function takes no time limit.
class NetRelayHttp : public testing::Test {
protected:
    void SetUp() override {
        vcl::HMODULE module = vcl::LoadLibrary(KQXR_LIBRARY_PATH);
        ASSERT_NE(module, nullptr) << vcl::GetLastLibraryError();
        Fx = reinterpret_cast<TNetRelayFx>(vcl::GetProcAddress(module, "NetRelayFx"));
        LastError = reinterpret_cast<TLastError>(vcl::GetProcAddress(module, "NetRelayLastError"));
        ASSERT_NE(Fx, nullptr);
        // The process number keeps test processes that run at the same time from sharing one
        // output file.
        File = testing::TempDir() + "netrelay_http_" + std::to_string(::getpid()) + ".tmp";
    }
    void TearDown() override { std::filesystem::remove(File); }
    int Post(const std::string& address, const std::string& method, const std::string& body) {
        // Without this, a call that fails before writing would be judged by the file of the call
        // before it.
        std::filesystem::remove(File);
        int code = Fx(address.c_str(), method.c_str(), body.c_str(), File.c_str());
        Answer.clear();
        vcl::ReadFileText(File, Answer);
        return code;
    }
    TNetRelayFx Fx = nullptr;
    TLastError LastError = nullptr;
    std::string File;
    std::string Answer;
};

TEST_F(NetRelayHttp, PostsTheRequestAndKeepsTheBody) {
    const std::string body = "<R><Status code=\"0\"/></R>\r\n";
    // The header counts the 27 bytes of body; the 8 bytes of TRAILING come after them and must not
    // reach the file.
    TLoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body + "TRAILING");
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Port) + "/portal/ws";
    ASSERT_EQ(Post(address, "PORTAL.getAllUser", "<Request>王</Request>"), 0) << LastError();
    EXPECT_EQ(Answer, body); // cut at Content-Length
    const std::string& got = server.Received;
    // rfind from position 0 can match at the start only, so this tests for a prefix.
    EXPECT_EQ(got.rfind("POST /portal/ws HTTP/1.0\r\n", 0), 0u) << got;
    EXPECT_NE(got.find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port) + "\r\n"), std::string::npos);
    EXPECT_NE(got.find("\r\nSOAPAction: \"PORTAL.getAllUser\"\r\n"), std::string::npos);
    // 9 bytes for the opening tag, 3 for the one character in UTF-8 and 10 for the closing tag:
    // the length counts bytes, not characters.
    EXPECT_NE(got.find("\r\nContent-Length: 22\r\n"), std::string::npos);
    EXPECT_EQ(got.substr(got.find("\r\n\r\n") + 4), "<Request>王</Request>");
}

TEST_F(NetRelayHttp, FailuresOfTheServiceAreReported) {
    struct TCase {
        const char* Name;
        std::string Reply;
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {"error status", "HTTP/1.0 500 Internal Server Error\r\n\r\n<fault/>",
         "NetRelayFx: the service answered 500 Internal Server Error"},
        {"no HTTP", "<R/>", "NetRelayFx: the answer is no HTTP answer"},
        {"cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<R/>", "NetRelayFx: the answer was cut short"},
    };
    for (const auto& c : cases) {
        TLoopbackHttpServer server(c.Reply);
        EXPECT_EQ(Post("http://127.0.0.1:" + std::to_string(server.Port) + "/", "M", "<x/>"), 5) << c.Name;
        EXPECT_EQ(LastError(), c.Error) << c.Name;
        // A failed call hands on no part of a body: neither the <fault/> of the first case nor the
        // 4 of 100 promised bytes of the last.
        EXPECT_EQ(Answer, "") << c.Name;
    }
}

// The limit is for the whole exchange: each byte of a trickled answer comes
// well within it, the answer as a whole does not.
TEST(NetRelayHttpPost, ATrickledAnswerFailsAtTheLimit) {
    const std::string body = "<R/>";
    const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\n" + body + std::string(200, ' ');
    {
        // The same reply without a delay succeeds, so the failure further down comes from the pace
        // and not from the reply.
        TLoopbackHttpServer prompt(reply);
        const netrelay::THttpResult r =
            netrelay::HttpPost("http://127.0.0.1:" + std::to_string(prompt.Port) + "/", "M", "<x/>", 10000);
        EXPECT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.Body, body);
    }
    // A client has to read 38 bytes of header and 4 of body, 42 in all, before this answer is
    // complete.
    TLoopbackHttpServer trickle(reply, 50);
    const netrelay::THttpResult r =
        netrelay::HttpPost("http://127.0.0.1:" + std::to_string(trickle.Port) + "/", "M", "<x/>", 400);
    EXPECT_FALSE(r.Ok) << "a trickled answer was waited for to its end";
    EXPECT_EQ(r.Error, "no complete answer within 400 ms");
}

TEST_F(NetRelayHttp, RefusesBeforeConnecting) {
    int port = 0;
    {
        // Lends a port number that was free a moment ago; once the block ends nothing listens
        // there, and the connection is refused.
        TLoopbackHttpServer closed("");
        port = closed.Port;
        // Connect once so that the server's thread ends.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::close(fd);
    }
    EXPECT_EQ(Post("http://127.0.0.1:" + std::to_string(port) + "/", "M", "<x/>"), 5);
    EXPECT_EQ(std::string(LastError()).rfind("NetRelayFx: cannot connect to 127.0.0.1:", 0), 0u) << LastError();
    // A method that would break the header is never sent.
    EXPECT_EQ(Post("http://127.0.0.1:1/", "M\r\nX-Injected: 1", "<x/>"), 5);
    // Both refusals return 5, so the text has to show that the method was checked before port 1
    // was tried.
    EXPECT_STREQ(LastError(), "NetRelayFx: the method name holds characters a header cannot take");
}

} // namespace
