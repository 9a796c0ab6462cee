/*
 * Sends requests and turns their replies into fields that scenes poll, and delivers the kept
 * reports of saved changes. GET and POST start a task that waits for the reply; ParketParsing
 * leaves its id and payload in the fields, and a later UpdatePacket consumes them and ends the
 * wait. Reports take a separate path: UpdateReports sends what the outbox holds, and SettleReports
 * reads the answers without touching the reply fields. The map of reports on their way is static,
 * so it is shared by successive runners, while the awaited request belongs to one runner.
 */
#include "net/PHP.h"

#include <algorithm>
#include <vector>

#include "net/ServerEndpoints.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/log/DebugLog.h"
#include "platform/text/NumberText.h"
#include "platform/time/Time.h"
#include "state/Contents.h"
#include "state/DataManager.h"
#include "state/Protocol.h"

PHP* PHP::s_Instance = nullptr;
platform::GameObject* PHP::container = nullptr;
std::map<std::int64_t, std::shared_ptr<const platform::HttpRequest>> PHP::s_ReportsOnTheirWay;

namespace {

// Returns at least one piece, even for empty text, so callers may read pieces[0] unchecked. A
// trailing separator yields a last empty piece: "a|b|" gives "a", "b" and "". The pieces are
// views, valid while the text they were cut from lives.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// One ranking line "rank!name!character!level!score!wave!kills!head"; nullopt when malformed.
std::optional<RankData> ParseRankRow(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, '!');
    // Fields beyond the eighth are ignored.
    if (fields.size() < 8) return std::nullopt;
    int numbers[8] = {};
    for (size_t i = 0; i < 8; ++i) {
        if (i == 1) continue;  // the name
        const std::optional<int32_t> value = platform::ParseInt32(fields[i]);
        if (!value) return std::nullopt;
        numbers[i] = *value;
    }
    RankData row;
    row.nRank = numbers[0];
    row.strRankName = std::string(fields[1]);
    row.nRankChar = numbers[2];
    row.nRankLv = numbers[3];
    row.nRankScore = numbers[4];
    row.nRankWave = numbers[5];  // wave comes before kills on the wire
    row.nRankKill = numbers[6];
    row.nRankHead = numbers[7];
    return row;
}

}  // namespace

PHP& PHP::Instance(platform::Engine& engine) {
    if (s_Instance == nullptr) {
        container = &engine.CreateObject("PHP");
        s_Instance = &container->AddComponent<PHP>();
    }
    return *s_Instance;
}

void PHP::ResetInstanceForTests() {
    s_Instance = nullptr;
    container = nullptr;
    s_ReportsOnTheirWay.clear();
}

void PHP::OnDestroy() {
    // A runner that is no longer the current one must not clear the pointers of its successor.
    if (s_Instance != this) return;
    s_Instance = nullptr;
    container = nullptr;
}

void PHP::SendPacket(const std::string& strURL, bool bLog) {
    const std::shared_ptr<const platform::HttpRequest> request = GET(strURL);
    if (bLog) return;  // unwatched: the watch and the reply awaited stay those of the watched request
    m_fSendTime = 0;
    m_bNoAnswer = false;
    m_bPacketSend = true;
    // A newer watched request replaces the one awaited before; the older reply, if it still comes,
    // is then treated as another request's.
    m_Awaited = request;
}

std::shared_ptr<const platform::HttpRequest> PHP::GET(const std::string& url) {
    auto request = GetEngine().GetHttp().Get(url);
    // The ranking kind is taken at sending, since m_eRankType may have changed by the time the
    // reply arrives.
    StartTask(WaitForRequest(request, DataManager::Instance().m_eRankType));
    return request;
}

std::shared_ptr<const platform::HttpRequest> PHP::POST(const std::string& url,
                                                       const std::map<std::string, std::string>& post) {
    auto request = GetEngine().GetHttp().PostForm(url, platform::HttpForm(post.begin(), post.end()));
    StartTask(WaitForRequest(request, DataManager::Instance().m_eRankType));
    return request;
}

platform::Task PHP::WaitForRequest(std::shared_ptr<const platform::HttpRequest> request, RANK_TYPE eAskedRankType) {
    co_await platform::WaitFor(request);
    if (request->Error()) {
        // A failure leaves the reply fields and the watch as they are, so a watched request that
        // fails ends its wait through the clock in UpdatePacketTime.
        platform::DebugLog::Write("WWW Error: " + *request->Error());
        co_return;
    }
    platform::DebugLog::Write("WWW Ok!: " + request->Text());
    const bool awaited = request == m_Awaited;
    if (!awaited && m_Awaited != nullptr) {
        // Another request's reply is awaited: this one only keeps a list it brought, as the kind asked.
        const std::vector<std::string_view> pieces = Split(request->Text(), '|');
        if (platform::ParseInt32(pieces[0]) == Protocol::RECV_RANK_ACK && pieces.size() > 1) {
            StoreRankList(pieces[1], eAskedRankType);
        }
        co_return;
    }
    // Reached by the awaited reply, or by another reply while none is awaited. An unreadable one
    // ends the wait just when it was the awaited one.
    m_Awaited.reset();
    m_eReplyRankType = eAskedRankType;
    if (!ParketParsing(request->Text()) && awaited) GiveUpWaiting();
}

