#pragma once
// The weapons kit's weapon selector on the player ("playerController"): which weapon model is
// up, the switch between models, and the start-up choice the battle controller makes too (the
// first equipped slot, 1 to 4, whose weapon id, durability and model index are all above 0).
// Each model is a child "Weapon_<model index>" of the selector's object, shown while it is up;
// a model hears "doRetract" before it is put away and "doNormal" once it is up (readied).
//
// It keeps each model's ammunition (the clip and the reserve; a reserve of UNCOUNTED marks a
// weapon without counted rounds, such as the knife), reports the current one to the battle's
// HUD, holds the grenades, and hides the weapon in hand while the player climbs.

#include <map>
#include <set>

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Message.h"
#include "platform/scene/Transform.h"

class Player;

inline constexpr platform::Message<> doRetract{"doRetract"};
inline constexpr platform::Message<> doNormal{"doNormal"};

struct WeaponAmmo {
    int clip = 0;
    int reserve = 0;
};

class WeaponSelector : public platform::Component {
public:
    static constexpr int NO_WEAPON = -1;
    static constexpr int NO_SLOT = 0;
    static constexpr int UNCOUNTED = -1;
    static constexpr const char* EYE_NAME = "Main Camera";

    static platform::ComponentType ContentType();
    // The slot the battle starts with, or NO_SLOT when none qualifies.
    static int StartingSlot(const Player& player);

    void Start() override;

    // Plays the switch sound, hides the previous model and brings up the new one.
    void SelectWeapon(int nNewIndex, int nPrevIndex);
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    int GetSwitchCount() const { return m_nSwitchCount; }
    // Whether that model is the knife (held for close strikes, with no aiming cross).
    bool IsKnife(int nIndex) const;

    // The weapon in hand's rounds; change them through it and then ReportAmmo.
    WeaponAmmo& CurrentAmmo() { return m_ammo[m_nCurrentIndex]; }
    WeaponAmmo AmmoOf(int nIndex) const;
    // The first time the weapon in hand is readied its clip is loaded and its starting reserve
    // added; later readiness keeps what is left. True the first time.
    bool LoadFirstTime(int nClip, int nReserve);
    // The current weapon's rounds with this reserve and an empty clip (UNCOUNTED: no rounds).
    void InitAmmo(int nReserve);
    // Tells the battle's HUD the current weapon's rounds (blank for an uncounted weapon).
    void ReportAmmo();

    int GetGrenadeCount() const { return m_nGrenades; }
    void SetGrenadeCount(int nCount) { m_nGrenades = nCount; }
    // Takes one grenade; false when there is none left.
    bool UseGrenade();

    // The player's eye, the camera "Main Camera" beside the weapon models that the look turns:
    // shots, rounds and grenades leave along its view. None without one.
    platform::Transform* Eye() const { return GetTransform().Find(EYE_NAME); }
    // The eye, or where there is none the weapon's own transform.
    const platform::Transform& ViewOr(const platform::Transform& weapon) const {
        const platform::Transform* eye = Eye();
        return eye != nullptr ? *eye : weapon;
    }

    // While the player climbs the weapon in hand is put out of sight, and back after.
    void HideWeapons(bool bHide);
    bool AreWeaponsHidden() const { return m_bHidden; }

    // Adds rounds to the reserve of the model nIndex, up to nMost (a reserve above it is kept).
    // A model never readied is left alone, as is an uncounted one: its first readiness fills it.
    void AddToReserve(int nIndex, int nRounds, int nMost);

private:
    void ShowModel(int nIndex, bool bShow);
    platform::GameObject* Model(int nIndex) const;

    int m_nCurrentIndex = NO_WEAPON;
    int m_nSwitchCount = 0;  // switches since the battle began
    int m_nGrenades = 3;
    bool m_bHidden = false;
    std::map<int, WeaponAmmo> m_ammo;  // by model index
    std::set<int> m_loaded;           // models readied at least once
};
