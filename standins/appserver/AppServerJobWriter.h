// The one connection of a process that adds jobs to a database file: every
// server object of the process hands its jobs to it, and what has gathered
// while the last commit was being written is committed in one transaction
// (group commit), so that concurrent clients share the cost of one durable
// commit. Add returns the job's number only after the transaction that
// holds it has committed.
//
// There is no thread of its own: the caller that finds the connection free
// writes the batch (its own job and whatever queued meanwhile) and the
// others wait for that commit, so a lone client pays no hand-over to
// another thread.
//
//     auto writer = TAppServerJobWriter::For(databaseFile); // shared per file
//     std::string number = writer->Add(job);                // ESqliteError
#pragma once

#include "standins/appserver/AppServerStore.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace kqxr {

class TAppServerJobWriter {
public:
    // The writer of the file (made on first use, kept while anyone holds it).
    static std::shared_ptr<TAppServerJobWriter> For(const std::string& fileName);

    explicit TAppServerJobWriter(const std::string& fileName); // ESqliteError
    TAppServerJobWriter(const TAppServerJobWriter&) = delete;
    TAppServerJobWriter& operator=(const TAppServerJobWriter&) = delete;

    // Waits for the commit; the job's number, or the failure as ESqliteError.
    std::string Add(const TJobRow& job);

private:
    struct TPending {
        const TJobRow* Job;
        std::string Number;
        std::exception_ptr Failure;
        bool Done = false;
    };

    void Write(std::deque<TPending*>& batch) noexcept; // on FDb, by the one writing caller
    std::string Insert(const TJobRow& job);

    TSqliteDb FDb;
    std::mutex FLock;
    std::condition_variable FDone;
    std::deque<TPending*> FQueue;
    bool FWriting = false; // a caller is writing a batch on FDb
};

} // namespace kqxr
