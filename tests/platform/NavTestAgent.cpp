#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "tests/platform/EngineProbe.h"
#include "tests/platform/NavTestGeometry.h"

using engine_test::kFrame;
using engine_test::RunFrames;
using nav_test::Vector3;
using platform::Engine;
using platform::NavMeshAgent;

namespace {

constexpr Vector3 kSouth{0, 0, -5};
constexpr Vector3 kNorth{0, 0, 5};

float Across(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAgent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine.GetNavigation().BuildMesh(nav_test::FloorWithWall()), ""); }

    NavMeshAgent& AddAgent(Vector3 at, const std::string& name = "soldier") {
        platform::GameObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    static Vector3 At(const NavMeshAgent& agent) { return agent.GetTransform().GetPosition(); }

    // Runs frames until the agent's path has at most distance left, or seconds pass.
    void WalkUntil(const NavMeshAgent& agent, float distance, float seconds) {
        for (int frame = 0; frame < seconds * 60 && !(agent.GetRemainingDistance() <= distance); ++frame) engine.RunFrame(kFrame);
    }

    Engine engine{engine_test::TestSetup()};
};

TEST_F(NavAgent, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent& agent = AddAgent(kSouth);
    agent.SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent.SetDestination(kNorth));
    float widest = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        engine.RunFrame(kFrame);
        const Vector3 at = At(agent);
        widest = std::max(widest, std::abs(at.x));
        ASSERT_FALSE(std::abs(at.z) < 0.25f + agent.GetRadius() && std::abs(at.x) < 6) << "through the wall at frame " << frame;
    }
    EXPECT_GT(widest, 6);  // it went round an end of the wall
    const float left = Across(At(agent), kNorth);
    EXPECT_LE(left, 1.5f + 0.05f);
    EXPECT_GE(left, 1.0f);  // it braked at its stopping distance instead of walking on
    EXPECT_LT(agent.GetVelocity().Magnitude(), 0.01f);
    EXPECT_NEAR(At(agent).y, 0, 0.15f);
}

TEST_F(NavAgent, RemainingDistanceFollowsThePathAndShrinksToAboutZero) {
    NavMeshAgent& agent = AddAgent(kSouth);
    ASSERT_TRUE(agent.SetDestination(kNorth));
    EXPECT_EQ(agent.GetRemainingDistance(), NavMeshAgent::kUnknownDistance);  // no path before the first step
    engine.RunFrame(kFrame);
    ASSERT_TRUE(agent.HasPath());
    const float aroundTheWall = 2 * std::hypot(6.0f, 5.0f);
    EXPECT_GT(agent.GetRemainingDistance(), aroundTheWall);
    EXPECT_LT(agent.GetRemainingDistance(), aroundTheWall + 3);
    float last = agent.GetRemainingDistance();
    for (int frame = 0; frame < 15 * 60; ++frame) {
        engine.RunFrame(kFrame);
        ASSERT_LE(agent.GetRemainingDistance(), last + 0.01f) << "frame " << frame;
        last = agent.GetRemainingDistance();
    }
    EXPECT_LT(last, 0.05f);
    EXPECT_LT(Across(At(agent), kNorth), 0.05f);
}

