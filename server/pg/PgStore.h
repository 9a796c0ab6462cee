#pragma once
// The PostgreSQL store, for deployments that outgrow one machine: any number of server
// processes share one database, so nothing an answer depends on is kept in memory: no rank order,
// and the one copy kept, a board's top rows, is used only while the database says its version is
// the current one (see board_versions in PgSchema.cpp). Every rule that must hold
// across processes (bests only rise, a name belongs to one account) is one SQL statement,
// and ranks come from each board's index.

#include <array>
#include <memory>
#include <mutex>
#include <vector>
#include <string>

#include "server/Pool.h"
#include "server/Store.h"
#include "server/WorkerPool.h"
#include "server/pg/Pg.h"

namespace server::pg {

class PgStore final : public Store {
public:
    struct Options {
        std::string conninfo;      // a libpq connection string; never logged
        unsigned connections = 4;  // one per I/O thread
    };

    static Result<std::unique_ptr<PgStore>> Open(const Options& options);
    ~PgStore() override;

    Result<LoginFacts> RecordLogin(const Login& login) override;
    Status SubmitRank(const RankSubmission& submission) override;
    Result<BoardView> ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) override;
    Result<NameOutcome> RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) override;
    Status AppendReport(const Report& report) override;
    Result<bool> SetBlocked(std::string_view deviceId, bool blocked) override;
    Status SetMinimumVersion(const ClientVersion& version) override;
    Result<std::optional<AccountView>> FindAccount(std::string_view deviceId, std::size_t recentReports) override;
    Status Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) override;
    Status Ping() override;
    // Each runs on one of the store's threads, one per connection, never on the caller's.
    void RecordLoginAsync(const Login& login, Reply<LoginFacts> done) override;
    void SubmitRankAsync(const RankSubmission& submission, Reply<Done> done) override;
    void ReadBoardAsync(const std::string& deviceId, Board board, std::size_t topRows, Reply<BoardView> done) override;
    void RegisterNameAsync(const std::string& deviceId, const std::string& name, std::int64_t atMs, Reply<NameOutcome> done) override;
    void AppendReportAsync(const Report& report, Reply<Done> done) override;
    void PingAsync(Reply<Done> done) override;

private:
    explicit PgStore(std::vector<std::unique_ptr<Connection>> connections);
    Result<Pool<Connection>::Lease> Healthy();  // a leased connection, reconnected if it was lost
    // Runs a statement that writes, telling the commit observer how long it took.
    Result<Rows> Write(Connection& connection, const char* statement, std::initializer_list<Param> params) const;

    // A board's top rows as last read, with the board's version at that read.
    class TopRows {
    public:
        bool Find(std::int64_t version, std::vector<BoardRow>& out);  // false unless read at that version
        void Keep(std::int64_t version, const std::vector<BoardRow>& rows);

    private:
        std::mutex m_lock;  // guards the two below
        std::int64_t m_version = 0;  // 0: nothing read yet (versions start at 1)
        std::vector<BoardRow> m_rows;
    };

    Pool<Connection> m_connections;
    std::array<TopRows, kBoardCount> m_top;
    std::unique_ptr<WorkerPool> m_workers;  // ends first: its tasks lease connections
};

}  // namespace server::pg
