/*
 * Answers the game's HTTP requests by looking up the file name in a target, reading the query's
 * fields and passing the work to the store. Handle chooses between four handlers of their own and
 * one shared handler for the report endpoints. Each handler reads its fields, replies 400 if one
 * was bad, and otherwise starts an asynchronous store call whose callback sends the reply. Those
 * callbacks hold a pointer to the service, so it must outlive the calls still pending. A store
 * failure goes through StoreFailed, which logs it and yields a 500.
 */
#include "server/GameService.h"

#include <array>
#include <chrono>

#include "server/Query.h"
#include "server/ReplyText.h"
#include "server/RequestReader.h"
#include "server/TextRules.h"

namespace server {

namespace {

constexpr std::string_view kPathPrefix = "/kestrune/";
constexpr std::int32_t kLastSlot = 3;   // the game's four characters are slots 0 to 3

// Every report endpoint's optional number, which a device sends again with the same report.
constexpr std::string_view kRequestKey = "req";

// Login verdicts, as the game compares them.
constexpr std::string_view kNewerClientNeeded = "999";
constexpr std::string_view kAccountBlocked = "1000";
constexpr std::string_view kCarryOn = "0";

Response BadRequest(const std::string& reason) { return {400, reason + '\n'}; }

Response Ok(std::int32_t messageId, std::string_view payload = {}) { return {200, ReplyBody(messageId, payload)}; }

}  // namespace

// The report endpoints differ only in what they log, so one table serves them all.
struct ReportRoute {
    std::string_view file;
    ReportKind kind;
    // An empty key makes AnswerReport skip the field altogether, so the report carries no type and
    // a request is not refused for lacking one.
    std::string_view typeKey;   // empty when the report has no type
    std::string_view valueKey;  // empty when it has no value
};

namespace {

// ReportRoute itself stands outside the unnamed namespace because the header declares it in
// server; a struct of that name in here would be a different type.
constexpr std::array<ReportRoute, 5> kReportRoutes{{
    {"updateMoney.php", ReportKind::Money, "type", "money"},
    {"updateAttendance.php", ReportKind::Attendance, {}, {}},
    {"updateADS.php", ReportKind::Ads, "type", {}},
    {"updateinterADS.php", ReportKind::InterstitialAds, {}, {}},
    {"updatePlay.php", ReportKind::Play, "type", "stage"},
}};

}  // namespace

struct GameService::Route {
    std::string_view file;
    Handler handler;
};

std::int64_t SystemClockMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast cuts off anything finer than a millisecond: 1.2349 s gives 1234.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void GameService::Handle(std::string_view target, Respond respond) const {
    // The table sits inside the member function because Route and the handlers it points to are
    // private to the class.
    static constexpr std::array<Route, 4> kRoutes{{
        {"loginAccount.php", &GameService::AnswerLogin},
        {"UpdateRank.php", &GameService::AnswerRankUpdate},
        {"readRankList.php", &GameService::AnswerRankList},
        {"updateName.php", &GameService::AnswerNameChange},
    }};
    const Target parts = SplitTarget(target);
    if (!parts.path.starts_with(kPathPrefix)) return respond({404, "not found\n"});
    // The prefix ends in a slash, so "/kestrune/updateMoney.php" leaves "updateMoney.php". The
    // comparison below is exact, letter case included.
    const std::string_view file = parts.path.substr(kPathPrefix.size());
    const Route* route = nullptr;
    const ReportRoute* report = nullptr;
    for (const Route& each : kRoutes) {
        if (each.file == file) route = &each;
    }
    for (const ReportRoute& each : kReportRoutes) {
        if (each.file == file) report = &each;
    }
    // Comes before the query is parsed, so an unknown file gets 404 even when its query is
    // malformed. Past this point exactly one of the two pointers is set, since no name stands in
    // both tables.
    if (route == nullptr && report == nullptr) return respond({404, "not found\n"});

    const Result<Query> query = Query::Parse(parts.query);
    if (!query) return respond(BadRequest(query.error()));
    // The reader lives only as long as this call, while a store callback may run later. Handlers
    // therefore take what they need from it first and never capture it.
    RequestReader request(query.value());
    if (report != nullptr) return AnswerReport(request, *report, std::move(respond));
    (this->*(route->handler))(request, std::move(respond));
}

void GameService::AnswerLogin(RequestReader& request, Respond respond) const {
    Login login;
    login.deviceId = request.Label("id");
    login.version = request.Version("ver");
    login.counter = request.Number("count");
    login.deviceKind = request.Label("device");
    // Asked once after all the fields have been read; the values are not to be used before it has
    // passed.
    if (!request.ok()) return respond(BadRequest(request.problem()));
    login.atMs = m_clock();
    // The version is copied into the callback because login is gone once this function returns.
    m_store.RecordLoginAsync(login, [this, version = login.version, respond = std::move(respond)](Result<LoginFacts> facts) {
        if (!facts) return respond(StoreFailed("login", facts.error()));
        // Versions compare number by number, so with a minimum of 1.10.0 a client at 1.9.3 is told
        // to update (9 is below 10), while 1.10.0 itself passes. This test comes first: a blocked
        // account on an old client hears about the update, not the block.
        if (facts->minimumVersion && version < *facts->minimumVersion) return respond(Ok(kPlainReply, kNewerClientNeeded));
        respond(Ok(kPlainReply, facts->blocked ? kAccountBlocked : kCarryOn));
    });
}

void GameService::AnswerRankUpdate(RequestReader& request, Respond respond) const {
    RankSubmission submission;
    submission.deviceId = request.Label("id");
    const std::string name = request.Text("name");
    // Slots 0 to 3 are the valid range; any other number makes the request a 400 rather than a
    // stored rank.
    submission.slot = request.Choice("player", 0, kLastSlot);
    submission.level = request.NonNegative("level");
    submission.results.score = request.NonNegative("score");
    submission.results.wave = request.NonNegative("wave");
    submission.results.kills = request.NonNegative("kill");
    submission.results.headShots = request.NonNegative("head");
    if (!request.ok()) return respond(BadRequest(request.problem()));
    // A name the rules refuse is not an error here: the player shows as a guest instead.
    if (Result<std::string> normalised = NormalisedName(name)) submission.name = std::move(normalised).value();
    submission.atMs = m_clock();
    m_store.SubmitRankAsync(submission, [this, respond = std::move(respond)](Status stored) {
        respond(stored ? Ok(kRankUpdatedReply) : StoreFailed("rank update", stored.error()));
    });
}

void GameService::AnswerRankList(RequestReader& request, Respond respond) const {
    const std::string id = request.Label("id");
    // Choice limits the number to the existing boards, which is what makes the cast to Board
    // meaningful. The value is not used until ok() has passed.
    const auto board = static_cast<Board>(request.Choice("option", 0, static_cast<std::int32_t>(kBoardCount) - 1));
    if (!request.ok()) return respond(BadRequest(request.problem()));
    m_store.ReadBoardAsync(id, board, kShownTopRows, [this, respond = std::move(respond)](Result<BoardView> view) {
        respond(view ? Ok(kRankListReply, BoardPayload(view.value())) : StoreFailed("rank list", view.error()));
    });
}

void GameService::AnswerNameChange(RequestReader& request, Respond respond) const {
    const std::string id = request.Label("id");
    const std::string sent = request.Text("name");
    if (!request.ok()) return respond(BadRequest(request.problem()));
    const Result<std::string> name = NormalisedName(sent);
    // A name that breaks the rules is a normal answer with status 200, and the store is not asked.
    // The game gets the same reply when the store turns the name down.
    if (!name) return respond(Ok(kNameRefusedReply));
    m_store.RegisterNameAsync(id, name.value(), m_clock(), [this, respond = std::move(respond)](Result<NameOutcome> outcome) {
        if (!outcome) return respond(StoreFailed("name registration", outcome.error()));
        respond(Ok(outcome.value() == NameOutcome::Accepted ? kNameAcceptedReply : kNameRefusedReply));
    });
}

// The store's own error text goes to the log alone; the client sees just a general line. The
// member is const, like the handlers that call it, and can still count failures because the log is
// mutable.
Response GameService::StoreFailed(std::string_view what, const std::string& error) const {
    m_storeFailures.Note(std::string("store failed (") + std::string(what) + "): " + error);
    return {500, "server error\n"};
}

void GameService::AnswerReport(RequestReader& request, const ReportRoute& route, Respond respond) const {
    Report report;
    report.deviceId = request.Label("id");
    report.kind = route.kind;
    if (!route.typeKey.empty()) report.type = request.Number(route.typeKey);
    if (!route.valueKey.empty()) report.value = request.Number(route.valueKey);
    report.request = request.OptionalPositive(kRequestKey);
    if (!request.ok()) return respond(BadRequest(request.problem()));
    report.atMs = m_clock();
    // Capturing the file name as a view is sound because it points at a literal in the constant
    // route table, which outlasts the request.
    m_store.AppendReportAsync(report, [this, respond = std::move(respond), file = route.file](Status stored) {
        respond(stored ? Ok(kPlainReply) : StoreFailed(file, stored.error()));
    });
}

}  // namespace server
