// The rank tab and the name change in whole runs against the real game server: a rival's
// record and name reach the leaderboards, the player sees its own row first and each kind is
// fetched once a run; a name another account holds is refused, and a name change nobody
// answers says so a little after 30 seconds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "state/DataManager.h"
#include "tests/e2e/GameRun.h"

namespace {

constexpr const char* kFromTitle =
    "wait 3.6\n"
    "tap btn_Start\n"
    "wait 2.1\n"
    "expect-scene Lobby\n";

constexpr const char* kRankPanel = "UI Root/m_menuBattle/m_objBattleTabRank/";

// The name-change popup opened from the option menu, the name typed and sent.
std::string ChangeName(const std::string& name) {
    return "tap btn_Option\ntap btn_NameChangeOpen\ntype m_ipRegistration " + name + "\ntap btn_NameChange\n";
}

// The best wave-battle records the account will have when the title makes it.
std::function<void()> Records(int score, int wave, int kills, int head) {
    return [=] {
        Account& account = DataManager::Instance().GetAccount();
        account.m_nScore = score;
        account.m_nWave = wave;
        account.m_nKills = kills;
        account.m_nHeadShot = head;
    };
}

std::string LabelLine(const std::string& path, const std::string& text) {
    return "{\"path\": \"" + std::string(kRankPanel) + path + "\", \"kind\": \"label\", \"text\": \"" + text + "\"";
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class RankingsOptions : public GameRun {
protected:
    // A run on another device of the same server: the rival registers its name and its record.
    void RivalPlays(const std::string& name) {
        const RunOutcome rival = Play(kFromTitle + ChangeName(name) + "frames 10\ntap btn_OptionClose\n" +
                                          "tap btn_Battle\ntap tab_Rank\nframes 12\n",
                                      {.deviceId = "rival", .beforeFirstScene = Records(5000, 12, 80, 9)});
        ASSERT_EQ(rival.status, 0) << rival.err << rival.out;
        ASSERT_TRUE(Contains(ServerShows("rival"), name));
        std::filesystem::remove_all(DataDir());  // the player's device is another phone
    }
    std::string SavedName() const {
        const platform::Result<SaveData> save = ReadSave();
        return save ? save.value().GetAccount().GetName().value_or("") : "(no save: " + save.error() + ")";
    }
};

TEST_F(RankingsOptions, TheLeaderboardShowsTheOwnRowFirstAndEachKindIsFetchedOnce) {
    ASSERT_TRUE(m_server.Running());
    RivalPlays("Rival");
    const RunOutcome run = Play(std::string(kFromTitle) +
                                    "tap btn_Battle\ntap tab_Rank\nframes 12\ndump\n"
                                    "tap tab_Campaign\ntap tab_Rank\nframes 12\ndump\n"
                                    "tap Tg_RankWave\nframes 12\ntap Tg_RankKill\nframes 12\n"
                                    "tap Tg_RankScore\nframes 12\ntap Tg_RankWave\nframes 12\n",
                                {.deviceId = "player", .beforeFirstScene = Records(900, 4, 30, 2)});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string own = "m_objRankOnPlayer/";
    const std::string other = "Rank Scroll/m_objRankGrid/RankOnPlayer/";
    for (const auto& [path, text] : {std::pair<std::string, std::string>{own + "Name", SavedName()},
                                     {own + "Score", "900"}, {own + "Kills", "30"}, {own + "Wave", "4"},
                                     {own + "Number", "2."}, {other + "Name", "Rival"}, {other + "Score", "5000"},
                                     {other + "Number", "1."}}) {
        EXPECT_EQ(Count(run.out, LabelLine(path, text)), 2) << path << " in both openings:\n" << run.out;
    }
    EXPECT_EQ(Count(run.log, "WWW Ok!: 1004|"), 3) << "one record per kind:\n" << run.log;
    EXPECT_EQ(Count(run.log, "WWW Ok!: 1001|"), 3) << "one list per kind:\n" << run.log;
}

TEST_F(RankingsOptions, ANameAnotherAccountHoldsIsRefusedAndThePopupOpensAgain) {
    ASSERT_TRUE(m_server.Running());
    RivalPlays("Taken");
    const RunOutcome run = Play(kFromTitle + ChangeName("Taken") + "frames 10\n" +
                                    "expect m_lbMessage That name cannot be used. Please choose another one.\n"
                                    "expect m_ipRegistration Taken\n"
                                    "tap btn_OK\ntap btn_NameChangeClose\n" +
                                    ChangeName("Mine") + "frames 10\n",
                                {.deviceId = "player"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_TRUE(Contains(run.log, "WWW Ok!: 1003|"));
    EXPECT_EQ(SavedName(), "Mine");
    EXPECT_TRUE(Contains(ServerShows("player"), "Mine"));
    EXPECT_TRUE(Contains(ServerShows("rival"), "Taken"));
}

TEST_F(RankingsOptions, ANameChangeWithoutAnAnswerSaysSoALittleAfterThirtySeconds) {
    const RunOutcome first = Play(kFromTitle, {.serverUrl = UnreachableServerUrl()});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string guest = SavedName();
    const RunOutcome run = Play(kFromTitle + ChangeName("Lonely") +
                                    "wait 29.9\ndump\nwait 0.3\n"
                                    "expect m_lbMessage The server is not responding. Please try again later.\n",
                                {.serverUrl = UnreachableServerUrl()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("m_lbMessage"), std::string::npos) << "no notice before 30 s:\n" << run.out;
    EXPECT_EQ(SavedName(), guest);
}

}  // namespace
