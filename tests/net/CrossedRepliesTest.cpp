// The reply a watched request awaits is its own: an unwatched request's reply, sent in any of the
// frames while it travels, neither takes its place nor cancels its watch; a list is kept as the
// kind asked for; an unreadable one ends the wait at once.

#include <gtest/gtest.h>

#include <string>

#include "state/Protocol.h"
#include "tests/net/RunnerFixture.h"

namespace {

class CrossedReplies : public RunnerFixture {
protected:
    static DataManager& Data() { return DataManager::Instance(); }
    PHP& Runner() { return PHP::Instance(m_engine); }
    // A watched request to the game server, whose reply is held until Release.
    void AskHeld(const std::string& reply) {
        m_server.Route("/kestrune/readRankList.php", {200, reply, ""});
        m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Hold);
        Runner().SendPacket(m_server.Url("/kestrune/readRankList.php?id=x&option=1"), false);
    }
    void Release() {
        m_server.Release();
        ASSERT_TRUE(RunUntil([&] { return m_engine.GetHttp().Pending() == 0; }));
        RunFrames(2);
    }

    LoopbackHttpServer m_reports;  // another server, which answers reports at once
};

TEST_F(CrossedReplies, AReportSentInAnyOfTheFirstFourFramesNeitherTakesTheReplyNorCancelsTheWatch) {
    m_reports.Route("/kestrune/updateMoney.php", {200, "0|", ""});
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        Runner().m_bRecvComplete = false;
        Data().m_RankList = {};
        Data().m_RankLength = {};
        Data().m_eRankType = RANK_TYPE::e_WAVE;
        AskHeld("1001|1!P1!1001!3!999!7!12!4\n");
        RunFrames(frame);
        Runner().SendPacket(m_reports.Url("/kestrune/updateMoney.php?id=x&type=0&money=-5"), true);
        ASSERT_TRUE(RunUntil([&] { return m_engine.GetHttp().Pending() <= 1; }));  // the report answered
        RunFrames(2);
        EXPECT_TRUE(Runner().m_bPacketSend) << "the watch runs on";
        EXPECT_FALSE(Runner().m_bRecvComplete);
        Release();
        EXPECT_TRUE(Runner().m_bRecvComplete);
        EXPECT_EQ(Runner().m_nMsgID, Protocol::RECV_RANK_ACK);
        EXPECT_EQ(Data().m_RankLength[static_cast<size_t>(RANK_TYPE::e_WAVE)], 1);
    }
}

TEST_F(CrossedReplies, AListIsKeptAsTheKindAskedForWhateverIsSelectedWhenItComes) {
    Data().m_eRankType = RANK_TYPE::e_WAVE;
    AskHeld("1001|1!P1!1001!3!999!7!12!4\n");
    Data().m_eRankType = RANK_TYPE::e_KILL;  // the player switched boards meanwhile
    Release();
    EXPECT_EQ(Data().m_RankLength[static_cast<size_t>(RANK_TYPE::e_WAVE)], 1);
    EXPECT_EQ(Data().m_RankLength[static_cast<size_t>(RANK_TYPE::e_KILL)], 0);
}

TEST_F(CrossedReplies, AnUnreadableReplyOrListEndsTheWaitAsNoAnswerWould) {
    for (const char* reply : {"1001|1!P1!1001!x!999!7!12!4\n", "<html>busy</html>"}) {
        SCOPED_TRACE(reply);
        Runner().m_bNoAnswer = false;
        AskHeld(reply);
        Release();
        EXPECT_TRUE(Runner().m_bNoAnswer) << "the lobby shows its notice and lifts the overlay";
        EXPECT_FALSE(Runner().m_bPacketSend);
        EXPECT_FALSE(Runner().m_bRecvComplete);
    }
}

}  // namespace
