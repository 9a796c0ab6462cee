// The request runner against the real game server: what the game sends arrives as it was meant.

#include <gtest/gtest.h>

#include <string>

#include "net/ServerEndpoints.h"
#include "state/Protocol.h"
#include "tests/net/RunnerFixture.h"
#include "tests/support/GameServerProcess.h"

namespace {

// Each test gets its own game server process, and the reply fields of the runner are the only way
// back: a test sends a URL built by m_endpoints and reads what the runner stored.
class PHPGameServer : public RunnerFixture {
protected:
    PHPGameServer() : m_game(KESTRUNE_SERVER_EXE), m_endpoints(m_game.BaseUrl()) {}

    // Sends a watched request and returns the id of the reply the runner processed.
    int Exchange(const std::string& url) {
        // Both fields are cleared first, so what an earlier exchange left behind cannot pass for
        // this one's reply. A result of 0 means that no reply was processed to completion.
        PHP& php = PHP::Instance(m_engine);
        php.m_bRecvComplete = false;
        php.m_nMsgID = 0;
        SendAndSettle(url, false);
        return php.m_bRecvComplete ? php.m_nMsgID : 0;
    }

    // Must stay declared before m_endpoints, which is built from its BaseUrl().
    GameServerProcess m_game;
    ServerEndpoints m_endpoints;
};

}  // namespace

TEST_F(PHPGameServer, NamesReachTheServerUnchangedAndAddNoKeys) {
    ASSERT_TRUE(m_game.Running());
    const char* names[] = {"Big Boss", "a&b=c", "1+1", "100%", "김철수"};
    int player = 0;
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        // The server keeps its ranking through the loop, so each name gets a new id and a higher
        // score, 1000 up to 5000. That puts the newest player at rank 1 each time.
        const std::string id = "device-" + std::to_string(++player);
        ASSERT_EQ(Exchange(m_endpoints.UpdateName(id, name)), Protocol::RECV_REGISTRATION_ACK);
        ASSERT_EQ(Exchange(m_endpoints.UpdateRank(id, name, 0, 1, 1000 * player, 1, 1, 1)), Protocol::RECV_RANK_UPDATE_ACK);
        DataManager::Instance().m_eRankType = RANK_TYPE::e_SCORE;
        ASSERT_EQ(Exchange(m_endpoints.ReadRankList(id, 0)), Protocol::RECV_RANK_ACK);
        const RankData& own = DataManager::Instance().m_RankList[0][0];  // the asking player's own row first
        EXPECT_EQ(own.strRankName, name);
        EXPECT_EQ(own.nRank, 1) << "the newest player has the best score";
        EXPECT_EQ(own.nRankScore, 1000 * player);
    }
}

TEST_F(PHPGameServer, RankingRowsCarryTheCharacterIdOfTheSlotPlayed) {
    ASSERT_TRUE(m_game.Running());
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const std::string id = "device-slot-" + std::to_string(slot);
        // Scores rise with the slot, 100 to 103. Slot 2 must come back as character 1003.
        ASSERT_EQ(Exchange(m_endpoints.UpdateRank(id, "Slot" + std::to_string(slot), slot, 5, 100 + slot, 1, 1, 1)),
                  Protocol::RECV_RANK_UPDATE_ACK);
        DataManager::Instance().m_eRankType = RANK_TYPE::e_SCORE;
        ASSERT_EQ(Exchange(m_endpoints.ReadRankList(id, 0)), Protocol::RECV_RANK_ACK);
        const RankData& own = DataManager::Instance().m_RankList[0][0];
        EXPECT_EQ(own.nRankChar, 1001 + slot) << "the character table's id, not the slot";
        EXPECT_EQ(own.nRankLv, 5);
    }
}

TEST_F(PHPGameServer, ANameWithAReplySeparatorIsRefusedNotSplit) {
    ASSERT_TRUE(m_game.Running());
    // The separator is percent-encoded in the URL, so the refusal is the server's own. The same id
    // can still register afterwards.
    EXPECT_EQ(Exchange(m_endpoints.UpdateName("device-x", "wow!")), Protocol::RECV_REGISTRATION_NAK);
    EXPECT_EQ(Exchange(m_endpoints.UpdateName("device-x", "wow")), Protocol::RECV_REGISTRATION_ACK);
}

TEST_F(PHPGameServer, GemPaymentReportsAreAnswered) {
    ASSERT_TRUE(m_game.Running());
    PHP& php = PHP::Instance(m_engine);
    for (const std::string& report : m_endpoints.GemPayment("device-g", 30, 10)) {
        // Price 30 with 10 free gems gives two reports. Resetting to -1 keeps the first answer
        // from counting for the second.
        php.m_nMsgID = -1;
        SendAndSettle(report, true);
        EXPECT_EQ(php.m_nMsgID, Protocol::RECV_OK) << report;
    }
}
