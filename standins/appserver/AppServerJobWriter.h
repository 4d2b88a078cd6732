// The one connection of a process that adds jobs to a database file: every
// server object of the process hands its jobs to it, and it commits what
// has gathered since the last commit in one transaction (group commit), so
// that concurrent clients share the cost of one durable commit. Add returns
// the job's number only after the transaction that holds it has committed.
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
#include <thread>

namespace kqxr {

class TAppServerJobWriter {
public:
    // The writer of the file (made on first use, kept while anyone holds it).
    static std::shared_ptr<TAppServerJobWriter> For(const std::string& fileName);

    explicit TAppServerJobWriter(const std::string& fileName); // ESqliteError
    ~TAppServerJobWriter();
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

    void Run();
    void Write(std::deque<TPending*>& batch);
    std::string Insert(const TJobRow& job);

    TSqliteDb FDb;
    std::mutex FLock;
    std::condition_variable FWork, FDone;
    std::deque<TPending*> FQueue;
    bool FStop = false;
    std::thread FThread;
};

} // namespace kqxr
