// A soldier's health as the battle deals with it: what each kind of kill is worth in each mode,
// nothing after the battle's end, the dead staying dead, the last kill ending a mission or
// clearing a wave, head hits scaled, regeneration, refused blows, and the kill voice of body
// kills only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "audio/SoundManager.h"
#include "battle/enemy/BattleMessages.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/HeadShot.h"
#include "tests/battle/WavesFixture.h"

namespace {

// Strikes spawned soldiers and compares the battle state in DataManager before and after the blow.
// A test sets m_nGameMode, spawns its soldiers, hits them through Deal or directly through
// EnemyHealth, and checks snapshots taken by Read. Score, kills, gold and flags carry over between
// the cases of a loop, so those tests compare with a fresh snapshot or clear the flags a kill
// leaves up.
enum class Blow { Body, HeadByBullet, HeadByExplosion };

// Head blows enter through the child HeadShot, so its scaling applies; body blows go straight to
// EnemyHealth. A missing head ends only this helper, since ASSERT_NE returns from the function it
// stands in, and the calling test runs on.
void Deal(EnemyHealth& enemy, Blow blow, float amount) {
    if (blow == Blow::Body) return enemy.BodyDamage(amount);
    HeadShot* head = enemy.GetGameObject().GetComponentInChildren<HeadShot>();
    ASSERT_NE(head, nullptr);
    head->OnHit(amount, blow == Blow::HeadByExplosion);
}

// The defaulted equality lets one EXPECT_EQ cover all six values, and GoogleTest finds PrintTo by
// its argument type to print a mismatch readably.
struct Counters {
    int score = 0, kill = 0, headShot = 0, gold = 0, exp = 0;
    bool headShotPopUp = false;
    friend bool operator==(const Counters&, const Counters&) = default;
    friend void PrintTo(const Counters& c, std::ostream* out) {
        *out << "score " << c.score << " kill " << c.kill << " headShot " << c.headShot << " gold " << c.gold << " exp "
             << c.exp << (c.headShotPopUp ? " pop-up" : "");
    }
};

// The values fill Counters by position, so their order must match its fields; two swapped ints
// would still compile.
Counters Read(const DataManager& data) {
    return {data.m_nScore, data.m_nKill, data.m_nHeadShot, data.m_nGold, data.m_nExp, data.m_bHeadShot};
}

// In after, the five numbers are gains over the state before the blow, while the pop-up flag is
// its plain value afterwards.
struct KillCase {
    const char* what;
    int mode;
    Blow blow;
    Counters after;
};

class EnemyHealthTest : public WavesFixture {
protected:
    // The mode given here is only a start: tests that depend on a mode write m_nGameMode again
    // before they strike.
    void SetUp() override { StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE}); }
};

TEST_F(EnemyHealthTest, EachKillIsWorthItsModesRewardAndTakesOneSoldierOffTheCount) {
    const KillCase cases[] = {
        {"campaign body kill", GameMode::STORY, Blow::Body, {400, 1, 0, 30, 30, false}},
        {"wave body kill", GameMode::UNLIMIT_WAVE, Blow::Body, {300, 1, 0, 15, 5, false}},
        {"campaign head kill by a bullet", GameMode::STORY, Blow::HeadByBullet, {1000, 1, 1, 50, 50, true}},
        {"wave head kill by a bullet", GameMode::UNLIMIT_WAVE, Blow::HeadByBullet, {500, 1, 1, 25, 10, true}},
        {"campaign head kill by an explosion: a head shot without the pop-up", GameMode::STORY, Blow::HeadByExplosion,
         {1000, 1, 1, 50, 50, false}},
    };
    for (const KillCase& c : cases) {
        DataManager& data = Data();
        data.m_nGameMode = c.mode;
        EnemyHealth& enemy = Spawn(11);
        // A second soldier keeps the first kill from being the last, which would end the mission
        // or clear the wave.
        EnemyHealth& other = Spawn(12);
        const Counters before = Read(data);
        // Also proves that the case before left nobody on the count.
        ASSERT_EQ(data.m_nEnemyCount, 2) << c.what;
        Deal(enemy, c.blow, 1000);
        const Counters now = Read(data);
        // Totals run on through the loop: the campaign body case adds 400 for each of its two
        // soldiers, so the wave case starts 800 higher and must still show a gain of 300.
        EXPECT_EQ((Counters{now.score - before.score, now.kill - before.kill, now.headShot - before.headShot,
                            now.gold - before.gold, now.exp - before.exp, now.headShotPopUp}),
                  c.after)
            << c.what;
        EXPECT_TRUE(enemy.IsDead()) << c.what << ": OnDead reached its object";
        EXPECT_EQ(data.m_nEnemyCount, 1) << c.what;
        other.BodyDamage(1000);  // the scene ends each case empty
        // The bullet cases raise this flag and the explosion case expects it down, so it must not
        // carry over.
        data.m_bHeadShot = false;
        // Killing the other soldier raised one of these. A result screen left up would make the
        // next case's kills count for nothing.
        data.m_bResultScreen = data.m_bWaveClear = false;
    }
}

