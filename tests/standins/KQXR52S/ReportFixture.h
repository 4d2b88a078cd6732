// Fixtures of the receivable report library's tests: a scratch installation
// (registry stand-in, RelvaneS.ini naming a SQLite company database) with a
// small company, the library loaded from KQXR_LIBRARY_PATH, and the request
// array the condition form would send.
#pragma once

#include "interfaces/ServerModuleController.h"
#include "platform/os/DynLib.h"
#include "platform/variant/Variant.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kqxr52s_test {

using vcl::Variant;

// The masters of a small company "DEMO" in database "VKRDEMO".
inline const char* const MasterSql = R"sql(
CREATE TABLE ADMCP (CP001 TEXT PRIMARY KEY, CP002 TEXT, CP003 TEXT);
CREATE TABLE COPMA (MA001 TEXT PRIMARY KEY, MA002 TEXT, MA003 TEXT, MA004 TEXT, MA005 TEXT,
                    MA006 TEXT, MA007 TEXT, MA008 TEXT, MA009 TEXT, MA010 REAL);
CREATE TABLE CMSME (ME001 TEXT PRIMARY KEY, ME002 TEXT, ME003 TEXT);
CREATE TABLE CMSMK (MK001 TEXT PRIMARY KEY, MK002 TEXT, MK003 TEXT, MK004 TEXT, MK005 TEXT);
CREATE TABLE CMSMF (MF001 TEXT PRIMARY KEY, MF002 TEXT, MF003 TEXT, MF004 REAL, MF005 INTEGER);
INSERT INTO ADMCP VALUES ('DEMO', '示范实业股份有限公司', 'VKRDEMO');
INSERT INTO COPMA VALUES
  ('C0001', '北京华星', '北京华星电子有限公司', '北京', '', '', 'D01', 'S0001', 'RMB', 50000),
  ('C0002', '香港<永利>', '香港永利贸易公司', '香港', '', '', 'D02', 'S0002', 'USD', 8000),
  ('C0003', '上海东方', '上海东方实业有限公司', '上海', '', '', 'D01', 'S0003', 'RMB', 12000.5);
INSERT INTO CMSME VALUES ('D01', '业务一部', '业务'), ('D02', '海外营业部', '业务');
INSERT INTO CMSMK VALUES ('S0001', '张伟', 'D01', '3', ''), ('S0002', '李娜', 'D02', '3', ''),
                         ('S0003', '王芳', 'D01', '3', '');
INSERT INTO CMSMF VALUES ('RMB', '人民币', '¥', 1, 2), ('USD', '美元', '$', 7.1, 2);
)sql";

// Receivable documents and goods lines (the tables the report reads when
// they exist).
inline const char* const DocumentSql = R"sql(
CREATE TABLE ACRTA (TA001 TEXT, TA002 TEXT PRIMARY KEY, TA003 TEXT, TA004 TEXT, TA005 TEXT,
                    TA006 TEXT, TA007 TEXT, TA008 REAL, TA009 REAL, TA010 TEXT);
CREATE TABLE ACRTB (TB001 TEXT, TB002 INTEGER, TB003 TEXT, TB004 TEXT, TB005 REAL, TB006 REAL,
                    TB007 REAL);
INSERT INTO ACRTA VALUES
  ('1', 'AR001', '20240105', 'C0001', 'D01', 'S0001', 'RMB', 1000, 0, ''),
  ('1', 'AR002', '20240210', 'C0001', 'D01', 'S0001', 'RMB', 1000, 1000, ''),
  ('2', 'AD001', '20240115', 'C0001', 'D01', 'S0001', 'RMB', 300, 100, ''),
  ('3', 'RC001', '20240120', 'C0001', 'D01', 'S0001', 'RMB', 500, 200, ''),
  ('1', 'AR003', '20240301', 'C0002', 'D02', 'S0002', 'USD', 2000, 500, ''),
  ('1', 'AR004', '20231231', 'C0003', 'D01', 'S0003', 'RMB', 700, 0, '');
INSERT INTO ACRTB VALUES ('AR001', 1, 'G-100', '电源模块', 4, 200, 800),
                         ('AR001', 2, 'G-200', '显示面板', 1, 200, 200);
)sql";

