// The server configuration reader: database settings with their defaults,
// stored passwords, the system-control addresses, DBKind and the folders.
#include "services/RelvaneIniS.h"

#include "services/GeneratorLog.h"
#include "services/PasswordCodec.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace services_test {
namespace {

using namespace kqxr;

// Writes RelvaneS.ini texts into a test installation and checks the values TRelvaneIniS takes from
// them, above all the DBSettings grid of four rows by eight columns. The reader loads on
// construction, so the registry and the file must be in place before it is created. Passwords are
// put into the file with EncodePassword, and the main and temporary ones come back decoded.
// Decoding failures go to the generator log, which lies below the client folder and not the server
// folder.
struct RelvaneIniS : ::testing::Test {
    TInstallation inst;
    void SetUp() override { inst.SetStandardRegistry(); }
    void WriteServerIni(const std::string& text) const { inst.Write("server/RelvaneS.ini", text); }
    std::string GeneratorLog() const {
        return inst.Client() + "Log/" + GeneratorLogFileName(vcl::Date());
    }
};

TEST_F(RelvaneIniS, DefaultsOfEveryCell) {
    TRelvaneIniS ini;
    ASSERT_TRUE(ini.LoadSettings());
    EXPECT_EQ(ini.ErrorId, "");
    EXPECT_EQ(ini.ServerPath, inst.Server());
    EXPECT_EQ(ini.IniFileName, inst.Server() + "RelvaneS.ini");
    const vcl::Variant& db = ini.DBSettings;
    ASSERT_EQ(vcl::VarArrayDimCount(db), 2);
    EXPECT_EQ(vcl::VarArrayHighBound(db, 1), 3);
    EXPECT_EQ(vcl::VarArrayHighBound(db, 2), 7);
    // The rows are the main database, the temporary one, the password server with the collation,
    // and the EDI database. Here {} stands for an empty variant: the unused cells at the end of
    // the last two rows must be empty, not hold empty text.
    const std::vector<std::vector<vcl::Variant>> expected = {
        {"Tovrin", "sa", "", "MSSQL", "", "", 300, 3000},
        {"TovrinTemp", "sa", "", "PARADOX", "", "PostgreSQL", 300, 3000},
        {"", 211, 1024, "Chinese_Taiwan_Stroke_BIN", {}, {}, {}, {}},
        {"EDIDATA", "sa", "", {}, {}, {}, {}, {}},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE(testing::Message() << "[" << r << "," << c << "]");
            const vcl::Variant& want = expected[r][c];
            const vcl::Variant& got = db(r, c);
            // The type is compared apart from the value, so an equal value of the wrong type still
            // fails.
            EXPECT_EQ(vcl::VarType(got), vcl::VarType(want));
            EXPECT_TRUE(got == want) << vcl::VarToStr(got);
        }
    // The default type MSSQL has no kind of its own and falls under dbkOther.
    EXPECT_EQ(ini.DBKind, dbkOther);
    EXPECT_EQ(ini.SystemControlAddress, "");
    EXPECT_FALSE(ini.SupportCallBack);
    vcl::TStringList folders;
    // The old entry must be gone afterwards: GetWorkDLLPaths replaces the list's contents and does
    // not append to them.
    folders.Add("old");
    ini.GetWorkDLLPaths(folders);
    ASSERT_EQ(folders.Count(), 1);
    EXPECT_EQ(folders[0], inst.Server() + "S_PKG/");
}

TEST_F(RelvaneIniS, ReadsTheConfiguredKeys) {
    // The main password is read from the key XXXXXX. SupportCallBack is given opposite values in
    // two sections, to show which one counts.
    WriteServerIni("[ProductVersion]\nVersion=5.2\n"
                   "[CodePage]\nUICodePage=950\nDBCodePage=936\n"
                   "[DBE Setting]\nMainUserName=erp\nXXXXXX=" + EncodePassword("s3cret") + "\n"
                   "MainAlias=Main\nMainDBType=oracle\nMainDBName=ERP\nMainServerName=dbhost\n"
                   "MainConnectionTimeOut=30\nMainCommandTimeOut=600\n"
                   "TempAlias=T\nTempUserName=tu\nTempPassword=" + EncodePassword("tmp!") + "\n"
                   "TempDBType=SQLITE\nTempDBName=tmp.db\nTempDriverName=drv\n"
                   "TempConnectionTimeOut=1\nTempCommandTimeOut=2\n"
                   "DataBaseCodeOrder=Chinese_PRC_BIN\n"
                   "EctAlias=EDI\nEctUserName=eu\nEctPassword=" + EncodePassword("edi") + "\n"
                   "SystemControlAddress=  ctl:1  \nOtherSystemControlAddress=   \n"
                   "[DBPasswordCtrl]\nComputerName=\"  pwhost  \"\nServerPort=300\n"
                   "ClientSocketPort=2048\nSupportCallBack=yes\n"
                   "[Server Information]\nSupportCallBack=0\n"
                   "[WorkDLLPath]\nA=\\Pkg\n");
    TRelvaneIniS ini;
    const vcl::Variant& db = ini.DBSettings;
    EXPECT_EQ(ini.Version, "5.2");
    // A UI page of 950 with a database page of 936 needs a conversion in both modes.
    EXPECT_EQ(ini.UIConvertMode, cmGBToBig5);
    EXPECT_EQ(ini.DBConvertMode, cmGBToBig5);
    EXPECT_EQ(db(0, 0).AsString(), "Main");
    EXPECT_EQ(db(0, 1).AsString(), "erp");
    // Stored encoded in the file, held decoded in the grid.
    EXPECT_EQ(db(0, 2).AsString(), "s3cret");
    EXPECT_EQ(db(0, 3).AsString(), "oracle");
    EXPECT_EQ(db(0, 5).AsString(), "dbhost");
    EXPECT_EQ(db(0, 6).AsInteger(), 30);
    EXPECT_EQ(db(1, 2).AsString(), "tmp!");
    // Column 5 holds the driver name in the temporary row, where the main row has its server name.
    EXPECT_EQ(db(1, 5).AsString(), "drv");
    EXPECT_EQ(db(2, 0).AsString(), "pwhost"); // trimmed inside the quotes too
    EXPECT_EQ(db(2, 1).AsInteger(), 300);
    EXPECT_EQ(db(2, 2).AsInteger(), 2048);
    EXPECT_EQ(db(2, 3).AsString(), "Chinese_PRC_BIN");
    EXPECT_EQ(db(3, 2).AsString(), EncodePassword("edi")); // as stored, not decoded
    EXPECT_EQ(ini.DBKind, dbkOracle);
    EXPECT_EQ(ini.SystemControlAddress, "ctl:1");
    EXPECT_EQ(ini.OtherSystemControlAddress, "dbhost"); // blank: the main server
    EXPECT_TRUE(ini.SupportCallBack);                    // from DBPasswordCtrl only
    EXPECT_EQ(ini.WorkDLLPaths.Count(), 1);
    EXPECT_EQ(ini.WorkDLLPaths[0], inst.Server() + "Pkg/");
}

TEST_F(RelvaneIniS, DatabaseKinds) {
    // The name is compared whole and without regard to case, so "ORACLE8" is not taken for Oracle.
    const std::pair<const char*, vcl::Byte> cases[] = {
        {"ORACLE", dbkOracle}, {"Oracle", dbkOracle}, {"db2", dbkDB2}, {"DB2", dbkDB2},
        {"MSSQL", dbkOther},   {"ORACLE8", dbkOther}, {"", dbkOther},
    };
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(type);
        WriteServerIni(std::string("[DBE Setting]\nMainDBType=") + type + "\n");
        TRelvaneIniS ini;
        EXPECT_EQ(ini.DBKind, kind);
    }
}

