// Rounds and grenades as bodies of their own on the real Factory map: they leave along the
// view (only the eye pitches; the weapon models hang level under the body), launcher rounds and
// rockets go off on what they hit before their fuses, and a fast grenade stops at a wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/weapons/Grenade.h"
#include "battle/weapons/GrenadeThrower.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/battle/WeaponsFixture.h"

class ProjectileTest : public WeaponsFixture {
protected:
    static constexpr float EYE_HEIGHT = 1.75f;

    // A solid block across the aisle whose near face stands this far west of the player.
    float WallAhead(float distance, float thickness) {
        platform::GameObject& wall = m_engine->CreateObject("Wall");
        wall.GetTransform().SetPosition(STAND + platform::Vector3{-distance - thickness / 2, 1.5f, 0});
        wall.AddComponent<platform::StaticBox>().SetSize({thickness, 3, 6});
        RunFrames(1);
        return STAND.x - distance;
    }
    // Runs until the first explosion, at most this long; where it went off, if it did.
    std::optional<platform::Vector3> BlastWithin(double seconds) {
        for (double t = 0; t < seconds; t += platform::Physics::kFixedDeltaTime) {
            RunFrames(1);
            if (const platform::GameObject* blast = m_engine->Find("Explosion")) return blast->GetTransform().GetPosition();
        }
        return std::nullopt;
    }
    // Where the view pitched this far down meets the floor.
    static platform::Vector3 FloorUnderView(float pitchDegrees) {
        const float ahead = EYE_HEIGHT / std::tan(pitchDegrees * 3.14159265f / 180);
        return STAND + platform::Vector3{-ahead, 0, 0};
    }
};

TEST_F(ProjectileTest, LauncherRoundsGoOffWhereTheViewMeetsTheFloorOrAWallBeforeTheirFuses) {
    const struct {
        const char* what;
        int id;
        float fuse;
        float pitch;
        float wall;  // its distance ahead, 0 for none
    } shots[] = {
        {"a launcher round 45 degrees down", 6001, 1.2f, 45, 0},
        {"a rocket 45 degrees down", 6002, 0.8f, 45, 0},
        {"a rocket as far down as the view goes, by the player's feet", 6002, 0.8f, 60, 0},
        {"a launcher round level at a wall", 6001, 1.2f, 0, 6},
        {"a rocket level at a wall", 6002, 0.8f, 0, 8},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.what);
        Fight({{shot.id, 1}});
        const float face = shot.wall > 0 ? WallAhead(shot.wall, 0.5f) : 0;
        Look(shot.pitch);
        FireOnce();
        const auto blast = BlastWithin(shot.fuse - 0.1);
        ASSERT_TRUE(blast.has_value()) << "on impact, before the fuse";
        if (shot.wall > 0) {
            EXPECT_NEAR(blast->x, face, 0.3f) << "at the wall's face";
            EXPECT_NEAR(blast->y, EYE_HEIGHT, 0.5f) << "straight ahead";
        } else {
            EXPECT_LT(platform::Vector3::Distance(*blast, FloorUnderView(shot.pitch)), 1.0f);
        }
    }
}

TEST_F(ProjectileTest, AGrenadeLeavesAlongTheViewALittleAboveIt) {
    const struct {
        const char* what;
        float pitch;
    } looks[] = {{"level", 0}, {"45 degrees down", 45}, {"30 degrees up", -30}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        Fight({{7001, 1}});
        RunFor(0.6);  // the knife's take-up
        Look(look.pitch);
        m_engine->GetInput().SetButton("ThrowGrenade", true);
        RunFrames(1);
        m_engine->GetInput().SetButton("ThrowGrenade", false);
        platform::GameObject* grenade = m_engine->Find("Grenade");
        ASSERT_NE(grenade, nullptr);
        const platform::Vector3 expected = (Eye().Forward() + Eye().Up() * 0.3f).Normalized();
        EXPECT_GT(platform::Vector3::Dot(grenade->GetComponent<platform::Rigidbody>()->GetVelocity().Normalized(), expected), 0.99f);
    }
}

TEST_F(ProjectileTest, AFastGrenadeStopsAtAWallAndGoesOffOutsideIt) {
    const struct {
        const char* what;
        bool rolled;  // set rolling along the floor, or thrown by hand (a little upward)
        float speed;
        float thickness;
    } throws[] = {
        {"rolled at a block", true, 13, 1},       {"rolled at a thick block", true, 10, 2}, {"rolled hard at a thin wall", true, 16, 0.2f},
        {"thrown hard at a block", false, 25, 1}, {"thrown hard at a thin wall", false, 25, 0.3f},
    };
    for (const auto& thrown : throws) {
        SCOPED_TRACE(thrown.what);
        Fight({{7001, 1}});
        RunFor(0.6);  // the knife's take-up
        const float face = WallAhead(2.5f, thrown.thickness);
        if (thrown.rolled) {
            m_engine->Instantiate(GrenadeThrower::GRENADE_TEMPLATE, STAND + platform::Vector3{-1, 0.07f, 0}, platform::Quaternion::Identity());
            RunFrames(1);
            m_engine->Find("Grenade")->GetComponent<platform::Rigidbody>()->SetVelocity({-thrown.speed, 0, 0});
        } else {
            for (platform::GameObject* hand : m_engine->FindAllNamed("GrenadeThrower")) {
                hand->GetComponent<GrenadeThrower>()->throwSpeed = thrown.speed;
            }
            m_engine->GetInput().SetButton("ThrowGrenade", true);
            RunFrames(1);
            m_engine->GetInput().SetButton("ThrowGrenade", false);
        }
        ASSERT_NE(m_engine->Find("Grenade"), nullptr);
        float nearest = 1000;  // how far short of the wall's face it has come, less than nothing inside
        for (int i = 0; i < 30; ++i) {
            RunFrames(1);
            const platform::GameObject* grenade = m_engine->Find("Grenade");
            if (grenade == nullptr) break;
            nearest = std::min(nearest, grenade->GetTransform().GetPosition().x - face);
        }
        EXPECT_GT(nearest, 0.05f) << "never into the wall (its radius is 0.06)";
        EXPECT_LT(nearest, 0.5f) << "it reached the wall";
        const auto blast = BlastWithin(3.5);
        ASSERT_TRUE(blast.has_value());
        EXPECT_GT(blast->x, face) << "on the player's side";
    }
}
