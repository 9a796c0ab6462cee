// The player's body moved by script through the runner, as a thumb would on the battle screen:
// the Joystick axis walks it, the run toggle doubles its pace, "look" turns the view it walks
// along, and every other input the battle reads (the Touchpad, the Jump, Melee and ThrowGrenade
// buttons, fire, reload, jump, crouch and the weapon slots on the HUD) is reachable by name.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "tests/e2e/GameRun.h"

namespace {

using PlayerMove = GameRun;

// The body's place in each dump of the run, in order.
std::vector<platform::Vector3> BodyPlaces(const std::string& out) {
    static const std::regex line(
        R"re("path": "FirstPersonController/playerController", "kind": "collider", "position": \[([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\])re");
    std::vector<platform::Vector3> places;
    for (auto match = std::sregex_iterator(out.begin(), out.end(), line); match != std::sregex_iterator(); ++match) {
        places.push_back({std::stof((*match)[1]), std::stof((*match)[2]), std::stof((*match)[3])});
    }
    return places;
}

TEST_F(PlayerMove, TheBodyWalksRunsAndTurnsByScriptAndEveryBattleInputIsReachable) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(std::string(kFromTitleToLobby) + kFromLobbyToCampaignOne +
                                "wait 0.5\n"
                                "expect healthtext 100\n"
                                "dump\n"
                                "axis Joystick 0 1\n"     // walk ahead for a second
                                "wait 1\n"
                                "axis Joystick 0 0\n"
                                "dump\n"
                                "toggle m_tgRuning on\n"  // run ahead for a second
                                "axis Joystick 0 0.8\n"
                                "wait 0.1\n"
                                "dump\n"
                                "wait 1\n"
                                "dump\n"
                                "axis Joystick 0 0\n"
                                "toggle m_tgRuning off\n"
                                "look 90 0\n"             // the view turned right: ahead is east
                                "axis Joystick 0 1\n"
                                "wait 0.2\n"
                                "dump\n"
                                "wait 1\n"
                                "axis Joystick 0 0\n"
                                "dump\n"
                                "axis Touchpad 1 -0.5\n"
                                "frames 5\n"
                                "axis Touchpad 0 0\n"
                                "button Jump down\n"
                                "frames 2\n"
                                "button Jump up\n"
                                "button Melee down\n"
                                "frames 2\n"
                                "button Melee up\n"
                                "button ThrowGrenade down\n"
                                "frames 2\n"
                                "button ThrowGrenade up\n"
                                "hold m_btnFire\n"
                                "frames 3\n"
                                "release m_btnFire\n"
                                "hold btn_Reload\n"
                                "frames 3\n"
                                "release btn_Reload\n"
                                "hold btn_Jump\n"
                                "frames 3\n"
                                "release btn_Jump\n"
                                "tap btn_Crouch\n"
                                "tap btn_Crouch\n"
                                "tap btn_WeaponSlot_1\n"
                                "toggle m_tgAutoShot on\n"
                                "toggle m_tgAutoShot off\n"
                                "frames 2\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<platform::Vector3> places = BodyPlaces(run.out);
    ASSERT_EQ(places.size(), 6u) << run.out;
    const auto walked = [&](size_t from, size_t to) { return places[to] - places[from]; };
    EXPECT_NEAR(walked(0, 1).z, 4, 0.15f) << "a second's walk north at 4 m/s";
    EXPECT_NEAR(walked(0, 1).x, 0, 0.01f);
    EXPECT_NEAR(walked(2, 3).z, 8, 0.15f) << "a second's run at 8 m/s";
    EXPECT_NEAR(walked(4, 5).x, 4, 0.15f) << "turned, the walk goes east";
    EXPECT_NEAR(walked(4, 5).z, 0, 0.01f);
    for (const platform::Vector3& place : places) EXPECT_NEAR(place.y, 1, 0.01f) << "on the hall's floor all along";
}

}  // namespace