TEST_F(RelvaneIniS, MissingKeyAndEmptyServerPath) {
    // With the key missing altogether the reader sets an error id; the second half keeps the key
    // but leaves out ServerPath, which fails without one.
    inst.SetRegistry(std::nullopt);
    {
        TRelvaneIniS ini;
        EXPECT_EQ(ini.ErrorId, "E;000015");
        EXPECT_TRUE(ini.DBSettings.IsEmpty());
        EXPECT_EQ(ini.ServerPath, "");
    }
    inst.SetRegistry(std::map<std::string, std::string>{{"ClientPath", inst.Client()}});
    // The file exists with a version, so the empty Version below proves it was not read.
    WriteServerIni("[ProductVersion]\nVersion=5.2\n");
    TRelvaneIniS ini;
    EXPECT_FALSE(ini.LoadSettings());
    EXPECT_EQ(ini.ErrorId, "");
    EXPECT_EQ(ini.Version, "");
    EXPECT_TRUE(ini.DBSettings.IsEmpty());
}

// A stored password that does not decode: the marker stands in the cell, an
// error report is written, and neither it nor anything else of the reader
// carries a password.
TEST_F(RelvaneIniS, UndecodablePasswordIsReportedWithoutAnyPassword) {
    const std::string mainPlain = "hunter2-main";
    const std::string tempPlain = "tmp-secret-77";
    // The text begins with a valid encoding, so a decoder that stopped at the first bad digit
    // would hand out the real password.
    const std::string mainStored = EncodePassword(mainPlain) + "zz";
    WriteServerIni("[DBE Setting]\nXXXXXX=" + mainStored +
                   "\nTempPassword=" + EncodePassword(tempPlain) + "\n");
    TRelvaneIniS ini;
    EXPECT_EQ(ini.DBSettings(0, 2).AsString(), "VK_Say_Password_Error");
    // A failure in one password does not stop the others from being decoded.
    EXPECT_EQ(ini.DBSettings(1, 2).AsString(), tempPlain);
    // The load itself still counts as successful; only the cell and the log show the problem.
    EXPECT_EQ(ini.ErrorId, "");

    const std::string log = ReadWholeFile(GeneratorLog());
    // An empty log would let the searches for secrets below pass without proving anything.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find(" on " + EncodePassword("DecodeSQLSa") + " "), std::string::npos);
    EXPECT_NE(log.find("Programer Message: 解析 Sa 时发生错误!"), std::string::npos);
    // Looks for the plain, encoded and stored forms, and also for fragments: the first four
    // characters "hunt" and the bad digits "zz".
    for (const std::string& secret :
         {mainPlain, tempPlain, mainStored, EncodePassword(mainPlain), EncodePassword(tempPlain),
          mainPlain.substr(0, 4), std::string("zz")}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(log.find(secret), std::string::npos);
    }
    // Nothing else was logged below the installation.
    int files = 0;
    // Walks the client and server folders alike. Leaving out the two configuration files, exactly
    // one file may remain, the generator log.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(inst.Root()))
        if (entry.is_regular_file() && entry.path().filename() != "registry.ini" &&
            entry.path().filename() != "RelvaneS.ini")
            ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace services_test
