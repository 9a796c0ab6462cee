#pragma once
// The PostgreSQL store, for deployments that outgrow one machine: any number of server
// processes share one database, so it keeps no state in memory. Every rule that must hold
// across processes (bests only rise, a name belongs to one account) is one SQL statement,
// and ranks come from each board's index.

#include <memory>
#include <string>

#include "server/Pool.h"
#include "server/Store.h"
#include "server/pg/Pg.h"

namespace server::pg {

class PgStore final : public Store {
public:
    struct Options {
        std::string conninfo;      // a libpq connection string; never logged
        unsigned connections = 4;  // one per I/O thread
    };

    static Result<std::unique_ptr<PgStore>> Open(const Options& options);

    Result<LoginFacts> RecordLogin(const Login& login) override;
    Status SubmitRank(const RankSubmission& submission) override;
    Result<BoardView> ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) override;
    Result<NameOutcome> RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) override;
    Status AppendReport(const Report& report) override;
    Result<bool> SetBlocked(std::string_view deviceId, bool blocked) override;
    Status SetMinimumVersion(const ClientVersion& version) override;
    Result<std::optional<AccountView>> FindAccount(std::string_view deviceId, std::size_t recentReports) override;
    Status Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) override;

private:
    explicit PgStore(std::vector<std::unique_ptr<Connection>> connections) : m_connections(std::move(connections)) {}
    Result<Pool<Connection>::Lease> Healthy();  // a leased connection, reconnected if it was lost

    Pool<Connection> m_connections;
};

}  // namespace server::pg