// Pieces after the second are dropped, and an id without a payload leaves an empty string. On an
// unreadable id no field changes.
bool PHP::ParketParsing(std::string_view strMsg) {
    const std::vector<std::string_view> pieces = Split(strMsg, '|');
    const std::optional<int32_t> id = platform::ParseInt32(pieces[0]);
    if (!id) return false;
    m_nMsgID = *id;
    m_strReqMsg = std::string(pieces.size() > 1 ? pieces[1] : std::string_view());
    m_bRecvMsg = true;
    return true;
}

void PHP::GiveUpWaiting() {
    m_bPacketSend = false;
    m_fSendTime = 0;
    m_bNoAnswer = true;
}

// The clock runs before the reply is consumed, so a reply waiting in the frame in which the time
// runs out still wins: UpdatePacket clears m_bNoAnswer again.
void PHP::Update() {
    UpdatePacketTime();
    UpdatePacket();
    UpdateReports();
}

void PHP::UpdateReports() {
    // Settled first, so that answered reports have left the outbox and a fresh failure has moved
    // the due time before either is looked at. CommitChange calls this outside the frame step too;
    // the map keeps a report from being sent twice at once.
    SettleReports();
    const platform::Time& time = GetEngine().GetTime();
    if (!platform::Time::HasReached(time.PreciseUnscaledTimeSinceStart(), m_dReportsDueAt)) return;
    const ServerEndpoints server(Protocol::URL(GetEngine().GetSettings()));
    for (const ReportOutbox::Entry& report : DataManager::Instance().Reports().Due()) {
        if (s_ReportsOnTheirWay.contains(report.nNumber)) continue;
        s_ReportsOnTheirWay[report.nNumber] = GetEngine().GetHttp().Get(server.NumberedReport(report.strRequest, report.nNumber));
    }
}

void PHP::SettleReports() {
    for (auto it = s_ReportsOnTheirWay.begin(); it != s_ReportsOnTheirWay.end();) {
        // Copied out of the entry, because the erase below destroys it while number and request
        // are still needed.
        const auto [number, request] = *it;
        if (!request->IsDone()) {
            ++it;
            continue;
        }
        it = s_ReportsOnTheirWay.erase(it);
        // Statuses 408 (timeout) and 429 (too many requests) are passing conditions, so they are
        // retried like a 5xx or a lost connection.
        const long status = request->Status();
        // A refusal of the request itself stays a refusal however often it is sent.
        const bool refused = status >= 400 && status < 500 && status != 408 && status != 429;
        if (request->Error()) {
            platform::DebugLog::Write("WWW Error: " + *request->Error());
            if (!refused) {
                // One failure holds back all unsent reports, not just its own. With its map entry
                // gone, the report can be sent again once the due time is reached.
                m_dReportsDueAt = GetEngine().GetTime().PreciseUnscaledTimeSinceStart() + REPORT_RETRY_SECONDS;
                continue;
            }
        } else {
            platform::DebugLog::Write("WWW Ok!: " + request->Text());
        }
        // Reached by answered and refused reports alike; a retried one has left through the
        // continue above.
        if (const platform::Result<bool> kept = DataManager::Instance().Reports().Answered(number); !kept) {
            platform::DebugLog::Write(kept.error());
        }
    }
}

void PHP::UpdatePacketTime() {
    if (!m_bPacketSend) return;
    m_fSendTime += GetEngine().GetTime().DeltaTime();
    if (m_fSendTime > NO_ANSWER_SECONDS) {
        m_bPacketSend = false;
        m_fSendTime = 0;
        m_bNoAnswer = true;
    }
}

void PHP::UpdatePacket() {
    if (!m_bRecvMsg) return;
    m_fSendTime = 0;
    m_bRecvMsg = false;
    m_bPacketSend = false;
    m_bNoAnswer = false;
    // A reply with an id outside the range still ends the wait, but does not set m_bRecvComplete.
    if (m_nMsgID < Protocol::RECV_RANK_ACK || m_nMsgID > Protocol::RECV_RANK_UPDATE_ACK) return;
    // A list that does not read ends the wait as no answer would: the notice, and the overlay gone.
    if (m_nMsgID == Protocol::RECV_RANK_ACK && !StoreRankList(m_strReqMsg.value_or(""), m_eReplyRankType)) {
        GiveUpWaiting();
        return;
    }
    m_bRecvComplete = true;
}

bool PHP::StoreRankList(std::string_view payload, RANK_TYPE eType) {
    DataManager& data = DataManager::Instance();
    const int type = static_cast<int>(eType);
    // The kind indexes the arrays below, so a value outside them is turned away first.
    if (type < 0 || type >= DataManager::kRankTypes) return false;
    // What follows the last line feed is not a row; a list holds at most MAX_RANK rows.
    const std::vector<std::string_view> lines = Split(payload, '\n');
    // Text ending in a line feed splits into one piece more than it has rows: "a\nb\n" gives three
    // pieces and two rows. A payload without a line feed gives 0 rows and counts as read.
    const int rows = std::min(static_cast<int>(lines.size()) - 1, Contents::MAX_RANK);
    data.m_RankLength[type] = rows;
    for (int i = 0; i < rows; ++i) {
        const std::optional<RankData> row = ParseRankRow(lines[static_cast<size_t>(i)]);
        if (!row) return false;
        data.m_RankList[type][static_cast<size_t>(i)] = *row;
    }
    return true;
}
