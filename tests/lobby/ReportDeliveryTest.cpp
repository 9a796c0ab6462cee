// A report of a saved change reaches the server: it goes out numbered once the change is saved,
// again after a failed answer, and again at the next launch when the game ended before the
// answer; an answered report, or one the server refuses as malformed, is sent no more.

#include <algorithm>
#include <string>
#include <vector>

#include "state/DataManager.h"
#include "state/ReportOutbox.h"
#include "state/SAVE.h"
#include "state/SceneNames.h"
#include "tests/lobby/ReportingLobbyFixture.h"

namespace {

class ReportDelivery : public ReportingLobbyFixture {
protected:
    // A gold box bought in the store: one change, one money report.
    void BuyGoldBox() {
        Tap("btn_Store");
        Tap("btn_BuyRandomBoxGold");
    }
    // The money reports the server received, as sent: "type=0&money=-1000&req=N".
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const LoopbackHttpServer::Received& request : m_server.Requests()) {
            const size_t type = request.target.find("updateMoney.php?");
            if (type != std::string::npos) sent.push_back(request.target.substr(request.target.find("type=", type)));
        }
        return sent;
    }
    void Answer(int status) { m_server.Route("/kestrune/updateMoney.php", {status, status == 200 ? "0|" : "no\n", ""}); }
    // Frames with the transfers let through, for that many seconds of game time.
    void Settle(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            MoneyReports();
            RunFrames(1);
        }
    }
    static size_t Kept() { return DataManager::Instance().Reports().Due().size(); }
};

TEST_F(ReportDelivery, AFailedAnswerIsTriedAgainAfterItsPauseAndAnAnswerEndsIt) {
    Answer(500);
    OpenLobby([](Account& account) { account.SetGold(5000); });
    BuyGoldBox();
    Settle(PHP::REPORT_RETRY_SECONDS - 1);
    ASSERT_EQ(Sent().size(), 1u) << "not again before the pause";
    EXPECT_TRUE(Sent()[0].starts_with("type=0&money=-1000&req=")) << Sent()[0];
    EXPECT_EQ(Kept(), 1u);
    Answer(200);
    Settle(2);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1], Sent()[0]) << "the same report with the same number, which the server counts once";
    EXPECT_EQ(Kept(), 0u);
    Settle(PHP::REPORT_RETRY_SECONDS + 1);
    EXPECT_EQ(Sent().size(), 2u) << "an answered report goes no more";
}

TEST_F(ReportDelivery, AReportTheServerRefusesAsMalformedIsDroppedAndTheNextGoesOut) {
    Answer(400);
    OpenLobby([](Account& account) { account.SetGold(5000); });
    BuyGoldBox();
    Settle(0.5);
    EXPECT_EQ(Kept(), 0u) << "refused for good: sending it again would not change that";
    Answer(200);
    Tap("btn_BuyItemClose");
    Tap("btn_BuyRandomBoxGold");
    Settle(0.5);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Kept(), 0u);
}

TEST_F(ReportDelivery, AReportUnansweredWhenTheGameEndsGoesAgainAtTheNextLaunchWithItsNumber) {
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Silent);
    OpenLobby([](Account& account) { account.SetGold(5000); });
    BuyGoldBox();
    RunFrames(3);
    const int gold = DataManager::Instance().GetAccount().GetGold();
    m_engine.reset();  // the game ends with the report on its way
    ResetGameStatics();
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Answer);
    const ReportOutbox kept = ReportOutbox::Load(m_folder.Path() / SAVE::REPORTS_FILE, std::nullopt, 1);
    ASSERT_EQ(kept.Due().size(), 1u) << "kept on the device";

    OpenLobby();
    Settle(0.5);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "type=0&money=-1000&req=" + std::to_string(kept.Due()[0].nNumber));
    EXPECT_EQ(Kept(), 0u);
    EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), gold) << "the relaunch sends; it pays nothing again";
}

TEST_F(ReportDelivery, AReportOnItsWayWhenTheSceneChangesIsAnsweredToTheNextSceneAndNotSentAgain) {
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Silent);
    OpenLobby([](Account& account) { account.SetGold(5000); });
    BuyGoldBox();
    RunFrames(3);
    ASSERT_TRUE(m_engine->LoadScene(SceneNames::Lobby));  // a new scene, and a new runner, while it travels
    RunFrames(3);
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Answer);
    Settle(1);
    EXPECT_EQ(Sent().size(), 1u) << "its answer reached the next scene";
    EXPECT_EQ(Kept(), 0u);
}

}  // namespace
