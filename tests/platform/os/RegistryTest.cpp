#include "platform/os/Registry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

const char* const Sample = R"([HKEY_LOCAL_MACHINE\Software\VKR\Relvane]
ClientPath=C:\Erp\
ProfileType = 1
Port = 211
BadPort=21x
Quoted="/opt/erp/"
@=the default value
clientpath=the first value of a name wins
[HKLM/Software/VKR/Relvane/Sub]
A=1
[HKEY_LOCAL_MACHINE\Software\VKR\Relvane\Sub\Deeper]
[HKEY_LOCAL_MACHINE\Software\VKR\Relvane\Other]
[HKEY_CURRENT_USER\Software\VKR\Relvane]
ClientPath=/home/amy/erp/
[hkey_local_machine\software\vkr\relvane]
ClientPath=duplicate section ignored
)";

class RegistryTest : public testing::Test {
protected:
    RegistryTest() : FFile(FFolder.Write("registry.ini", Sample)), FEnv("VKR_REGISTRY", FFile) {}

    ostest::TempFolder FFolder;
    std::string FFile;
    ostest::ScopedEnv FEnv;
};

TEST_F(RegistryTest, OpensKeysByCaseInsensitivePath) {
    struct Case {
        HKEY Root;
        const char* Key;
        bool Opens;
        const char* ClientPath;
        const char* CurrentPath;
    };
    const Case cases[] = {
        {HKEY_LOCAL_MACHINE, "Software\\VKR\\Relvane", true, "C:\\Erp\\", "Software\\VKR\\Relvane"},
        {HKEY_LOCAL_MACHINE, "\\software\\vkr\\RELVANE", true, "C:\\Erp\\", "software\\vkr\\RELVANE"},
        {HKEY_LOCAL_MACHINE, "Software/VKR//Relvane/", true, "C:\\Erp\\", "Software\\VKR\\Relvane"},
        {HKEY_LOCAL_MACHINE, "Software\\VKR\\Relvane\\Sub", true, "", "Software\\VKR\\Relvane\\Sub"},
        {HKEY_LOCAL_MACHINE, "Software\\VKR", false, "", ""},    // only keys with a section
        {HKEY_LOCAL_MACHINE, "Software\\VKR\\Relvan", false, "", ""},
        {HKEY_CURRENT_USER, "Software\\VKR\\Relvane", true, "/home/amy/erp/", "Software\\VKR\\Relvane"},
        {HKEY_USERS, "Software\\VKR\\Relvane", false, "", ""},
        {HKEY(42), "Software\\VKR\\Relvane", false, "", ""},
    };
    for (const auto& c : cases) {
        TRegistry reg;
        reg.SetRootKey(c.Root);
        EXPECT_EQ(reg.KeyExists(c.Key), c.Opens) << c.Key;
        EXPECT_EQ(reg.OpenKeyReadOnly(c.Key), c.Opens) << c.Key;
        EXPECT_EQ(reg.HasCurrentKey(), c.Opens);
        EXPECT_EQ(reg.ReadString("ClientPath"), c.ClientPath) << c.Key;
        EXPECT_EQ(reg.CurrentPath(), c.CurrentPath);
    }
}

TEST_F(RegistryTest, CurrentUserIsTheDefaultRoot) {
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane"));
    EXPECT_EQ(reg.ReadString("ClientPath"), "/home/amy/erp/");
    reg.SetRootKey(HKEY_LOCAL_MACHINE); // closes the key
    EXPECT_FALSE(reg.HasCurrentKey());
    EXPECT_EQ(reg.ReadString("ClientPath"), "");
}

