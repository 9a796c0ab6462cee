/*
 * Walks an account from the outside in and stops at the first broken rule, whose text is handed up
 * unchanged except for the character's index put in front. The account's own members come first,
 * then each character: its numbers and array lengths, then its weapon and item records, then its
 * equipment. That order matters, since the later checks look things up by slot and count on the
 * lengths tested before them. The account is only read, and a blank one is made alongside to
 * supply the expected experience table.
 */
#pragma once
// What a sound account is, checked member by member as the screens rely on it: the first thing
// that is not, or an empty text. The state tests and the hostile-save fuzz targets hold every
// loaded account to it, so it is written as checks, apart from the code that repairs.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "state/Account.h"
#include "state/AccountSoundness.h"
#include "state/Character.h"
#include "state/Contents.h"
#include "state/Security.h"
#include "tables/WeaponData.h"

namespace sound_account {

inline bool Within(int value, int low, int high) { return value >= low && value <= high; }

inline std::string FirstUnsoundRecord(const Player& player, const WeaponData& weapons) {
    for (const InventoryWeapons& r : player.m_InventoryWeapons) {
        // A record without an id must equal a default-made one in full, so leftover values in a
        // free record are reported too.
        if (r.nID <= 0) {
            if (r != InventoryWeapons{}) return "an empty weapon record holds values";
            continue;
        }
        const int full = weapons.GetDurability(r.nID);
        if (!Within(r.nLevel, 1, 10)) return "weapon " + std::to_string(r.nID) + " at level " + std::to_string(r.nLevel);
        // The upper bound holds only for weapons whose table durability is above 0: with 100 in
        // the table, 100 passes and 101 fails, while with 0 just negative values fail.
        if (r.nDurability < 0 || (full > 0 && r.nDurability > full)) return "weapon " + std::to_string(r.nID) + " durability";
        if (!Within(r.nStack, 0, Contents::MAX_ATTATCH)) return "weapon " + std::to_string(r.nID) + " stack";
    }
    for (const InventoryItems& r : player.m_InventoryItems) {
        // Either field at 0 or below makes the record an empty one, so an id left behind with a
        // stack of 0 is unsound.
        if ((r.nID <= 0 || r.nStack <= 0) && r != InventoryItems{}) return "an empty item record holds values";
    }
    for (const int nID : Player::kWeaponModels) {
        // The lookup can answer with a record of another id, which is how a missing model shows.
        // Models the character does not own need a record too, marked bLocked.
        if (player.GetInvenWeapon(nID).nID != nID) return "no record of model " + std::to_string(nID);
    }
    return "";
}

// Checks both directions: each filled slot must have a matching record, then each record marked
// equipped must be the one its slot holds.
inline std::string FirstUnsoundEquipment(const Player& player, const WeaponData& weapons) {
    for (size_t slot = 0; slot < player.m_EquipWeapon.size(); ++slot) {
        const int nID = player.m_EquipWeapon[slot].nID;
        if (nID == 0) continue;
        const std::string where = "slot " + std::to_string(slot) + " holds " + std::to_string(nID);
        const InventoryWeapons record = player.GetInvenWeapon(nID);
        if (record.nID != nID || record.bLocked) return where + ", which the character does not own";
        if (!EquipSlotTakes(static_cast<int>(slot), weapons.GetType(nID))) return where + ", which it does not take";
        // Records count slots from 1 and the array from 0, so slot 0 needs nSlot 1.
        if (!record.bEquiped || record.nSlot != static_cast<int>(slot) + 1) return where + ", its record says otherwise";
    }
    const auto& records = player.m_InventoryWeapons;
    for (auto r = records.begin(); r != records.end(); ++r) {
        // Both marks must be clear to skip: a record with nSlot 2 but not equipped goes on and
        // fails as not worn.
        if (!r->bEquiped && r->nSlot == 0) continue;
        // The search stops short of r and returns r when no earlier record has its id, so a second
        // record of the same weapon cannot be the equipped one.
        const bool first = std::find_if(records.begin(), r, [&](const InventoryWeapons& w) { return w.nID == r->nID; }) == r;
        // The range is tested first, so nSlot - 1 is a slot index the lookup can take.
        const bool worn = r->bEquiped && Within(r->nSlot, 1, Character::MAX_WEAPON_SLOT) &&
                          player.GetEquipWeapon(r->nSlot - 1).nID == r->nID;
        if (!first || !worn) return "weapon " + std::to_string(r->nID) + " is marked equipped in slot " + std::to_string(r->nSlot);
    }
    return "";
}

inline std::string FirstUnsoundCharacter(const Player& player, const WeaponData& weapons) {
    if (!Within(player.m_nLevel, 1, Character::MAX_LEVEL)) return "level " + std::to_string(player.m_nLevel);
    if (player.m_nExp < 0) return "experience " + std::to_string(player.m_nExp);
    if (!Within(player.m_nMission, 0, 50)) return "mission progress " + std::to_string(player.m_nMission);
    // Longer arrays pass; only missing entries are unsound.
    if (player.m_EquipWeapon.size() < static_cast<size_t>(Character::MAX_WEAPON_SLOT) ||
        player.m_InventoryWeapons.size() < static_cast<size_t>(Character::MAX_INVENTORY_WEAPONS) ||
        player.m_InventoryItems.size() < static_cast<size_t>(Character::MAX_INVENTORY_ITEMS)) {
        return "an array shorter than a new character's";
    }
    const std::string record = FirstUnsoundRecord(player, weapons);
    return !record.empty() ? record : FirstUnsoundEquipment(player, weapons);
}

inline std::string FirstUnsoundOption(const Account& a) {
    if (!Within(static_cast<int>(a.m_eLanguageOption), 0, 42)) return "language " + std::to_string(static_cast<int>(a.m_eLanguageOption));
    if (!Within(a.m_nGraphics, 0, 4)) return "graphics " + std::to_string(a.m_nGraphics);
    for (const float s : {a.m_fControlSensitiveX, a.m_fControlSensitiveY}) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(s >= 0.0f && s <= 1.0f)) return "sensitivity " + std::to_string(s);
    }
    return "";
}

