// The application server found through the registry stand-in: the ProgID's
// key names the server library, its factory and the database, and
// CreateOleObject loads it without the process registering the class.
#include "standins/appserver/AppServerClass.h"
#include "tests/standins/appserver/TempFolder.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/ComObj.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class RegisteredServer : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::UnregisterOleClass(kqxr::kAppServerProgID); // only the registry may answer
        const char* old = std::getenv("VKR_REGISTRY");
        FOldRegistry = old != nullptr ? old : "";
        FHadRegistry = old != nullptr;
    }
    void TearDown() override {
        if (FHadRegistry)
            ::setenv("VKR_REGISTRY", FOldRegistry.c_str(), 1);
        else
            ::unsetenv("VKR_REGISTRY");
    }
    // Writes the registry with the server's key; database empty leaves it out.
    void Register(const std::string& database) {
        const std::string file = Folder.Path() + "registry.ini";
        std::ofstream out(file);
        out << "[HKEY_CLASSES_ROOT\\" << kqxr::kAppServerProgID << "]\n"
            << "Library=" << KQXR_BUILD_DIR << "/bin/KqxrAppServer.so\n"
            << "Factory=CreateReportCounter\n";
        if (!database.empty()) out << "Database=" << database << "\n";
        out.close();
        ::setenv("VKR_REGISTRY", file.c_str(), 1);
    }

    kqxr::testing::TTempFolder Folder;

private:
    std::string FOldRegistry;
    bool FHadRegistry = false;
};

TEST_F(RegisteredServer, CreateOleObjectLoadsTheServerLibraryNamedByTheRegistry) {
    Register(Folder.Path() + "company.sqlite");
    vcl::Variant server = vcl::CreateOleObject(kqxr::kAppServerProgID);
    // A record of the wrong shape is refused by the server itself, with its reason.
    EXPECT_EQ(server.Call("Request1", vcl::VarArrayOf({1, 2, 3}), "PC-01").AsString(), "ERROR");
    EXPECT_FALSE(server.Get("ErrorDescript").AsString().empty());
}

TEST_F(RegisteredServer, AKeyWithoutADatabaseCreatesNothing) {
    Register("");
    EXPECT_THROW(vcl::CreateOleObject(kqxr::kAppServerProgID), vcl::EOleException);
}

} // namespace
