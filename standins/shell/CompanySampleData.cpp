#include "standins/shell/CompanySampleData.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/CompanyTransaction.h"
#include "standins/shell/ShellErrors.h"

#include "data/company/SampleValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace kqxr {

namespace {

struct TRegion {
    const char* Name;
    const char* AreaCode;
    const char* Department; // the sales department serving the region
    const char* Currency;
};

#include "data/company/name-parts.inc"

constexpr const char* kFixedData =
#include "data/company/fixed-data.sql.inc"
    ;

constexpr const char* kMessages =
#include "data/company/messages.sql.inc"
    ;

constexpr const char* kSalesDepartments[] = {"D01", "D02", "D03", "D04", "D05", "D06", "D07"};

// Staff before this index are the company's core (management, warehouse and
// the sales departments); after it come the regional offices' salespeople.
constexpr int kCoreStaffCount = 60;

struct TCurrency {
    const char* Code;
    const char* Name;
    const char* Symbol;
    double Rate; // sample rates, not market figures
    int Decimals;
};

// Currencies beyond the hand-written ones (fixed-data.sql.inc).
constexpr TCurrency kMoreCurrencies[] = {
    {"CHF", "瑞士法郎", "CHF", 8.1, 2},     {"NZD", "新西兰元", "NZ$", 4.3, 2},
    {"THB", "泰铢", "฿", 0.2, 2},           {"MYR", "马来西亚林吉特", "RM", 1.5, 2},
    {"PHP", "菲律宾比索", "₱", 0.13, 2},    {"IDR", "印尼盾", "Rp", 0.00045, 0},
    {"VND", "越南盾", "₫", 0.00029, 0},     {"INR", "印度卢比", "₹", 0.085, 2},
    {"RUB", "俄罗斯卢布", "₽", 0.078, 2},   {"BRL", "巴西雷亚尔", "R$", 1.4, 2},
    {"ZAR", "南非兰特", "R", 0.38, 2},      {"SEK", "瑞典克朗", "kr", 0.68, 2},
    {"NOK", "挪威克朗", "kr", 0.66, 2},     {"DKK", "丹麦克朗", "kr", 1.04, 2},
    {"AED", "阿联酋迪拉姆", "د.إ", 1.93, 2}, {"SAR", "沙特里亚尔", "﷼", 1.89, 2},
    {"MXN", "墨西哥比索", "Mex$", 0.41, 2}, {"TRY", "土耳其里拉", "₺", 0.22, 2},
    {"PLN", "波兰兹罗提", "zł", 1.78, 2},   {"ILS", "以色列新谢克尔", "₪", 1.92, 2},
};

template <class T, std::size_t N> constexpr int Count(const T (&)[N]) { return static_cast<int>(N); }

std::string Numbered(char letter, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%04d", letter, number);
    return text;
}

std::string Digits(long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return text;
}

// The regional office of kRegions[index]: D301, D302, ...
std::string OfficeCode(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "D3%02d", index + 1);
    return text;
}

void InsertOffices(TCompanyDatabase& db) {
    TCompanyStatement insert(db, "INSERT INTO CMSME (ME001, ME002, ME003) VALUES (?1, ?2, ?3)");
    for (int i = 0; i < Count(kRegions); ++i) {
        insert.Bind(1, OfficeCode(i)).Bind(2, std::string(kRegions[i].Name) + "营业所").Bind(3, "业务");
        insert.Run();
        insert.Reset();
    }
}

void InsertCurrencies(TCompanyDatabase& db) {
    TCompanyStatement insert(db, "INSERT INTO CMSMF (MF001, MF002, MF003, MF004, MF005) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const TCurrency& c : kMoreCurrencies) {
        insert.Bind(1, c.Code).Bind(2, c.Name).Bind(3, c.Symbol).Bind(4, c.Rate);
        insert.Bind(5, static_cast<vcl::Int64>(c.Decimals));
        insert.Run();
        insert.Reset();
    }
}