TEST_F(EnemyHealthTest, AKillAfterTheBattleHasEndedCountsNothing) {
    const struct {
        int mode;
        Blow blow;
    } cases[] = {
        {GameMode::STORY, Blow::Body},
        {GameMode::STORY, Blow::HeadByBullet},
        {GameMode::STORY, Blow::HeadByExplosion},
        {GameMode::UNLIMIT_WAVE, Blow::Body},
        {GameMode::UNLIMIT_WAVE, Blow::HeadByBullet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", blow " << static_cast<int>(c.blow));
        DataManager& data = Data();
        data.m_nGameMode = c.mode;
        EnemyHealth& late = Spawn(13);
        data.m_bResultScreen = true;  // time ran out, or the player fell, before this blow landed
        const Counters before = Read(data);
        // Read anew for each case, because soldiers killed after the end are not taken off the
        // count.
        const int enemies = data.m_nEnemyCount;
        Deal(late, c.blow, 1000);
        EXPECT_TRUE(late.IsDead());
        EXPECT_EQ(Read(data), before);
        EXPECT_EQ(data.m_nEnemyCount, enemies);
        EXPECT_FALSE(data.m_bWaveClear);
    }
}

TEST_F(EnemyHealthTest, ADeadSoldierTakesNoFurtherDamageAndGivesNoSecondReward) {
    EnemyHealth& enemy = Spawn(21);
    // Stays alive, so the count ends at 1 and the first death does not clear the wave.
    Spawn(22);
    enemy.HeadDamage(enemy.GetCurrentHealth(), false);
    const Counters dead = Read(Data());
    const float health = enemy.GetCurrentHealth();
    enemy.BodyDamage(50);
    enemy.HeadDamage(50, false);
    enemy.GetGameObject().SendMessage(Damage, 50.0f);
    EXPECT_EQ(Read(Data()), dead);
    EXPECT_EQ(enemy.GetCurrentHealth(), health);
    EXPECT_EQ(Data().m_nEnemyCount, 1);
}

TEST_F(EnemyHealthTest, TheLastKillWinsACampaignMissionOrClearsAWave) {
    const struct {
        int mode;
        bool resultScreen, waveClear;
    } cases[] = {{GameMode::STORY, true, false}, {GameMode::UNLIMIT_WAVE, false, true}, {GameMode::RANK, false, true}};
    for (const auto& c : cases) {
        DataManager& data = Data();
        data.m_nGameMode = c.mode;
        // The campaign case leaves the result screen up, which would void the kills of the wave
        // cases after it.
        data.m_bResultScreen = data.m_bWaveClear = false;
        EnemyHealth& first = Spawn(31);
        EnemyHealth& last = Spawn(32);
        first.BodyDamage(1000);
        EXPECT_FALSE(data.m_bResultScreen || data.m_bWaveClear) << c.mode << ": one soldier still stands";
        last.HeadDamage(1000, true);
        EXPECT_EQ(data.m_bResultScreen, c.resultScreen) << c.mode;
        EXPECT_EQ(data.m_bWaveClear, c.waveClear) << c.mode;
        EXPECT_EQ(data.m_nEnemyCount, 0) << c.mode;
    }
}

