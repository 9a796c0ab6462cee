#pragma once
// The embedded store: one SQLite file in WAL mode, a writer connection and a pool of readers,
// with each leaderboard's order kept in memory (RankIndex) and loaded from the file at start.
//
// Locking, in one rule: every write holds m_lock exclusively from its BEGIN to the matching
// change of the rank index, so file and index never disagree; a board read holds it shared
// while it opens its snapshot and reads the index, then reads the rows from that snapshot alone.

#include <array>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>

#include "server/FileLock.h"
#include "server/Pool.h"
#include "server/RankIndex.h"
#include "server/Store.h"

namespace server::sqlite {

class SqliteStore final : public Store {
public:
    enum class Mode {
        Serve,    // builds the rank index and locks the file against a second server
        Operate,  // operator commands beside a running server: accounts and settings only
    };
    struct Options {
        std::string path;
        Mode mode = Mode::Serve;
        unsigned readers = 4;  // concurrent board reads; one per I/O thread is enough
    };

    static Result<std::unique_ptr<SqliteStore>> Open(const Options& options);
    ~SqliteStore() override;

    Result<LoginFacts> RecordLogin(const Login& login) override;
    Status SubmitRank(const RankSubmission& submission) override;
    Result<BoardView> ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) override;
    Result<NameOutcome> RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) override;
    Status AppendReport(const Report& report) override;
    Result<bool> SetBlocked(std::string_view deviceId, bool blocked) override;
    Status SetMinimumVersion(const ClientVersion& version) override;
    Result<std::optional<AccountView>> FindAccount(std::string_view deviceId, std::size_t recentReports) override;
    Status Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) override;

    struct Writer;
    struct Reader;

private:
    SqliteStore(std::optional<FileLock> serving, std::unique_ptr<Writer> writer, std::vector<std::unique_ptr<Reader>> readers);

    Result<std::int64_t> EnsureAccount(std::string_view deviceId, std::int64_t atMs);  // under m_lock
    Status LoadRankIndex();                                                           // under m_lock
    Status RequireServing() const;

    std::optional<FileLock> m_serving;  // held in Serve mode only
    std::shared_mutex m_lock;           // see the rule at the top
    std::unique_ptr<Writer> m_writer;   // guarded by m_lock, exclusively
    Pool<Reader> m_readers;             // each leased to one thread at a time
    std::array<RankIndex, kBoardCount> m_boards;  // guarded by m_lock
    std::int64_t m_lastReached = 0;               // guarded by m_lock; the highest reached sequence
};

}  // namespace server::sqlite
