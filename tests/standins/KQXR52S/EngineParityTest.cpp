// The report over the sample company on SQLite and on PostgreSQL gives the
// same outputs, byte for byte (HTML, the spreadsheet's sheets, the PDF's
// text). The PostgreSQL database compares text by a locale (ICU en-US), as a
// site's database may well do: a customer coded "c0005" sorts among the
// "C..." codes there but after them bytewise, so a code range or the order
// of the customers would differ if the company's columns were not bytewise.
#include "tests/standins/KQXR52S/ReportFixture.h"
#include "tests/standins/KQXR52S/ReportOutputs.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "services/PasswordCodec.h"
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/CompanyTransaction.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TestClock.h"

#include <optional>

using namespace kqxr52s_test;

namespace {

// A customer whose code differs from "C0005" only in case, with a Chinese
// name and documents of 2024.
void AddLowerCaseCustomer(kqxr::TCompanyDatabase& db) {
    // The customer and the three documents are inserted in one transaction that is committed at
    // the end. The same function fills both databases, so a difference between the reports cannot
    // come from the added rows.
    kqxr::TCompanyTransaction transaction(db);
    kqxr::TCompanyStatement customer(
        db, "INSERT INTO COPMA (MA001, MA002, MA003, MA004, MA007, MA008, MA009, MA010) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    customer.Bind(1, "c0005").Bind(2, "广州白云").Bind(3, "广州白云贸易有限公司").Bind(4, "广州");
    customer.Bind(5, "D01").Bind(6, "S0001").Bind(7, "RMB").Bind(8, 30000.0).Run();
    kqxr::TCompanyStatement document(
        db, "INSERT INTO ACRTA (TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, "
            "TA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    const struct {
        const char *Kind, *Number, *Date;
        double Amount, WrittenOff;
    } documents[] = {{"1", "AR2024029901", "20240212", 1234.56, 0},
                     {"1", "AR2024039902", "20240305", 980.1, 80.1},
                     {"3", "RC2024039903", "20240320", 500, 0}};
    for (const auto& d : documents) {
        document.Bind(1, d.Kind).Bind(2, d.Number).Bind(3, d.Date).Bind(4, "c0005");
        document.Bind(5, "D01").Bind(6, "S0001").Bind(7, "RMB").Bind(8, d.Amount);
        document.Bind(9, d.WrittenOff).Bind(10, "广州 <白云> 货款").Run();
        // Makes the prepared statement ready for the next document; all ten parameters are bound
        // anew in each round.
        document.Reset();
    }
    transaction.Commit();
}

// What one report run leaves behind, as text, so that the two engines can be compared field by
// field.
struct TOutputs {
    std::string Html, Sheet1, Sheet2, PdfText, Message;
};

// The installation and both databases are built once for the suite and only read by the reports.
// Which engine a report uses depends on the RelvaneS.ini that Configure writes, so a test calls
// Configure before each run. Library is an ordinary member and is therefore new for each test.
class EngineParity : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Install = new TReportInstallation(false);
        // CreateCompanyDatabase then starts without a file, whatever the installation may have put
        // there.
        std::filesystem::remove(Install->Database());
        kqxr::CreateCompanyDatabase(Install->Database());
        kqxr::TCompanyDatabase sqlite(Install->Database());
        AddLowerCaseCustomer(sqlite);
        test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
        // Without a server Pg stays null, which SetUp takes as the sign to skip.
        if (!pg) return;
        // PostgreSQL allows a locale other than the template's only when copying template0. The
        // ICU locale puts "c0005" next to "C0005", the ordering that the report must not pick up.
        pg->Sql("CREATE DATABASE report_icu TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'en-US'");
        Pg = new kqxr::TCompanySettings;
        Pg->Engine = kqxr::TCompanyEngine::Postgres;
        Pg->Database = pg->Conninfo("report_icu");
        kqxr::CreateCompanyDatabase(*Pg);
        kqxr::TCompanyDatabase postgres(*Pg);
        AddLowerCaseCustomer(postgres);
    }
    // Pg may still be null here when there was no server; deleting a null pointer does nothing.
    static void TearDownTestSuite() {
        delete Install;
        delete Pg;
        Install = nullptr;
        Pg = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies can use Pg without
        // checking it.
        if (!Pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
    }

    // Replaces the whole server configuration. The password is written in its encoded form; an
    // empty one is stored as the encoded marker, which decodes to an empty text again.
    static void Configure(const std::string& dbType, const std::string& name,
                          const std::string& password = "") {
        test_support::WriteFile(Install->Server() + "RelvaneS.ini",
                                "[DBE Setting]\nMainDBType=" + dbType + "\nMainDBName=" + name +
                                    "\nXXXXXX=" + kqxr::EncodePassword(password) + "\n");
    }

    TOutputs Run(const Variant& values) {
        // Lives until the function returns, so both engines' reports are made under the test clock
        // and do not differ by the time of the run.
        const test_support::ScopedTestClock clock;
        auto controller = Library.NewController();
        controller->ExecuteRequest(Request(values, "J1", "KPARITY"));
        const std::string stem = Install->Reports() + "KPARITY";
        TOutputs out;
        out.Html = ReadText(stem + ".html");
        // Compares the sheets inside the workbook and not the .xlsx itself, since a zip archive
        // also stores file times. "-p" writes the member to standard output.
        out.Sheet1 = CommandOutput("unzip -p '" + stem + ".xlsx' xl/worksheets/sheet1.xml");
        out.Sheet2 = CommandOutput("unzip -p '" + stem + ".xlsx' xl/worksheets/sheet2.xml");
        out.PdfText = CommandOutput("pdftotext -layout '" + stem + ".pdf' -");
        vcl::WideString message;
        controller->GetLastMessage(message);
        out.Message = vcl::WideToUtf8(message);
        // Both engines write to the same names. Without this, a second run that produced no file
        // would read the first run's output and pass as equal.
        for (const char* ext : {".html", ".xlsx", ".pdf"}) std::filesystem::remove(stem + ext);
        return out;
    }

    static TReportInstallation* Install;
    static kqxr::TCompanySettings* Pg;
    TServerLibrary Library;
};
TReportInstallation* EngineParity::Install = nullptr;
kqxr::TCompanySettings* EngineParity::Pg = nullptr;

TEST_F(EngineParity, BothEnginesGiveTheSameReport) {
    struct TCase {
        const char* Name;
        const char *From, *To;
        bool Goods;
        bool ListsLowerCase; // "c0005" is in the range bytewise
    };
    // Lower-case letters follow upper-case ones bytewise ("C" is 0x43, "c" is 0x63). So "c0005"
    // lies outside C0001 to C0010 but inside "a" to "d", where no "C" code belongs. Under the ICU
    // locale the first range would include it and the last would take in the "C" codes. Two empty
    // bounds select all customers.
    const TCase cases[] = {
        {"a range of upper-case codes", "C0001", "C0010", true, false},
        {"every customer", "", "", false, true},
        {"a range of lower-case codes", "a", "d", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Variant values = DefaultValues();
        values[1] = Range(c.From, c.To);
        values[6] = "Y";
        values[7] = "Y";
        values[10] = c.Goods ? "Y" : "N";
        Configure("SQLITE", Install->Database());
        const TOutputs sqlite = Run(values);
        Configure("POSTGRESQL", Pg->Database);
        const TOutputs postgres = Run(values);

        // SQLite's output is first checked against the expected content; the comparisons further
        // down then hold PostgreSQL to the same result.
        const std::size_t lower = sqlite.Html.find("c0005");
        EXPECT_EQ(lower != std::string::npos, c.ListsLowerCase);
        if (c.ListsLowerCase) {
            EXPECT_NE(sqlite.Html.find("广州白云"), std::string::npos);
            // Bytewise, "c0005" comes after every "C" code.
            EXPECT_EQ(sqlite.Html.find("C0", lower), std::string::npos);
        }
        // Two reports without documents would also be equal, so this makes sure that there is
        // something to compare.
        EXPECT_NE(sqlite.Html.find("AR20240"), std::string::npos) << "the case lists no document";
        EXPECT_EQ(postgres.Html, sqlite.Html);
        EXPECT_EQ(postgres.Sheet1, sqlite.Sheet1);
        EXPECT_EQ(postgres.Sheet2, sqlite.Sheet2);
        EXPECT_EQ(postgres.PdfText, sqlite.PdfText);
        EXPECT_EQ(postgres.Message, sqlite.Message);
    }
}

// A PostgreSQL server that does not answer: the report says which database
// it cannot open and why, at once, and never shows the password.
TEST_F(EngineParity, ADatabaseServerThatIsDownIsReported) {
    // For libpq a host that starts with "/" is a folder holding the server's Unix socket. This one
    // exists but is empty, so connecting fails immediately and needs no network.
    const std::string nowhere = Install->Root() + "no-server";
    std::filesystem::create_directories(nowhere);
    const std::string conninfo = "host=" + nowhere + " port=5432 dbname=relvane user=kqxr";
    Configure("POSTGRESQL", conninfo, "Pw-s3cret");
    auto controller = Library.NewController();
    // Stays empty when nothing is thrown, and the search below then fails the test.
    std::string message;
    try {
        controller->ExecuteRequest(Request(DefaultValues()));
    } catch (const vcl::Exception& e) {
        message = e.Message();
    }
    // Position 0 means that the message starts with this text. What follows "cannot connect: "
    // comes from the client library and is left open.
    EXPECT_EQ(message.find("The company database PostgreSQL (" + conninfo +
                           ") cannot be opened: PostgreSQL: cannot connect: "),
              0u)
        << message;
    EXPECT_EQ(message.find("Pw-s3cret"), std::string::npos);

    // Now the password stands in the connection text itself, which messages quote. It has to be
    // refused with an explanation that does not repeat it. The same controller is used again, so
    // the request must pick up the changed configuration.
    Configure("POSTGRESQL", conninfo + " password=Pw-s3cret");
    // Otherwise a second request that throws nothing would be judged by the first message.
    message.clear();
    try {
        controller->ExecuteRequest(Request(DefaultValues()));
    } catch (const vcl::Exception& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find("MainDBName holds a password"), std::string::npos) << message;
    EXPECT_EQ(message.find("Pw-s3cret"), std::string::npos);
}

} // namespace