// A chase: the destination is set anew every frame as the target walks north across the
// wall's line. However the path follows the moving target, it must go round the wall, never
// through it nor only up to its near side, and the agent must end beside the target.
TEST_F(NavAgent, ChasesATargetThatWalksAcrossTheWallByGoingRoundIt) {
    NavMeshAgent& agent = AddAgent(kSouth);
    Vector3 target{1, 0, -3};
    int behindTheWall = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        target.z = std::min(target.z + 0.05f, 5.0f);
        ASSERT_TRUE(agent.SetDestination(target));
        engine.RunFrame(kFrame);
        const Vector3 at = At(agent);
        ASSERT_FALSE(std::abs(at.z) < 0.25f + agent.GetRadius() && std::abs(at.x) < 6) << "through the wall at frame " << frame;
        const Vector3 goal = *agent.GetDestination();
        if (at.z >= 0 || std::abs(at.x) >= 6 || goal.z <= 0 || !agent.HasPath()) continue;
        // From behind the wall, each way round passes an end of it.
        const float round = std::min(Across(at, {-6, 0, 0}) + Across({-6, 0, 0}, goal), Across(at, {6, 0, 0}) + Across({6, 0, 0}, goal));
        ASSERT_GE(agent.GetRemainingDistance(), round - 0.05f) << "frame " << frame;
        ++behindTheWall;
    }
    EXPECT_GT(behindTheWall, 60);  // the chase went on behind the wall for a while
    EXPECT_LT(Across(At(agent), target), 0.1f);
}

// The crowd steers less often than the frames come: in between, the object still walks on
// each frame by its speed, neither standing nor jumping to catch up.
TEST_F(NavAgent, WalksEveryFrameByItsSpeedBetweenTheCrowdsSteps) {
    NavMeshAgent& agent = AddAgent({-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    RunFrames(engine, 60);  // at its top speed by now, the length of the floor still ahead
    const float perFrame = agent.GetSpeed() * static_cast<float>(kFrame);
    for (int frame = 0; frame < 60; ++frame) {
        const Vector3 before = At(agent);
        engine.RunFrame(kFrame);
        ASSERT_NEAR(Across(At(agent), before), perFrame, 0.1f * perFrame) << "frame " << frame;
    }
}

// While it speeds up, its velocity is what the crowd's last step gave it: it changes at the
// crowd's rate, not every frame.
TEST_F(NavAgent, ItsVelocityChangesOnlyAtTheCrowdsSteps) {
    NavMeshAgent& agent = AddAgent({-8, 0, -5});
    agent.SetAcceleration(1);  // 3.5 s to its top speed
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    RunFrames(engine, 6);
    constexpr int kFrames = 60;
    int changes = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const Vector3 before = agent.GetVelocity();
        engine.RunFrame(kFrame);
        changes += agent.GetVelocity() == before ? 0 : 1;
    }
    const double steps = kFrames * kFrame / platform::Navigation::SteeringInterval();
    EXPECT_GE(changes, steps - 1);
    EXPECT_LE(changes, steps + 1);
}

TEST_F(NavAgent, StopsWhenToldKeepsItsPathAndResumes) {
    NavMeshAgent& agent = AddAgent(kSouth);
    ASSERT_TRUE(agent.SetDestination(kNorth));
    RunFrames(engine, 60);
    ASSERT_GT(agent.GetVelocity().Magnitude(), 1);
    agent.SetStopped(true);
    RunFrames(engine, 60);  // 3.5 units/s brakes at 8 units/s² in under half a second
    const Vector3 halted = At(agent);
    const float remaining = agent.GetRemainingDistance();
    RunFrames(engine, 120);
    EXPECT_EQ(At(agent), halted);
    EXPECT_EQ(agent.GetVelocity().Magnitude(), 0);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.GetRemainingDistance(), remaining, 1e-4f);

    agent.SetStopped(false);
    RunFrames(engine, 30);
    EXPECT_GT(Across(At(agent), halted), 0.5f);
    WalkUntil(agent, 0.05f, 15);
    EXPECT_LT(Across(At(agent), kNorth), 0.1f);
}

TEST_F(NavAgent, AgentsSentToOnePointDoNotEndInOnePoint) {
    NavMeshAgent& first = AddAgent({-2, 0, 6}, "first");
    NavMeshAgent& second = AddAgent({2, 0, 6}, "second");
    for (NavMeshAgent* agent : {&first, &second}) ASSERT_TRUE(agent->SetDestination({0, 0, -6}));
    RunFrames(engine, 20 * 60);
    EXPECT_GE(Across(At(first), At(second)), 0.8f * (first.GetRadius() + second.GetRadius()));
    for (NavMeshAgent* agent : {&first, &second}) EXPECT_LT(Across(At(*agent), {0, 0, -6}), 2.0f);
}

