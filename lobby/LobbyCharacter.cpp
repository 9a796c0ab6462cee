/*
 * Translates weapon ids into gun model indices through one table that both hands share, and stores
 * the result per hand.
 */
#include "lobby/LobbyCharacter.h"

#include <algorithm>

#include "platform/content/ComponentTypeOf.h"

namespace {

// The weapon each gun model shows, in model order: rifles, SMGs, shotguns, snipers.
constexpr std::array<int, LobbyCharacter::WEAPON_MODELS> kModelWeapons{2001, 2002, 2003, 2004, 3001, 3002, 3003,
                                                                       4001, 4002, 4003, 4004, 4005, 5001, 5002};

}  // namespace

platform::ComponentType LobbyCharacter::ContentType() {
    return platform::ComponentTypeOf<LobbyCharacter>("LobbyCharacter").Done();
}

// The index is the id's position in the table: 2001 gives 0, 3001 gives 4, 5002 gives 13.
// Reordering the table therefore changes which model an id selects.
int LobbyCharacter::WeaponModelIndex(int nID) {
    const auto found = std::find(kModelWeapons.begin(), kModelWeapons.end(), nID);
    return found != kModelWeapons.end() ? static_cast<int>(found - kModelWeapons.begin()) : NO_MODEL;
}

void LobbyCharacter::SetPrimaryWeapon(int nID) { m_nPrimaryModel = WeaponModelIndex(nID); }

void LobbyCharacter::SetSecondaryWeapon(int nID) { m_nSecondaryModel = WeaponModelIndex(nID); }
