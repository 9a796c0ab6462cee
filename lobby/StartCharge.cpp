/*
 * Charges a battle start and keeps, beside the selection, what each removal really took.
 * ChargeStart measures every item before and after removing from it, and RefundStart adds those
 * measured amounts back to whatever the same character holds by then.
 */
#include "lobby/StartCharge.h"

#include <algorithm>

namespace {

// The difference is returned, not nCost: if a gun with 3 left drops to 0 at a cost of 5, the
// charge records 3.
int TakeDurability(Player& player, int nWeapon, int nCost) {
    const int before = player.GetInvenWeaponDur(nWeapon);
    player.RemoveInvenWeaponDur(nWeapon, nCost);
    return before - player.GetInvenWeaponDur(nWeapon);
}

void GiveDurability(Player& player, int nWeapon, int nTaken, const WeaponData& weapons) {
    if (nTaken <= 0) return;
    const int full = weapons.GetDurability(nWeapon);
    // Added to the present durability, then capped: 5 taken, 98 now and a full value of 100 gives
    // 100, not 103. A full value of 0 or less sets no cap.
    const int refunded = player.GetInvenWeaponDur(nWeapon) + nTaken;
    player.SetInvenWeaponDur(nWeapon, full > 0 ? std::min(refunded, full) : refunded);
}

}  // namespace

StartCharge ChargeStart(Account& account, const StartSelection& selection, int nDurabilityCost) {
    Player& player = account.GetPlayer(selection.nCharacterSlot);
    StartCharge charge{selection};
    charge.nDurabilityTaken1 = TakeDurability(player, selection.nWeapon1, nDurabilityCost);
    charge.nDurabilityTaken2 = TakeDurability(player, selection.nWeapon2, nDurabilityCost);
    const int pieces = player.GetInvenWeapon(selection.nAttachment).nStack;
    player.RemoveInvenAttachment(selection.nAttachment);
    charge.nPiecesTaken = pieces - player.GetInvenWeapon(selection.nAttachment).nStack;
    return charge;
}

void RefundStart(Account& account, const StartCharge& charge, const WeaponData& weapons) {
    Player& player = account.GetPlayer(charge.selection.nCharacterSlot);
    GiveDurability(player, charge.selection.nWeapon1, charge.nDurabilityTaken1, weapons);
    GiveDurability(player, charge.selection.nWeapon2, charge.nDurabilityTaken2, weapons);
    const int pieces = player.GetInvenWeapon(charge.selection.nAttachment).nStack;
    if (charge.nPiecesTaken > 0) player.SetInvenWeaponStack(charge.selection.nAttachment, pieces + charge.nPiecesTaken);
}
