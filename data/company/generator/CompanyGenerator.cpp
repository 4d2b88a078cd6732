/*
 * Fills a new company database with a chosen number of customers and receivable documents. The
 * customers already in the new database are read as templates, then deleted together with the
 * documents, and the generated rows are modelled on them. One random generator with a fixed seed
 * feeds all choices, so the order and number of draws are part of the result: one more draw
 * changes everything after it. Indexes are dropped before the inserts and built again at the end,
 * just before the commit.
 */
#include "data/company/generator/CompanyGenerator.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/CompanyTransaction.h"
#include "standins/shell/ShellErrors.h"

#include "data/company/SampleValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kqxr {

namespace {

struct TTemplate {
    std::string Name, FullName, Region, Department, Salesperson, Currency;
    double Limit = 0;
};

// Rounds to two decimals, halves away from zero: 96.8 * 3 becomes 29040 hundredths and so 290.4.
double Round2(double value) {
    return std::round(value * 100) / 100;
}

struct TGoods {
    const char* Code;
    const char* Name;
    double Price;
};
// The draws below use the literal bounds 6 for this table and 4 for kForeign, so a changed table
// needs its bound changed too.
constexpr TGoods kGoods[] = {{"G1001", "工业控制主板", 1280}, {"G1002", "液晶显示模组", 465.5},
                             {"G1003", "开关电源 24V", 96.8}, {"G1005", "光电传感器", 58.2},
                             {"G2001", "铝合金型材", 23.75},  {"G2004", "包装纸箱", 4.9}};
constexpr const char* kForeign[] = {"USD", "EUR", "JPY", "HKD"};

} // namespace

// Pads to a common width, at least four digits, so that codes sort as text in numeric order. With
// 250 customers index 6 gives C0007; with 10000 the loop widens once and index 0 gives C00001.
std::string GeneratedCustomerCode(int Index, int Customers) {
    int width = 4;
    for (int n = Customers; n >= 10000; n /= 10)
        ++width;
    std::string digits = std::to_string(Index + 1);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return "C" + digits;
}

