/*
 * Passes rows from the pushing thread to a consumer thread in batches that circulate: filled by
 * Push, queued in FFull, emptied by Run, returned through FFree. FLock guards the two lists, the
 * end flags and the failure, while a batch itself belongs to one thread at a time and is packed or
 * read without the lock. Push comes from one thread, and Finish after the last Push; destruction
 * without Finish drops batches still queued.
 */
#include "standins/KQXR52S/ReportRowQueue.h"

#include "standins/KQXR52S/ReceivableErrors.h"

#include <utility>

namespace kqxr52s {

TReportRowQueue::TReportRowQueue(TConsumer Consume, std::size_t BatchRows, std::size_t Batches,
                                 std::size_t BatchBytes)
    : FConsume(std::move(Consume)), FBatchRows(BatchRows), FBatches(Batches), FBatchBytes(BatchBytes) {
    // With a single batch the reader would wait out the writing of each one, and nothing would
    // overlap.
    if (BatchRows == 0 || Batches < 2 || BatchBytes == 0)
        throw EReceivableSite("A report row queue needs rows and bytes in a batch and at least two batches");
}

TReportRowQueue::~TReportRowQueue() {
    Stop();
}

void TReportRowQueue::Push(const TSelectedDocument& Selected, const std::string& DepartmentText,
                           const std::string& SalespersonText, const std::vector<TGoodsLine>& Goods) {
    FFilling->Add(Selected, DepartmentText, SalespersonText, Goods);
    if (FFilling->Count() < FBatchRows && FFilling->Bytes() < FBatchBytes) return;
    if (!FThread.joinable()) FThread = std::thread(&TReportRowQueue::Run, this);
    std::unique_ptr<TBatch> next;
    {
        std::unique_lock<std::mutex> lock(FLock);
        if (FFailure) std::rethrow_exception(FFailure);
        FFull.push_back(std::move(FFilling));
        FForConsumer.notify_one();
        // A new batch is made only when none is free. With 4 batches and a stalled consumer, the
        // first three full ones each bring a new batch, and the fourth waits.
        if (FFree.empty() && FMade < FBatches) {
            ++FMade;
        } else {
            FForReader.wait(lock, [&] { return !FFree.empty() || FFailure; });
            if (FFailure) std::rethrow_exception(FFailure);
            next = std::move(FFree.back());
            FFree.pop_back();
        }
    }
    FFilling = next ? std::move(next) : std::make_unique<TBatch>();
}

void TReportRowQueue::Finish() {
    if (!FThread.joinable()) {
        // Never a full batch: the rows are written here.
        Consume(*FFilling);
        FFilling->Clear();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(FLock);
        if (FFilling->Count() > 0) FFull.push_back(std::move(FFilling));
        FClosed = true;
        FForConsumer.notify_one();
    }
    FThread.join();
    // Read without the lock: after the join no other thread can set it.
    if (FFailure) std::rethrow_exception(FFailure);
}

void TReportRowQueue::Consume(const TBatch& Batch) {
    TBatch::TReader reader(Batch);
    while (reader.Next(FRow))
        FConsume(FRow);
}

void TReportRowQueue::Run() {
    for (;;) {
        std::unique_ptr<TBatch> batch;
        {
            std::unique_lock<std::mutex> lock(FLock);
            FForConsumer.wait(lock, [&] { return !FFull.empty() || FClosed || FStopped; });
            // FClosed alone does not end the loop while batches are queued, so Finish gets them
            // all written; FStopped ends it at once.
            if (FStopped || FFull.empty()) return;
            batch = std::move(FFull.front());
            FFull.pop_front();
        }
        try {
            Consume(*batch);
        } catch (...) {
            std::lock_guard<std::mutex> lock(FLock);
            FFailure = std::current_exception();
            FForReader.notify_one();
            return;
        }
        // Emptied before it is handed back, since Push adds to a free batch as it finds it.
        batch->Clear();
        std::lock_guard<std::mutex> lock(FLock);
        FFree.push_back(std::move(batch));
        FForReader.notify_one();
    }
}

void TReportRowQueue::Stop() {
    if (!FThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(FLock);
        FStopped = true;
        FForConsumer.notify_one();
    }
    FThread.join();
}

} // namespace kqxr52s
