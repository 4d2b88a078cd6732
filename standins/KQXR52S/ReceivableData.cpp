/*
 * Reads the company database through fixed SELECT statements and copies the rows into plain
 * structs, maps and vectors that no longer depend on the statement. Nothing is cached, so each
 * call queries again, and the database object must outlive this one, which holds a reference to
 * it. Documents reads ACRTA without looking whether it exists, so HasDocuments has to be asked
 * first; GoodsLines makes that check for its own table.
 */
#include "standins/KQXR52S/ReceivableData.h"

#include "standins/KQXR52S/ReceivableErrors.h"

namespace kqxr52s {

std::string TReceivableData::CompanyName(const std::string& Company,
                                         const std::string& Database) const {
    // Code and database must match in the same row, so a company paired with another company's
    // database fails here instead of giving a report under the wrong name.
    TReportStatement s(FDb, "SELECT CP002 FROM ADMCP WHERE CP001 = ?1 AND CP003 = ?2");
    // Parameters are numbered from 1, result columns from 0.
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
        // The key is built before the value, so c.Code is copied before c is moved from. A
        // repeated code keeps the first row.
        customers.emplace(c.Code, std::move(c));
    }
    return customers;
}

std::map<std::string, std::string> TReceivableData::DepartmentNames() const {
    std::map<std::string, std::string> names;
    TReportStatement s(FDb, "SELECT ME001, ME002 FROM CMSME");
    while (s.Step())
        names.emplace(s.Text(0), s.Text(1));
    return names;
}

std::map<std::string, std::string> TReceivableData::StaffNames() const {
    std::map<std::string, std::string> names;
    TReportStatement s(FDb, "SELECT MK001, MK002 FROM CMSMK");
    while (s.Step())
        names.emplace(s.Text(0), s.Text(1));
    return names;
}

std::map<std::string, TCurrency> TReceivableData::Currencies() const {
    std::map<std::string, TCurrency> currencies;
    TReportStatement s(FDb, "SELECT MF001, MF002, MF005 FROM CMSMF");
    while (s.Step())
        currencies.emplace(s.Text(0),
                           TCurrency{s.Text(0), s.Text(1), static_cast<int>(s.Integer(2))});
    return currencies;
}

std::vector<TReceivableDocument> TReceivableData::Documents(const std::string& From,
                                                            const std::string& To) const {
    std::vector<TReceivableDocument> documents;
    // Account dates are YYYYMMDD texts, whose text order is date order, and both bounds are
    // inclusive. From "20240101" with an empty To gives everything from that day on. Each
    // parameter is bound once although it appears twice.
    TReportStatement s(
        FDb, "SELECT TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, "
             "TA010 FROM ACRTA WHERE (?1 = '' OR TA003 >= ?1) AND (?2 = '' OR TA003 <= ?2) "
             "ORDER BY TA004, TA003, TA002");
    s.Bind(1, From);
    s.Bind(2, To);
    while (s.Step()) {
        TReceivableDocument d;
        const std::string kind = s.Text(0);
        // An unknown kind stops the whole report rather than dropping a document from the totals.
        // This happens before the customer and other conditions are applied, so a document the
        // request would have left out raises too, if its date is in range.
        if (kind == "1")
            d.Kind = TDocumentKind::Receivable;
        else if (kind == "2")
            d.Kind = TDocumentKind::AdvanceReceipt;
        else if (kind == "3")
            d.Kind = TDocumentKind::Receipt;
        else
            throw EReceivableSite("Receivable document " + s.Text(1) + " has the unknown kind \"" +
                                  kind + "\" (1, 2 or 3 expected)");
        d.Number = s.Text(1);
        d.AccountDate = s.Text(2);
        d.Customer = s.Text(3);
        d.Department = s.Text(4);
        d.Salesperson = s.Text(5);
        d.Currency = s.Text(6);
        d.Amount = s.Number(7);
        d.WrittenOff = s.Number(8);
        d.Remark = s.Text(9);
        documents.push_back(std::move(d));
    }
    return documents;
}

std::vector<TGoodsLine> TReceivableData::GoodsLines(const std::string& Number) const {
    std::vector<TGoodsLine> lines;
    if (!FDb.HasTable("ACRTB")) return lines;
    TReportStatement s(FDb, "SELECT TB002, TB003, TB004, TB005, TB006, TB007 FROM ACRTB "
                            "WHERE TB001 = ?1 ORDER BY TB002");
    s.Bind(1, Number);
    while (s.Step())
        lines.push_back(TGoodsLine{static_cast<int>(s.Integer(0)), s.Text(1), s.Text(2),
                                   s.Number(3), s.Number(4), s.Number(5)});
    return lines;
}

} // namespace kqxr52s
