/*
 * Loads the report's master data with one SELECT per call over the shared database handle, keeping
 * nothing between calls. The company lookup doubles as a check that the request's company and
 * database belong together, while customers and currencies come back whole, as maps keyed by code.
 */
#include "standins/KQXR52S/ReceivableData.h"

#include "standins/KQXR52S/ReceivableErrors.h"

namespace kqxr52s {

std::string TReceivableData::CompanyName(const std::string& Company,
                                         const std::string& Database) const {
    TReportStatement s(FDb, "SELECT CP002 FROM ADMCP WHERE CP001 = ?1 AND CP003 = ?2");
    s.Bind(1, Company);
    s.Bind(2, Database);
    if (!s.Step())
        throw EReceivableSite("The company \"" + Company + "\" does not live in the database \"" +
                              Database + "\"");
    return s.Text(0);
}

std::map<std::string, TCustomer> TReceivableData::Customers() const {
    std::map<std::string, TCustomer> customers;
    TReportStatement s(FDb, "SELECT MA001, MA002, MA003, MA004, MA007, MA008, MA009, MA010 "
                            "FROM COPMA ORDER BY MA001");
    while (s.Step()) {
        TCustomer c{s.Text(0), s.Text(1), s.Text(2), s.Text(3),
                    s.Text(4), s.Text(5), s.Text(6), s.Number(7)};
        // The pair builds its key from c.Code before the record is moved into the value; a
        // repeated code keeps its first row.
        customers.emplace(c.Code, std::move(c));
    }
    return customers;
}

std::map<std::string, TCurrency> TReceivableData::Currencies() const {
    std::map<std::string, TCurrency> currencies;
    TReportStatement s(FDb, "SELECT MF001, MF002, MF005 FROM CMSMF");
    while (s.Step())
        currencies.emplace(s.Text(0),
                           TCurrency{s.Text(0), s.Text(1), static_cast<int>(s.Integer(2))});
    return currencies;
}

} // namespace kqxr52s
