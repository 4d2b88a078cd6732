// The report's rows handed from the thread that reads the database to a
// second thread that writes the outputs, so that turning rows into pages
// overlaps reading the next ones (ReceivableReport.cpp).
//
// Rows go in batches through a bounded queue: the reader waits when every
// batch is full, so a run of any size holds at most Batches x BatchRows
// rows. The batches' rows are reused, their texts keeping their capacity.
// The second thread starts only when the first batch is full: a small
// report is written on the calling thread, as the rows come at the end.
// A failure of the consumer stops the reader at its next Push (the
// failure is raised there) and a failure of the reader stops the consumer
// (the destructor waits for it); rows are consumed in the order pushed.
#pragma once

#include "standins/KQXR52S/ReportWriter.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kqxr52s {

class TReportRowQueue {
public:
    using TConsumer = std::function<void(TReportRow&)>;

    explicit TReportRowQueue(TConsumer Consume, std::size_t BatchRows = 256, std::size_t Batches = 4);
    ~TReportRowQueue();
    TReportRowQueue(const TReportRowQueue&) = delete;
    TReportRowQueue& operator=(const TReportRowQueue&) = delete;

    // The place of the next row, holding an earlier row's values.
    TReportRow& Next();
    // The row of the last Next is complete; raises the consumer's failure.
    void Push();
    // Consumes what is left and waits for the consumer; raises its failure.
    void Finish();

private:
    struct TBatch {
        std::vector<TReportRow> Rows;
        std::size_t Count = 0;
    };
    std::unique_ptr<TBatch> NewBatch() const;
    void Consume(TBatch& Batch);
    void Hand(std::unique_ptr<TBatch> Batch);
    void Run();
    void Stop();

    const TConsumer FConsume;
    const std::size_t FBatchRows, FBatches;
    std::unique_ptr<TBatch> FFilling;
    std::size_t FMade = 1; // batches allocated, FFilling's included

    std::mutex FLock;
    std::condition_variable FForConsumer; // a full batch, or the end
    std::condition_variable FForReader;   // a free batch, or a failure
    std::deque<std::unique_ptr<TBatch>> FFull;  // for the consumer, in order
    std::vector<std::unique_ptr<TBatch>> FFree; // consumed, to be filled again
    bool FClosed = false, FStopped = false;
    std::exception_ptr FFailure;
    std::thread FThread;
};

} // namespace kqxr52s