// Staff S0001..: managers first, then warehouse staff, then salespeople
// spread over the sales departments, then those of the regional offices.
// Returns the salespeople by department: those of the sales departments
// serve the customers, those of the offices book some of their documents.
std::map<std::string, std::vector<std::string>> InsertStaff(TCompanyDatabase& db) {
    std::map<std::string, std::vector<std::string>> sales;
    TCompanyStatement insert(db, "INSERT INTO CMSMK (MK001, MK002, MK003, MK004, MK005) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5)");
    constexpr const char* kManagement[] = {"D10", "D11", "D12"};
    constexpr const char* kWarehouse[] = {"D20", "D21"};
    static_assert(kSampleStaffCount <= 10 * 120, "the names below stay unique up to 1200 people");
    for (int i = 0; i < kSampleStaffCount; ++i) {
        const std::string code = Numbered('S', i + 1);
        // Within each block of 120 people the pair (i mod 30, 7i mod 40) is
        // unique; each later block shifts the given name by one more place,
        // and two people of the same family name from different blocks sit
        // a multiple of 10 places apart in the given names, so the shift
        // (less than 10) never lands them on the same pair.
        const std::string name = std::string(kFamilyNames[i % Count(kFamilyNames)]) +
                                 kGivenNames[(i * 7 + i / 120) % Count(kGivenNames)];
        std::string kind, department;
        if (i >= kCoreStaffCount) {
            kind = "3";
            department = OfficeCode((i - kCoreStaffCount) % Count(kRegions));
            sales[department].push_back(code);
        } else if (i < 8) {
            kind = "1";
            department = kManagement[i % Count(kManagement)];
        } else if (i < 14) {
            kind = "2";
            department = kWarehouse[i % Count(kWarehouse)];
        } else {
            kind = "3";
            department = kSalesDepartments[(i - 14) % Count(kSalesDepartments)];
            sales[department].push_back(code);
        }
        insert.Bind(1, code).Bind(2, name).Bind(3, department).Bind(4, kind);
        insert.Bind(5, "139" + Digits((10000000LL + i * 7919LL) % 100000000LL, 8));
        insert.Run();
        insert.Reset();
    }
    return sales;
}

// What the documents need of a customer.
struct TSampleCustomer {
    std::string Code, Department, Salesperson, Currency;
    int Region = 0; // index into kRegions
};

// Customers C0001..: every pair of region and trade name occurs once, so
// short and full names are unique.
std::vector<TSampleCustomer> InsertCustomers(
    TCompanyDatabase& db, const std::map<std::string, std::vector<std::string>>& sales) {
    std::vector<TSampleCustomer> customers;
    static_assert(kSampleCustomerCount <= Count(kRegions) * Count(kTradeNames));
    TCompanyStatement insert(db, "INSERT INTO COPMA (MA001, MA002, MA003, MA004, MA005, MA006, "
                                 "MA007, MA008, MA009, MA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                                 "?8, ?9, ?10)");
    for (int i = 0; i < kSampleCustomerCount; ++i) {
        const TRegion& region = kRegions[i % Count(kRegions)];
        const int round = i / Count(kRegions);
        const std::string shortName = std::string(region.Name) + kTradeNames[round];
        const std::string fullName = shortName + kIndustries[(i * 7) % Count(kIndustries)] +
                                     kLegalForms[(i * 3) % Count(kLegalForms)];
        const std::string phone = std::string(region.AreaCode) + "-" +
                                  Digits(10000000LL + (i * 7919LL * 13LL) % 90000000LL, 8);
        const std::string address = std::string(region.Name) + kStreets[(i * 5) % Count(kStreets)] +
                                    std::to_string((i * 37) % 300 + 1) + "号";
        const auto people = sales.find(region.Department);
        if (people == sales.end() || people->second.empty())
            throw ECompanyDbError(std::string("No salesperson in department ") + region.Department);
        const std::string& salesperson =
            people->second[static_cast<std::size_t>(round) % people->second.size()];
        // Every 25th customer of the mainland trades in US dollars.
        const std::string currency =
            (i % 25 == 24 && std::string(region.Currency) == "RMB") ? "USD" : region.Currency;
        insert.Bind(1, Numbered('C', i + 1)).Bind(2, shortName).Bind(3, fullName);
        insert.Bind(4, region.Name).Bind(5, phone).Bind(6, address).Bind(7, region.Department);
        insert.Bind(8, salesperson).Bind(9, currency);
        insert.Bind(10, static_cast<double>(((i * 37) % 20 + 1) * 50000));
        insert.Run();
        insert.Reset();
        customers.push_back(
            TSampleCustomer{Numbered('C', i + 1), region.Department, salesperson, currency,
                            i % Count(kRegions)});
    }
    return customers;
}

