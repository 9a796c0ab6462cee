/*
 * Feeds prepared HTTP replies through the request runner and checks what it splits, stores, logs
 * and flags. The loopback server supplies the body, the runner takes the reply in its own update,
 * and ranking rows end up in DataManager under the current rank type. A polling component shows
 * the raw reply in the short time before the runner consumes it, which depends on the order in
 * which the two were created. The later tests keep the server silent or hold its reply back, to
 * check the thirty-second watch and a change of scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/log/DebugLog.h"
#include "tests/net/RunnerFixture.h"

namespace {

// A scene controller that polls the runner the way the title does: it sees a raw reply only
// when its update runs before the runner's, and keeps what it saw.
class ReplyPoller : public platform::Component {
public:
    // Goes through s_Instance because PHP::Instance would create the runner, and the order of
    // creation is what these tests depend on. The pointer is null until a test first asks for the
    // runner.
    void Update() override {
        if (PHP::s_Instance == nullptr || !PHP::s_Instance->m_bRecvMsg) return;
        seenId = PHP::s_Instance->m_nMsgID;
        seenPayload = PHP::s_Instance->GetReqMsg();
    }
    // Stays empty as long as no raw reply was seen, which is how a dropped reply is told from one
    // with id 0.
    std::optional<int> seenId;
    std::optional<std::string> seenPayload;
};

// Row i holds rank, name, character, level, score, wave, kills and heads, so row 1 is
// "1!P1!1001!3!999!7!12!4". Without the final line feed only the last row is left open.
std::string Rows(int count, bool finalLineFeed = true) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        rows += std::to_string(i) + "!P" + std::to_string(i) + "!1001!3!" + std::to_string(1000 - i) + "!7!12!4";
        if (i < count || finalLineFeed) rows += '\n';
    }
    return rows;
}

class PHPReplies : public RunnerFixture {
protected:
    // The poller is created here, before any test calls PHP::Instance, so its update runs ahead of
    // the runner's.
    PHPReplies() {
        m_poller = &m_engine.CreateObject("Controller").AddComponent<ReplyPoller>();
        m_log = {};
        platform::DebugLog::SetSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    // The sink writes to m_log through this, so it is removed before the members go.
    ~PHPReplies() override { platform::DebugLog::SetSink({}); }

    void Serve(const std::string& body) {
        m_server.Route("/kestrune/reply", {200, body, ""});
        SendAndSettle(m_server.Url("/kestrune/reply"), true);
    }
    const std::array<RankData, Contents::MAX_RANK>& Board(RANK_TYPE type) {
        return DataManager::Instance().m_RankList[static_cast<size_t>(type)];
    }
    int Length(RANK_TYPE type) { return DataManager::Instance().m_RankLength[static_cast<size_t>(type)]; }

    ReplyPoller* m_poller = nullptr;
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(PHPReplies, RepliesAreSplitIntoIdAndPayloadAndSeenByAnEarlierController) {
    // The id is the text before the first bar and the payload runs to the second, so
    // "1004|x|dropped" gives 1004 and "x". A space after the digits is tolerated, but a body with
    // no leading number is dropped before the poller can see it.
    const struct {
        std::string body;
        std::optional<int> id;            // what the controller saw; nullopt when the reply was dropped
        std::string payload;
        bool complete;
    } cases[] = {
        {"0|999", 0, "999", false},
        {"1002", 1002, "", true},
        {"1003|", 1003, "", true},
        {"1004|x|dropped", 1004, "x", true},
        {"1000 |", 1000, "", false},
        {"abc|0", std::nullopt, "", false},
        {"", std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The runner and the poller live through all cases, so their results are cleared each
        // time. seenPayload is not, hence it is compared only where an id is expected.
        m_poller->seenId.reset();
        PHP::Instance(m_engine).m_bRecvComplete = false;
        Serve(c.body);
        EXPECT_EQ(m_poller->seenId, c.id);
        if (c.id) {
            EXPECT_EQ(m_poller->seenPayload, c.payload);
        }
        EXPECT_FALSE(PHP::Instance(m_engine).m_bRecvMsg) << "the runner's own step consumes the reply";
        EXPECT_EQ(PHP::Instance(m_engine).m_bRecvComplete, c.complete);
    }
    EXPECT_EQ(m_log.front(), "WWW Ok!: 0|999");
}

TEST_F(PHPReplies, AControllerMadeAfterTheRunnerNeverSeesTheRawReply) {
    PHP::Instance(m_engine);  // the runner exists first this time
    ReplyPoller& late = m_engine.CreateObject("LateController").AddComponent<ReplyPoller>();
    Serve("0|999");
    EXPECT_FALSE(late.seenId.has_value());
}

TEST_F(PHPReplies, RankingRowsAreStoredForTheCurrentRankType) {
    // The length counts line feeds, up to 50, and is set even when a row turns out bad. In the
    // fourth case three line feeds give length 3, but the short second row ends the work with one
    // row stored and the reply not complete.
    const struct {
        std::string payload;
        int length;
        int stored;  // rows written
        bool complete;
    } cases[] = {
        {Rows(3), 3, 3, true},
        {Rows(3, false), 2, 2, true},  // the last line has no line feed: not a row
        {"", 0, 0, true},
        {Rows(1) + "2!Short!1001\n" + Rows(1), 3, 1, false},  // a short row stops the processing
        {Rows(1) + "2!Bad!1001!x!1!1!1!1\n", 2, 1, false},
        {Rows(60), 50, 50, true},  // never past the 50-row list
    };
    // Not the first type, so the zero length expected for e_SCORE proves that rows go to the
    // chosen list only.
    DataManager::Instance().m_eRankType = RANK_TYPE::e_WAVE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.substr(0, 40));
        // Rows of a longer case before would otherwise remain behind the new ones and upset the
        // check for zero ranks.
        DataManager::Instance().m_RankList = {};
        PHP::Instance(m_engine).m_bRecvComplete = false;
        Serve("1001|" + c.payload);
        EXPECT_EQ(Length(RANK_TYPE::e_WAVE), c.length);
        EXPECT_EQ(Length(RANK_TYPE::e_SCORE), 0);
        for (int i = 0; i < Contents::MAX_RANK; ++i) {
            EXPECT_EQ(Board(RANK_TYPE::e_WAVE)[static_cast<size_t>(i)].nRank, i < c.stored ? i + 1 : 0) << i;
        }
        EXPECT_EQ(PHP::Instance(m_engine).m_bRecvComplete, c.complete);
    }
}

TEST_F(PHPReplies, RankingFieldsMapWaveBeforeKills) {
    // The values all differ, so two swapped fields would show. No rank type is set here: after the
    // reset it is e_SCORE.
    Serve("1001|4!김철수!1003!9!5000!7!12!3\n");
    const RankData& row = Board(RANK_TYPE::e_SCORE)[0];
    EXPECT_EQ(row.nRank, 4);
    EXPECT_EQ(row.strRankName, "김철수");
    EXPECT_EQ(row.nRankChar, 1003);
    EXPECT_EQ(row.nRankLv, 9);
    EXPECT_EQ(row.nRankScore, 5000);
    EXPECT_EQ(row.nRankWave, 7);
    EXPECT_EQ(row.nRankKill, 12);
    EXPECT_EQ(row.nRankHead, 3);
}

TEST_F(PHPReplies, HttpErrorsOnlyLog) {
    SendAndSettle(m_server.Url("/kestrune/missing"), false);
    EXPECT_FALSE(m_poller->seenId.has_value());
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.back(), "WWW Error: 404 Not Found");
    EXPECT_TRUE(PHP::Instance(m_engine).m_bPacketSend) << "still waiting: the no-answer watch decides";
}

class PHPNoAnswer : public RunnerFixture {};

TEST_F(PHPNoAnswer, OnlyAWatchedRequestRaisesTheFlagAfterThirtySeconds) {
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Silent);
    PHP& php = PHP::Instance(m_engine);

    php.SendPacket(m_server.Url("/kestrune/UpdateRank.php"), true);
    // 2400 frames are 40 seconds of game time, well past the limit, with no real waiting.
    RunFrames(60 * 40);
    EXPECT_FALSE(php.m_bNoAnswer) << "an unwatched request is never flagged";

    php.SendPacket(m_server.Url("/kestrune/readRankList.php"), false);
    // 1799 frames stop just short of 30 seconds and two more go just past it, which leaves room
    // for rounding in the sum of sixtieths.
    RunFrames(60 * 30 - 1);
    EXPECT_FALSE(php.m_bNoAnswer);
    EXPECT_TRUE(php.m_bPacketSend);
    RunFrames(2);
    EXPECT_TRUE(php.m_bNoAnswer);
    EXPECT_FALSE(php.m_bPacketSend);
    EXPECT_EQ(php.m_fSendTime, 0);
}

TEST_F(PHPNoAnswer, ARepliedWatchedRequestIsNeverFlagged) {
    m_server.Route("/kestrune/readRankList.php", {200, "1001|", ""});
    SendAndSettle(m_server.Url("/kestrune/readRankList.php"), false);
    // 31 seconds in all, so a watch still running after the reply would have fired.
    RunFrames(60 * 31);
    EXPECT_FALSE(PHP::Instance(m_engine).m_bNoAnswer);
    EXPECT_TRUE(PHP::Instance(m_engine).m_bRecvComplete);
}

class PHPScenes : public RunnerFixture {};

TEST_F(PHPScenes, AChangeOfSceneDropsPendingRepliesAndBringsAFreshRunner) {
    // A complete row, so a reply that was still processed would leave a length of 1 instead of 0.
    m_server.Route("/kestrune/readRankList.php", {200, "1001|" + std::string("1!A!1001!1!1!1!1!1\n"), ""});
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Hold);
    PHP& old = PHP::Instance(m_engine);
    old.SendPacket(m_server.Url("/kestrune/readRankList.php"), false);
    m_engine.LoadScene(platform::SceneName{"Lobby"});
    // The scene change is carried out within this frame. From here on the reference old must not
    // be used.
    RunFrames(1);
    EXPECT_EQ(PHP::s_Instance, nullptr) << "the runner went with its scene";

    m_server.Release();
    ASSERT_TRUE(RunUntil([&] { return m_engine.GetHttp().Pending() == 0; }));
    // Gives a late reply the frames it would need to be processed before the new runner is asked
    // for.
    RunFrames(2);
    PHP& fresh = PHP::Instance(m_engine);
    EXPECT_FALSE(fresh.m_bRecvComplete);
    EXPECT_FALSE(fresh.m_bPacketSend);
    EXPECT_EQ(DataManager::Instance().m_RankLength[0], 0);
    EXPECT_EQ(m_server.Requests().size(), 1u) << "the request still reached the server";
}
