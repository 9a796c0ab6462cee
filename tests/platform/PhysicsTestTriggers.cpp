/*
 * Tests how trigger contacts are found, queued and told to listeners, and how frame time turns
 * into physics steps. A box trigger stays at the origin while a sphere is moved along z, and a log
 * on each of the two objects writes to one shared journal, so a single string shows both the
 * events and their order. Taking the journal also empties it, so each check sees only what
 * happened since the one before.
 */
#include <string>

#include "platform/physics/TriggerListener.h"
#include "tests/platform/PhysicsTestWorld.h"

using physics_test::PhysicsWorld;
using platform::Collider;

namespace {

// Writes "name:kind:other" for each contact its object hears, and "update" for its Update.
class ContactLog : public platform::Component, public platform::TriggerListener {
public:
    explicit ContactLog(engine_test::Journal& journal) : m_journal(journal) {}
    void Update() override { m_journal.Add(GetGameObject().GetName() + ":update"); }
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    // Counted instead of written, so stays do not appear in the journal strings the tests compare.
    void OnTriggerStay(Collider& other) override { ++stays; (void)other; }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

    int stays = 0;

private:
    void Write(const char* kind, const Collider& other) {
        m_journal.Add(GetGameObject().GetName() + ":" + kind + ":" + other.GetGameObject().GetName());
    }
    engine_test::Journal& m_journal;
};

class PhysicsTriggers : public PhysicsWorld {
protected:
    void SetUp() override {
        // The box reaches 1 from its centre and the visitor's radius is 0.5, so the two touch
        // while the visitor's z is less than 1.5 from 0. Its start at -5 keeps the frame below
        // free of contacts.
        platform::BoxCollider& box = Place("zone", {0, 0, 0}).AddComponent<platform::BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        zoneLog = &box.GetGameObject().AddComponent<ContactLog>(journal);
        visitor = &AddSphere("visitor", {0, 0, -5}, 0.5f);
        visitorLog = &visitor->GetGameObject().AddComponent<ContactLog>(journal);
        engine.RunFrame(engine_test::kFrame);  // the logs start
        journal.Take();
    }
    // Moves the visitor to z and runs a frame of exactly one physics step.
    std::string VisitAt(float z) {
        visitor->GetTransform().SetPosition({0, 0, z});
        engine.RunFrame(platform::Physics::kFixedDeltaTime);
        return journal.Take();
    }

    engine_test::Journal journal;
    ContactLog* zoneLog = nullptr;
    ContactLog* visitorLog = nullptr;
    platform::SphereCollider* visitor = nullptr;
};

// With touching at 1.5, -3 is outside, -1.2 enters, 0 and 1 are the two stays, and 3 leaves.
TEST_F(PhysicsTriggers, EnterAndExitReachBothObjectsOnceEachAfterTheUpdates) {
    EXPECT_EQ(VisitAt(-3), "zone:update visitor:update");
    EXPECT_EQ(VisitAt(-1.2f), "zone:update visitor:update zone:enter:visitor visitor:enter:zone");
    EXPECT_EQ(VisitAt(0), "zone:update visitor:update");
    EXPECT_EQ(VisitAt(1), "zone:update visitor:update");
    EXPECT_EQ(VisitAt(3), "zone:update visitor:update zone:exit:visitor visitor:exit:zone");
    EXPECT_EQ(VisitAt(5), "zone:update visitor:update");
    EXPECT_EQ(zoneLog->stays, 2);  // the two steps between, and only to the listeners of the pair
    EXPECT_EQ(visitorLog->stays, 2);
}

TEST_F(PhysicsTriggers, ContactsWaitInTheQueueUntilDelivered) {
    visitor->GetTransform().SetPosition({0, 0, 0});
    // Stepping the physics directly bypasses the engine's frame, so no update lines get into the
    // journal and delivery is left to the test.
    ASSERT_EQ(Physics().Step(platform::Physics::kFixedDeltaTime), 1);
    EXPECT_EQ(journal.Take(), "");  // found during the step, not told in it
    Physics().DeliverContacts();
    EXPECT_EQ(journal.Take(), "zone:enter:visitor visitor:enter:zone");
    Physics().DeliverContacts();
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(PhysicsTriggers, HidingAnObjectEndsItsContacts) {
    VisitAt(0);
    visitor->GetGameObject().SetActive(false);
    engine.RunFrame(platform::Physics::kFixedDeltaTime);
    EXPECT_EQ(journal.Take(), "zone:update zone:exit:visitor");  // the hidden one's listener hears nothing
}

TEST_F(PhysicsTriggers, ARemovedVisitorIsForgottenWithoutAFault) {
    VisitAt(0);
    // The object lives on until the next frame has run. After that visitor and visitorLog must not
    // be used, so the checks read zoneLog only.
    engine.Destroy(visitor->GetGameObject());
    engine.RunFrame(platform::Physics::kFixedDeltaTime);  // a stay is told, then the visitor goes
    engine.RunFrame(platform::Physics::kFixedDeltaTime);
    EXPECT_EQ(journal.Take().find("exit"), std::string::npos);
    EXPECT_EQ(zoneLog->stays, 1);
    engine.RunFrame(platform::Physics::kFixedDeltaTime);
    EXPECT_EQ(journal.Take(), "zone:update");
}

TEST_F(PhysicsTriggers, FrameTimeIsSteppedAtTheFixedRate) {
    // The counts follow from a step of 0.02: four frames of 0.01 make 0.04, so 2 steps, and two of
    // 0.05 make 5. A frame of 1.0 would hold 50 steps, so the cap decides.
    const struct {
        double frame;
        int frames;
        int steps;
    } cases[] = {{0.01, 4, 2}, {0.02, 3, 3}, {0.05, 2, 5}, {0.0, 5, 0}, {1.0, 1, platform::Physics::kMaxStepsPerFrame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // A new one for each case, because unspent time carries over from one Step to the next.
        platform::Physics physics;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += physics.Step(static_cast<float>(c.frame));
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