void GenerateCompany(const std::string& Path, const TCompanyGeneration& Size) {
    // Checked before the database is created, so a refused size leaves no new file. Zero documents
    // are allowed; zero customers would divide by zero below.
    if (Size.Documents < 0 || Size.Customers <= 0)
        throw ECompanyDbError("A generated company needs customers and no negative documents");
    CreateCompanyDatabase(Path);
    TCompanyDatabase db(Path, TCompanyDatabase::TOpenMode::Existing);
    // A scratch file for measuring: nothing to recover after a crash.
    db.ExecScript("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -200000;");
    std::vector<TTemplate> templates;
    {
        // ORDER BY fixes the order of the templates and with it the generated rows. The "0" put
        // before the limit turns an empty text into 0, where std::stod would throw, and leaves
        // 5000 as 05000, the same number.
        TCompanyStatement read(db, "SELECT MA002, MA003, MA004, MA007, MA008, MA009, MA010 FROM COPMA "
                                   "ORDER BY MA001");
        while (read.Step())
            templates.push_back({read.Text(0), read.Text(1), read.Text(2), read.Text(3),
                                 read.Text(4), read.Text(5), std::stod("0" + read.Text(6))});
    }
    // The loop below takes a remainder and a quotient by the number of templates.
    if (templates.empty()) throw ECompanyDbError("The sample company has no customers to model on");
    TCompanyTransaction transaction(db);
    db.ExecScript("DELETE FROM ACRTB; DELETE FROM ACRTA; DELETE FROM COPMA; "
                  "DROP INDEX IF EXISTS ACRTA_CUSTOMER; DROP INDEX IF EXISTS ACRTA_CUSTOMER_ORDER; "
                  "DROP INDEX IF EXISTS ACRTA_DATE; "
                  "DROP INDEX IF EXISTS ACRTA_DEPARTMENT;");
    TCompanyStatement customer(db, "INSERT INTO COPMA (MA001, MA002, MA003, MA004, MA007, MA008, "
                                   "MA009, MA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    TCompanyStatement document(db, "INSERT INTO ACRTA (TA001, TA002, TA003, TA004, TA005, TA006, "
                                   "TA007, TA008, TA009, TA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                   "?7, ?8, ?9, ?10)");
    TCompanyStatement goods(db, "INSERT INTO ACRTB (TB001, TB002, TB003, TB004, TB005, TB006, "
                                "TB007) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    TSampleRandom random(19990101);
    // Runs on across customers, kinds and months, which keeps the document numbers unique.
    long long serial = 0;
    for (int c = 0; c < Size.Customers; ++c) {
        const TTemplate& t = templates[static_cast<std::size_t>(c) % templates.size()];
        const std::string code = GeneratedCustomerCode(c, Size.Customers);
        // Counts the rounds through the templates to tell the names apart: with 8 templates,
        // customer 17 uses template 1 and gets the suffix 3.
        const std::string number = std::to_string(c / static_cast<int>(templates.size()) + 1);
        customer.Bind(1, code).Bind(2, t.Name + number).Bind(3, t.FullName).Bind(4, t.Region);
        customer.Bind(5, t.Department).Bind(6, t.Salesperson).Bind(7, t.Currency).Bind(8, t.Limit);
        customer.Run();
        customer.Reset();
        // The documents spread evenly: the first customers take the remainder.
        const int count = Size.Documents / Size.Customers + (c < Size.Documents % Size.Customers ? 1 : 0);
        for (int n = 0; n < count; ++n) {
            const int draw = random.Below(100);
            // Draws 0 to 71 give kind 1, 72 to 83 kind 2 and 84 to 99 kind 3, so 72, 12 and 16
            // percent.
            const char kind = draw < 72 ? '1' : draw < 84 ? '2' : '3';
            const std::string date = SampleDate(random.Below(731));
            const std::string currency =
                random.Below(100) < 8 ? kForeign[random.Below(4)] : t.Currency;
            char numberText[48];
            // Prefix, year and month, then the serial: the 42nd document, of kind 1 and dated in
            // May 2023, becomes AR20230500000042.
            std::snprintf(numberText, sizeof numberText, "%s%s%08lld",
                          kind == '1' ? "AR" : kind == '2' ? "PR" : "RC", date.substr(0, 6).c_str(),
                          ++serial);
            double amount = 0;
            if (kind == '1') {
                const int lines = 1 + random.Below(4);
                for (int line = 1; line <= lines; ++line) {
                    const TGoods& g = kGoods[random.Below(6)];
                    const double quantity = 1 + random.Below(100);
                    // Rounded per line before adding, so the document's amount matches the sum of
                    // its stored lines.
                    const double lineAmount = Round2(quantity * g.Price);
                    goods.Bind(1, numberText).Bind(2, static_cast<vcl::Int64>(line)).Bind(3, g.Code);
                    goods.Bind(4, g.Name).Bind(5, quantity).Bind(6, g.Price).Bind(7, lineAmount);
                    goods.Run();
                    goods.Reset();
                    amount += lineAmount;
                }
            } else {
                // Kinds 2 and 3 have no lines; their amount is a multiple of 250 from 250 to
                // 50000.
                amount = (1 + random.Below(200)) * 250.0;
            }
            amount = Round2(amount);
            const int settle = random.Below(100);
            // 40 percent are written off in full, 30 percent by a share of 0 to 99 percent, the
            // rest not at all. A share of 35 on 1000 gives 350.
            const double writtenOff =
                settle < 40 ? amount : settle < 70 ? Round2(amount * random.Below(100) / 100.0) : 0;
            // The header follows its lines because its amount is their total.
            document.Bind(1, std::string(1, kind)).Bind(2, numberText).Bind(3, date).Bind(4, code);
            document.Bind(5, t.Department).Bind(6, t.Salesperson).Bind(7, currency);
            document.Bind(8, amount).Bind(9, writtenOff).Bind(10, kind == '1' ? "销货" : "收款");
            document.Run();
            document.Reset();
        }
    }
    db.ExecScript(ReceivableIndexesSql());
    transaction.Commit();
}

} // namespace kqxr
