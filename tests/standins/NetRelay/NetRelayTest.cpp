// NetRelay.so as the module loads it: the export by name, the in-process
// portal service behind "inproc://portal", and what it refuses.
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using TNetRelayFx = int (*)(const char*, const char*, const char*, const char*);
using TLastError = const char* (*)();

// The portal reads the Authentication user out of this text. "U01" is enough to be served, while a
// request whose user is empty is answered with status 3 further down.
const char* const kRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication user=\"U01\" "
    "password=\"\"/>     <Connection application=\"MORVI\" source=\"\"/>     <Organization "
    "name=\"C01\"/>     <Locale language=\"zh_CN\"/>   </Access>   <RequestContent/> </Request>";

// Each test gets its own fixture: the library loaded, both functions looked up by name and a
// private scratch folder. Tests go through Call and read Answer, or use Fx directly when the
// result path itself is under test.
class NetRelay : public testing::Test {
protected:
    void SetUp() override {
        // The handle is checked before the lookups that need it. A fatal failure here makes gtest
        // skip the test body, but TearDown still runs.
        Module = vcl::LoadLibrary(KQXR_LIBRARY_PATH);
        ASSERT_NE(Module, nullptr) << vcl::GetLastLibraryError();
        Fx = reinterpret_cast<TNetRelayFx>(vcl::GetProcAddress(Module, "NetRelayFx"));
        LastError = reinterpret_cast<TLastError>(vcl::GetProcAddress(Module, "NetRelayLastError"));
        ASSERT_NE(Fx, nullptr);
        ASSERT_NE(LastError, nullptr);
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer. Dir is
        // set only once the folder exists, and ends in a slash so that tests can append file names
        // directly.
        std::string pattern = testing::TempDir() + "netrelay_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern + "/";
        ::unsetenv("VKR_PORTAL_USERS");
    }
    void TearDown() override {
        ::unsetenv("VKR_PORTAL_USERS");
        // With an error_code remove_all does not throw, and if SetUp stopped early Dir is empty
        // and nothing is removed.
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    // Calls the relay; the result file's text into Answer.
    int Call(const std::string& address, const std::string& method, const std::string& request) {
        const std::string file = Dir + "result.tmp";
        // A result left by the previous call goes first, so a file found afterwards was written by
        // this call. RefusesWhatItCannotReach depends on that in its loop.
        std::filesystem::remove(file);
        int code = Fx(address.c_str(), method.c_str(), request.c_str(), file.c_str());
        // Cleared so that the text of an earlier call cannot pass for this one's.
        Answer.clear();
        vcl::ReadFileText(file, Answer);
        return code;
    }

    vcl::HMODULE Module = nullptr;
    TNetRelayFx Fx = nullptr;
    TLastError LastError = nullptr;
    std::string Dir;
    std::string Answer;
};

// The responder is in the library (a local symbol) but not exported.
TEST_F(NetRelay, OnlyTheTwoExportsAreVisible) {
    // A mangled name spells out the parameter types too, so it has to follow the signature of
    // PortalRespond. With a stale name the lookup gives null whether or not the function is
    // exported.
    EXPECT_EQ(vcl::GetProcAddress(Module, "_ZN8netrelay13PortalRespondERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_RKSt6vectorISt4pairIS5_S5_ESaISA_EE"),
              nullptr);
}

// SetUp has unset VKR_PORTAL_USERS, so these three users are the ones the portal lists without a
// configured file.
TEST_F(NetRelay, PortalListsItsUsers) {
    ASSERT_EQ(Call("inproc://portal", "PORTAL.getAllUser", kRequest), 0) << LastError();
    EXPECT_EQ(Answer,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Status code=\"0\" Description=\"\"/>"
              "<Record><Field name=\"Id\" value=\"P001\"/><Field name=\"Name\" value=\"王小明\"/></Record>"
              "<Record><Field name=\"Id\" value=\"P002\"/><Field name=\"Name\" value=\"李华\"/></Record>"
              "<Record><Field name=\"Id\" value=\"P003\"/><Field name=\"Name\" value=\"Portal Admin\"/></Record>"
              "</Response>");
    EXPECT_STREQ(LastError(), "");
}

TEST_F(NetRelay, UsersFromTheConfiguredFileAreEscaped) {
    {
        // The inner block closes the stream, which flushes the file before the library reads it. A
        // tab parts id from name, lines may end in CR LF, and X2 has no tab and so gets an empty
        // name.
        std::ofstream out(Dir + "users.txt");
        out << "# id and name\r\nX1\t<b>&\"'\r\n\nX2\n";
    }
    ::setenv("VKR_PORTAL_USERS", (Dir + "users.txt").c_str(), 1);
    // Scheme and host match in any case, and a path after the host is accepted.
    ASSERT_EQ(Call("INPROC://Portal/ws", "PORTAL.getAllUser", kRequest), 0) << LastError();
    // The pattern runs to the closing Response tag, so it also proves that nothing follows X2 and
    // that no carriage return stays in the name.
    EXPECT_NE(Answer.find("<Record><Field name=\"Id\" value=\"X1\"/><Field name=\"Name\" "
                          "value=\"&lt;b&gt;&amp;&quot;&apos;\"/></Record><Record><Field name=\"Id\" "
                          "value=\"X2\"/><Field name=\"Name\" value=\"\"/></Record></Response>"),
              std::string::npos)
        << Answer;
}

// A request the portal cannot serve still counts as a delivered answer: the call returns 0 and the
// failure is in the Status element. Method names, unlike the address, are matched
// case-sensitively.
TEST_F(NetRelay, PortalAnswersAStatusForWhatItCannotServe) {
    struct TCase {
        const char* Method;
        std::string Request;
        const char* Status;
    };
    const std::vector<TCase> cases = {
        {"PORTAL.deleteUser", kRequest, "<Status code=\"1\" Description=\"unknown method: PORTAL.deleteUser\"/>"},
        {"portal.getalluser", kRequest, "<Status code=\"1\" Description=\"unknown method: portal.getalluser\"/>"},
        {"PORTAL.getAllUser", "<Other/>", "<Status code=\"2\" Description=\"the request is no portal request\"/>"},
        {"PORTAL.getAllUser", "<Request><Access><Authentication user=\"\"/></Access></Request>",
         "<Status code=\"3\" Description=\"the request names no user\"/>"},
        {"<x\">", kRequest, "<Status code=\"1\" Description=\"unknown method: &lt;x&quot;&gt;\"/>"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Call("inproc://portal", c.Method, c.Request), 0) << c.Method;
        EXPECT_EQ(Answer, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response>") + c.Status +
                              "</Response>")
            << c.Method;
    }
}

TEST_F(NetRelay, RefusesWhatItCannotReach) {
    struct TCase {
        const char* Address;
        const char* Error;
    };
    // Besides a foreign scheme these are a user part, a space in the path, a missing host, a host
    // that merely begins with "portal", and no address.
    const std::vector<TCase> cases = {
        {"ftp://portal.example/ws", "NetRelayFx: no service is reachable at \"ftp://portal.example/ws\""},
        {"http://user@portal.example/ws", "NetRelayFx: no service is reachable at \"http://user@portal.example/ws\""},
        {"http://portal.example/a b", "NetRelayFx: no service is reachable at \"http://portal.example/a b\""},
        {"http://:80/ws", "NetRelayFx: no service is reachable at \"http://:80/ws\""},
        {"inproc://portalx", "NetRelayFx: no service is reachable at \"inproc://portalx\""},
        {"", "NetRelayFx: no service is reachable at \"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(c.Address, "PORTAL.getAllUser", kRequest), 2) << c.Address;
        EXPECT_STREQ(LastError(), c.Error);
        EXPECT_FALSE(vcl::FileExists(Dir + "result.tmp")) << c.Address;
    }
    // Called directly because Call always supplies a file name. A null or empty one gives 1, not
    // the 2 of an unreachable address.
    EXPECT_EQ(Fx("inproc://portal", "PORTAL.getAllUser", kRequest, nullptr), 1);
    EXPECT_EQ(Fx("inproc://portal", "PORTAL.getAllUser", kRequest, ""), 1);
}

TEST_F(NetRelay, NeverWritesThroughALink) {
    const std::string target = Dir + "target.txt";
    { std::ofstream(target) << "keep"; }
    ASSERT_EQ(::symlink(target.c_str(), (Dir + "link.tmp").c_str()), 0);
    // Refusing the link has its own code, 3, and the target must keep its text.
    EXPECT_EQ(Fx("inproc://portal", "PORTAL.getAllUser", kRequest, (Dir + "link.tmp").c_str()), 3);
    std::string text;
    vcl::ReadFileText(target, text);
    EXPECT_EQ(text, "keep");
}

} // namespace