// Receivable documents (ACRTA) and their goods lines (ACRTB).

struct TGoods {
    const char* Code;
    const char* Name;
    double Price; // in the company currency
};

constexpr TGoods kGoods[] = {
    {"G1001", "工业控制主板", 1280},  {"G1002", "液晶显示模组", 465.5},
    {"G1003", "开关电源 24V", 96.8},  {"G1004", "伺服电机 750W", 2150},
    {"G1005", "光电传感器", 58.2},    {"G1006", "变频器 5.5kW", 3380},
    {"G2001", "铝合金型材", 23.75},   {"G2002", "不锈钢紧固件", 1.35},
    {"G2003", "工程塑料粒子", 16.4},  {"G2004", "包装纸箱", 4.9},
    {"G3001", "设备安装服务", 5000},  {"G3002", "年度维护服务", 12000},
};

struct TRate {
    double Rate = 1;
    int Decimals = 2;
};

// Documents that are not in the customer's own currency take one of these.
constexpr const char* kForeignCurrencies[] = {"USD", "EUR", "JPY", "HKD"};

double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::map<std::string, TRate> ReadRates(TCompanyDatabase& db) {
    std::map<std::string, TRate> rates;
    TCompanyStatement s(db, "SELECT MF001, MF004, MF005 FROM CMSMF");
    while (s.Step())
        rates[s.Text(0)] = TRate{s.Value(1).AsDouble(), static_cast<int>(s.Int(2))};
    return rates;
}

// How much of an amount is written off: all, a part, or nothing, with the
// chances given in percent.
double WrittenOff(TSampleRandom& random, double amount, int decimals, int fullPercent,
                  int partPercent) {
    const int state = random.Below(100);
    if (state < fullPercent) return amount;
    if (state < fullPercent + partPercent)
        return RoundTo(amount * (10 + random.Below(80)) / 100.0, decimals);
    return 0;
}

const std::string& AnyOf(TSampleRandom& random, const std::vector<std::string>& codes) {
    return codes[static_cast<std::size_t>(random.Below(static_cast<int>(codes.size())))];
}

