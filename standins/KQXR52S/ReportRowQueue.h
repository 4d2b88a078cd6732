// The report's rows handed from the thread that reads the database to a
// second thread that writes the outputs, so that turning rows into pages
// overlaps reading the next ones (ReceivableReport.cpp).
//
// Rows go packed (ReportPackedRows.h) in batches through a bounded queue:
// the reader waits when every batch is full, so a run of any size holds at
// most Batches batches of BatchRows rows (or of about BatchBytes, for rows
// with many goods lines). The second thread starts only when the first
// batch is full: a small report is written on the calling thread, at
// Finish.
// A failure of the consumer stops the reader at its next Push (the
// failure is raised there) and a failure of the reader stops the consumer
// (the destructor waits for it); rows are consumed in the order pushed.
#pragma once

#include "standins/KQXR52S/ReportPackedRows.h"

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
    // Called with each row in turn, always the same object (its texts keep
    // their capacity).
    using TConsumer = std::function<void(TReportRow&)>;

    explicit TReportRowQueue(TConsumer Consume, std::size_t BatchRows = 256, std::size_t Batches = 4,
                             std::size_t BatchBytes = 256 * 1024);
    ~TReportRowQueue();
    TReportRowQueue(const TReportRowQueue&) = delete;
    TReportRowQueue& operator=(const TReportRowQueue&) = delete;

    // The next row; raises the consumer's failure.
    void Push(const TSelectedDocument& Selected, const std::string& DepartmentText,
              const std::string& SalespersonText, const std::vector<TGoodsLine>& Goods);
    // Consumes what is left and waits for the consumer; raises its failure.
    void Finish();

private:
    using TBatch = TReportPackedRows;
    void Consume(const TBatch& Batch);
    void Run();
    void Stop();

    const TConsumer FConsume;
    const std::size_t FBatchRows, FBatches, FBatchBytes;
    std::unique_ptr<TBatch> FFilling = std::make_unique<TBatch>();
    std::size_t FMade = 1; // batches allocated, FFilling's included
    TReportRow FRow;       // the consumer's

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