TEST_F(NavAgent, AWaveLargerThanTheCrowdAllWalksAndSpreadsOut) {
    std::vector<NavMeshAgent*> wave;
    for (int i = 0; i < 40; ++i) wave.push_back(&AddAgent({-8.0f + 0.8f * static_cast<float>(i % 20), 0, i < 20 ? -8.0f : -6.5f}));
    for (NavMeshAgent* agent : wave) ASSERT_TRUE(agent->SetDestination({0, 0, -3}));
    RunFrames(engine, 15 * 60);
    for (size_t i = 0; i < wave.size(); ++i) {
        EXPECT_TRUE(wave[i]->IsOnNavMesh()) << i;
        EXPECT_LT(Across(At(*wave[i]), {0, 0, -3}), 8.0f) << i;  // forty around one point, held back by the wall
        for (size_t j = 0; j < i; ++j) EXPECT_GT(Across(At(*wave[i]), At(*wave[j])), 0.5f) << i << " and " << j;
    }
}

TEST_F(NavAgent, DestinationsOffTheMeshAndAgentsNotRunningAreRefused) {
    NavMeshAgent& agent = AddAgent(kSouth);
    EXPECT_FALSE(agent.SetDestination({40, 0, 40}));
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination(kNorth));
    RunFrames(engine, 30);
    EXPECT_EQ(At(agent), kSouth);
    EXPECT_FALSE(agent.IsOnNavMesh());

    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination(kNorth));
    RunFrames(engine, 30);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_GT(Across(At(agent), kSouth), 0.5f);
    agent.SetEnabled(false);  // leaves the crowd and forgets its path
    RunFrames(engine, 1);
    EXPECT_FALSE(agent.GetDestination().has_value());
    EXPECT_FALSE(agent.IsOnNavMesh());
}

TEST_F(NavAgent, AnObjectMovedByHandIsWalkedOnFromItsNewPlace) {
    NavMeshAgent& agent = AddAgent(kSouth);
    ASSERT_TRUE(agent.SetDestination(kNorth));
    RunFrames(engine, 30);
    agent.GetTransform().SetPosition({8, 0, 4});
    RunFrames(engine, 1);
    EXPECT_LT(Across(At(agent), {8, 0, 4}), 0.1f);
    EXPECT_LT(agent.GetRemainingDistance(), Across({8, 0, 4}, kNorth) + 0.5f);  // no longer round the wall
}

TEST_F(NavAgent, TurnsTowardWhereItWalksAtItsAngularSpeed) {
    NavMeshAgent& agent = AddAgent({-8, 0, -5});
    agent.SetAngularSpeed(90);
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));  // due east: a quarter turn from facing north
    RunFrames(engine, 30);
    const float halfSecond = agent.GetTransform().GetEulerAngles().y;
    EXPECT_GT(halfSecond, 20);
    EXPECT_LT(halfSecond, 46);
    RunFrames(engine, 60);
    EXPECT_NEAR(agent.GetTransform().GetEulerAngles().y, 90, 1);

    // Turned away by hand once it faces its way, it turns back, again at its angular speed.
    agent.GetTransform().SetRotation(platform::Quaternion::Identity());
    RunFrames(engine, 30);
    const float turnedBack = agent.GetTransform().GetEulerAngles().y;
    EXPECT_GT(turnedBack, 20);
    EXPECT_LT(turnedBack, 46);
}

