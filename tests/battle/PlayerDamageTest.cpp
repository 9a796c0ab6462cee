// The player's hit points on the real maps: by the character's level, enemy hits by the campaign
// rule, explosions in full, the hurt cries and their pause, the hit effect, the health text and
// the low-health pulse, automatic fire by its ray, the camera's cull distance, and death by enemy
// hits ending the battle with the death figure holding the weapon, after which nothing hurts.

#include <string>
#include <vector>

#include "battle/enemy/BattleMessages.h"
#include "battle/player/DeadCharacter.h"
#include "platform/camera/Camera.h"
#include "platform/ui/PlayerActions.h"
#include "platform/ui/Texture.h"
#include "tests/battle/PlayerFixture.h"

namespace {

using PlayerDamageTest = PlayerFixture;

// Each test starts a battle with Play, hurts or moves the running body through the fixture, then
// reads hit points, HUD text, recorded sounds or scene objects back. Hit points change within the
// call itself and are checked at once, while the HUD, the fades and the death are worked out in
// frames, so RunFrames or RunFor must come before those checks. Body() and BodyObject() look the
// player up afresh at each call, which lets the table loops start a new map per case without
// holding a reference to the old one.
const BattleChoice kFactory{.campaign = 1, .mission = 0};

TEST_F(PlayerDamageTest, HitPointsComeFromTheCharactersLevelAndShowAsATenth) {
    // Each level past the first adds 60 to 1000: level 10 gives 1000 + 9 x 60 = 1540, shown as
    // 154.
    const struct {
        int level;
        float hitPoints;
        const char* text;
    } cases[] = {{1, 1000, "100"}, {10, 1540, "154"}, {18, 2020, "202"}};
    for (const auto& c : cases) {
        // The level goes in before Play, so that it is in place when the new battle's body takes
        // its hit points.
        DataManager::Instance().GetAccount().GetPlayer().m_nLevel = c.level;
        Play("Factory", kFactory);
        EXPECT_FLOAT_EQ(Body().maxhitpoints, c.hitPoints) << c.level;
        EXPECT_FLOAT_EQ(Body().hitpoints, c.hitPoints) << c.level;
        EXPECT_EQ(TextOf("healthtext"), c.text) << c.level;
        Body().Damage(c.hitPoints / 2);
        // The bar follows in the next frame; its fill is the share left, 500 of 1000 at level 1
        // giving 0.5.
        RunFrames(1);
        EXPECT_FLOAT_EQ(PlayManager::Find(*m_engine)->m_sprPlayerHP->GetFillAmount(), 0.5f) << c.level;
    }
}

TEST_F(PlayerDamageTest, AnEnemyHitCostsByTheCampaignRuleAndAnExplosionItsFullDamage) {
    // Missions are numbered through all campaigns, 20 to each, so 24 is the fifth of campaign 2:
    // 10 x 3 + 4 x 0.2 = 30.8.
    const struct {
        const char* map;
        BattleChoice choice;
        float enemyHit;  // the cost of a hit of 10
    } cases[] = {
        {"Factory", kFactory, 10},
        {"ShoppingMall", {.campaign = 2, .mission = 24}, 30.8f},
        {"ChinaTown", {.campaign = 3, .mission = 49}, 51.8f},
        {"BaseInterrior", {.mode = GameMode::UNLIMIT, .campaign = 2, .mission = 24}, 30.8f},  // as last chosen
    };
    for (const auto& c : cases) {
        Play(c.map, c.choice);
        const float full = Body().hitpoints;
        Body().OnEnemyHit(10);
        EXPECT_NEAR(full - Body().hitpoints, c.enemyHit, 1e-3) << c.map;
        // Goes in by message and skips the rule. The loss is counted from the same start, so in
        // the ShoppingMall it comes to 30.8 + 150 = 180.8.
        BodyObject().SendMessage(Damage, 150.0f);
        EXPECT_NEAR(full - Body().hitpoints, c.enemyHit + 150, 1e-3) << c.map << ": an explosion, without the rule";
    }
}

TEST_F(PlayerDamageTest, AHurtCryOfTheCharactersSetSoundsAndPausesTheNextForHalfASecondOrMore) {
    for (const int slot : {0, 1}) {
        Play("Factory", {.campaign = 1, .charSlot = slot});
        // Drops whatever the battle's start played, since SoundsStarting searches the whole
        // recording.
        m_engine->GetAudio().Recording().Clear();
        Body().Damage(1);
        Body().Damage(1);  // within the pause
        RunFor(0.4);
        Body().Damage(1);  // still within it
        // The last hit falls 0.4 + 0.7 = 1.1 s after the first cry, so only the first and the
        // fourth hit are heard.
        RunFor(0.7);
        Body().Damage(1);  // after it
        const std::vector<std::string> cries = SoundsStarting("Sound/Voices/");
        ASSERT_EQ(cries.size(), 2u) << slot;
        for (const std::string& cry : cries) {
            // The prefix stops before the clip's last digit, so whichever cry of the set was
            // picked passes.
            EXPECT_TRUE(cry.starts_with(slot == 0 ? "Sound/Voices/Man/voc_Hurt_0" : "Sound/Voices/Girl/voc_Hurt_0")) << cry;
        }
        // The pause silences the cry, not the damage: all four hits cost their 1.
        EXPECT_FLOAT_EQ(Body().hitpoints, Body().maxhitpoints - 4);
    }
}

TEST_F(PlayerDamageTest, AQuarterOfEnemyHitsShowTheHitEffectAtTheCamera) {
    Play("Factory", kFactory);
    constexpr int hits = 200;
    // No frame runs between the hits, so no effect can expire before the count. In this mission
    // each hit costs 1, and the 200 leave the body alive.
    for (int i = 0; i < hits; ++i) Body().OnEnemyHit(1);
    const std::vector<platform::GameObject*> effects = m_engine->FindAllNamed("DamageEffect");
    // A quarter of 200 is 50; the bounds of 30 and 70 leave room for chance yet would catch a rate
    // that is clearly different.
    EXPECT_GT(effects.size(), hits * 15 / 100);
    EXPECT_LT(effects.size(), hits * 35 / 100);
    for (const platform::GameObject* effect : effects) {
        // The effect is a child of the camera, so its local position is the offset from the eye:
        // scattered sideways and up or down, never in depth.
        const platform::Vector3 place = effect->GetTransform().GetLocalPosition();
        EXPECT_EQ(effect->GetTransform().GetParent(), &Eye());
        EXPECT_LE(std::abs(place.x), 0.25f);
        EXPECT_LE(std::abs(place.y), 0.2f);
        EXPECT_EQ(place.z, 0);
    }
    RunFor(1.1);
    EXPECT_TRUE(m_engine->FindAllNamed("DamageEffect").empty()) << "each goes after a second";
}

TEST_F(PlayerDamageTest, BelowAFifthOfItsHealthThePainOverlayPulses) {
    Play("Factory", kFactory);
    const platform::Texture& overlay = *m_engine->FindAllNamed("painflashtexture").front()->GetComponent<platform::Texture>();
    RunFor(1);
    EXPECT_EQ(overlay.GetAlpha(), 0) << "clear at full health";
    // Leaves 15 percent, below the fifth where the pulse begins: 150 of 1000 hit points, hence the
    // text 15 at the end.
    Body().Damage(Body().maxhitpoints * 0.85f);
    std::vector<float> alphas;
    // Sample i is taken 0.25 x (i + 1) s after the hit. Samples 1, 5 and 9 thus fall at 0.5, 1.5
    // and 2.5 s, where the target peaks, and 3, 7 and 11 on the whole seconds, where it is back at
    // 0.
    for (int step = 0; step < 12; ++step) {
        RunFor(0.25);
        alphas.push_back(overlay.GetAlpha());
    }
    // Its target rises to 1 over half a second and falls to 0 over the next, and so on; each
    // frame's fade over 0.2 s follows it a little behind.
    for (const size_t high : {1u, 5u, 9u}) EXPECT_GT(alphas[high], 0.6f) << high;
    for (const size_t low : {3u, 7u, 11u}) EXPECT_LT(alphas[low], 0.35f) << low;
    EXPECT_EQ(TextOf("healthtext"), "15");
}

TEST_F(PlayerDamageTest, AutomaticFireFiresAtAnEnemyStopsAtAWallAndGoesOnAtTheSky) {
    PlayManager& manager = Play("Factory", kFactory);
    ASSERT_EQ(platform::SetToggle(*m_engine, "m_tgAutoShot", true), platform::Reach::Reached);
    StandAt({-5, 0, 0});
    EnemyHealth& enemy = Spawn(11, {-5, 0, 6.5f});  // ahead, in the gun's line
    EXPECT_TRUE(manager.IsFire()) << "at the enemy";
    m_engine->Destroy(enemy.GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(manager.IsFire()) << "at the hall's north wall";
    // The wall has just stopped the fire, so it is started again by hand. No frame may run before
    // the eye is raised, or the ray would meet the wall and stop it once more.
    manager.OnPressFire();
    Eye().SetLocalEulerAngles({-50, 0, 0});  // over the walls: the hall has no roof
    RunFrames(2);
    EXPECT_TRUE(manager.IsFire()) << "nothing met: the fire goes on as it was";
    platform::SetToggle(*m_engine, "m_tgAutoShot", false);
    // Level again, the eye faces the wall that stopped the fire before; with the toggle off it
    // must not.
    Eye().SetLocalEulerAngles({0, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(manager.IsFire()) << "without automatic fire the ray decides nothing";
}

TEST_F(PlayerDamageTest, TheFirstAndThirdCampaignsDrawNothingBeyondSeventyTwoUnits) {
    const struct {
        const char* map;
        BattleChoice choice;
        float cull;  // 0: the far plane
    } cases[] = {{"Factory", kFactory, 72}, {"ShoppingMall", {.campaign = 2, .mission = 20}, 0}, {"ChinaTown", {.campaign = 3, .mission = 40}, 72}};
    for (const auto& c : cases) {
        Play(c.map, c.choice);
        // The limit is expected on every layer's entry, not just on some of them.
        for (const float distance : platform::Camera::Main(*m_engine)->GetLayerCullDistances()) EXPECT_EQ(distance, c.cull) << c.map;
    }
}

TEST_F(PlayerDamageTest, DeathByEnemyHitsEndsTheBattleWithTheFigureHoldingTheWeaponAndNothingHurtsAfter) {
    const struct {
        int charSlot;
        std::vector<Equipped> weapons;
        const char* figure;
        int model;
    } cases[] = {
        {0, {{2001, 1}}, "PlayerDeath_01", 3},
        {1, {{7002, 1}}, "PlayerDeath_02", 22},
        {0, {}, "PlayerDeath_01", DeadCharacter::NO_MODEL},  // no weapon in hand
    };
    for (const auto& c : cases) {
        Player& player = DataManager::Instance().GetAccount().GetPlayer(c.charSlot);
        // Passing no weapons to Play is paired with emptying the inventory, so none is left to be
        // held. This case stands last in the table, so no later one needs those weapons.
        if (c.weapons.empty()) player.m_InventoryWeapons.clear();
        Play("Factory", {.campaign = 1, .charSlot = c.charSlot}, c.weapons);
        const platform::Vector3 fell = BodyObject().GetTransform().GetPosition();
        while (Body().hitpoints > 10) Body().OnEnemyHit(10);
        // A hit costs just its own damage here, so the loop steps down by tens and this one takes
        // exactly what is left.
        Body().OnEnemyHit(Body().hitpoints);  // exactly 0: dead at the next frame's check
        EXPECT_FLOAT_EQ(Body().hitpoints, 0);
        // Reaching 0 does not remove the body by itself; the swap for the figure waits for the
        // next frame.
        EXPECT_TRUE(BodyObject().IsActiveSelf());
        RunFrames(1);
        EXPECT_TRUE(Data().m_bPlayerDead);
        EXPECT_TRUE(Data().m_bResultScreen);
        EXPECT_FALSE(BodyObject().IsActiveSelf());
        const std::vector<platform::GameObject*> figures = m_engine->FindAllNamed(c.figure);
        ASSERT_EQ(figures.size(), 1u) << c.figure;
        EXPECT_LT(platform::Vector3::Distance(figures.front()->GetTransform().GetPosition(), fell), 0.01f);
        const DeadCharacter& dead = *figures.front()->GetComponent<DeadCharacter>();
        // Exactly one model may show, the one at the case's index; with NO_MODEL all are expected
        // hidden.
        for (int model = 0; model < DeadCharacter::MODEL_COUNT; ++model) {
            EXPECT_EQ(dead.m_objUsingWeapons[static_cast<size_t>(model)]->IsActiveSelf(), model == c.model) << c.figure << " " << model;
        }
        // Both ways of being hurt are tried, the plain one and the enemy's with its rule.
        Body().Damage(100);
        Body().OnEnemyHit(100);
        EXPECT_FLOAT_EQ(Body().hitpoints, 0) << "after the end nothing hurts";
        RunFor(4);
        EXPECT_EQ(TextOf("m_lbCompleteText"), "Mission Failed");
    }
}

}  // namespace