class TReportInstallation {
public:
    explicit TReportInstallation(bool withDocuments = true, const std::string& dbType = "SQLITE")
        : FRoot(MakeRoot()), FRegistry("VKR_REGISTRY", FRoot + "registry.ini") {
        test_support::WriteFile(FRoot + "registry.ini",
                                "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nServerPath=" +
                                    Server() + "\nClientPath=" + FRoot + "client/\n");
        test_support::WriteFile(Server() + "RelvaneS.ini", "[DBE Setting]\nMainDBType=" + dbType +
                                                               "\nMainDBName=" + Database() + "\n");
        std::filesystem::create_directories(FRoot + "data");
        Execute(MasterSql);
        if (withDocuments) Execute(DocumentSql);
    }
    ~TReportInstallation() {
        // KQXR_TEST_KEEP keeps the files for a look at the reports.
        if (std::getenv("KQXR_TEST_KEEP")) return;
        std::error_code ec;
        std::filesystem::remove_all(FRoot, ec);
    }
    const std::string& Root() const { return FRoot; }
    std::string Server() const { return FRoot + "server/"; }
    std::string Database() const { return FRoot + "data/company.sqlite"; }
    std::string Reports() const { return Server() + "Reports/"; }
    void Execute(const char* sql) const {
        sqlite3* db = nullptr;
        if (sqlite3_open(Database().c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        std::string why = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK) throw std::runtime_error(why);
    }

private:
    static std::string MakeRoot() {
        // mkdtemp writes the final name over the X's in place, so it needs a modifiable buffer.
        // The added "/" lets callers append names directly.
        std::string pattern = testing::TempDir() + "kqxr52s_XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern + "/";
    }
    // Must stay declared before FRegistry, whose initializer already uses it; members are
    // initialized in the order of declaration.
    std::string FRoot;
    test_support::ScopedEnv FRegistry;
};

// The library under test and a controller of it.
class TServerLibrary {
public:
    TServerLibrary() : FHandle(vcl::LoadLibrary(KQXR_LIBRARY_PATH)) {
        // A throwing constructor means that the destructor does not run, so FreeLibrary is not
        // called with a null handle.
        if (!FHandle) throw std::runtime_error(vcl::GetLastLibraryError());
    }
    ~TServerLibrary() { vcl::FreeLibrary(FHandle); }
    vcl::HMODULE Handle() const { return FHandle; }
    // The caller owns the controller and must destroy it before this object, since its code,
    // destructor included, lies in the library.
    std::unique_ptr<kqxr::TSvrController> NewController() const {
        auto get = reinterpret_cast<kqxr::TGetSvrControllerProc>(
            vcl::GetProcAddress(FHandle, kqxr::GetSvrControllerExport));
        if (!get) throw std::runtime_error("no GetSvrController");
        return std::unique_ptr<kqxr::TSvrController>(get());
    }

private:
    vcl::HMODULE FHandle;
};

// A range is the marker "\x04" followed by both ends; an empty end is open, so Range("",
// "20231231") takes everything up to that day.
inline Variant Range(const std::string& from, const std::string& to) {
    return vcl::VarArrayOf({std::string(1, '\x04'), from, to});
}
// A list is the marker "\x05" followed by one {code, name} pair per entry. List({}) holds just the
// marker and restricts nothing.
inline Variant List(std::initializer_list<std::string> codes) {
    std::vector<Variant> items{std::string(1, '\x05')};
    for (const auto& c : codes)
        items.push_back(vcl::VarArrayOf({c, "name of " + c}));
    return vcl::VarArrayOf(items);
}

// The receivable form's condition values 1..14: everything open, account
// dates 2024, every box unchecked.
inline Variant DefaultValues() {
    // Bounds 1..14 make the index equal to the condition number used in the messages.
    Variant v = vcl::VarArrayCreate({1, 14});
    v[1] = Range("", "");
    v[2] = List({});
    v[3] = List({});
    v[4] = "";
    v[5] = Range("20240101", "20241231");
    // Conditions 6 to 10 are the boxes, which take "Y" or "N" in upper case.
    for (int i = 6; i <= 10; ++i)
        v[i] = "N";
    // The tests expect 审核： from here as the sign-off, and the text in value 12 as the footer.
    v[11] = vcl::VarArrayOf({"每页打印", false, "S01", "核准：", "审核：", ""});
    v[12] = vcl::VarArrayOf({"每页打印", true, "F01", "本报表仅供内部使用", "", ""});
    v[13] = vcl::VarArrayOf({1, "YYYY/MM/DD"});
    v[14] = "20240601";
    return v;
}

inline Variant Request(const Variant& values, const std::string& job = "J1",
                       const std::string& key = "J10000010001") {
    // Twelve elements, giving the required bounds 0..11. The tests rely on these places: 0 is the
    // job, 2 the company, 4 its database, 5 the condition values and 8 the key that names the
    // report file.
    return vcl::VarArrayOf(
        {job, "C", "DEMO", "ADMIN", "VKRDEMO", values, 1, "R", key, 1, 1, "936"});
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace kqxr52s_test
