#pragma once
// A firearm of the weapons kit, on a weapon model "Weapon_<index>": it fires while the battle's
// fire input is held, one shot per fire interval, from its clip; it reloads from its reserve
// when asked or when the clip runs dry, telling the battle (the reload voice); each shot goes
// through the model's rayfirer, or launches the model's projectile along the view, and kicks
// the view up by the recoil (the eye's LookPitch). Each time it is readied it
// is set up from the weapon table by the character's copy of its weapon (m_nWID): level and
// wear (FirearmSetup.h). The "Melee" button makes it strike with its melee child.
//
// Clip size, fire interval, reload time, starting reserve and the shot's pellets, spread and
// force are the model's own settings in the scene; the table's counts play no part in battle.

#include <string>

#include "battle/weapons/BulletHit.h"
#include "battle/weapons/FirearmSetup.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class PlayManager;
class RayFirer;
class WeaponSelector;

class Firearm : public platform::Component {
public:
    // The child whose meleeWeapon strikes when the "Melee" button goes down.
    static constexpr std::string_view MELEE_CHILD = "Melee";

    static platform::ComponentType ContentType();

    void Awake() override;
    void Update() override;

    // Readiness: the set-up by level and wear, the first load, the HUD's counts.
    void OnReady();

    bool IsReloading() const { return m_bReloading; }
    const ShotValues& GetShot() const { return m_shot; }

    // Content.
    int m_nWID = 0;
    FirearmKind m_eKind = FirearmKind::Ray;
    int clipSize = 30;
    float fireInterval = 0.1f;
    float reloadTime = 2;
    int startingReserve = 90;
    std::string projectile;  // the template a launcher fires
    float launchSpeed = 30;
    ShotValues m_shot;

    // Set up when readied.
    float m_nLevel = 1;
    float m_fRecoil = 0;

private:
    void SetUp();
    bool WantsReload(const PlayManager& manager) const;
    void StartReload(PlayManager& manager);
    void FinishReload();
    void Shoot();
    void Kick() const;
    void Launch();

    WeaponSelector* m_selector = nullptr;
    RayFirer* m_rays = nullptr;
    bool m_bReloading = false;
    float m_fReloadLeft = 0;
    double m_tNextShot = 0;
};
