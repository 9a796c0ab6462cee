// The wave battle's spawning on the real "BaseInterrior": each wave's batch size, types and
// health, the 0.4 s that is never reset, a batch that outlives its wave or its soldiers, the
// farther spawn point (point 0 at equal distances), the blood effects the graphics level
// allows, and a long battle that keeps only its live batch and a bounded tail. The tests play
// the battle controller's part by setting the state root's wave fields.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/enemy/HitParticles.h"
#include "battle/weapons/AmmoPickup.h"
#include "battle/waves/EnemyTypes.h"
#include "battle/waves/WaveManager.h"
#include "tests/battle/WavesFixture.h"

namespace {

const platform::Vector3 kPoint0{-26, 0, 0};
const platform::Vector3 kPoint1{26, 0, 8};

class WaveSpawn : public WavesFixture {
protected:
    void SetUp() override { StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE}); }

    // The announcement's end, as the battle controller signals it.
    static void StartSpawning(int wave) {
        Data().m_nWave = wave;
        Data().m_bWaveSpawnStart = true;
    }
    // Frames until there are that many soldiers; the frames (counted from this call's first,
    // 1) in which each new one appeared.
    std::vector<int> RunUntilSoldiers(size_t count, int limit = 600) {
        std::vector<int> appeared;
        for (int frame = 1; frame <= limit && Enemies().size() < count; ++frame) {
            const size_t before = Enemies().size();
            RunFrames(1);
            for (size_t i = before; i < Enemies().size(); ++i) appeared.push_back(frame);
        }
        return appeared;
    }
    void MovePlayer(platform::Vector3 to) { m_engine->FindAllNamed("playerController").front()->GetTransform().SetPosition(to); }
    WaveManager& Manager() const { return *m_engine->Find("WaveManager")->GetComponent<WaveManager>(); }
    static std::vector<int> Tiers(const std::vector<EnemyHealth*>& enemies) {
        std::vector<int> tiers;
        for (const EnemyHealth* enemy : enemies) tiers.push_back(TypeOf(*enemy) / 10);
        return tiers;
    }
};

TEST_F(WaveSpawn, EachWaveReleasesItsBatchOfItsTierWithItsHealthAndThenStops) {
    const struct {
        int wave, batch, tier;
        float health;
    } cases[] = {{1, 6, 1, 110}, {5, 6, 1, 150}, {6, 7, 2, 160}, {10, 7, 2, 200}, {11, 8, 3, 210},
                 {16, 9, 4, 260}, {20, 9, 4, 300}, {21, 10, 5, 310}, {33, 10, 5, 430}};
    for (const auto& c : cases) {
        StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE});
        StartSpawning(c.wave);
        RunUntilSoldiers(static_cast<size_t>(c.batch));
        RunFrames(30);
        const std::vector<EnemyHealth*> enemies = Enemies();
        ASSERT_EQ(enemies.size(), static_cast<size_t>(c.batch)) << "wave " << c.wave;
        EXPECT_EQ(Tiers(enemies), std::vector<int>(enemies.size(), c.tier)) << "wave " << c.wave;
        for (const EnemyHealth* enemy : enemies) {
            EXPECT_LE(TypeOf(*enemy) % 10, EnemyTypes::VariantCount(c.tier)) << TypeOf(*enemy);
            EXPECT_EQ(enemy->GetCurrentHealth(), c.health) << "wave " << c.wave;
            EXPECT_EQ(enemy->GetMaxHealth(), c.health) << "wave " << c.wave;
        }
        EXPECT_FALSE(Data().m_bWaveSpawnStart) << "wave " << c.wave;
        EXPECT_EQ(Data().m_nWaveSpawnCount, 0) << "wave " << c.wave;
        EXPECT_EQ(Data().m_nEnemyCount, c.batch) << "wave " << c.wave;
    }
}

