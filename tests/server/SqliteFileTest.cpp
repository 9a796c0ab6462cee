// What only the embedded store has: one file, one serving process, operator commands beside
// it, and files it must not touch.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/sqlite/SqliteStore.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

using sqlite::SqliteStore;

class SqliteFileTest : public ServerTest {
protected:
    const std::string& Path() const { return m_place->choice().sqlitePath; }

    void RunSql(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_P(SqliteFileTest, OneProcessServesAFileWhileOperatorsWorkBesideIt) {
    const auto second = SqliteStore::Open({Path(), SqliteStore::Mode::Serve, 1});
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().find("another server process"), std::string::npos) << second.error();

    Login("dev-o");
    auto beside = SqliteStore::Open({Path(), SqliteStore::Mode::Operate, 1});
    ASSERT_TRUE(beside) << beside.error();
    ASSERT_TRUE(beside.value()->SetBlocked("dev-o", true));
    ASSERT_TRUE(beside.value()->SetMinimumVersion(ClientVersion::Parse("0.9.0").value()));
    EXPECT_EQ(Login("dev-o"), "0|1000") << "the serving process reads what the operator wrote";
    EXPECT_FALSE(beside.value()->ReadBoard("dev-o", Board::Score, 49)) << "no rank index in operator mode";
}

TEST_P(SqliteFileTest, RefusesFilesItDidNotMakeOrCannotRead) {
    StopServer();
    const std::string foreign = Path() + ".foreign";
    RunSql(foreign, "PRAGMA application_id = 12345; CREATE TABLE notes (text TEXT);");
    const auto size = std::filesystem::file_size(foreign);
    const auto opened = SqliteStore::Open({foreign, SqliteStore::Mode::Operate, 1});
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), "the file is not a Kestrune game server database");
    EXPECT_EQ(std::filesystem::file_size(foreign), size);

    const std::string newer = Path() + ".newer";
    ASSERT_TRUE(SqliteStore::Open({newer, SqliteStore::Mode::Operate, 1}));
    RunSql(newer, "PRAGMA user_version = 99");
    EXPECT_EQ(SqliteStore::Open({newer, SqliteStore::Mode::Operate, 1}).error(),
              "the database has schema version 99, newer than this server's 3");

    const std::string text = Path() + ".txt";
    std::ofstream(text) << "not a database at all, just some words that fill the first page of a file";
    EXPECT_FALSE(SqliteStore::Open({text, SqliteStore::Mode::Operate, 1}));
}

// Under writes that never pause the checkpointer never reaches the log's end, and a log that is
// never started afresh grows with every page written.
TEST(SqliteLogTest, TheLogStaysBoundedUnderAStreamOfWritesThatNeverPauses) {
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-wal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "kestrune.db").string();
    {
        SqliteStore::Options options{path, SqliteStore::Mode::Serve, 1};
        options.longWalFrames = 64;
        auto store = SqliteStore::Open(options);
        ASSERT_TRUE(store) << store.error();
        // Players logging in one after another, each on its own account: a page or more each,
        // about 24 MiB of log unbounded. Small batches, each committed while the checkpointer copies.
        constexpr int kPlayers = 8;
        constexpr int kLoginsEach = 750;
        std::atomic<int> failed{0};
        std::atomic<bool> done{false};
        std::vector<std::thread> players;
        for (int player = 0; player < kPlayers; ++player) {
            players.emplace_back([&, player] {
                for (int i = 0; i < kLoginsEach; ++i) {
                    const std::string id = "wal-" + std::to_string(player) + "-" + std::to_string(i);
                    if (!store.value()->RecordLogin({id, ClientVersion::Parse("1.0.0").value(), i, "android", 1'000 + i})) ++failed;
                }
            });
        }
        std::uintmax_t longest = 0;
        std::thread watcher([&] {
            while (!done) {
                std::error_code missing;  // before the first commit
                const std::uintmax_t size = std::filesystem::file_size(path + "-wal", missing);
                if (!missing) longest = std::max(longest, size);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        for (std::thread& player : players) player.join();
        done = true;
        watcher.join();
        EXPECT_EQ(failed, 0);
        // Four times the long log, one batch beyond it and the pages a batch splits: a few MiB.
        EXPECT_LT(longest, 8U << 20) << "the log grew to " << longest << " bytes";
    }
    std::filesystem::remove_all(folder);
}

// A burst that leaves a long log, then quiet: the log is emptied and its file cut to nothing,
// rather than kept at its longest until the next burst (on a full disk, the space writes need).
TEST(SqliteLogTest, AQuietServerEmptiesALongLog) {
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-quiet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "kestrune.db").string();
    {
        auto store = SqliteStore::Open({path, SqliteStore::Mode::Serve, 1});
        ASSERT_TRUE(store) << store.error();
        std::vector<ImportedPlayer> players;
        for (int i = 0; i < 40'000; ++i) players.push_back({"quiet-" + std::to_string(i), "Quiet " + std::to_string(i), 1, 2, {i, 3, 4, 5}});
        ASSERT_TRUE(store.value()->Import(players, 1'000));
        const std::uintmax_t burst = std::filesystem::file_size(path + "-wal");
        EXPECT_GT(burst, 4U << 20) << "the burst is longer than what the log keeps of its file";
        // The checkpointer looks every quarter of a second while idle; it has had twenty.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::filesystem::file_size(path + "-wal") > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0U) << "after a burst of " << burst << " bytes";
        EXPECT_EQ(store.value()->ReadBoard("quiet-0", Board::Score, 1).value().top.at(0).name, "Quiet 39999");
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Embedded, SqliteFileTest, ::testing::Values(StoreKind::Sqlite), StoreKindName);

}  // namespace
}  // namespace server::testing
