// The scheme texts a condition form stores hold control characters (the
// panel separators 1, 3 and 4, CR LF line ends) and Chinese text; they come
// back from the provider byte for byte, in process and over TCP, and the
// replace flag keeps the one row.
#include "standins/appserver/AppServerClass.h"

#include "platform/os/Files.h"
#include "platform/remote/SocketConnection.h"
#include "platform/variant/ComObj.h"
#include "tests/standins/appserver/ServerDatabase.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

using vcl::VarArrayOf;
using vcl::Variant;

const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

const std::string kFields = "sp01.style;edA.text;chkC.checked;";
const std::string kValues = std::string("sp_Discrete\x03") + "客户一\x01" + "北京\x04" + "B\x01\x04\r\n" +
                            "\r\n" + "True\r\n";

// The single scheme of user U1 and program KQXR52: [name, fields, values].
std::vector<std::string> OnlyScheme(const Variant& server) {
    Variant key = VarArrayOf({"U1", "KQXR52"});
    server.CallRef("LoadTable", key);
    Variant provider("pvdConSave");
    const Variant packet = server.CallRef("AS_GetRecords", provider);
    const Variant& rows = packet[1];
    EXPECT_EQ(vcl::VarArrayHighBound(rows, 1), 0) << "one row expected";
    if (vcl::VarArrayHighBound(rows, 1) < 0) return {};
    return {vcl::VarToStr(rows[0][0]), vcl::VarToStr(rows[0][3]), vcl::VarToStr(rows[0][4])};
}

void SaveAndReplace(const Variant& server) {
    Variant first = VarArrayOf({"方案一", "U1", "20240506", "KQXR52", kFields, "old\r\n", false});
    ASSERT_EQ(vcl::VarToStr(server.CallRef("InsertConTable", first)), "");
    Variant second = VarArrayOf({"方案一", "U1", "20240507", "KQXR52", kFields, kValues, true});
    ASSERT_EQ(vcl::VarToStr(server.CallRef("InsertConTable", second)), "");
    EXPECT_EQ(OnlyScheme(server), (std::vector<std::string>{"方案一", kFields, kValues}));
}

TEST(SchemeTexts, ComeBackUnchangedInProcess) {
    testing::TTempFolder folder;
    RegisterAppServerClass(folder.Path() + "company.sqlite");
    SaveAndReplace(vcl::CreateOleObject(kAppServerProgID));
    vcl::UnregisterOleClass(kAppServerProgID);
}

TEST(SchemeTexts, ComeBackUnchangedOverTcp) {
    ASSERT_TRUE(vcl::FileExists(kProgram)) << kProgram << " is missing: build kqxr-appserver";
    testing::TTempFolder folder;
    testing::PrepareServerDatabase(folder.Path() + "data/company.sqlite");
    test_support::TChildProcess daemon(kProgram,
                                       {"--install", folder.Path(), "--listen", "127.0.0.1:0"});
    const int port = test_support::ListeningPort(daemon.Line());
    ASSERT_GT(port, 0);
    vcl::TSocketConnection midas;
    midas.SetAddress("127.0.0.1");
    midas.SetPort(port);
    midas.SetServerName(kAppServerProgID);
    midas.SetConnectTimeout(2000);
    midas.SetCallTimeout(10000);
    midas.Open();
    SaveAndReplace(midas.AppServer());
}

} // namespace
} // namespace kqxr