inline std::string FirstUnsoundAccountMember(const Account& a) {
    Account made;  // a blank account given the game's experience table
    made.InitMaxExp();
    const std::vector<int>& game = made.m_nMaxExp;
    if (!Within(a.m_nCharSelectSlot, 0, Character::MAX_CHARACTER - 1)) return "slot " + std::to_string(a.m_nCharSelectSlot);
    if (a.m_Player.size() < static_cast<size_t>(Character::MAX_CHARACTER)) return "fewer than four characters";
    // The size is compared first because std::equal reads game.size() entries from the account's
    // table; entries beyond those are not looked at.
    if (a.m_nMaxExp.size() < game.size() || !std::equal(game.begin(), game.end(), a.m_nMaxExp.begin())) {
        return "an experience table other than the game's";
    }
    if (a.m_bOpenCharacter.size() < static_cast<size_t>(Character::MAX_CHARACTER) || !a.m_bOpenCharacter[0]) return "unlock flags";
    if (!Within(a.m_nAttendanceCount, 0, 28)) return "attendance count " + std::to_string(a.m_nAttendanceCount);
    // Cash has a lower bound only, unlike gold and free cash.
    if (!Within(a.GetGold(), 0, Security::MAX_GOLD) || a.GetCash() < 0 || !Within(a.GetFreeCash(), 0, Security::MAX_FREECASH)) {
        return "a wallet amount out of range";
    }
    for (const int best : {a.m_nScore, a.m_nWave, a.m_nKills, a.m_nTime, a.m_nHeadShot}) {
        if (best < 0) return "a best result below 0";
    }
    return FirstUnsoundOption(a);
}

// Empty when the account is sound.
inline std::string FirstUnsoundness(const Account& account, const WeaponData& weapons) {
    const std::string member = FirstUnsoundAccountMember(account);
    if (!member.empty()) return member;
    // Goes by the array's real size, so characters beyond the required count are checked too.
    for (size_t slot = 0; slot < account.m_Player.size(); ++slot) {
        const std::string character = FirstUnsoundCharacter(account.m_Player[slot], weapons);
        if (!character.empty()) return "character " + std::to_string(slot) + ": " + character;
    }
    return "";
}

}  // namespace sound_account
