/*
 * Deals one blast in two phases that share the set of victims. Start sweeps the radius at once,
 * then OnTriggerEnter hurts latecomers until Update closes the trigger window. Both phases go
 * through Hurt, which resolves a collider to its owner and drops owners already in the set.
 * Pushing is separate from hurting and happens only in the sweep.
 */
#include "battle/weapons/ExplosionForce.h"

#include <utility>

#include "battle/enemy/BattleMessages.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/HeadShot.h"
#include "battle/weapons/NameList.h"
#include "battle/weapons/WeaponSounds.h"
#include "platform/audio/AudioSource.h"
#include "battle/weapons/FieldSetter.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace {

constexpr std::string_view HEAD_NAME = "Head 1";

// Who a collider belongs to: the player's body, or the soldier whose body or head it is.
const platform::GameObject* VictimOf(const platform::GameObject& target) {
    if (target.CompareTag("Player")) return &target;
    if (!target.CompareTag("Enemy")) return nullptr;
    // A soldier's head and body colliders both lead to the object that carries EnemyHealth, so
    // they count as one victim. An "Enemy" collider with no such parent belongs to nobody and
    // takes no damage.
    const EnemyHealth* health = target.GetComponentInParent<EnemyHealth>();
    return health != nullptr ? &health->GetGameObject() : nullptr;
}

}  // namespace

platform::ComponentType explosionForce::ContentType() {
    return platform::ComponentTypeOf<explosionForce>("explosionForce")
        .Property<float>("radius", SetField(&explosionForce::radius))
        .Property<float>("power", SetField(&explosionForce::power))
        .Property<float>("waitTime", SetField(&explosionForce::waitTime))
        .Property<float>("damage", SetField(&explosionForce::damage))
        .Property<platform::Vector3>("myrotation", SetField(&explosionForce::myrotation))
        .Property<std::string>("explodeSounds", [](explosionForce& explosion, const std::string& paths) {
            explosion.explodeSounds = SplitNames(paths);
        })
        .Done();
}

void explosionForce::Awake() {
    myaudio = GetGameObject().GetComponent<platform::AudioSource>();
    for (platform::Collider* collider : GetGameObject().GetComponents<platform::Collider>()) {
        // If the object has several trigger colliders, the last one listed is kept and is the one
        // switched off later.
        if (collider->IsTrigger()) m_Collider = collider;
    }
}

void explosionForce::Start() {
    GetTransform().SetEulerAngles(myrotation);
    GetEngine().Destroy(GetGameObject(), waitTime);
    PlaySound();
    Sweep();
}

// Drawn among positions 1..last, then swapped into position 0, so the next draw cannot repeat it.
void explosionForce::PlaySound() {
    if (explodeSounds.size() < 2) return;
    platform::Random& random = GetEngine().GetRandom();
    const size_t n = static_cast<size_t>(random.Range(1, static_cast<int>(explodeSounds.size())));
    PlayVaried(GetEngine(), myaudio, explodeSounds[n], 0.9f + 0.1f * random.Value());
    // With four clips and 2 drawn, clip 2 moves to position 0 and the clip played before it
    // returns to position 2, where it can be drawn again next time.
    std::swap(explodeSounds[n], explodeSounds[0]);
}

void explosionForce::Sweep() {
    std::vector<platform::Collider*> found;
    GetEngine().GetPhysics().OverlapSphere(GetTransform().GetPosition(), radius, found);
    for (platform::Collider* collider : found) Strike(*collider);
}

void explosionForce::Strike(platform::Collider& collider) {
    platform::GameObject& target = collider.GetGameObject();
    // The push comes before the victim test, so props without health move too, and a soldier
    // already hurt through one collider is still pushed through another that has its own rigid
    // body.
    if (auto* body = target.GetComponent<platform::Rigidbody>()) {
        body->AddExplosionForce(power, GetTransform().GetPosition(), radius, UPWARDS_MODIFIER);
    }
    Hurt(target, damage);
}

void explosionForce::Hurt(platform::GameObject& target, float fEnemyDamage) {
    const platform::GameObject* victim = VictimOf(target);
    // The insert both tests and marks: it fails for an owner already in the set. The order of
    // colliders therefore decides whether a soldier takes the head hit or the body hit, never
    // both.
    if (victim == nullptr || !m_victims.insert(victim).second) return;
    if (target.CompareTag("Player")) {
        // Sends the damage field, not fEnemyDamage, so the player takes the full 150 by default
        // even from the trigger.
        target.SendMessageUpwards(Damage, damage);
    } else if (target.GetName() == HEAD_NAME) {
        // The head is tested before the parent's health, since a head collider also sits under an
        // EnemyHealth and would otherwise count as a body hit.
        if (HeadShot* head = target.GetComponent<HeadShot>()) head->OnHit(fEnemyDamage, true);
    } else if (EnemyHealth* health = target.GetComponentInParent<EnemyHealth>()) {
        health->BodyDamage(fEnemyDamage);
    }
}

void explosionForce::Update() {
    if (!m_bColEnable) return;
    m_fColEnableTime += GetEngine().GetTime().DeltaTime();
    if (m_fColEnableTime <= TRIGGER_SECONDS) return;
    // The flag ends both this countdown and the damage in OnTriggerEnter, so the window closes
    // even when no trigger collider was found.
    m_bColEnable = false;
    if (m_Collider != nullptr) m_Collider->SetEnabled(false);
}

void explosionForce::OnTriggerEnter(platform::Collider& other) {
    // With the default damage of 150 a soldier takes 150 / 1.5 = 100 here, and nothing if the
    // sweep has already hurt him.
    if (m_bColEnable) Hurt(other.GetGameObject(), damage / TRIGGER_DAMAGE_DIVISOR);
}
