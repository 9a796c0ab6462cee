// The rank tab as a player uses it: the player's record goes first, then the list of the kind
// shown; the player's own row sits above the grid and the others are numbered by their line;
// a list received once is shown again without asking, and a player without a name never asks.

#include <chrono>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

// Plays the rank tab against a local server with canned replies and checks both sides: the
// requests that arrived and the rows on screen. A test routes the lists, opens the battle menu
// with a fixed account, taps, and waits with RunUntilAnswered before it reads labels. Requested
// returns only what arrived since its previous call, so each call belongs to the step just made.
// Tests with several cases call NextCase before opening the menu again.
constexpr const char* kRecord =
    "/kestrune/UpdateRank.php?id=rank-device&name=Ace&player=0&level=5&score=900&wave=4&kill=30&head=2";
// One line per player, fields split by '!' and closed by a line feed: rank, name, a number no row
// shows, level, score, wave, kills, head shots. A row shows them in another order, so Bob's line
// becomes Lv.9, Bob, 5000, 80, 12, with kills before wave.
constexpr const char* kTwoOthers = "7!Ace!1001!5!900!4!30!2\n1!Bob!1002!9!5000!12!80!9\n2!Cid!0!3!4000!10!70!1\n";

std::string ListTarget(int kind) { return "/kestrune/readRankList.php?id=rank-device&option=" + std::to_string(kind); }

class Rankings : public LobbyFixture {
protected:
    // The battle menu of a player with these best wave-battle records; no name when null.
    Lobby& OpenBattleMenu(const char* name = "Ace") {
        // These values must agree with kRecord field by field, since the request is compared with
        // that whole string.
        return OpenLobby(
            [name](Account& account) {
                if (name != nullptr) account.SetName(name);
                account.m_strdeviceUniqueIdentifier = "rank-device";
                account.GetPlayer().SetLevel(5);
                account.m_nScore = 900;
                account.m_nWave = 4;
                account.m_nKills = 30;
                account.m_nHeadShot = 2;
            },
            GameState::PLAY);
    }
    // The record is acknowledged; list k is the payload given for kind k.
    void RouteLists(const std::vector<std::string>& payloads) {
        // Both replies start with a code and a bar, 1004 for the stored record and 1001 before a
        // list. The position in payloads is the option number in the list's address.
        m_server.Route(kRecord, {200, "1004|", {}});
        for (size_t kind = 0; kind < payloads.size(); ++kind) {
            m_server.Route(ListTarget(static_cast<int>(kind)), {200, "1001|" + payloads[kind], {}});
        }
    }
    // Frames until every transfer the game started has been answered and the replies acted on.
    void RunUntilAnswered() {
        // No pending transfer is not enough to stop, because the list may be asked for only after
        // the record is answered; the waiting overlay must be gone too. The limit of 300 passes
        // lets a reply that never comes end in failed checks and not in a hang.
        for (int i = 0; i < 300; ++i) {
            RunFrames(1);
            if (m_engine->GetHttp().Pending() == 0 && !Shows("m_objWaiting")) break;
            m_engine->GetHttp().WaitForActivity(std::chrono::milliseconds(20));
        }
        RunFrames(2);
    }
    // The leaderboard requests the server got since the test's start or the last case.
    std::vector<std::string> Requested() {
        std::vector<std::string> targets;
        const std::vector<LoopbackHttpServer::Received> requests = m_server.Requests();
        for (size_t i = m_seenRequests; i < requests.size(); ++i) {
            // "Rank" occurs in both UpdateRank and readRankList. Other requests are left out but
            // still count as seen.
            if (requests[i].target.find("Rank") != std::string::npos) targets.push_back(requests[i].target);
        }
        m_seenRequests = requests.size();
        return targets;
    }
    // A row's six labels in child order.
    static std::vector<std::string> RowOf(const platform::GameObject& row) {
        std::vector<std::string> texts;
        for (const platform::Label* label : row.GetComponentsInChildren<platform::Label>(true)) texts.push_back(label->GetText());
        return texts;
    }
    std::vector<std::vector<std::string>> GridRows() const {
        std::vector<std::vector<std::string>> rows;
        for (const platform::Transform* row : Object("m_objRankGrid").GetTransform().Children()) {
            rows.push_back(RowOf(row->GetGameObject()));
        }
        return rows;
    }
    void NextCase() {
        // The engine goes first, so no scene is running when the statics are reset. m_seenRequests
        // is kept, because the server's list of requests grows on across the cases.
        m_engine.reset();
        ResetGameStatics();
    }

    size_t m_seenRequests = 0;
};

