// The store's plumbing under concurrency: the schema work runs once per
// file and process (a later connection takes no write lock), a file made
// anew is prepared again, and jobs of many threads go through the one job
// writer, each numbered once and stored before its number is answered.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"
#include "tests/standins/appserver/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace kqxr {
namespace {

vcl::Int64 Count(TSqliteDb& db, const char* sql) {
    TSqliteStatement count(db, sql);
    EXPECT_TRUE(count.Step()) << sql;
    return count.Int(0);
}

TEST(AppServerStore, ALaterConnectionDoesNoSchemaWorkWhileAnotherWrites) {
    testing::TTempFolder folder;
    const std::string file = folder.Path() + "company.sqlite";
    { TAppServerStore first(file); }
    TSqliteDb writer(file);
    TSqliteTransaction holding(writer); // the write lock, held throughout
    // A connection that ran the schema in a write transaction would wait
    // here for the lock (and fail after its busy time-out).
    EXPECT_NO_THROW(TAppServerStore second(file));
    TUserPower power;
    TAppServerStore reader(file);
    EXPECT_FALSE(reader.FindPower("U1", "KQXR52", power)); // reads do not wait in WAL
}

TEST(AppServerStore, AFileMadeAnewUnderTheSameNameIsPreparedAgain) {
    testing::TTempFolder folder;
    const std::string file = folder.Path() + "company.sqlite";
    { TAppServerStore first(file); }
    std::filesystem::remove(file);
    std::filesystem::remove(file + "-wal");
    std::filesystem::remove(file + "-shm");
    TAppServerStore again(file);
    EXPECT_NE(again.AddJob({"", "Request", "", "[]", "QUEUED", "", "t", ""}), "");
}

TEST(AppServerStore, JobsOfManyThreadsAreNumberedOnceAndStoredBeforeTheAnswer) {
    testing::TTempFolder folder;
    const std::string file = folder.Path() + "company.sqlite";
    constexpr int kThreads = 16, kEach = 40;
    std::mutex lock;
    std::set<std::string> numbers;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            TAppServerStore store(file); // a connection of its own, as a server object has
            for (int i = 0; i < kEach; ++i) {
                const std::string record = "[\"t" + std::to_string(t) + "-" + std::to_string(i) + "\"]";
                const std::string number = store.AddJob({"", "Request", "", record, "QUEUED", "", "t", ""});
                // Answered means committed: another connection sees it.
                TJobRow row;
                EXPECT_TRUE(TAppServerStore(file).FindJob(number, row)) << number;
                EXPECT_EQ(row.Record, record);
                std::lock_guard<std::mutex> hold(lock);
                EXPECT_TRUE(numbers.insert(number).second) << number << " answered twice";
            }
        });
    for (std::thread& t : threads)
        t.join();
    TSqliteDb db(file);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM JOBS"), kThreads * kEach);
    EXPECT_EQ(Count(db, "SELECT COUNT(DISTINCT JOB_NO) FROM JOBS"), kThreads * kEach);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM JOBS WHERE JOB_NO = printf('%08d', ID)"), kThreads * kEach);
    TSqliteStatement mode(db, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
}

} // namespace
} // namespace kqxr
