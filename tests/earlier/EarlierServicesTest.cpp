// The services where the earlier release line differs, in a program linked
// for that line: date texts without the 1753..9999 range, and the
// configuration readers without the message-centre, CreateGifBeforeSendEF
// and system-control keys. Everything else the readers read is unchanged.
#include "services/Date8.h"
#include "services/ReleaseLine.h"
#include "services/RelvaneIniC.h"
#include "services/RelvaneIniS.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace services_test {
namespace {

using namespace kqxr;

TEST(EarlierLine, ThisProgramIsLinkedForIt) { EXPECT_STREQ(ReleaseLine().Name, "earlier"); }

TEST(EarlierLine, DateTextsNeedOnlyBeDates) {
    const struct {
        const char* Text;
        bool Valid;
    } cases[] = {
        {"", true},          {"17000101", true},  {"17521231", true}, {"00010101", true},
        {"99991231", true},  {"00000101", false}, {"17000229", false}, // 1700 is no leap year
        {"20230229", false}, {"2024010", false},  {"2024O101", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidDate8(c.Text), c.Valid) << c.Text;
}

struct EarlierConfiguration : ::testing::Test {
    TInstallation inst;
    void SetUp() override { inst.SetStandardRegistry(); }
};

TEST_F(EarlierConfiguration, TheClientLacksTheMessageCentreAndUserDefineKeys) {
    inst.Write("client/RelvaneC.ini",
               "[Client Components]\nLangType=CHT\n"
               "[UserDefine]\nCreateGifBeforeSendEF=N\n"
               "[TaskMessageCenter Setting]\nAutoCheckNewMsg=0\nCheckInterval=5\nPopupMsg=0\nLoginCheck=1\n"
               "[Server Information]\nComputerName=srvA;srvB\nServerPort=3000\n");
    TRelvaneIniC ini;
    EXPECT_EQ(ini.ErrorId, "");
    for (const std::string* field : {&ini.CreateGifBeforeSendEF, &ini.AutoCheckNewMsg,
                                     &ini.CheckInterval, &ini.PopupMsg, &ini.LoginCheck})
        EXPECT_EQ(*field, "") << "neither read nor defaulted";
    EXPECT_EQ(ini.LangType, "CHT");
    EXPECT_EQ(ini.ServerList(0, 1).AsString(), "srvB");
    EXPECT_EQ(ini.ServerList(1, 1).AsInteger(), 3000);
}

TEST_F(EarlierConfiguration, TheServerLacksTheSystemControlAddresses) {
    inst.Write("server/RelvaneS.ini",
               "[DBE Setting]\nMainServerName=dbhost\nMainAlias=Main\n"
               "SystemControlAddress=ctl:1\nOtherSystemControlAddress=\n");
    TRelvaneIniS ini;
    EXPECT_EQ(ini.SystemControlAddress, "") << "not read";
    EXPECT_EQ(ini.OtherSystemControlAddress, "") << "no main-server default either";
    EXPECT_EQ(ini.DBSettings(0, 5).AsString(), "dbhost");
    EXPECT_EQ(ini.DBSettings(0, 0).AsString(), "Main");
}

} // namespace
} // namespace services_test