TEST_F(WaveSpawn, TheFirstSoldierComesAfterFourTenthsOfASecondAndEveryLaterOneAFrameAfterTheLast) {
    StartSpawning(1);
    // A frame time of 1/60 s as a float is a hair above 1/60, so 24 frames pass 0.4 s.
    EXPECT_EQ(RunUntilSoldiers(6), (std::vector<int>{24, 25, 26, 27, 28, 29}));
    RunFrames(120);
    StartSpawning(2);
    EXPECT_EQ(RunUntilSoldiers(12), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the spawn time is never reset";
    for (size_t i = 6; i < Enemies().size(); ++i) {
        EXPECT_LT(platform::Vector3::Distance(Enemies()[i]->GetTransform().GetPosition(), kPoint1), 1.5f)
            << i << ": the armoury, farther from the player";
    }
}

TEST_F(WaveSpawn, ABatchUnfinishedWhenTheNextWaveBeginsGoesOnWithTheNewWavesSize) {
    StartSpawning(5);
    RunUntilSoldiers(3);
    Data().m_nWave = 6;  // the clearance is over and the next wave announced
    RunUntilSoldiers(8, 30);
    // The point reads the new wave after its spawn step, so the frame the wave changed still
    // releases one of the old wave's soldiers.
    EXPECT_EQ(Tiers(Enemies()), (std::vector<int>{1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(Enemies().back()->GetMaxHealth(), 160);
    EXPECT_FALSE(Data().m_bWaveSpawnStart);
}

TEST_F(WaveSpawn, KillingEverySoldierMidBatchClearsTheWaveAndTheOtherPointFinishesTheBatchAfterItsOwnDelay) {
    StartSpawning(1);
    RunUntilSoldiers(3);
    // The player walks over to the armoury: the barracks are now the farther point.
    MovePlayer({20, 1, 8});
    Manager().m_fDistCheckTime = WaveManager::CHECK_SECONDS;
    RunFrames(1);
    ASSERT_EQ(Enemies().size(), 3u) << "the armoury stopped before its fourth";
    for (EnemyHealth* enemy : Enemies()) enemy->BodyDamage(1000);
    EXPECT_TRUE(Data().m_bWaveClear) << "every soldier released so far is dead";
    EXPECT_TRUE(Data().m_bWaveSpawnStart);
    // The barracks' point counted the frame it woke in; 23 more pass its own 0.4 s.
    EXPECT_EQ(RunUntilSoldiers(6, 60), (std::vector<int>{23, 24, 25}));
    for (size_t i = 3; i < Enemies().size(); ++i) {
        EXPECT_LT(platform::Vector3::Distance(Enemies()[i]->GetTransform().GetPosition(), kPoint0), 1.5f) << i;
    }
    EXPECT_FALSE(Data().m_bWaveSpawnStart);
}

TEST_F(WaveSpawn, TheSpawnPointFartherFromThePlayerIsAwakeAndPointZeroAtEqualDistances) {
    const struct {
        platform::Vector3 player;
        int awake;
    } cases[] = {{{0, 1, 4}, 0}, {{0, 1, -5}, 1}, {{-20, 1, 0}, 1}, {{20, 1, 8}, 0}, {{0, 1, 4.5f}, 0}, {{0, 1, 3.5f}, 1}};
    for (const auto& c : cases) {
        MovePlayer(c.player);
        Manager().m_fDistCheckTime = WaveManager::CHECK_SECONDS;
        RunFrames(1);
        EXPECT_EQ(Manager().m_objWaveSpanner[0]->IsActiveSelf(), c.awake == 0) << c.player.x << " " << c.player.z;
        EXPECT_EQ(Manager().m_objWaveSpanner[1]->IsActiveSelf(), c.awake == 1) << c.player.x << " " << c.player.z;
    }
}

TEST_F(WaveSpawn, SoldiersComeWithoutBloodEffectsOnTheLowestGraphicsLevels) {
    for (const int graphics : {0, 1, 2, 4}) {
        StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE, .graphics = graphics});
        StartSpawning(1);
        RunUntilSoldiers(1);
        RunFrames(1);
        EnemyHealth& enemy = *Enemies().front();
        HitParticles& blood = *enemy.GetGameObject().GetComponent<HitParticles>();
        EXPECT_EQ(blood.IsEnabled(), graphics > 1) << graphics;
        enemy.BodyDamage(10);
        RunFrames(1);
        EXPECT_EQ(blood.IsShowing(), graphics > 1) << graphics;
        EXPECT_EQ(blood.GetBurstCount(), graphics > 1 ? 1 : 0) << graphics;
        RunFrames(31);
        EXPECT_FALSE(blood.IsShowing()) << graphics << ": a burst lasts half a second";
    }
}

}  // namespace

// Wave after wave, each batch killed once it is all out, with the clearance and the next
// announcement between (7 s): at each wave the scene holds what it began with, the live batch
// (each soldier with its head, anchor and bar) and a tail that does not grow: the ammunition
// still lying, a heap or so by each spawn point, and the sound manager the first kill voice made.
TEST_F(WaveSpawn, ALongBattleHoldsOnlyItsLiveBatchAndABoundedTail) {
    constexpr int kWaves = 12;
    constexpr double kBetweenBatches = 3 + 4;  // the clearance, then the announcement
    constexpr size_t kObjectsPerSoldier = 4;
    constexpr size_t kMostTail = 5;
    const size_t scene = m_engine->ObjectCount();
    for (int wave = 1; wave <= kWaves; ++wave) {
        StartSpawning(wave);
        const int batch = EnemyTypes::WaveBatchSize(wave);
        for (int frame = 0; frame < 120 && Data().m_nEnemyCount < batch; ++frame) RunFrames(1);
        const std::vector<EnemyHealth*> soldiers = Enemies();
        ASSERT_EQ(soldiers.size(), static_cast<size_t>(batch)) << "wave " << wave << ": the last wave's bodies are gone";
        const size_t live = scene + static_cast<size_t>(batch) * kObjectsPerSoldier;
        EXPECT_GE(m_engine->ObjectCount(), live) << "wave " << wave;
        EXPECT_TRUE(wave > 1 || m_engine->ObjectCount() == live) << "no tail before the first kill";
        EXPECT_LE(m_engine->ObjectCount(), live + kMostTail) << "wave " << wave;
        EXPECT_LE(m_engine->FindAllNamed(AmmoPickup::NAME).size(), kMostTail - 1) << "wave " << wave;
        for (EnemyHealth* soldier : soldiers) soldier->BodyDamage(1000);
        RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + kBetweenBatches);
    }
}
