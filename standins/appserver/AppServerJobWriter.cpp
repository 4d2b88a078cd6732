/*
 * Callers queue their jobs under a lock, and one of them at a time becomes the writer for a whole
 * batch. Add chooses that writer and keeps the others waiting, Write turns the batch into a
 * transaction, and Insert stores one row and makes its number. FLock guards the queue and flags
 * but is released during the database work, when FWriting alone reserves the connection.
 */
#include "standins/appserver/AppServerJobWriter.h"

#include "standins/appserver/AppServerSchema.h"
#include "standins/appserver/SqliteError.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace kqxr {

namespace {

// Enough to share a commit among many clients, small enough that the
// first of them does not wait long behind the others.
constexpr std::size_t kMaxBatch = 256;

// Guards the map. The weak pointers let a writer go once its last holder drops it; the expired
// entry is refilled on the next request.
std::mutex gWritersLock;
std::map<std::string, std::weak_ptr<TAppServerJobWriter>> gWriters;

} // namespace

std::shared_ptr<TAppServerJobWriter> TAppServerJobWriter::For(const std::string& fileName) {
    std::error_code error;
    // Different spellings of one path, such as "a.db" and "./a.db", should meet in the same
    // writer. The file need not exist yet.
    const auto canonical = std::filesystem::weakly_canonical(fileName, error);
    const std::string key = error ? fileName : canonical.string();
    // Held while the writer is constructed too, so two first callers cannot make two.
    std::lock_guard<std::mutex> hold(gWritersLock);
    std::shared_ptr<TAppServerJobWriter> writer = gWriters[key].lock();
    if (!writer) {
        writer = std::make_shared<TAppServerJobWriter>(fileName);
        gWriters[key] = writer;
    }
    return writer;
}

TAppServerJobWriter::TAppServerJobWriter(const std::string& fileName) : FDb(fileName) {
    PrepareAppServerSchema(FDb);
}

std::string TAppServerJobWriter::Add(const TJobRow& job) {
    // Lives on this caller's stack while the queue points to it, so Add must not return before
    // Done is set.
    TPending pending{&job, {}, nullptr, false};
    std::unique_lock<std::mutex> hold(FLock);
    FQueue.push_back(&pending);
    while (!pending.Done) {
        if (FWriting) {
            FDone.wait(hold);
            continue;
        }
        // The connection is free: this caller writes what has queued.
        FWriting = true;
        std::deque<TPending*> batch;
        // With 300 jobs waiting, 256 are taken and 44 stay. The writer's own job may be among
        // those, in which case its loop goes round again.
        while (!FQueue.empty() && batch.size() < kMaxBatch) {
            batch.push_back(FQueue.front());
            FQueue.pop_front();
        }
        hold.unlock();
        Write(batch);
        hold.lock();
        for (TPending* p : batch)
            p->Done = true;
        FWriting = false;
        // All are woken: those whose jobs are done return, and one of the rest may take the next
        // batch.
        FDone.notify_all();
    }
    if (pending.Failure)
        std::rethrow_exception(pending.Failure);
    return pending.Number;
}

// Must not throw, or the waiting callers would never see Done; failures travel in each job's
// Failure instead.
void TAppServerJobWriter::Write(std::deque<TPending*>& batch) noexcept {
    try {
        TSqliteTransaction transaction(FDb);
        for (TPending* p : batch)
            p->Number = Insert(*p->Job);
        transaction.Commit();
        return;
    } catch (...) {
        // Rolled back: nothing of the batch was kept. Each job on its own,
        // so that one failing job does not take the others with it.
    }
    for (TPending* p : batch) {
        try {
            TSqliteTransaction transaction(FDb);
            p->Number = Insert(*p->Job);
            transaction.Commit();
        } catch (...) {
            // Drops a number left over from the batch that was rolled back.
            p->Number.clear();
            p->Failure = std::current_exception();
        }
    }
}

// The number comes from the row's ID, known only after the insert, so a second statement stores
// it. Both run in the caller's transaction and are kept or lost together.
std::string TAppServerJobWriter::Insert(const TJobRow& job) {
    TSqliteStatement insert(FDb, "INSERT INTO JOBS (METHOD, COMPUTER, RECORD, STATUS, MESSAGES, "
                                 "SUBMIT_TIME) VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING ID");
    insert.Bind(1, job.Method).Bind(2, job.Computer).Bind(3, job.Record).Bind(4, job.Status);
    insert.Bind(5, job.Messages).Bind(6, job.SubmitTime);
    if (!insert.Step())
        FDb.Fail("adding a job");
    const vcl::Int64 id = insert.Int(0);
    insert.Run();
    char number[32];
    // ID 42 gives "00000042"; eight digits are a minimum, so longer IDs are not cut.
    std::snprintf(number, sizeof number, "%08lld", static_cast<long long>(id));
    TSqliteStatement name(FDb, "UPDATE JOBS SET JOB_NO = ?2 WHERE ID = ?1");
    name.Bind(1, id).Bind(2, number);
    name.Run();
    return number;
}

} // namespace kqxr
