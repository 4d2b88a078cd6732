/*
 * Packs report rows into one growing byte buffer and rebuilds them in the same order. Add writes a
 * fixed struct with the numbers and text lengths, then the text bytes, then each goods line in the
 * same manner. Next finds its way by those lengths and the goods line count alone, as nothing in
 * the bytes marks where a text or row ends. Writer and reader therefore have to agree on the
 * structs and on the order of the texts.
 */
#include "standins/KQXR52S/ReportPackedRows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace kqxr52s {

namespace {

enum { RowTexts = 10, GoodsTexts = 2 };

// The fixed part of a packed row; its texts follow it in the order of
// TextsOf, then its goods lines.
struct TPackedRow {
    // Copied in and out with memcpy, so the members must stay plain values: a std::string or
    // pointer here would not survive the trip.
    double Amount, WrittenOff, Open;
    TDocumentKind Kind;
    int Decimals;
    std::uint32_t GoodsLines;
    std::uint32_t Lengths[RowTexts];
    bool KnownCustomer;
};

struct TPackedGoods {
    double Quantity, Price, Amount;
    int Line;
    std::uint32_t Lengths[GoodsTexts];
};

// Fills the lengths for the fixed part and returns their sum, the bytes the texts need behind it.
template <typename TText, std::size_t N>
std::size_t Measure(TText* const (&texts)[N], std::uint32_t (&lengths)[N]) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < N; ++i) {
        lengths[i] = static_cast<std::uint32_t>(texts[i]->size());
        total += texts[i]->size();
    }
    return total;
}

template <typename TFixed, std::size_t N>
void Put(char* at, const TFixed& fixed, const std::string* const (&texts)[N]) {
    // Texts of any length precede a record, so it may start at an unaligned address; memcpy copes
    // with that where a cast pointer would not.
    std::memcpy(at, &fixed, sizeof fixed);
    at += sizeof fixed;
    for (const std::string* text : texts) {
        std::memcpy(at, text->data(), text->size());
        at += text->size();
    }
}

template <std::size_t N>
const char* Take(const char* at, std::string* const (&texts)[N], const std::uint32_t (&lengths)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        texts[i]->assign(at, lengths[i]);
        at += lengths[i];
    }
    return at;
}

} // namespace

char* TReportPackedRows::Room(std::size_t Size) {
    // Growing to twice the need keeps copying rare: with 65,500 bytes used, 100 more do not fit in
    // 65,536, so the block becomes 131,200. Growth can move the block, so a returned pointer holds
    // only until the next call.
    if (FUsed + Size > FBytes.size())
        FBytes.resize(std::max<std::size_t>(64 * 1024, (FUsed + Size) * 2));
    char* at = FBytes.data() + FUsed;
    FUsed += Size;
    return at;
}

void TReportPackedRows::Add(const TSelectedDocument& Selected, const std::string& DepartmentText,
                            const std::string& SalespersonText, const std::vector<TGoodsLine>& Goods) {
    const TReceivableDocument& d = Selected.Document;
    TPackedRow row;
    row.Amount = d.Amount;
    row.WrittenOff = d.WrittenOff;
    row.Open = Selected.Open;
    row.Kind = d.Kind;
    row.Decimals = Selected.Decimals;
    row.GoodsLines = static_cast<std::uint32_t>(Goods.size());
    row.KnownCustomer = Selected.KnownCustomer;
    const std::string* const texts[RowTexts] = {
        &d.Number,   &d.AccountDate, &d.Customer,     &d.Department,  &d.Salesperson,
        &d.Currency, &d.Remark,      &Selected.CustomerShortName, &DepartmentText, &SalespersonText};
    // Measure runs while the arguments are evaluated, so row.Lengths is filled before Put copies
    // row.
    Put(Room(sizeof row + Measure(texts, row.Lengths)), row, texts);
    for (const TGoodsLine& g : Goods) {
        TPackedGoods line;
        line.Quantity = g.Quantity;
        line.Price = g.Price;
        line.Amount = g.Amount;
        line.Line = g.Line;
        const std::string* const goodsTexts[GoodsTexts] = {&g.Goods, &g.Name};
        Put(Room(sizeof line + Measure(goodsTexts, line.Lengths)), line, goodsTexts);
    }
    ++FCount;
}

void TReportPackedRows::Clear() {
    FUsed = 0;
    FCount = 0;
}

bool TReportPackedRows::TReader::Next(TReportRow& Row) {
    if (FAt >= FRows.FUsed) return false;
    const char* at = FRows.FBytes.data() + FAt;
    TPackedRow row;
    std::memcpy(&row, at, sizeof row);
    at += sizeof row;
    TSelectedDocument& s = Row.Selected;
    TReceivableDocument& d = s.Document;
    d.Amount = row.Amount;
    d.WrittenOff = row.WrittenOff;
    d.Kind = row.Kind;
    s.Open = row.Open;
    s.Decimals = row.Decimals;
    s.KnownCustomer = row.KnownCustomer;
    // The same order as in Add; a text added or moved there must be here too, or lengths and
    // fields no longer match.
    std::string* const texts[RowTexts] = {
        &d.Number,   &d.AccountDate, &d.Customer,           &d.Department,       &d.Salesperson,
        &d.Currency, &d.Remark,      &s.CustomerShortName, &Row.DepartmentText, &Row.SalespersonText};
    at = Take(at, texts, row.Lengths);
    Row.Goods.resize(row.GoodsLines);
    for (TGoodsLine& g : Row.Goods) {
        TPackedGoods line;
        std::memcpy(&line, at, sizeof line);
        at += sizeof line;
        g.Quantity = line.Quantity;
        g.Price = line.Price;
        g.Amount = line.Amount;
        g.Line = line.Line;
        std::string* const goodsTexts[GoodsTexts] = {&g.Goods, &g.Name};
        at = Take(at, goodsTexts, line.Lengths);
    }
    // Kept as an offset from the block's start, where the next row begins.
    FAt = static_cast<std::size_t>(at - FRows.FBytes.data());
    return true;
}

} // namespace kqxr52s
