#pragma once
// What the game server keeps (accounts, registered names, best results and a log of reports)
// behind one interface, with an embedded SQLite and a PostgreSQL implementation. Every
// implementation may be called from any number of threads at once.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/ClientVersion.h"
#include "server/Result.h"

namespace server {

// The three leaderboards, numbered as readRankList's option.
enum class Board { Score = 0, Wave = 1, Kills = 2 };
inline constexpr std::size_t kBoardCount = 3;

struct Login {
    std::string deviceId;
    ClientVersion version;
    std::int32_t counter = 0;  // the client's own counter, reported at every login
    std::string deviceKind;
    std::int64_t atMs = 0;  // Unix time in milliseconds, as every time here
};

struct LoginFacts {
    bool blocked = false;
    std::optional<ClientVersion> minimumVersion;  // none until an operator sets one
};

// Each value only ever rises: a submission below the stored best keeps the best.
struct BestResults {
    std::int32_t score = 0;
    std::int32_t wave = 0;
    std::int32_t kills = 0;
    std::int32_t headShots = 0;
};

struct RankSubmission {
    std::string deviceId;
    std::optional<std::string> name;  // the name sent along, only when it passes the name rules
    std::int32_t slot = 0;            // the character shown on the boards
    std::int32_t level = 0;
    BestResults results;
    std::int64_t atMs = 0;
};

// The top rows of a board the game's reply shows, beside the asking player's own.
inline constexpr std::size_t kShownTopRows = 49;

struct BoardRow {
    std::int32_t rank = 0;            // 1 is the best; 0 for a player without a record
    std::optional<std::string> name;  // registered, else the submitted one; none shows as a guest
    std::int32_t slot = 0;
    std::int32_t level = 0;
    BestResults results;
};

struct BoardView {
    BoardRow own;               // the asking player's row, with the true rank
    std::vector<BoardRow> top;  // the best players, best first
};

enum class NameOutcome { Accepted, Taken };

enum class ReportKind { Money, Attendance, Ads, InterstitialAds, Play };

std::string_view ReportKindName(ReportKind kind);  // as stored: "money", "attendance", ...
std::optional<ReportKind> ParseReportKind(std::string_view name);

struct Report {
    std::string deviceId;
    ReportKind kind = ReportKind::Money;
    std::optional<std::int32_t> type;   // money: the wallet; ads: the reward; play: the mode
    std::optional<std::int32_t> value;  // money: the signed change; play: the stage
    std::int64_t atMs = 0;
    // The device's own number for the report, positive and unique per account, so that a report
    // sent again after a lost reply is stored once. Reports without one are all stored.
    std::optional<std::int64_t> request;
};

struct RankRecord {
    std::optional<std::string> submittedName;
    std::int32_t slot = 0;
    std::int32_t level = 0;
    BestResults best;
    std::int64_t updatedMs = 0;
};

// Everything an operator may want to see about one account.
struct AccountView {
    std::string deviceId;
    std::optional<std::string> name;
    bool blocked = false;
    std::optional<std::string> clientVersion;
    std::optional<std::int32_t> counter;
    std::optional<std::string> deviceKind;
    std::optional<std::int64_t> firstSeenMs;  // first and last login
    std::optional<std::int64_t> lastSeenMs;
    std::optional<RankRecord> rank;
    std::int64_t reportCount = 0;
    std::vector<Report> recentReports;  // newest first
};

// One player of a bulk import (seeding a load test, moving from another server).
struct ImportedPlayer {
    std::string deviceId;
    std::optional<std::string> name;  // registered name
    std::int32_t slot = 0;
    std::int32_t level = 0;
    BestResults results;
};

// The NameKey of each imported player's name (none for a player without one), or why the
// server would refuse a player's id or name.
Result<std::vector<std::optional<std::string>>> ImportedNameKeys(const std::vector<ImportedPlayer>& players);

class Store {
public:
    virtual ~Store() = default;

    virtual Result<LoginFacts> RecordLogin(const Login& login) = 0;
    virtual Status SubmitRank(const RankSubmission& submission) = 0;
    virtual Result<BoardView> ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) = 0;
    virtual Result<NameOutcome> RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) = 0;
    // A numbered report that the account already has succeeds and stores nothing.
    virtual Status AppendReport(const Report& report) = 0;

    // Answers the cheapest question that needs the store's tables: fails when they cannot be read.
    virtual Status Ping() = 0;

    // The calls above that tell `done` the outcome, perhaps later and on another thread, so an
    // I/O thread need not wait for the store. These defaults answer at once, on the calling thread.
    template <typename T>
    using Reply = std::function<void(Result<T>)>;
    virtual void RecordLoginAsync(const Login& login, Reply<LoginFacts> done) { done(RecordLogin(login)); }
    virtual void SubmitRankAsync(const RankSubmission& submission, Reply<Done> done) { done(SubmitRank(submission)); }
    virtual void ReadBoardAsync(const std::string& deviceId, Board board, std::size_t topRows, Reply<BoardView> done) {
        done(ReadBoard(deviceId, board, topRows));
    }
    virtual void RegisterNameAsync(const std::string& deviceId, const std::string& name, std::int64_t atMs, Reply<NameOutcome> done) {
        done(RegisterName(deviceId, name, atMs));
    }
    virtual void AppendReportAsync(const Report& report, Reply<Done> done) { done(AppendReport(report)); }
    virtual void PingAsync(Reply<Done> done) { done(Ping()); }

    // Told how long each commit of game writes took (a batch on the embedded store, one write on
    // PostgreSQL), on the committing thread. Set before the store serves.
    using CommitObserver = std::function<void(std::chrono::nanoseconds)>;
    void ObserveCommits(CommitObserver observer) { m_commitObserver = std::move(observer); }

    // Operator commands. SetBlocked answers false when there is no such account.
    virtual Result<bool> SetBlocked(std::string_view deviceId, bool blocked) = 0;
    virtual Status SetMinimumVersion(const ClientVersion& version) = 0;
    virtual Result<std::optional<AccountView>> FindAccount(std::string_view deviceId, std::size_t recentReports) = 0;

    // All players or none, in one transaction; ties between them go to the earlier in the list.
    virtual Status Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) = 0;

protected:
    void NoteCommit(std::chrono::nanoseconds took) const {
        if (m_commitObserver) m_commitObserver(took);
    }

private:
    CommitObserver m_commitObserver;
};

}  // namespace server
