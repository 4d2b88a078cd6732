// The HTTP request object's time limit covers the whole request: a loopback
// server that answers at once is read to its end, one that trickles its
// answer a byte at a time (each byte well within the limit) fails at the
// limit instead of holding the caller for as long as it keeps trickling.
#include "platform/rtl/Exception.h"
#include "platform/variant/ComObj.h"
#include "platform/variant/Variant.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using test_support::TLoopbackHttpServer;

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
        TLoopbackHttpServer site(reply);
        vcl::Variant request = vcl::CreateOleObject("Msxml2.XMLHTTP.3.0");
        request.Call("open", "GET", "http://127.0.0.1:" + std::to_string(site.Port) + "/", false);
        request.Call("send");
        EXPECT_EQ(request.Get("status").AsInteger(), 200);
    }
    TLoopbackHttpServer trickle(reply + std::string(4096, ' '), 50); // a byte every 50 ms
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
