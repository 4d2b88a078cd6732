// Report rows packed one after another into one block of bytes: each
// row's numbers and the lengths of its texts, the texts side by side, then
// its goods lines. The rows handed from the reading thread to the writing
// thread (ReportRowQueue.h) travel so: a row takes about two cache lines
// instead of the dozen its strings spread over, and every line the other
// core reads has to travel to it and back. The block keeps its capacity
// from one batch to the next.
#pragma once

#include "standins/KQXR52S/ReportWriter.h"

#include <cstddef>
#include <vector>

namespace kqxr52s {

class TReportPackedRows {
public:
    // Adds a row: its document, the department and salesperson texts and
    // its goods lines.
    void Add(const TSelectedDocument& Selected, const std::string& DepartmentText,
             const std::string& SalespersonText, const std::vector<TGoodsLine>& Goods);
    std::size_t Count() const { return FCount; }
    std::size_t Bytes() const { return FUsed; }
    // Empties the block, keeping its capacity.
    void Clear();

    // Reads the rows in the order added into Row, whose texts keep their
    // capacity from one row to the next.
    class TReader {
    public:
        explicit TReader(const TReportPackedRows& Rows) : FRows(Rows) {}
        bool Next(TReportRow& Row);

    private:
        const TReportPackedRows& FRows;
        std::size_t FAt = 0;
    };

private:
    char* Room(std::size_t Size);

    std::vector<char> FBytes;
    std::size_t FUsed = 0, FCount = 0;
};

} // namespace kqxr52s
