/*
 * Maps a weapon identifier to a position in the model array through a table of families, then
 * leaves just that model active.
 */
#include "battle/player/DeadCharacter.h"

#include "platform/content/ComponentTypeOf.h"

namespace {

// Each weapon family's identifiers from its first, and the model position of that first one.
// Position 2 belongs to no weapon.
struct Family {
    int firstID;
    int count;
    int firstModel;
};
// Identifiers within a family are consecutive, and so are their models: 1001 and 1002 take 0 and
// 1, 2001 starts at 3, and 7002 ends at 22.
constexpr std::array<Family, 7> FAMILIES{{
    {1001, 2, 0}, {2001, 4, 3}, {3001, 3, 7}, {4001, 5, 10}, {5001, 2, 15}, {6001, 4, 17}, {7001, 2, 21},
}};

}  // namespace

platform::ComponentType DeadCharacter::ContentType() {
    return platform::ComponentTypeOf<DeadCharacter>("DeadCharacter").Field("m_objUsingWeapons", &DeadCharacter::m_objUsingWeapons).Done();
}

int DeadCharacter::ModelOf(int nID) {
    for (const Family& family : FAMILIES) {
        // For 4003 this gives 10 + (4003 - 4001) = 12.
        if (nID >= family.firstID && nID < family.firstID + family.count) return family.firstModel + (nID - family.firstID);
    }
    return NO_MODEL;
}

void DeadCharacter::SetUsingWeapon(int nID) {
    for (const auto& model : m_objUsingWeapons) {
        if (model) model->SetActive(false);
    }
    const int nModel = ModelOf(nID);
    // NO_MODEL is -1 and must be ruled out before the cast, which would make it a huge index.
    if (nModel != NO_MODEL && m_objUsingWeapons[static_cast<size_t>(nModel)]) m_objUsingWeapons[static_cast<size_t>(nModel)]->SetActive(true);
}
