#pragma once
// What a battle start costs: durability of the two guns and one piece of the attachment, charged
// for the character and equipment that go into the battle. A start whose battle has not begun
// yet may be pressed again; a charge kept for it lets the second press charge nothing for the
// same equipment, and give back what the first took when other equipment goes instead.

#include "state/Account.h"
#include "tables/WeaponData.h"

struct StartSelection {
    int nCharacterSlot = 0;
    int nWeapon1 = 0;     // the guns of equip slots 0 and 1
    int nWeapon2 = 0;
    int nAttachment = 0;  // the item of the attachment slot
    bool operator==(const StartSelection&) const = default;
};

struct StartCharge {
    StartSelection selection;
    int nDurabilityTaken1 = 0;  // what the charge took, which may be less than the cost near 0
    int nDurabilityTaken2 = 0;
    int nPiecesTaken = 0;
};

StartCharge ChargeStart(Account& account, const StartSelection& selection, int nDurabilityCost);
// Gives back what the charge took, within each gun's full durability.
void RefundStart(Account& account, const StartCharge& charge, const WeaponData& weapons);
