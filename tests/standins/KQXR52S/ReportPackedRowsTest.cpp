// Rows packed into one block come back as they went in, whatever their
// texts (empty, long, multi-byte) and goods lines, into a row that held
// another before.
#include "standins/KQXR52S/ReportPackedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kqxr52s::TDocumentKind;
using kqxr52s::TGoodsLine;
using kqxr52s::TReportPackedRows;
using kqxr52s::TReportRow;
using kqxr52s::TSelectedDocument;

TReportRow MakeRow(const std::string& number, const std::string& remark, TDocumentKind kind,
                   std::vector<TGoodsLine> goods) {
    TReportRow row;
    TSelectedDocument& s = row.Selected;
    s.Document = {kind, number, "20240105", "C0001", "D01", "S0001", "RMB", remark, 1000.25, -3.5};
    s.CustomerShortName = "香港<永利>";
    s.KnownCustomer = kind != TDocumentKind::Receipt;
    s.Decimals = kind == TDocumentKind::Receipt ? 0 : 2;
    s.Open = -996.75;
    row.DepartmentText = "D01 业务一部";
    row.SalespersonText = number.empty() ? "" : "S0001 张伟";
    row.Goods = std::move(goods);
    return row;
}

void ExpectSame(const TReportRow& a, const TReportRow& b) {
    const auto& x = a.Selected;
    const auto& y = b.Selected;
    EXPECT_EQ(x.Document.Kind, y.Document.Kind);
    for (auto field : {&kqxr52s::TReceivableDocument::Number, &kqxr52s::TReceivableDocument::AccountDate,
                       &kqxr52s::TReceivableDocument::Customer, &kqxr52s::TReceivableDocument::Department,
                       &kqxr52s::TReceivableDocument::Salesperson, &kqxr52s::TReceivableDocument::Currency,
                       &kqxr52s::TReceivableDocument::Remark})
        EXPECT_EQ(x.Document.*field, y.Document.*field);
    EXPECT_EQ(x.Document.Amount, y.Document.Amount);
    EXPECT_EQ(x.Document.WrittenOff, y.Document.WrittenOff);
    EXPECT_EQ(x.CustomerShortName, y.CustomerShortName);
    EXPECT_EQ(x.KnownCustomer, y.KnownCustomer);
    EXPECT_EQ(x.Decimals, y.Decimals);
    EXPECT_EQ(x.Open, y.Open);
    EXPECT_EQ(a.DepartmentText, b.DepartmentText);
    EXPECT_EQ(a.SalespersonText, b.SalespersonText);
    ASSERT_EQ(a.Goods.size(), b.Goods.size());
    for (std::size_t i = 0; i < a.Goods.size(); ++i) {
        EXPECT_EQ(a.Goods[i].Line, b.Goods[i].Line);
        EXPECT_EQ(a.Goods[i].Goods, b.Goods[i].Goods);
        EXPECT_EQ(a.Goods[i].Name, b.Goods[i].Name);
        EXPECT_EQ(a.Goods[i].Quantity, b.Goods[i].Quantity);
        EXPECT_EQ(a.Goods[i].Price, b.Goods[i].Price);
        EXPECT_EQ(a.Goods[i].Amount, b.Goods[i].Amount);
    }
}

TEST(ReportPackedRows, RowsComeBackAsTheyWentIn) {
    const std::vector<TReportRow> rows = {
        MakeRow("AR20230100001600", "销货", TDocumentKind::Receivable,
                {{1, "G-100", "电源模块", 4, 200, 800}, {2, "", "", 0, 0, 0}}),
        MakeRow("", "", TDocumentKind::Receipt, {}),
        MakeRow("PR1", std::string(70000, 'x'), TDocumentKind::AdvanceReceipt, {}),
        MakeRow("AR2", "", TDocumentKind::Receivable, std::vector<TGoodsLine>(300, {7, "G", "名", 1.5, 2.25, 3.375})),
    };
    TReportPackedRows packed;
    for (int round = 0; round < 2; ++round) { // the second time into a block used before
        SCOPED_TRACE(round);
        packed.Clear();
        for (const TReportRow& r : rows)
            packed.Add(r.Selected, r.DepartmentText, r.SalespersonText, r.Goods);
        EXPECT_EQ(packed.Count(), rows.size());
        TReportPackedRows::TReader reader(packed);
        // One row read again and again: nothing of the one before may stay.
        TReportRow out = MakeRow("OLD", "old remark", TDocumentKind::Receivable, {{9, "X", "Y", 1, 1, 1}});
        for (const TReportRow& r : rows) {
            ASSERT_TRUE(reader.Next(out));
            ExpectSame(out, r);
        }
        EXPECT_FALSE(reader.Next(out));
    }
}

} // namespace