TEST_F(RegistryTest, RelativePathsAndFailedOpens) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane"));
    EXPECT_TRUE(reg.KeyExists("Sub"));
    EXPECT_FALSE(reg.KeyExists("\\Sub"));
    // A failed open keeps the key that was open.
    EXPECT_FALSE(reg.OpenKeyReadOnly("Missing"));
    EXPECT_EQ(reg.CurrentPath(), "Software\\VKR\\Relvane");
    EXPECT_EQ(reg.ReadString("ClientPath"), "C:\\Erp\\");

    ASSERT_TRUE(reg.OpenKeyReadOnly("sub"));
    EXPECT_EQ(reg.CurrentPath(), "Software\\VKR\\Relvane\\sub");
    EXPECT_EQ(reg.ReadString("A"), "1");
    ASSERT_TRUE(reg.OpenKeyReadOnly("/Software/VKR/Relvane"));
    EXPECT_EQ(reg.CurrentPath(), "Software\\VKR\\Relvane");
    reg.CloseKey();
    EXPECT_EQ(reg.CurrentPath(), "");
    EXPECT_TRUE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane\\Sub")); // absolute once closed
}

TEST_F(RegistryTest, ReadsValues) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane"));
    EXPECT_EQ(reg.ReadString("profiletype"), "1");
    EXPECT_EQ(reg.ReadString("Quoted"), "/opt/erp/");
    EXPECT_EQ(reg.ReadString(""), "the default value");
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_TRUE(reg.ValueExists("PORT"));
    EXPECT_FALSE(reg.ValueExists("Missing"));
    EXPECT_EQ(reg.ReadInteger("Port"), 211);
    EXPECT_EQ(reg.GetValueNames(), (std::vector<std::string>{"ClientPath", "ProfileType", "Port",
                                                              "BadPort", "Quoted", ""}));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"Sub", "Other"}));
}

TEST_F(RegistryTest, ReadIntegerRaisesOnNonNumbers) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_THROW(reg.ReadInteger("Port"), ERegistryException); // no key open
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane"));
    struct Case {
        const char* Name;
        const char* MessagePart;
    };
    const Case cases[] = {
        {"BadPort", "'21x' for value 'BadPort' in HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane"},
        {"ClientPath", "registry.ini:2)"},
        {"Missing", "'Missing' not found"},
    };
    for (const auto& c : cases) {
        try {
            reg.ReadInteger(c.Name);
            ADD_FAILURE() << c.Name << " did not raise";
        } catch (const ERegistryException& e) {
            EXPECT_NE(e.Message().find(c.MessagePart), std::string::npos) << e.Message();
            EXPECT_EQ(e.ClassName(), "ERegistryException");
        }
    }
}

TEST_F(RegistryTest, ReadsTheFileAgainOnEachOpen) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane"));
    FFolder.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath=/new/\n");
    EXPECT_EQ(reg.ReadString("ClientPath"), "C:\\Erp\\"); // the open key keeps what it read
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\VKR\\Relvane"));
    EXPECT_EQ(reg.ReadString("ClientPath"), "/new/");
    EXPECT_FALSE(reg.KeyExists("Sub"));

    FFolder.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Other]\n");
    EXPECT_FALSE(TRegistry().KeyExists("\\Software\\VKR\\Relvane"));
    EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\VKR\\Relvane"));
}

TEST(RegistryFile, MissingFileAndDefaultName) {
    ostest::TempFolder folder;
    {
        ostest::ScopedEnv env("VKR_REGISTRY", folder.Path() + "absent.ini");
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(reg.OpenKeyReadOnly("Software\\VKR\\Relvane"));
        EXPECT_FALSE(reg.KeyExists("Software\\VKR\\Relvane"));
        EXPECT_TRUE(reg.GetKeyNames().empty());
    }
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ostest::ScopedEnv env("VKR_REGISTRY", value);
        EXPECT_EQ(RegistryFileName(), "/etc/vkr/registry.ini");
    }
    EXPECT_EQ(RootKeyName(HKEY_CLASSES_ROOT), "HKEY_CLASSES_ROOT");
    EXPECT_EQ(RootKeyName(HKEY(7)), "");
}

} // namespace