TEST_F(EnemyHealthTest, HeadHitsAreScaledAndTheWeaponsDamageMessageLeavesTheSoldiersHealthAlone) {
    EnemyHealth& enemy = Spawn(41);
    enemy.SetHealth(200);
    enemy.GetGameObject().GetComponentInChildren<HeadShot>()->OnHit(40, false);
    EXPECT_EQ(enemy.GetCurrentHealth(), 140) << "1.5 times the head hit";
    platform::Transform* head = enemy.GetTransform().Find("Head 1");
    ASSERT_NE(head, nullptr);
    // Sent from the head up to the soldier; if health also answered this message, 140 would drop
    // to 115.
    head->GetGameObject().SendMessageUpwards(Damage, 25.0f);
    EXPECT_EQ(enemy.GetCurrentHealth(), 140) << "a bullet's damage arrives once, through the entry points";
    EXPECT_FALSE(enemy.IsDead());
    EXPECT_EQ(Data().m_nKill, 0);
}

TEST_F(EnemyHealthTest, BlowsThatAreNoNumberHealOrMeetAShieldedSoldierChangeNothing) {
    EnemyHealth& enemy = Spawn(51);
    // Plain subtraction would turn 100 into NaN, 130 or minus infinity.
    for (const float blow : {std::numeric_limits<float>::quiet_NaN(), -30.0f, std::numeric_limits<float>::infinity()}) {
        enemy.BodyDamage(blow);
        enemy.HeadDamage(blow, false);
        EXPECT_EQ(enemy.GetCurrentHealth(), 100) << blow;
    }
    enemy.SetTakesDamage(false);
    enemy.BodyDamage(500);
    EXPECT_EQ(enemy.GetCurrentHealth(), 100);
    EXPECT_EQ(Data().m_nEnemyCount, 1);
}

TEST_F(EnemyHealthTest, HealthRegeneratesWhileAliveUpToItsMaximumAndNotAfterDeath) {
    EnemyHealth& enemy = Spawn(52);
    enemy.SetRegenerationPerSecond(30);
    enemy.BodyDamage(50);
    // Sixty frames are one second of game time: 100 - 50 + 30 = 80. The next second would reach
    // 110 but is held at 100.
    RunFrames(60);
    EXPECT_NEAR(enemy.GetCurrentHealth(), 80, 0.01);
    RunFrames(60);
    EXPECT_EQ(enemy.GetCurrentHealth(), 100);
    enemy.BodyDamage(150);
    RunFrames(60);
    // Regeneration after death would show -20 here.
    EXPECT_EQ(enemy.GetCurrentHealth(), -50);
}

TEST_F(EnemyHealthTest, ASoldierKilledWhileItsObjectSleepsIsDeadFromTheBlowAndWakesNoLiving) {
    EnemyHealth& enemy = Spawn(55);
    enemy.SetRegenerationPerSecond(30);
    enemy.GetGameObject().SetActive(false);  // asleep: no "OnDead" reaches it
    enemy.BodyDamage(120);
    EXPECT_TRUE(enemy.IsDead()) << "dead from the killing blow, for the weapons that ask before crediting a hit";
    enemy.GetGameObject().SetActive(true);
    // Long enough for regeneration to lift -20 to 10, which would bring the soldier back to life.
    RunFrames(60);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.GetCurrentHealth(), -20) << "no regeneration after death";
}

TEST_F(EnemyHealthTest, BodyKillsSpeakTheCharactersKillVoiceAndHeadKillsNone) {
    // Counts the kill voice players of a slot that still exist, as a Ref turns false once its
    // object is gone.
    const auto killVoices = [](int slot) {
        return std::ranges::count_if(SoundManager::m_asKill[static_cast<size_t>(slot)],
                                     [](const platform::Ref<platform::AudioSource>& player) { return bool(player); });
    };
    Spawn(53).HeadDamage(1000, false);
    EXPECT_EQ(killVoices(0) + killVoices(1), 0) << "a head kill";
    for (const int slot : {1, 0}) {
        Data().GetAccount().SetCharSlot(slot);
        Spawn(54).BodyDamage(1000);
        EXPECT_EQ(killVoices(slot), 1) << "a body kill in the voice of slot " << slot;
        RunFrames(61);  // past the voice lock
    }
}

}  // namespace