TEST_F(Rankings, TheOwnRowComesFirstAndTheOthersAreNumberedByTheirLine) {
    // The own row keeps the rank the server sent, here 7, while the others are counted from 1:
    // Dee's field says 9 but her row says 3. In the last case Bob's line lacks its line feed, so
    // the grid stays empty.
    const struct {
        const char* what;
        std::string payload;
        std::vector<std::string> own;
        std::vector<std::vector<std::string>> grid;
    } cases[] = {
        {"three others, whatever their rank fields say",
         std::string(kTwoOthers) + "9!Dee!1003!2!100!1!3!0\n",
         {"Lv.5", "Ace", "900", "30", "4", "7."},
         {{"Lv.9", "Bob", "5000", "80", "12", "1."},
          {"Lv.3", "Cid", "4000", "70", "10", "2."},
          {"Lv.2", "Dee", "100", "3", "1", "3."}}},
        {"one line: the own row alone", "3!Ace!1001!5!900!4!30!2\n", {"Lv.5", "Ace", "900", "30", "4", "3."}, {}},
        {"the piece after the last line feed is no row", "1!Ace!1001!5!900!4!30!2\n2!Bob!1002!9!5000!12!80!9",
         {"Lv.5", "Ace", "900", "30", "4", "1."}, {}},
    };
    for (const auto& c : cases) {
        RouteLists({c.payload});
        OpenBattleMenu();
        Tap("tab_Rank");
        EXPECT_TRUE(Shows("m_objWaiting")) << c.what;
        RunUntilAnswered();
        EXPECT_FALSE(Shows("m_objWaiting")) << c.what;
        EXPECT_EQ(Requested(), (std::vector<std::string>{kRecord, ListTarget(0)})) << c.what;
        EXPECT_EQ(RowOf(Object("m_objRankOnPlayer")), c.own) << c.what;
        EXPECT_EQ(GridRows(), c.grid) << c.what;
        const auto& rows = Object("m_objRankGrid").GetTransform().Children();
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->GetLocalPosition().x, 13.0f) << c.what;
            // Rows go down in steps of 60 from zero: y is 0, -60 and -120 for the first three.
            EXPECT_EQ(rows[i]->GetLocalPosition().y, 60.0f - 60.0f * static_cast<float>(i + 1)) << c.what;
        }
        NextCase();
    }
}

TEST_F(Rankings, EachKindIsFetchedOnceAndShownAgainFromMemory) {
    RouteLists({kTwoOthers, "1!Ace!1001!5!900!4!30!2\n2!Eve!1004!7!10!20!1!0\n", "5!Ace!1001!5!900!4!30!2\n"});
    OpenBattleMenu();
    // The first look at each kind sends the record again and then asks for that list. Returning to
    // a kind, or to the tab after the campaign, must send nothing and still show the same first
    // row.
    const struct {
        const char* tap;
        std::vector<std::string> requests;
        std::vector<std::string> firstOther;  // the first grid row, or none
    } steps[] = {
        {"tab_Rank", {kRecord, ListTarget(0)}, {"Lv.9", "Bob", "5000", "80", "12", "1."}},
        {"Tg_RankWave", {kRecord, ListTarget(1)}, {"Lv.7", "Eve", "10", "1", "20", "1."}},
        {"Tg_RankKill", {kRecord, ListTarget(2)}, {}},
        {"Tg_RankScore", {}, {"Lv.9", "Bob", "5000", "80", "12", "1."}},
        {"Tg_RankWave", {}, {"Lv.7", "Eve", "10", "1", "20", "1."}},
        {"tab_Campaign", {}, {}},
        {"tab_Rank", {}, {"Lv.9", "Bob", "5000", "80", "12", "1."}},
    };
    for (const auto& step : steps) {
        Tap(step.tap);
        RunUntilAnswered();
        EXPECT_EQ(Requested(), step.requests) << step.tap;
        // After tab_Campaign the board is hidden, so only the absence of requests is checked for
        // that step.
        if (!Shows("m_objBattleTabRank")) continue;
        const std::vector<std::vector<std::string>> rows = GridRows();
        EXPECT_EQ(rows.empty() ? std::vector<std::string>{} : rows.front(), step.firstOther) << step.tap;
    }
}

TEST_F(Rankings, APlayerWithoutANameNeverAsksAndSeesAnEmptyBoard) {
    // A list is ready on the server, so the board stays empty because nothing was asked and not
    // for want of an answer. A missing name and an empty one must behave alike.
    RouteLists({kTwoOthers});
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        OpenBattleMenu(name);
        Tap("tab_Rank");
        Tap("Tg_RankWave");
        RunUntilAnswered();
        EXPECT_TRUE(Requested().empty());
        EXPECT_FALSE(Shows("m_objWaiting"));
        EXPECT_TRUE(GridRows().empty());
        EXPECT_EQ(RowOf(Object("m_objRankOnPlayer")), std::vector<std::string>(6, ""));
        NextCase();
    }
}

TEST_F(Rankings, AnUnansweredRequestSaysSoAndTheNextPressAsksAgain) {
    const Lobby& lobby = OpenBattleMenu();
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Silent);
    Tap("tab_Rank");
    // The two times close in on the limit for an answer: still waiting at 30.0 seconds, given up
    // with a message by 30.2.
    RunUntil(30.0);
    EXPECT_TRUE(Shows("m_objWaiting"));
    EXPECT_FALSE(Shows("m_lbMessage"));
    RunUntil(30.2);
    EXPECT_FALSE(Shows("m_objWaiting"));
    ASSERT_TRUE(Shows("m_lbMessage"));
    EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1101));
    Tap("btn_OK");

    RouteLists({kTwoOthers});
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Answer);
    // This is the same kind that just failed. A failure must not count as a received list, or this
    // press would show an empty board without asking.
    Tap("Tg_RankScore");
    RunUntilAnswered();
    EXPECT_EQ(GridRows().size(), 2u);
}

TEST_F(Rankings, TheWaitingOverlayTakesTheTapsMeantForTheBoardsUnderIt) {
    RouteLists({kTwoOthers});
    OpenBattleMenu();
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Hold);
    Tap("tab_Rank");
    // The platform's own Tap is used here because it returns what the tap reached, and being
    // covered is the expected result.
    EXPECT_EQ(platform::Tap(*m_engine, "Tg_RankWave"), platform::Reach::Covered);
    EXPECT_EQ(DataManager::Instance().m_eRankType, RANK_TYPE::e_SCORE);
    m_server.Release();
    RunUntilAnswered();
    // The two rows show that the held request still completes normally once it is released.
    EXPECT_EQ(GridRows().size(), 2u);
}

}  // namespace
