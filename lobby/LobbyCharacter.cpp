/*
 * Switches which gun model a lobby character shows in each hand. A setter turns the weapon id into
 * a table index, keeps it for the getters, then toggles that hand's children so that at most the
 * one at the index is active.
 */
#include "lobby/LobbyCharacter.h"

#include <algorithm>
#include <string>

#include "platform/content/ComponentTypeOf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

// The weapon each gun model shows, in model order: rifles, SMGs, shotguns, snipers.
constexpr std::array<int, LobbyCharacter::WEAPON_MODELS> kModelWeapons{2001, 2002, 2003, 2004, 3001, 3002, 3003,
                                                                       4001, 4002, 4003, 4004, 4005, 5001, 5002};

}  // namespace

platform::ComponentType LobbyCharacter::ContentType() {
    return platform::ComponentTypeOf<LobbyCharacter>("LobbyCharacter").Done();
}

// The position in kModelWeapons is also the number in the child's name, so the table's order must
// match the scene's: 3001 gives 4.
int LobbyCharacter::WeaponModelIndex(int nID) {
    const auto found = std::find(kModelWeapons.begin(), kModelWeapons.end(), nID);
    return found != kModelWeapons.end() ? static_cast<int>(found - kModelWeapons.begin()) : NO_MODEL;
}

void LobbyCharacter::SetPrimaryWeapon(int nID) {
    m_nPrimaryModel = WeaponModelIndex(nID);
    ShowModel("m_objPrimaryWeapons_", m_nPrimaryModel);
}

void LobbyCharacter::SetSecondaryWeapon(int nID) {
    m_nSecondaryModel = WeaponModelIndex(nID);
    ShowModel("m_obSecondaryWeapons_", m_nSecondaryModel);
}

// NO_MODEL (-1) equals no i, so it hides each model found; a missing child is skipped.
void LobbyCharacter::ShowModel(const char* hand, int nModel) const {
    for (int i = 0; i < WEAPON_MODELS; ++i) {
        if (platform::Transform* model = GetGameObject().GetTransform().Find(hand + std::to_string(i))) {
            model->GetGameObject().SetActive(i == nModel);
        }
    }
}
