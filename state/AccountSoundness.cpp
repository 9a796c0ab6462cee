/*
 * Repairs an account in place, taking replacement values from a default account built for the
 * purpose. The account-wide repairs run first, and the tables lead them because they add the
 * missing characters that the final loop then visits. For each character, containers grow and
 * records are cleaned before absent models are added, and equipment comes last because its slots
 * are judged against those records. Out-of-range values are clamped, replaced or emptied without
 * any message to the caller.
 */
#include "state/AccountSoundness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/device/LocaleLanguage.h"
#include "state/Character.h"
#include "state/Contents.h"
#include "state/Security.h"

namespace {

constexpr int kAttendanceDays = 28;
constexpr int kMaxGraphics = 4;
constexpr int kMaxWeaponLevel = 10;        // the store upgrades a weapon up to it
constexpr int kLastMissionProgress = 50;  // past the campaigns' 20, 20 and 10 missions
constexpr auto kNoLimit = std::numeric_limits<int>::max();

template <typename T>
void GrowTo(std::vector<T>& elements, int count) {
    // Only lengthens: with a count of 100, 60 records gain 40 value-initialised ones, while 120
    // records stay 120.
    if (elements.size() < static_cast<size_t>(count)) elements.resize(static_cast<size_t>(count));
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// A NaN compares false with both bounds, so clamp alone would return it unchanged; infinities do
// clamp, to 0 or 1.
float SoundSensitivity(float value, float fallback) { return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f); }

// A wallet amount is written again only when out of range, so a text in range stays as written.
template <typename Store>
void HoldAmount(int amount, int most, Store store) {
    const int held = std::clamp(amount, 0, most);
    if (held != amount) store(held);
}

void MakeWalletSound(Account& account) {
    HoldAmount(account.GetGold(), Security::MAX_GOLD, [&](int n) { account.SetGold(n); });
    HoldAmount(account.GetCash(), kNoLimit, [&](int n) { account.SetCash(n); });
    HoldAmount(account.GetFreeCash(), Security::MAX_FREECASH, [&](int n) { account.SetFreeCash(n); });
}

void MakeOptionsSound(Account& account, const Account& fresh) {
    if (!platform::IsLanguageNumber(static_cast<int>(account.m_eLanguageOption))) {
        account.m_eLanguageOption = fresh.m_eLanguageOption;
    }
    if (!InRange(account.m_nGraphics, 0, kMaxGraphics)) account.m_nGraphics = fresh.m_nGraphics;
    account.m_fControlSensitiveX = SoundSensitivity(account.m_fControlSensitiveX, fresh.m_fControlSensitiveX);
    account.m_fControlSensitiveY = SoundSensitivity(account.m_fControlSensitiveY, fresh.m_fControlSensitiveY);
}

void MakeCountsSound(Account& account) {
    // A bad slot falls back to 0 rather than to the nearest: 7 gives 0 where a clamp would give 3.
    // Slot 0 is the character MakeTablesSound has unlocked.
    if (!InRange(account.m_nCharSelectSlot, 0, Character::MAX_CHARACTER - 1)) account.m_nCharSelectSlot = 0;
    account.m_nAttendanceCount = std::clamp(account.m_nAttendanceCount, 0, kAttendanceDays);
    for (int* best : {&account.m_nScore, &account.m_nWave, &account.m_nKills, &account.m_nTime, &account.m_nHeadShot}) {
        *best = std::max(*best, 0);
    }
}

void MakeRecordSound(InventoryWeapons& record, const WeaponData& weapons) {
    // Returning early keeps the record all zeros; the clamp below would raise an empty record's
    // level to 1.
    if (record.nID <= 0) {
        record = {};
        return;
    }
    const int full = weapons.GetDurability(record.nID);
    record.nLevel = std::clamp(record.nLevel, 1, kMaxWeaponLevel);
    // If the table gives no positive durability, only the lower bound applies. With a full value
    // of 80, 95 becomes 80 and -3 becomes 0.
    record.nDurability = std::clamp(record.nDurability, 0, full > 0 ? full : kNoLimit);
    record.nStack = std::clamp(record.nStack, 0, Contents::MAX_ATTATCH);
}

void MakeItemSound(InventoryItems& record) {
    if (record.nID <= 0 || record.nStack <= 0) record = {};
}

void AddMissingModels(Player& player, const WeaponData& weapons) {
    for (const int nID : Player::kWeaponModels) {
        if (player.GetInvenWeapon(nID).nID == nID) continue;
        // A full inventory gains one empty record and the add is repeated, so the vector can end
        // up longer than MAX_INVENTORY_WEAPONS.
        if (!player.AddInvenWeapon(nID, 0, weapons)) {  // no empty record left
            player.m_InventoryWeapons.emplace_back();
            player.AddInvenWeapon(nID, 0, weapons);
        }
    }
}

bool IsInEarlierSlot(const Player& player, size_t nSlot, int nID) {
    const auto earlier = player.m_EquipWeapon.begin() + static_cast<std::ptrdiff_t>(nSlot);
    return std::any_of(player.m_EquipWeapon.begin(), earlier, [&](const EquipedWeapons& slot) { return slot.nID == nID; });
}

bool SlotHoldsSoundly(const Player& player, size_t nSlot, const WeaponData& weapons) {
    const int nID = player.m_EquipWeapon[nSlot].nID;
    const InventoryWeapons record = player.GetInvenWeapon(nID);
    // A weapon without a record fails the id comparison. The test for earlier slots comes last and
    // matters for slots 0 and 1, the only two that take the same kinds.
    return nID > 0 && record.nID == nID && !record.bLocked && EquipSlotTakes(static_cast<int>(nSlot), weapons.GetType(nID)) &&
           !IsInEarlierSlot(player, nSlot, nID);
}

void MakeEquipmentSound(Player& player, const WeaponData& weapons) {
    // Ascending order matters, since the duplicate test sees earlier slots already repaired. A
    // pistol in slots 0 and 2 is removed from 0, which does not take it, and so stays in 2.
    for (size_t slot = 0; slot < player.m_EquipWeapon.size(); ++slot) {
        if (player.m_EquipWeapon[slot].nID != 0 && !SlotHoldsSoundly(player, slot, weapons)) player.m_EquipWeapon[slot] = {};
    }
    // The equip slots decide: marks on the records are wiped, then set again from the slots, so a
    // stale mark from the save cannot survive.
    for (InventoryWeapons& record : player.m_InventoryWeapons) {
        record.bEquiped = false;
        record.nSlot = 0;
    }
    for (size_t slot = 0; slot < player.m_EquipWeapon.size(); ++slot) {
        const int nID = player.m_EquipWeapon[slot].nID;
        if (nID == 0) continue;
        player.EquipInvenWeapon(nID, true);
        player.EquipInvenWeaponSlot(nID, static_cast<int>(slot) + 1);
    }
}

void MakeCharacterSound(Player& player, const WeaponData& weapons) {
    player.m_nLevel = std::clamp(player.m_nLevel, 1, Character::MAX_LEVEL);
    player.m_nExp = std::max(player.m_nExp, 0);
    player.m_nMission = std::clamp(player.m_nMission, 0, kLastMissionProgress);
    GrowTo(player.m_EquipWeapon, Character::MAX_WEAPON_SLOT);
    GrowTo(player.m_InventoryWeapons, Character::MAX_INVENTORY_WEAPONS);
    GrowTo(player.m_InventoryItems, Character::MAX_INVENTORY_ITEMS);
    for (InventoryWeapons& record : player.m_InventoryWeapons) MakeRecordSound(record, weapons);
    for (InventoryItems& record : player.m_InventoryItems) MakeItemSound(record);
    AddMissingModels(player, weapons);
    MakeEquipmentSound(player, weapons);
}

void MakeTablesSound(Account& account, const Account& fresh) {
    account.InitMaxExp();
    GrowTo(account.m_bOpenCharacter, Character::MAX_CHARACTER);
    account.m_bOpenCharacter[0] = true;
    while (account.m_Player.size() < static_cast<size_t>(Character::MAX_CHARACTER)) {
        // The current size is the next slot to fill: with two characters present, the fresh ones
        // at 2 and 3 are appended in turn.
        account.m_Player.push_back(fresh.m_Player[account.m_Player.size()]);
    }
}

}  // namespace

bool EquipSlotTakes(int nSlot, WEAPON_TYPE eType) {
    switch (nSlot) {
        case 0:
        case 1:
            return eType == WEAPON_TYPE::e_ASSAULT || eType == WEAPON_TYPE::e_SMG || eType == WEAPON_TYPE::e_SHOTGUN ||
                   eType == WEAPON_TYPE::e_SNIPER;
        case 2: return eType == WEAPON_TYPE::e_PISTOL;
        case 3: return eType == WEAPON_TYPE::e_HEAVY || eType == WEAPON_TYPE::e_EQUIP;
        default: return false;
    }
}

void MakeSound(Account& account, const WeaponData& weapons, int nSystemLanguage) {
    const Account fresh(weapons, nSystemLanguage);  // the defaults, as a new account has them
    MakeTablesSound(account, fresh);
    MakeCountsSound(account);
    MakeOptionsSound(account, fresh);
    MakeWalletSound(account);
    for (Player& player : account.m_Player) MakeCharacterSound(player, weapons);
}
