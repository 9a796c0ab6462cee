/*
 * Runs a weapon model's cycle of readying, firing and reloading. The doNormal message leads to
 * OnReady, which must come before the first shot because it computes the shot's values and has the
 * selector load the ammunition. Update then takes one path a frame: count down a reload, begin
 * one, or shoot. The rounds live in the WeaponSelector and are changed through CurrentAmmo, and
 * each change is followed by ReportAmmo so the display keeps up.
 */
#include "battle/weapons/Firearm.h"

#include <algorithm>

#include "battle/PlayManager.h"
#include "battle/player/PlayerLook.h"
#include "battle/weapons/MeleeWeapon.h"
#include "battle/weapons/RayFirer.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "battle/weapons/FieldSetter.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "state/DataManager.h"

namespace {

std::optional<FirearmKind> KindNamed(const std::string& name) {
    if (name == "ray") return FirearmKind::Ray;
    if (name == "projectile") return FirearmKind::Projectile;
    if (name == "own") return FirearmKind::Own;
    return std::nullopt;
}

// The counterpart of SetField for values that lie one level deeper, inside the firearm's m_shot.
template <typename Value>
auto SetShot(Value ShotValues::*field) {
    return [field](Firearm& firearm, const Value& value) { firearm.m_shot.*field = value; };
}

}  // namespace

platform::ComponentType Firearm::ContentType() {
    return platform::ComponentTypeOf<Firearm>("Firearm")
        .Property<int>("m_nWID", SetField(&Firearm::m_nWID))
        .Property<std::string>("kind", [](Firearm& firearm, const std::string& name) {
            // An unknown kind name falls back to Own, which leaves the model's damage, range and
            // recoil as they are.
            firearm.m_eKind = KindNamed(name).value_or(FirearmKind::Own);
        })
        .Property<int>("clipSize", SetField(&Firearm::clipSize))
        .Property<float>("fireInterval", SetField(&Firearm::fireInterval))
        .Property<float>("reloadTime", SetField(&Firearm::reloadTime))
        .Property<int>("startingReserve", SetField(&Firearm::startingReserve))
        .Property<std::string>("projectile", SetField(&Firearm::projectile))
        .Property<float>("launchSpeed", SetField(&Firearm::launchSpeed))
        .Property<int>("projectilecount", SetShot(&ShotValues::projectilecount))
        .Property<float>("inaccuracy", SetShot(&ShotValues::inaccuracy))
        .Property<float>("force", SetShot(&ShotValues::force))
        .Property<float>("damage", SetShot(&ShotValues::damage))
        .Property<float>("range", SetShot(&ShotValues::range))
        .Done();
}

void Firearm::Awake() {
    m_selector = GetGameObject().GetComponentInParent<WeaponSelector>();
    m_rays = GetGameObject().GetComponent<RayFirer>();
    AnswerMessage(doNormal, [this] { OnReady(); });
}

// Ray values are worked out from the table each time, not from the last result, so readying twice
// does not raise them twice. Table damage 40 at level 3 gives 40 + 40 * 2 * 0.05 = 44, and a worn
// assault rifle keeps a quarter of it, 11. Accuracy 80 at level 3 gives recoil (10 - 8 - 0.1) / 5
// = 0.38, or 1.9 when worn.
void Firearm::SetUp() {
    DataManager& data = DataManager::Instance();
    const Player& player = data.GetAccount().GetPlayer();
    const InventoryWeapons copy = player.GetInvenWeapon(m_nWID);
    m_nLevel = static_cast<float>(copy.nLevel);
    FirearmRecord record;
    record.eType = data.m_WeaponData.GetType(m_nWID);
    record.fDamage = data.m_WeaponData.GetDamage(m_nWID);
    record.fRange = static_cast<float>(data.m_WeaponData.GetDamageRange(m_nWID));
    record.fAccurate = static_cast<float>(data.m_WeaponData.GetAccurate(m_nWID));
    record.fLevel = m_nLevel;
    record.nDurability = player.GetInvenWeaponDur(m_nWID);
    const FirearmValues values = SetUpFirearm(m_eKind, record, {m_shot.damage, m_shot.range, m_fRecoil});
    m_shot.damage = values.damage;
    m_shot.range = values.range;
    m_fRecoil = values.recoil;
    // The rays are handed the shot only now, after damage and range are set; handed over earlier,
    // they would get the values from before this set-up.
    if (m_rays != nullptr) m_rays->SetShot(m_shot);
}