// A chaser asks every frame for a target that often stands still: the same target keeps the
// point found for it, until the mesh it was found on goes.
TEST_F(NavAgent, ATargetAskedForAgainKeepsItsPointUntilTheMeshChanges) {
    NavMeshAgent& agent = AddAgent(kSouth);
    const Vector3 target{0, 0, 9};
    ASSERT_TRUE(agent.SetDestination(target));
    const Vector3 first = *agent.GetDestination();
    RunFrames(engine, 5);
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_EQ(*agent.GetDestination(), first);

    platform::TriangleSoup shorter;  // its north edge short of the target
    nav_test::AddFloor(shorter, -10, -10, 10, 8.5f);
    ASSERT_EQ(engine.GetNavigation().BuildMesh(shorter), "");
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_LT(agent.GetDestination()->z, first.z - 0.5f);
    engine.GetNavigation().ClearMesh();
    EXPECT_FALSE(agent.SetDestination(target));
}

TEST_F(NavAgent, ASceneChangeTakesItsMeshAway) {
    engine.RegisterScene("Empty", [](Engine&) {});
    ASSERT_TRUE(engine.LoadScene(platform::SceneName{"Empty"}));
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.GetNavigation().GetMesh(), nullptr);
    NavMeshAgent& agent = AddAgent(kSouth);
    EXPECT_FALSE(agent.SetDestination(kNorth));
    RunFrames(engine, 10);
    EXPECT_EQ(At(agent), kSouth);
}

// The whole run again from the same start gives the same positions, bit for bit.
TEST(NavDeterminism, SameInputsSameWalk) {
    const auto walk = [] {
        Engine engine{engine_test::TestSetup()};
        EXPECT_EQ(engine.GetNavigation().BuildMesh(nav_test::FloorWithWall()), "");
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            platform::GameObject& object = engine.CreateObject("soldier");
            object.GetTransform().SetPosition({-5.0f + 2 * static_cast<float>(i), 0, -7});
            agents.push_back(&object.AddComponent<NavMeshAgent>());
        }
        std::vector<Vector3> trace;
        for (int frame = 0; frame < 300; ++frame) {
            for (NavMeshAgent* agent : agents) agent->SetDestination({static_cast<float>(frame % 7), 0, 6});
            engine.RunFrame(kFrame);
            for (NavMeshAgent* agent : agents) trace.push_back(agent->GetTransform().GetPosition());
        }
        return trace;
    };
    EXPECT_EQ(walk(), walk());
}

// The remaining distance is measured only when asked for: asking every frame or only at the
// end gives the same walk and the same answer, and a path measured after its crowd was replaced
// with the mesh still answers as its last step left it.
TEST(NavDeterminism, AskingForTheRemainingDistanceChangesNothing) {
    const auto walk = [](bool askEveryFrame) {
        Engine engine{engine_test::TestSetup()};
        EXPECT_EQ(engine.GetNavigation().BuildMesh(nav_test::FloorWithWall()), "");
        platform::GameObject& object = engine.CreateObject("soldier");
        object.GetTransform().SetPosition(kSouth);
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.SetStoppingDistance(1);
        std::vector<float> trace;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            agent.SetDestination({static_cast<float>(frame / 60), 0, 5});
            engine.RunFrame(kFrame);
            trace.push_back(agent.GetTransform().GetPosition().x);
            if (askEveryFrame) trace.push_back(agent.GetRemainingDistance());
        }
        EXPECT_TRUE(agent.HasPath());
        EXPECT_EQ(engine.GetNavigation().BuildMesh(nav_test::FloorWithWall()), "");
        trace.push_back(agent.GetRemainingDistance());
        return trace;
    };
    const std::vector<float> asked = walk(true);
    const std::vector<float> notAsked = walk(false);
    ASSERT_EQ(asked.size(), notAsked.size() + 8 * 60);
    for (size_t frame = 0; frame < notAsked.size() - 1; ++frame) ASSERT_EQ(asked[2 * frame], notAsked[frame]) << "frame " << frame;
    EXPECT_EQ(asked.back(), notAsked.back());
    EXPECT_LT(notAsked.back(), NavMeshAgent::kUnknownDistance);
}

}  // namespace
