// Company connections kept across report runs: a connection and its
// prepared statements serve the next run, each run has its connection to
// itself, a replaced file or a failed run is never served from the cache,
// and a statement kept for later holds no lock a writer would wait for.
#include "tests/standins/KQXR52S/ReportFixture.h"

#include "platform/rtl/Unicode.h"
#include "standins/KQXR52S/ReceivableErrors.h"
#include "standins/KQXR52S/ReportConnectionCache.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace kqxr52s_test;
using kqxr52s::TReportConnectionCache;
using kqxr52s::TReportStatement;

namespace {

int PreparedStatements(sqlite3* db) {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}

std::string ShortName(const kqxr52s::TReportDatabase& db, const std::string& customer) {
    TReportStatement s(db, "SELECT MA002 FROM COPMA WHERE MA001 = ?1");
    s.Bind(1, customer);
    return s.Step() ? s.Text(0) : std::string("(none)");
}

class ReportConnectionCacheTest : public testing::Test {
protected:
    TReportInstallation Install;
    TReportConnectionCache Cache{2};
};

TEST_F(ReportConnectionCacheTest, AConnectionGivenBackServesTheNextRunWithItsStatements) {
    sqlite3* handle = nullptr;
    int prepared = 0;
    {
        const auto lease = Cache.Acquire(Install.Database());
        handle = lease.Database().Handle();
        EXPECT_EQ(ShortName(lease.Database(), "C0001"), "北京华星");
        prepared = PreparedStatements(handle);
        EXPECT_EQ(prepared, 1);
    }
    EXPECT_EQ(Cache.Idle(Install.Database()), 1u);
    const auto lease = Cache.Acquire(Install.Database());
    EXPECT_EQ(lease.Database().Handle(), handle);
    EXPECT_EQ(Cache.Idle(Install.Database()), 0u);
    // The same statement again: taken from the cache, its old binding gone.
    {
        TReportStatement s(lease.Database(), "SELECT MA002 FROM COPMA WHERE MA001 = ?1");
        EXPECT_FALSE(s.Step()) << "the binding of the earlier use is still there";
        s.Reset();
        s.Bind(1, "C0003");
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Text(0), "上海东方");
    }
    EXPECT_EQ(PreparedStatements(handle), prepared);
}

TEST_F(ReportConnectionCacheTest, AStatementKeptForLaterHoldsNoLock) {
    const auto lease = Cache.Acquire(Install.Database());
    {
        // Left after its first row of three.
        TReportStatement s(lease.Database(), "SELECT MA001 FROM COPMA ORDER BY MA001");
        ASSERT_TRUE(s.Step());
    }
    // Another connection writes without waiting (no busy timeout).
    EXPECT_NO_THROW(Install.Execute("UPDATE COPMA SET MA002 = '北京华星科技' WHERE MA001 = 'C0001'"));
    EXPECT_EQ(ShortName(lease.Database(), "C0001"), "北京华星科技");
}

TEST_F(ReportConnectionCacheTest, AReplacedFileIsOpenedAgain) {
    { EXPECT_EQ(ShortName(Cache.Acquire(Install.Database()).Database(), "C0001"), "北京华星"); }
    ASSERT_EQ(Cache.Idle(Install.Database()), 1u);
    // A restored copy moved over the file: the kept connection still reads the old one.
    const std::string copy = Install.Root() + "data/restored.sqlite";
    std::filesystem::copy_file(Install.Database(), copy);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE COPMA SET MA002 = '北京新星' WHERE MA001 = 'C0001'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::filesystem::rename(copy, Install.Database());
    EXPECT_EQ(ShortName(Cache.Acquire(Install.Database()).Database(), "C0001"), "北京新星");
    EXPECT_EQ(Cache.Idle(Install.Database()), 1u) << "the stale connection was kept";
}

TEST_F(ReportConnectionCacheTest, ARunThatFailedLeavesNoConnectionBehind) {
    try {
        const auto lease = Cache.Acquire(Install.Database());
        TReportStatement s(lease.Database(), "SELECT MA001 FROM COPMA");
        ASSERT_TRUE(s.Step());
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Cache.Idle(Install.Database()), 0u);
    // A missing file is refused as the database refuses it, and nothing is kept.
    const std::string missing = Install.Root() + "data/none.sqlite";
    EXPECT_THROW(Cache.Acquire(missing), kqxr52s::EReceivableSite);
    EXPECT_EQ(Cache.Idle(missing), 0u);
}

TEST_F(ReportConnectionCacheTest, RunsAtOnceEachHaveTheirOwnConnection) {
    {
        const auto a = Cache.Acquire(Install.Database());
        const auto b = Cache.Acquire(Install.Database());
        const auto c = Cache.Acquire(Install.Database());
        EXPECT_NE(a.Database().Handle(), b.Database().Handle());
        EXPECT_NE(b.Database().Handle(), c.Database().Handle());
    }
    EXPECT_EQ(Cache.Idle(Install.Database()), 2u) << "more kept than asked for";

    // Threads borrowing and reading at once never share a connection.
    std::mutex lock;
    std::map<sqlite3*, int> users;
    std::atomic<int> shared{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                const auto lease = Cache.Acquire(Install.Database());
                sqlite3* h = lease.Database().Handle();
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (users[h]++ > 0) ++shared;
                }
                if (ShortName(lease.Database(), "C0002") != "香港<永利>") ++wrong;
                std::lock_guard<std::mutex> guard(lock);
                --users[h];
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_LE(Cache.Idle(Install.Database()), 2u);
}

// Through the library: the next report reads the company file as it is now.
TEST(ReportLibraryConnectionTest, AReportAfterTheCompanyFileWasReplacedReadsTheNewFile) {
    TReportInstallation install;
    TServerLibrary library;
    auto run = [&](const std::string& key) {
        auto controller = library.NewController();
        Variant values = DefaultValues();
        values[1] = Range("C0001", "C0001");
        controller->ExecuteRequest(Request(values, "J1", key));
        return ReadText(install.Reports() + key + ".html");
    };
    EXPECT_NE(run("K1").find("北京华星"), std::string::npos);
    const std::string copy = install.Root() + "data/restored.sqlite";
    std::filesystem::copy_file(install.Database(), copy);
    std::filesystem::remove(install.Database());
    std::filesystem::rename(copy, install.Database());
    install.Execute("UPDATE COPMA SET MA002 = '北京新星' WHERE MA001 = 'C0001'");
    const std::string html = run("K2");
    EXPECT_NE(html.find("北京新星"), std::string::npos);
    EXPECT_EQ(html.find("北京华星"), std::string::npos);
}

} // namespace