// Per customer SampleDocumentsOf(i) documents on random days of 2023 and
// 2024: receivables with goods lines (72 in 100), advance receipts (12)
// and receipts (16), each written off fully, partly or not at all. Most are
// booked by the customer's department and salesperson; some by another
// salesperson of that department, some by the region's office; a few are
// in a foreign currency.
void InsertReceivables(TCompanyDatabase& db, const std::vector<TSampleCustomer>& customers,
                       const std::map<std::string, std::vector<std::string>>& sales) {
    const std::map<std::string, TRate> rates = ReadRates(db);
    TCompanyStatement document(db, "INSERT INTO ACRTA (TA001, TA002, TA003, TA004, TA005, TA006, "
                                   "TA007, TA008, TA009, TA010) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                   "?7, ?8, ?9, ?10)");
    TCompanyStatement goods(db, "INSERT INTO ACRTB (TB001, TB002, TB003, TB004, TB005, TB006, "
                                "TB007) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    std::map<std::string, int> serials; // by number prefix and month
    TSampleRandom random;
    for (std::size_t c = 0; c < customers.size(); ++c) {
        const TSampleCustomer& customer = customers[c];
        for (int n = 0; n < SampleDocumentsOf(static_cast<int>(c)); ++n) {
            const int kindDraw = random.Below(100);
            const char kind = kindDraw < 72 ? '1' : kindDraw < 84 ? '2' : '3';
            const std::string date = SampleDate(random.Below(kSampleDocumentDays));
            std::string department = customer.Department, salesperson = customer.Salesperson;
            const int bookedBy = random.Below(100);
            if (bookedBy < 10) {
                department = OfficeCode(customer.Region);
                salesperson = AnyOf(random, sales.at(department));
            } else if (bookedBy < 25) {
                salesperson = AnyOf(random, sales.at(department));
            }
            std::string currency = customer.Currency;
            if (random.Below(100) < 8) {
                currency = kForeignCurrencies[random.Below(Count(kForeignCurrencies))];
                if (currency == customer.Currency) currency = "EUR";
            }
            const auto rate = rates.find(currency);
            if (rate == rates.end())
                throw ECompanyDbError("No currency " + currency + " for the sample documents");
            const int decimals = rate->second.Decimals;

            const char* prefix = kind == '1' ? "AR" : kind == '2' ? "PR" : "RC";
            const std::string number = prefix + date.substr(0, 6) +
                                       Digits(++serials[prefix + date.substr(0, 6)], 4);
            double amount = 0, writtenOff = 0;
            std::string remark;
            if (kind == '1') {
                const int lines = 1 + random.Below(4);
                for (int line = 1; line <= lines; ++line) {
                    const TGoods& g = kGoods[random.Below(Count(kGoods))];
                    const double quantity = g.Price >= 5000 ? 1 + random.Below(3)
                                                            : 1 + random.Below(120);
                    const double price = RoundTo(g.Price / rate->second.Rate, decimals);
                    const double lineAmount = RoundTo(quantity * price, decimals);
                    goods.Bind(1, number).Bind(2, static_cast<vcl::Int64>(line)).Bind(3, g.Code);
                    goods.Bind(4, g.Name).Bind(5, quantity).Bind(6, price).Bind(7, lineAmount);
                    goods.Run();
                    goods.Reset();
                    amount += lineAmount;
                }
                amount = RoundTo(amount, decimals);
                writtenOff = WrittenOff(random, amount, decimals, 40, 30);
                remark = "销货";
            } else if (kind == '2') {
                amount = RoundTo((1 + random.Below(50)) * 1000 / rate->second.Rate, decimals);
                writtenOff = WrittenOff(random, amount, decimals, 35, 25);
                remark = "预收货款";
            } else {
                amount = RoundTo((4 + random.Below(400)) * 250 / rate->second.Rate, decimals);
                writtenOff = WrittenOff(random, amount, decimals, 45, 30);
                remark = random.Below(2) == 0 ? "银行汇款" : "支票收款";
            }
            // Now and then a remark the report must escape.
            if (random.Below(100) == 0) remark += " <加急> & 含运费";
            document.Bind(1, std::string(1, kind)).Bind(2, number).Bind(3, date);
            document.Bind(4, customer.Code).Bind(5, department).Bind(6, salesperson);
            document.Bind(7, currency).Bind(8, amount).Bind(9, writtenOff).Bind(10, remark);
            document.Run();
            document.Reset();
        }
    }
}

} // namespace

void CreateCompanyDatabase(const std::string& path) {
    CreateCompanyDatabase(SqliteCompanySettings(path));
}

void CreateCompanyDatabase(const TCompanySettings& settings) {
    TCompanyDatabase db(settings, TCompanyDatabase::TOpenMode::Create);
    for (const auto* tables : {&ShellTableNames(), &ReceivableTableNames()})
        for (const std::string& table : *tables)
            if (db.TableExists(table))
                throw ECompanyDbError(
                    "The database " + db.FileName() + " already holds the table " + table +
                    (db.Engine() == TCompanyEngine::Sqlite
                         ? "; remove the file to build the company database anew"
                         : "; drop its tables to build the company database anew"));
    TCompanyTransaction transaction(db);
    db.ExecScript(CompanySchemaSql());
    db.ExecScript(kFixedData);
    db.ExecScript(kMessages);
    InsertOffices(db);
    InsertCurrencies(db);
    const auto sales = InsertStaff(db);
    InsertReceivables(db, InsertCustomers(db, sales), sales);
    transaction.Commit();
}

} // namespace kqxr
