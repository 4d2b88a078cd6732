// Rows handed from the reading thread to the writing thread: every row
// arrives once and in order whatever the count against the batches, the
// reader never gets further ahead than the batches hold, and a failure on
// either side stops the other and is raised to the reader.
#include "standins/KQXR52S/ReportRowQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kqxr52s::TReportRow;
using kqxr52s::TReportRowQueue;

// Pushes rows numbered 0..count-1 (the number as the document number),
// each with as many goods lines as its number modulo 3.
void PushRows(TReportRowQueue& queue, int count, std::atomic<int>* pushed = nullptr) {
    kqxr52s::TSelectedDocument selected;
    std::vector<kqxr52s::TGoodsLine> goods;
    for (int i = 0; i < count; ++i) {
        if (pushed) ++*pushed;
        selected.Document.Number = std::to_string(i);
        selected.Open = i;
        goods.assign(static_cast<std::size_t>(i % 3), kqxr52s::TGoodsLine{i, "G", "N", 1, 2, 3});
        queue.Push(selected, "D01 业务一部", "S0001 张伟", goods);
    }
}

TEST(ReportRowQueue, EveryRowArrivesOnceAndInOrder) {
    // Against batches of 4 rows, 3 batches: none, less than a batch, exactly
    // one, one more than the batches hold, many times that.
    for (int count : {0, 3, 4, 13, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::string> seen;
        bool whole = true;
        TReportRowQueue queue(
            [&](TReportRow& row) {
                seen.push_back(row.Selected.Document.Number);
                whole = whole && row.Goods.size() == static_cast<std::size_t>(row.Selected.Open) % 3 &&
                        row.SalespersonText == "S0001 张伟";
            },
            4, 3);
        PushRows(queue, count);
        queue.Finish();
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i)
            expected.push_back(std::to_string(i));
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(whole) << "a row arrived with another row's goods lines";
    }
}

TEST(ReportRowQueue, RowsWithManyGoodsLinesFillABatchByItsBytes) {
    // Batches of up to 1,000 rows but 4 KB: a row of 100 goods lines fills one.
    std::atomic<int> pushed{0};
    int consumed = 0, furthest = 0;
    TReportRowQueue queue(
        [&](TReportRow& row) {
            EXPECT_EQ(row.Goods.size(), 100u);
            furthest = std::max(furthest, pushed.load() - consumed);
            ++consumed;
        },
        1000, 2, 4096);
    kqxr52s::TSelectedDocument selected;
    const std::vector<kqxr52s::TGoodsLine> goods(100, kqxr52s::TGoodsLine{1, "G-100", "电源模块", 4, 200, 800});
    for (int i = 0; i < 50; ++i) {
        ++pushed;
        queue.Push(selected, "", "", goods);
    }
    queue.Finish();
    EXPECT_EQ(consumed, 50);
    EXPECT_LE(furthest, 3);
}

TEST(ReportRowQueue, TheReaderWaitsForASlowWriter) {
    const int batchRows = 8, batches = 3;
    std::atomic<int> pushed{0};
    int consumed = 0, furthest = 0;
    TReportRowQueue queue(
        [&](TReportRow&) {
            // A writer much slower than the reader.
            std::string page;
            for (int i = 0; i < 2000; ++i)
                page += std::to_string(i);
            furthest = std::max(furthest, pushed.load() - consumed);
            ++consumed;
        },
        batchRows, batches);
    PushRows(queue, 2000, &pushed);
    queue.Finish();
    EXPECT_EQ(consumed, 2000);
    // The rows held: the batches, and the row being pushed.
    EXPECT_LE(furthest, batchRows * batches + 1);
}

TEST(ReportRowQueue, AFailingWriterStopsTheReaderWithItsFailure) {
    for (int failAt : {2, 500}) { // on the calling thread at the end, on the second thread
        SCOPED_TRACE(failAt);
        int consumed = 0;
        TReportRowQueue queue(
            [&](TReportRow&) {
                if (consumed == failAt) throw std::runtime_error("the disk is full");
                ++consumed;
            },
            16, 2);
        try {
            PushRows(queue, failAt < 16 ? 10 : 100000);
            queue.Finish();
            ADD_FAILURE() << "the failure was not raised";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "the disk is full");
        }
        EXPECT_EQ(consumed, failAt);
    }
}

TEST(ReportRowQueue, AFailingReaderLeavesTheWriterStopped) {
    std::atomic<int> consumed{0};
    {
        TReportRowQueue queue([&](TReportRow&) { ++consumed; }, 4, 2);
        // The reader gives up after 50 rows, never calling Finish.
        PushRows(queue, 50);
    }
    EXPECT_LE(consumed.load(), 50);
}

TEST(ReportRowQueue, ASizeThatCannotWorkIsRefused) {
    auto none = [](TReportRow&) {};
    EXPECT_ANY_THROW(TReportRowQueue(none, 0, 4));
    EXPECT_ANY_THROW(TReportRowQueue(none, 4, 1));
    EXPECT_ANY_THROW(TReportRowQueue(none, 4, 2, 0));
}

} // namespace