void Firearm::OnReady() {
    SetUp();
    // Readying drops an unfinished reload without losing rounds, as they move only in
    // FinishReload. The time of the next shot is kept, so readying again does not shorten the fire
    // interval.
    m_bReloading = false;
    if (m_selector == nullptr) return;
    m_selector->LoadFirstTime(clipSize, startingReserve);
    m_selector->ReportAmmo();
}

bool Firearm::WantsReload(const PlayManager& manager) const {
    const WeaponAmmo ammo = m_selector->CurrentAmmo();
    // An empty reserve or a full clip refuses a reload even when the player asks for one.
    if (ammo.reserve <= 0 || ammo.clip >= clipSize) return false;
    return manager.IsReload() || ammo.clip == 0;
}

void Firearm::StartReload(PlayManager& manager) {
    m_bReloading = true;
    m_fReloadLeft = reloadTime;
    manager.PlayReloadSound();
    if (auto* animation = GetGameObject().GetComponent<platform::Animation>()) animation->Play("reload");
}

void Firearm::FinishReload() {
    m_bReloading = false;
    WeaponAmmo& ammo = m_selector->CurrentAmmo();
    // Moves what the clip lacks or what the reserve has, whichever is less. With 12 of 30 in the
    // clip, a reserve of 90 gives 18 and leaves 72; a reserve of 10 gives all 10, for a clip of
    // 22.
    const int nMoved = std::min(clipSize - ammo.clip, ammo.reserve);
    ammo.clip += nMoved;
    ammo.reserve -= nMoved;
    m_selector->ReportAmmo();
}

void Firearm::Update() {
    PlayManager* manager = PlayManager::Find(GetEngine());
    if (manager == nullptr || m_selector == nullptr) return;
    // Tested ahead of the reload, so the melee strike also works while reloading.
    if (GetEngine().GetInput().GetButtonDown("Melee")) {
        if (platform::Transform* melee = GetTransform().Find(MELEE_CHILD)) melee->GetGameObject().SendMessage(meleeMessage);
    }
    if (m_bReloading) {
        m_fReloadLeft -= GetEngine().GetTime().DeltaTime();
        if (m_fReloadLeft <= 0) FinishReload();
        // A reloading frame never goes on to fire, not even the one that finishes the reload.
        return;
    }
    if (WantsReload(*manager)) {
        StartReload(*manager);
        return;
    }
    const double now = GetEngine().GetTime().PreciseTimeSinceStart();
    // The small tolerance lets a shot through when rounding puts the clock a hair before its due
    // time; without it, that shot would wait one more frame.
    if (!manager->IsFire() || m_selector->CurrentAmmo().clip <= 0 || now + 1e-6 < m_tNextShot) return;
    // Counted from this frame, not from when the shot was due, so time lost to a slow frame is not
    // made up with extra shots.
    m_tNextShot = now + fireInterval;
    Shoot();
}

void Firearm::Shoot() {
    m_selector->CurrentAmmo().clip -= 1;
    m_selector->ReportAmmo();
    if (auto* sound = GetGameObject().GetComponent<platform::AudioSource>()) sound->Play();
    // A projectile template takes precedence: a model that has both it and a RayFirer only
    // launches.
    if (!projectile.empty()) {
        Launch();
    } else if (m_rays != nullptr) {
        m_rays->Fire();
    }
    Kick();
}

// The shot's recoil kicks the view up (the worn weapon's five-fold, as set up).
void Firearm::Kick() const {
    platform::Transform* eye = m_selector->Eye();
    if (LookPitch* look = eye != nullptr ? eye->GetGameObject().GetComponent<LookPitch>() : nullptr) look->Kick(m_fRecoil);
}

// A launcher's round leaves a metre ahead of the eye along the view, as a body of its own: the
// models hang level under the body, and only the eye pitches.
void Firearm::Launch() {
    // Position, direction and rotation come from the same transform, so the round flies the way it
    // points.
    const platform::Transform& self = m_selector->ViewOr(GetTransform());
    platform::GameObject* round = GetEngine().Instantiate(projectile, self.GetPosition() + self.Forward(), self.GetRotation());
    if (round == nullptr) return;
    if (auto* body = round->GetComponent<platform::Rigidbody>()) body->SetVelocity(self.Forward() * launchSpeed);
}
