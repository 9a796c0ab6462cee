#pragma once
// The weapons kit's weapon selector on the player ("playerController"): which weapon model is
// up, the switch between models, and the start-up choice the battle controller makes too (the
// first equipped slot, 1 to 4, whose weapon id, durability and model index are all above 0).
// Each model is a child "Weapon_<model index>" of the selector's object, shown while it is up.

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class Player;

class WeaponSelector : public platform::Component {
public:
    static constexpr int NO_WEAPON = -1;
    static constexpr int NO_SLOT = 0;

    static platform::ComponentType ContentType();
    // The slot the battle starts with, or NO_SLOT when none qualifies.
    static int StartingSlot(const Player& player);

    void Start() override;

    // Plays the switch sound, hides the previous model and brings up the new one.
    void SelectWeapon(int nNewIndex, int nPrevIndex);
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    int GetSwitchCount() const { return m_nSwitchCount; }

private:
    void ShowModel(int nIndex, bool bShow);

    int m_nCurrentIndex = NO_WEAPON;
    int m_nSwitchCount = 0;  // switches since the battle began
};
