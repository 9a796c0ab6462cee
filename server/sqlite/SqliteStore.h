#pragma once
// The embedded store: one SQLite file in WAL mode, a writer connection and a pool of readers,
// with each leaderboard's order kept in memory (RankIndex) and loaded from the file at start.
//
// Threads and locks: every write runs on the write queue's one thread, which owns the writer
// connection, m_lastReached and the prepared writes. That thread holds m_lock exclusively from
// each COMMIT until the rank index shows the committed change, so file and index never
// disagree; a board read holds m_lock shared while it opens its snapshot and reads the index,
// then reads the rows from that snapshot alone.
//
// The top rows of each board are cached. A board's generation (under m_lock) rises with every
// committed change that can alter them: a best entering or leaving its first kCachedRows places,
// and any name registration. A cached copy is used only while its generation is the current one.

#include <array>
#include <memory>
#include <optional>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "server/FileLock.h"
#include "server/Pool.h"
#include "server/RankIndex.h"
#include "server/RateLimitedLog.h"
#include "server/Store.h"
#include "server/sqlite/Checkpointer.h"
#include "server/sqlite/WriteQueue.h"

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
        // The write-ahead log's length, in frames, from which the writer starts the log afresh
        // as soon as the checkpointer is close behind; at four times it, whatever that costs.
        int longWalFrames = 32768;  // 128 MiB of 4 KiB pages
    };

    static Result<std::unique_ptr<SqliteStore>> Open(const Options& options);
    ~SqliteStore() override;

    Result<LoginFacts> RecordLogin(const Login& login) override;
    Status SubmitRank(const RankSubmission& submission) override;
    Result<BoardView> ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) override;
    Result<NameOutcome> RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) override;
    Status AppendReport(const Report& report) override;
    Status Ping() override;
    // The writes wait in the write queue's batches, not on the calling thread; board reads are
    // answered at once, from memory and a reader's snapshot.
    void RecordLoginAsync(const Login& login, Reply<LoginFacts> done) override;
    void SubmitRankAsync(const RankSubmission& submission, Reply<Done> done) override;
    void RegisterNameAsync(const std::string& deviceId, const std::string& name, std::int64_t atMs, Reply<NameOutcome> done) override;
    void AppendReportAsync(const Report& report, Reply<Done> done) override;
    Result<bool> SetBlocked(std::string_view deviceId, bool blocked) override;
    Status SetMinimumVersion(const ClientVersion& version) override;
    Result<std::optional<AccountView>> FindAccount(std::string_view deviceId, std::size_t recentReports) override;
    Status Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) override;

    struct Writer;
    struct Reader;

private:
    SqliteStore(std::optional<FileLock> serving, std::unique_ptr<Writer> writer, std::vector<std::unique_ptr<Reader>> readers);

    // On the write queue's thread only.
    Result<std::int64_t> EnsureAccount(std::string_view deviceId, std::int64_t atMs);
    Status RecordLoginRow(const Login& login, LoginFacts& facts);
    void NoteBatch(const Result<std::chrono::nanoseconds>& batch);
    void EndLongWal();
    Result<WriteQueue::Publish> LoadRankIndex();
    WriteQueue::Job ReportJob(Report report);
    Status RequireServing() const;
    // Queues a job that fills a T; done is told the T once the job's batch has committed.
    template <typename T>
    void Queue(std::function<Result<WriteQueue::Publish>(T&)> job, Reply<T> done);

    std::optional<FileLock> m_serving;            // held in Serve mode only
    std::shared_mutex m_lock;                     // see the rule at the top
    std::unique_ptr<Writer> m_writer;             // the write queue's thread alone uses it
    Pool<Reader> m_readers;                       // each leased to one thread at a time
    std::array<RankIndex, kBoardCount> m_boards;  // guarded by m_lock
    std::int64_t m_lastReached = 0;               // the highest reached mark; the queue's thread alone
    int m_longWalFrames = 0;
    RateLimitedLog m_walEndFailures;  // of the writer's own checkpoints; a full disk fails each
    // Why the last batch failed as a whole (a full disk fails every COMMIT), until one commits;
    // Ping answers with it, so /healthz tells while writes fail.
    std::mutex m_writeFailureLock;
    std::optional<std::string> m_writeFailure;  // guarded by m_writeFailureLock
    // The top rows of one board as a reader last fetched them.
    struct TopRows {
        std::mutex lock;                  // guards the two below
        std::uint64_t generation = 0;     // the board generation the rows were read at; 0: none yet
        std::vector<BoardRow> rows;
    };
    void TouchTop(std::size_t board, const RankKey& key);  // publish step: key is in the cached places
    std::array<std::uint64_t, kBoardCount> m_generations{1, 1, 1};  // guarded by m_lock
    std::array<TopRows, kBoardCount> m_top;

    std::unique_ptr<Checkpointer> m_checkpointer;  // Serve mode only; ends once the writes have
    std::unique_ptr<WriteQueue> m_queue;           // its thread ends first: its upkeep uses the checkpointer
};

}  // namespace server::sqlite
