// Battles fought for real through the runner, by scripted input only: the thumb walks the body
// with the Joystick axis, "look" aims the view, the fire button or automatic fire shoots, and
// the soldiers see and shoot back. A campaign mission won by killing every enemy, one lost by
// death, and a wave battle fought through six waves (the batches' healths, 100 + 10 x wave, are
// WaveSpawnTest's) and ended by the seventh wave's timer; the results follow from the play. A
// mission lost by time is BattleTest's (ACampaignMissionRunOutOfTimeFailsAndReturnsToTheLobbyReported).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "state/DataManager.h"
#include "tests/e2e/GameRun.h"

namespace {

class Combat : public GameRun {
protected:
    // What the lobby saved after the battle, and the play report the server stored, whose value
    // is the character's campaign progress.
    void ExpectSavedAndReported(int gold, int exp, int mission) const {
        const platform::Result<SaveData> save = ReadSave();
        ASSERT_TRUE(save) << save.error();
        const Player& player = save.value().GetAccount().GetPlayer();
        EXPECT_EQ(save.value().GetAccount().GetGold(), gold) << "the gold paid";
        EXPECT_EQ(player.GetExp(), exp) << "the experience paid";
        EXPECT_EQ(player.m_nMission, mission) << "the campaign progress";
        EXPECT_TRUE(Contains(ServerShows("e2e-device"), " play type 0 value " + std::to_string(mission)));
    }
};

int LabelNumber(const std::string& dump, const std::string& name) { return std::stoi(LabelText(dump, name).value_or("-1")); }

// The soldiers the dump shows, the fallen (for the 3 s their bodies lie) with the living, each
// as its line, with its place. A soldier's root is the one line of it with both a collider and an
// agent.
std::vector<std::string> SoldierLines(const std::string& dump) {
    const std::string root = "\"kind\": \"collider+agent\"", soldier = "{\"path\": \"Enemy_";
    std::vector<std::string> soldiers;
    for (size_t at = dump.find(root); at != std::string::npos; at = dump.find(root, at + 1)) {
        const size_t line = dump.rfind('\n', at) + 1;
        if (dump.compare(line, soldier.size(), soldier) == 0) soldiers.push_back(dump.substr(line, dump.find('\n', at) - line));
    }
    return soldiers;
}

int SoldiersIn(const std::string& dump) { return static_cast<int>(SoldierLines(dump).size()); }

bool BodyShown(const std::string& dump) { return dump.find("\"FirstPersonController/playerController\"") != std::string::npos; }

TEST_F(Combat, ACampaignMissionIsWonByKillingEveryEnemyAndPaysAndUnlocksTheNext) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run =
        Play(std::string(kFromTitleToLobby) + kFromLobbyToCampaignOne + kFactoryMissionWon + kFromResultToLobby + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<std::string> dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    const std::string& result = dumps[0];
    const int score = LabelNumber(result, "m_lbResultScore");
    const int gold = std::stoi(LabelText(result, "m_lbResultEndGold").value_or("Gold -1").substr(5));
    // Three body kills pay 400 score and 30 gold each, every body hit 10 score and 1 gold more.
    EXPECT_GE(score, 3 * 400 + 3 * 3 * 10) << "at least three hits a soldier: 45 a bullet against 100";
    EXPECT_EQ(gold - 3 * 30, (score - 3 * 400) / 10) << result;
    EXPECT_EQ(LabelText(dumps[1], "m_lbGold"), std::to_string(gold)) << "the lobby's wallet";

    ExpectSavedAndReported(gold, 3 * 30, 1);  // experience with the kills only; mission 2 unlocked
}

// Campaign 3 mission 1 in ChinaTown, where a soldier's hit of 8 costs the player 8 x (2 x 3 - 1) = 40
// of the 1000 hit points. The player starts at (-32, 0, 0) facing north, in the main street; its
// three soldiers stand on its middle line at x = -20, 0 and 20, facing north.
const std::string kChinaTownMissionLost =
    "# 4 m south, to z = -4, behind the soldiers' line\n"
    "look 180 0\n"
    "axis Joystick 0 1\n"
    "wait 1\n"
    "axis Joystick 0 0\n"
    "# 24 m east to (-8, 0, -4), behind the soldier at x = -20\n"
    "look -90 0\n"
    "axis Joystick 0 1\n"
    "wait 6\n"
    "axis Joystick 0 0\n"
    "# the soldier at (0, 0, 0): 63.4 degrees east of north, 8.9 m off, 6.4 degrees down to its chest\n"
    "look -26.57 6.4\n"
    "hold m_btnFire\n"
    "wait 2\n"
    "release m_btnFire\n"
    "expect m_lbEnemycount 2\n"
    "# 8 m north to (-8, 0, 4), then 12 m west to (-20, 0, 4), 4 m before the soldier at x = -20\n"
    "look -63.43 -6.4\n"
    "axis Joystick 0 1\n"
    "wait 2\n"
    "axis Joystick 0 0\n"
    "look -90 0\n"
    "axis Joystick 0 1\n"
    "wait 3\n"
    "axis Joystick 0 0\n"
    "# face it and stand in its sight\n"
    "look -90 0\n"
    "dump\n";

// Two seconds at a time in the soldier's sight, the screen dumped after each, until well after
// the body has fallen and the result's failed page is up.
std::string StandInSight() {
    std::string script;
    for (int i = 0; i < 18; ++i) script += "wait 2\ndump\n";
    return script;
}

TEST_F(Combat, ACampaignMissionIsLostByDeathAndPaysItsGoldOnly) {
    ASSERT_TRUE(m_server.Running());
    Launch launch;
    launch.beforeFirstScene = [] { DataManager::Instance().GetAccount().GetPlayer().m_nMission = 40; };  // campaign 3 open
    const RunOutcome run = Play(std::string(kFromTitleToLobby) + FromLobbyToMissionOne(3, "ChinaTown") + kChinaTownMissionLost +
                                    StandInSight() +
                                    "# the death figure's camera is the main one now\n"
                                    "look 0 0\n"
                                    "expect m_lbCompleteText \"Mission Failed\"\n" +
                                    kFromResultToLobby,
                                launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<std::string> dumps = Dumps(run.out);
    ASSERT_GE(dumps.size(), 2u);
    ASSERT_TRUE(BodyShown(dumps.front()));
    ASSERT_FALSE(BodyShown(dumps.back())) << "the body is gone, the death figure in its place";
    int health = 100;
    for (const std::string& dump : dumps) {
        if (!BodyShown(dump)) break;
        const int shown = LabelNumber(dump, "healthtext");
        EXPECT_LE(shown, health) << dump;
        EXPECT_EQ(shown % 4, 0) << "every hit takes 40 of the 1000 hit points: " << dump;
        health = shown;
    }
    EXPECT_LT(health, 100);
    const std::optional<std::string> goldText = LabelText(dumps.back(), "m_lbResultFaildGold");
    ASSERT_TRUE(goldText) << dumps.back();
    const int gold = std::stoi(goldText->substr(5));
    EXPECT_GT(gold, 30) << "the kill's 30 and a gold piece a hit: " << *goldText;

    ExpectSavedAndReported(gold, 0, 40);  // the gold only; a lost mission unlocks nothing
}

// The wave battle on BaseInterrior: the player starts in the hall at (0, 0, -5) and runs, before
// the first batch is out, into the barracks to (-21, 0, -8), off the line of its door at
// (-18.1, 0, 0). The batches come from the armoury, the spawn point farther from the player,
// across the hall, and see the player only from the doorway, 8 m off, where they stop.
// (A soldier chases until it first sees the player and then fights from that spot for good.)
const std::string kIntoTheBarracks =
    "# north 5 m, west 21 m through the barracks door, south 8 m, at a run\n"
    "toggle m_tgRuning on\n"
    "axis Joystick 0 1\n"
    "wait 0.625\n"
    "look -90 0\n"
    "wait 2.625\n"
    "look -90 0\n"
    "wait 1\n"
    "axis Joystick 0 0\n"
    "toggle m_tgRuning off\n"
    "# the door 18 degrees east of north, 7 degrees down to a soldier's chest there\n"
    "look 198 7\n"
    "toggle m_tgAutoShot on\n";

// Automatic fire while the view sweeps to and fro across the doorway, from 18 to 30 degrees east
// of north, half a degree every three frames, until the seventh wave begins; the screen is dumped
// every 0.4 s, so that each blink of a wave's caption (half a second) shows in a dump. The
// sweeps are bounded, at about twice what the six waves take, so a broken battle still ends. A
// pass of the block is one sweep there and back, a whole number of dumps.
std::string SweepTheDoorwayUntilTheSeventhWave() {
    constexpr int kStepsPerSweep = 24, kStepsPerDump = 8, kMostSweepsThereAndBack = 120;
    std::string script = "repeat " + std::to_string(kMostSweepsThereAndBack) + "\n";
    for (int step = 0; step < 2 * kStepsPerSweep; ++step) {
        script += step < kStepsPerSweep ? "look 0.5 0\n" : "look -0.5 0\n";
        script += "frames 3\n";
        if (step % kStepsPerDump == kStepsPerDump - 1) script += "dump\n";
    }
    return script + "until m_lbWaveState \"Wave 7\"\n";
}

// The seventh wave is not fought but outlived: held in the doorway, seven soldiers' fire for its
// 90 s may kill the player (it came down to 1 hit point). So the player walks into the door's
// line at (-19.5, 0, 0), where the hall sees them, and the batch stops some 25 m off across the
// hall, each soldier where it first sees the player; then the player walks back to (-21, 0, -8),
// which only the hall's west end (x < -10.7) sees through the door, and waits the wave out. The
// screen is dumped once the batch has stood, near the wave's end and on the result.
const std::string kOutliveTheSeventhWave =
    "toggle m_tgAutoShot off\n"
    "# from 18 degrees east of north and 7 down to 10.6 east of north and level, 8.1 m at a walk\n"
    "look -7.4 -7\n"
    "axis Joystick 0 1\n"
    "wait 2.04\n"
    "axis Joystick 0 0\n"
    "# the 4 s announcement, the batch out of the armoury, and each soldier stopped once it saw the player\n"
    "wait 20\n"
    "dump\n"
    "# back the same way\n"
    "look 180 0\n"
    "axis Joystick 0 1\n"
    "wait 2.04\n"
    "axis Joystick 0 0\n"
    "# at least 85 s of the wave's 90 gone\n"
    "wait 65\n"
    "dump\n"
    "# the wave's end; the result shows 3 s later and its panel turns in 0.9 s\n"
    "wait 12.92\n"
    "expect m_lbCompleteText \"Mission Failed\"\n"
    "dump\n";

struct WaveSeen {
    int released = 0;        // the most soldiers one dump shows: its batch, living and fallen (a body goes 3 s after it fell)
    int mostAlive = 0;       // the enemy count at its highest
    int lastAlive = -1;      // the enemy count in the wave's last dump
    bool captioned = false;  // its caption "Wave N" blinked
};

// Each wave as the dumps show it, by the wave the HUD names.
std::vector<WaveSeen> Waves(const std::vector<std::string>& dumps) {
    std::vector<WaveSeen> waves;
    for (const std::string& dump : dumps) {
        const std::optional<std::string> state = LabelText(dump, "m_lbWaveState");
        if (!state || state->rfind("Wave ", 0) != 0) continue;
        const size_t wave = std::stoul(state->substr(5));
        if (wave > waves.size()) waves.resize(wave);
        WaveSeen& seen = waves[wave - 1];
        seen.released = std::max(seen.released, SoldiersIn(dump));
        seen.lastAlive = LabelNumber(dump, "m_lbEnemycount");
        seen.mostAlive = std::max(seen.mostAlive, seen.lastAlive);
        seen.captioned = seen.captioned || LabelText(dump, "m_lbWave") == *state;
    }
    return waves;
}

TEST_F(Combat, AWaveBattleIsFoughtThroughSixWavesEachBatchKilledAndEndsWithTheTimer) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(std::string(kFromTitleToLobby) + kFromLobbyToWaveBattle + kIntoTheBarracks +
                                SweepTheDoorwayUntilTheSeventhWave() + kOutliveTheSeventhWave + kFromResultToLobby);
    ASSERT_EQ(run.status, 0) << run.err << run.out.substr(0, 4000);
    const std::vector<std::string> dumps = Dumps(run.out);
    const std::vector<WaveSeen> waves = Waves(dumps);
    ASSERT_GE(waves.size(), 7u) << "the seventh wave began";
    int killed = 0;
    for (size_t i = 0; i < 6; ++i) {
        const int wave = static_cast<int>(i) + 1;
        const int batch = wave <= 5 ? 6 : 7;
        EXPECT_EQ(waves[i].released, batch) << "wave " << wave << "'s batch in the dump";
        EXPECT_EQ(waves[i].mostAlive, batch) << "wave " << wave << ": the whole batch out before the first fell";
        EXPECT_EQ(waves[i].lastAlive, 0) << "wave " << wave << ": every soldier of it killed";
        if (wave >= 2) {
            EXPECT_TRUE(waves[i].captioned) << "wave " << wave << "'s caption";
        }
        killed += batch;
    }
    // The last three dumps are kOutliveTheSeventhWave's.
    ASSERT_GE(dumps.size(), 3u);
    const std::string& batchStood = dumps[dumps.size() - 3];
    const std::string& waveEnding = dumps[dumps.size() - 2];
    EXPECT_EQ(waves[6].released, 7) << "the seventh wave's batch in the dump";
    EXPECT_EQ(waves[6].lastAlive, 7) << "fire held: none of the seventh wave killed";
    EXPECT_EQ(SoldierLines(batchStood), SoldierLines(waveEnding)) << "every soldier stood where it first saw the player";
    ASSERT_TRUE(BodyShown(waveEnding)) << "the player outlived the wave";
    EXPECT_GT(LabelNumber(waveEnding, "healthtext"), 0) << waveEnding;
    // A wave battle pays kills only, 15 gold a body kill and 25 a head kill; a failed one pays its gold alone.
    const std::optional<std::string> goldText = LabelText(dumps.back(), "m_lbResultFaildGold");
    ASSERT_TRUE(goldText) << dumps.back();
    const int gold = std::stoi(goldText->substr(5));
    // So the gold is 15 x the kills and 10 more for each of them that was a head kill.
    EXPECT_GE(gold, 15 * killed) << *goldText;
    EXPECT_LE(gold, 25 * killed) << *goldText;
    EXPECT_EQ((gold - 15 * killed) % 10, 0) << *goldText << ": no hit pays in a wave battle";
    ExpectSavedAndReported(gold, 0, 0);
}

}  // namespace
