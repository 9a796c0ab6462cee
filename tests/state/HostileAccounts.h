/*
 * Builds a list of named cases, each a pair of edits to the rich account: one makes the account a
 * save holds, the other the account expected after loading. HostileCases calls one builder per
 * area of the account, and each builder turns a small table of held and sound values into closures
 * appended to the shared vector. Nothing is edited until Shaped runs a closure on a fresh rich
 * account, so cases don't affect each other. The closures outlive their tables, so they capture by
 * value. Many expectations rest on what the rich account wears and leaves empty, so a change there
 * can change the right answers here.
 */
#pragma once
// Accounts holding what a save's format allows but the game never writes: the rich account with
// one member out of range in turn, each with the account a load should make of it. A character's
// member is the current character's, whom the lobby's screens show. The state tests load every
// case; the lobby's tests open the lobby on some.

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "state/Account.h"
#include "tests/state/StateTestSupport.h"

namespace hostile_accounts {

using Shape = std::function<void(Account&)>;

constexpr int kDeviceLanguage = 10;  // the language of the device the cases are loaded on
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An empty sound shape says the load must restore the rich account exactly, which is stronger than
// saying the bad value is gone.
struct HostileCase {
    std::string what;
    Shape hostile;  // what the save holds, from the rich account
    Shape sound;    // what the load makes of it, from the rich account; nothing: the rich account itself
};

// Takes the table from InitMaxExp instead of copying its numbers here, so the expectations follow
// the game's table when it changes.
inline std::vector<int> GameExperienceTable() {
    Account blank;
    blank.InitMaxExp();
    return blank.m_nMaxExp;
}

// Writes the encoded text straight into the stored member, so the number reaches the save without
// passing through SetGold.
inline void StoreGoldText(Account& a, const std::string& decimal) { a.m_strGold = Account::Base64Encoding(decimal); }

// Taken off as the inventory takes a weapon off.
inline void TakeOff(Player& player, int nID) {
    player.EquipInvenWeapon(nID, false);
    // A record counts slots from 1, with 0 for none, while the equip array counts from 0: a weapon
    // in equip slot 3 has a record saying 4. The equip array isn't touched here, so a caller that
    // also wants the slot empty clears it separately.
    player.EquipInvenWeaponSlot(nID, 0);
}

// A record with id 0 counts as empty. When none is left, one is appended, which may move the whole
// vector, so references taken to its records earlier must not be used afterwards.
inline InventoryWeapons& FirstEmptyRecord(Player& player) {
    for (InventoryWeapons& record : player.m_InventoryWeapons) {
        if (record.nID == 0) return record;
    }
    return player.m_InventoryWeapons.emplace_back();
}

inline void AddAccountCases(std::vector<HostileCase>& cases) {
    // The account has four characters, so -1 and 4 are the nearest values outside slots 0 to 3.
    // Each falls back to slot 0, not to the nearest valid slot: 4 becomes 0, not 3.
    for (const int slot : {-1, 4, INT_MIN, INT_MAX}) {
        cases.push_back({"selected slot " + std::to_string(slot), [=](Account& a) { a.SetCharSlot(slot); },
                         [](Account& a) { a.SetCharSlot(0); }});
    }
    const std::vector<int> game = GameExperienceTable();
    const struct {
        const char* what;
        std::vector<int> held, sound;
    } tables[] = {
        {"no experience table", {}, game},
        {"an experience table of 5 levels", {500, 1500, 3750, 7875, 14175}, game},
        {"an experience table of zeros", std::vector<int>(18, 0), game},
        {"an experience table of negative thresholds", std::vector<int>(18, -1), game},
        {"an experience table of 20 levels keeps its last two", std::vector<int>(20, 7), [&] {
             std::vector<int> longer = game;
             longer.insert(longer.end(), {7, 7});
             return longer;
         }()},
    };
    for (const auto& t : tables) {
        // Here t is a reference, but capturing it by value copies the whole table entry, vectors
        // included, so the closures still work once the array is gone.
        cases.push_back({t.what, [=](Account& a) { a.m_nMaxExp = t.held; }, [=](Account& a) { a.m_nMaxExp = t.sound; }});
    }
    // The first flag is forced to true, a short list is padded to four with false, and a longer
    // one keeps its length. For example {false, true} becomes {true, true, false, false}, while
    // six flags stay six and only the first changes.
    const struct {
        std::vector<bool> held, sound;
    } unlocks[] = {
        {{}, {true, false, false, false}},
        {{false}, {true, false, false, false}},
        {{false, true}, {true, true, false, false}},
        {{false, true, false, true, true, true}, {true, true, false, true, true, true}},
    };
    for (const auto& u : unlocks) {
        cases.push_back({std::to_string(u.held.size()) + " unlock flags, the first locked",
                         [=](Account& a) { a.m_bOpenCharacter = u.held; }, [=](Account& a) { a.m_bOpenCharacter = u.sound; }});
    }
    // The count is held to 0 to 28 by moving to the nearest bound: 29 becomes 28 and -1 becomes 0.
    const struct {
        int held, sound;
    } attendance[] = {{-1, 0}, {29, 28}, {INT_MIN, 0}, {INT_MAX, 28}};
    for (const auto& c : attendance) {
        cases.push_back({"attendance count " + std::to_string(c.held), [=](Account& a) { a.m_nAttendanceCount = c.held; },
                         [=](Account& a) { a.m_nAttendanceCount = c.sound; }});
    }
}

inline void AddBestResultCases(std::vector<HostileCase>& cases) {
    // Pointers to members let one loop cover all five results. Only negative values are listed,
    // each expected to become 0.
    const struct {
        const char* name;
        int Account::*field;
    } bests[] = {{"score", &Account::m_nScore},
                 {"wave", &Account::m_nWave},
                 {"kills", &Account::m_nKills},
                 {"time", &Account::m_nTime},
                 {"head shots", &Account::m_nHeadShot}};
    for (const auto& b : bests) {
        for (const int held : {-1, INT_MIN}) {
            cases.push_back({std::string("best ") + b.name + " " + std::to_string(held), [=](Account& a) { a.*b.field = held; },
                             [=](Account& a) { a.*b.field = 0; }});
        }
    }
}

inline void AddOptionCases(std::vector<HostileCase>& cases) {
    // 43 is the first number above the accepted range. An unknown language becomes the device's,
    // not the nearest known one, so 1000 loads as 10.
    for (const int language : {-1, 43, 1000, INT_MIN, INT_MAX}) {
        cases.push_back({"language " + std::to_string(language),
                         [=](Account& a) { a.m_eLanguageOption = static_cast<SystemLanguage>(language); },
                         [](Account& a) { a.m_eLanguageOption = static_cast<SystemLanguage>(kDeviceLanguage); }});
    }
    for (const int language : {0, 41, 42}) {  // the device's own numbers, past the named ones included
        // The same shape serves as held and expected, which states that the load must leave the
        // value alone.
        const Shape kept = [=](Account& a) { a.m_eLanguageOption = static_cast<SystemLanguage>(language); };
        cases.push_back({"language " + std::to_string(language) + " is kept", kept, kept});
    }
    // Anything outside 0 to 4 becomes 2 instead of moving to the nearest bound, so both -1 and 5
    // load as 2.
    for (const int graphics : {-1, 5, INT_MIN, INT_MAX}) {
        cases.push_back({"graphics " + std::to_string(graphics), [=](Account& a) { a.m_nGraphics = graphics; },
                         [](Account& a) { a.m_nGraphics = 2; }});
    }
    // Zero is a real setting: a check that took it for an unset value and put 2 in its place would
    // fail here.
    const Shape lowest = [](Account& a) { a.m_nGraphics = 0; };
    cases.push_back({"graphics 0 is kept", lowest, lowest});
    // Numbers, infinities included, are clamped to 0 to 1, but NaN becomes 0.5. It needs its own
    // test in the load, because NaN compares false with both bounds and a plain pair of
    // comparisons would let it through.
    const struct {
        float held, sound;
    } sensitivities[] = {{kNaN, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {kInfinity, 1.0f}, {-kInfinity, 0.0f}};
    for (const auto& s : sensitivities) {
        for (float Account::*axis : {&Account::m_fControlSensitiveX, &Account::m_fControlSensitiveY}) {
            cases.push_back({"sensitivity " + std::to_string(s.held), [=](Account& a) { a.*axis = s.held; },
                             [=](Account& a) { a.*axis = s.sound; }});
        }
    }
}

inline void AddWalletCases(std::vector<HostileCase>& cases) {
    // Gold is held to 0 to 240,000 and free gems to 0 to 100,000, so one past the cap loads as the
    // cap. Paid gems have only the lower bound.
    const struct {
        const char* what;
        Shape held, sound;
    } wallets[] = {
        {"gold -5", [](Account& a) { StoreGoldText(a, "-5"); }, [](Account& a) { a.SetGold(0); }},
        {"gold 240,001", [](Account& a) { StoreGoldText(a, "240001"); }, [](Account& a) { a.SetGold(240000); }},
        {"gold 2^31 - 1", [](Account& a) { StoreGoldText(a, "2147483647"); }, [](Account& a) { a.SetGold(240000); }},
        {"paid gems -7", [](Account& a) { a.SetCash(-7); }, [](Account& a) { a.SetCash(0); }},
        {"free gems -1", [](Account& a) { a.SetFreeCash(-1); }, [](Account& a) { a.SetFreeCash(0); }},
        {"free gems 100,001", [](Account& a) { a.m_strFreeCash = Account::Base64Encoding("100001"); },
         [](Account& a) { a.SetFreeCash(100000); }},
    };
    for (const auto& w : wallets) cases.push_back({w.what, w.held, w.sound});
    // The percent sign is outside the Base64 alphabet, so the text can't be decoded. The stored
    // text itself is expected to stay, not to be rewritten as an encoded 0.
    const Shape unreadable = [](Account& a) { a.m_strGold = "%%%"; };
    cases.push_back({"an unreadable wallet text reads 0 and is kept", unreadable, unreadable});
    const Shape rich = [](Account& a) { a.SetCash(INT_MAX); };
    cases.push_back({"paid gems have no cap", rich, rich});
}

inline void AddCharacterCases(std::vector<HostileCase>& cases) {
    // Levels are held to 1 to 18, mission progress to 0 to 50, and experience only to 0 or more.
    // Each bad value moves to the nearest bound, so level 19 becomes 18 and level 0 becomes 1.
    const struct {
        const char* what;
        int Player::*field;
        int held, sound;
    } counts[] = {
        {"level", &Player::m_nLevel, 0, 1},           {"level", &Player::m_nLevel, -5, 1},
        {"level", &Player::m_nLevel, 19, 18},         {"level", &Player::m_nLevel, INT_MIN, 1},
        {"level", &Player::m_nLevel, INT_MAX, 18},    {"experience", &Player::m_nExp, -1, 0},
        {"experience", &Player::m_nExp, INT_MIN, 0},  {"mission progress", &Player::m_nMission, -1, 0},
        {"mission progress", &Player::m_nMission, 51, 50}, {"mission progress", &Player::m_nMission, INT_MAX, 50},
    };
    for (const auto& c : counts) {
        cases.push_back({std::string("character ") + c.what + " " + std::to_string(c.held),
                         [=](Account& a) { a.GetPlayer().*c.field = c.held; }, [=](Account& a) { a.GetPlayer().*c.field = c.sound; }});
    }
}

inline void AddRecordCases(std::vector<HostileCase>& cases) {
    // Weapon levels run from 1 to 10 and stacks from 0 to 99, while durability is capped by the
    // weapon's own full value, 300 for 2001. Both shapes go through the same setter, so the two
    // accounts differ in that one value only.
    const struct {
        const char* what;
        void (Player::*set)(int, int);
        int nID, held, sound;
    } values[] = {
        {"weapon level", &Player::SetInvenWeaponLevel, 2002, 0, 1},
        {"weapon level", &Player::SetInvenWeaponLevel, 2002, 11, 10},
        {"weapon level", &Player::SetInvenWeaponLevel, 2002, INT_MIN, 1},
        {"weapon level", &Player::SetInvenWeaponLevel, 2002, INT_MAX, 10},
        {"durability", &Player::SetInvenWeaponDur, 2001, -1, 0},
        {"durability", &Player::SetInvenWeaponDur, 2001, 301, 300},
        {"durability", &Player::SetInvenWeaponDur, 2001, INT_MAX, 300},
        {"stack", &Player::SetInvenWeaponStack, 7001, -1, 0},
        {"stack", &Player::SetInvenWeaponStack, 7001, 100, 99},
        {"stack", &Player::SetInvenWeaponStack, 7001, INT_MIN, 0},
    };
    for (const auto& v : values) {
        cases.push_back({std::string(v.what) + " " + std::to_string(v.held),
                         [=](Account& a) { (a.GetPlayer().*v.set)(v.nID, v.held); },
                         [=](Account& a) { (a.GetPlayer().*v.set)(v.nID, v.sound); }});
    }
    // With no table entry there is no full durability to cap by, so even INT_MAX, the sixth value,
    // must come through unchanged.
    const Shape unknown = [](Account& a) { FirstEmptyRecord(a.GetPlayer()) = {8001, 1, false, false, 0, INT_MAX, 1, 0, 0}; };
    cases.push_back({"a weapon the table does not know keeps any durability", unknown, unknown});
    // The bad record goes into an empty one, so blanking it gives back the rich account.
    cases.push_back({"a record of a negative id",
                     [](Account& a) { FirstEmptyRecord(a.GetPlayer()) = {-5, 3, true, false, 2, 50, 4, 1, 2}; }, {}});
    cases.push_back({"an empty record with values", [](Account& a) { a.GetPlayer().m_InventoryWeapons[0] = {0, 3, true, true, 4, 9, 9, 9, 9}; }, {}});
    // The record is blanked in place, and the load must make it again just as the rich account
    // holds it. That works only for a weapon the rich account has left as a newly added, locked
    // one.
    cases.push_back({"a missing weapon model is added locked", [](Account& a) {
                         for (InventoryWeapons& r : a.GetPlayer().m_InventoryWeapons) {
                             if (r.nID == 3001) r = {};
                         }
                     }, {}});
    const struct {
        const char* what;
        InventoryItems held;
    } items[] = {{"an item of a negative id", {-3, 5, 1}}, {"an item of no stack", {501, 0, 0}}, {"an item of a negative stack", {501, -2, 0}}};
    // All three are expected to be blanked, so this relies on the rich account's first item record
    // being empty.
    for (const auto& i : items) cases.push_back({i.what, [=](Account& a) { a.GetPlayer().m_InventoryItems[0] = i.held; }, {}});
}

inline void AddArrayCases(std::vector<HostileCase>& cases) {
    cases.push_back({"no equip slots", [](Account& a) { a.GetPlayer().m_EquipWeapon.clear(); },
                     [](Account& a) {
                         Player& p = a.GetPlayer();
                         p.m_EquipWeapon.assign(4, {});
                         // With no slots left nothing is worn, so the records of both weapons the
                         // rich account wears, 2001 in slot 0 and 1001 in slot 2, must lose their
                         // marks too.
                         for (const int id : {2001, 1001}) TakeOff(p, id);
                     }});
    cases.push_back({"one equip slot", [](Account& a) { a.GetPlayer().m_EquipWeapon.resize(1); },
                     [](Account& a) {
                         Player& p = a.GetPlayer();
                         // Cutting the array to one slot keeps 2001 in slot 0. The rich account's
                         // slots 1 and 3 are already empty, so only slot 2 and the record of 1001
                         // differ once the array is back to four.
                         p.SetEquipWeapon(2, {});
                         TakeOff(p, 1001);
                     }});
    cases.push_back({"six equip slots, the extra two emptied",
                     [](Account& a) { a.GetPlayer().m_EquipWeapon.insert(a.GetPlayer().m_EquipWeapon.end(), {{7001, 1, 100}, {2001, 1, 300}}); },
                     [](Account& a) { a.GetPlayer().m_EquipWeapon.resize(6); }});
    cases.push_back({"no weapon records", [](Account& a) { a.GetPlayer().m_InventoryWeapons.clear(); },
                     [](Account& a) {
                         Player& p = a.GetPlayer();
                         for (InventoryWeapons& r : p.m_InventoryWeapons) {
                             // Every weapon returns in its starting state: not equipped, in no
                             // slot and at full durability, with its own index. The equip slots
                             // are then cleared, since nothing in that state may be worn.
                             if (r.nID != 0) r = {r.nID, 1, false, true, 0, GameWeapons().GetDurability(r.nID), 1, 0, r.nWeaponIndex};
                         }
                         p.m_EquipWeapon.assign(4, {});
                     }});
    // Erasing the blank records moves the remaining ones to the front. The expected account
    // repeats that step before growing to 100, so the new blanks come at the end and not in their
    // old places.
    const Shape onlyModels = [](Account& a) { std::erase(a.GetPlayer().m_InventoryWeapons, InventoryWeapons{}); };
    cases.push_back({"only the model records", onlyModels, [=](Account& a) {
                         onlyModels(a);
                         a.GetPlayer().m_InventoryWeapons.resize(100);
                     }});
    // 100 records is a minimum, not a cap: a longer list keeps its length.
    const Shape moreRecords = [](Account& a) { a.GetPlayer().m_InventoryWeapons.resize(150); };
    cases.push_back({"150 weapon records", moreRecords, moreRecords});
    cases.push_back({"no item records", [](Account& a) { a.GetPlayer().m_InventoryItems.clear(); }, {}});
}

inline void AddEquipmentCases(std::vector<HostileCase>& cases) {
    // Each weapon is refused in its slot, which ends up empty instead of getting its old weapon
    // back. Putting 1001 in slot 0 pushes out 2001, so 2001 must be taken off, while 1001 stays
    // worn in slot 2. When 2001 is also put in slot 1, the earlier slot 0 keeps it and no record
    // changes.
    const struct {
        const char* what;
        int slot, nID;
        int takenOff;  // the record the slot held before, now in no slot
    } emptied[] = {
        {"a locked rifle in slot 1", 1, 2002, 0},
        {"a weapon the character has no record of", 1, 8001, 0},
        {"a negative id", 1, -2001, 0},
        {"a pistol in slot 0", 0, 1001, 2001},
        {"an attachment in slot 1", 1, 7001, 0},
        {"a rifle in the pistol slot", 2, 2002, 1001},
        {"a rifle in the attachment slot", 3, 2001, 0},
        {"a rifle in two slots", 1, 2001, 0},
    };
    for (const auto& e : emptied) {
        cases.push_back({e.what, [=](Account& a) { a.GetPlayer().SetEquipWeapon(e.slot, {e.nID, 1, 100}); },
                         [=](Account& a) {
                             a.GetPlayer().SetEquipWeapon(e.slot, {});
                             if (e.takenOff != 0) TakeOff(a.GetPlayer(), e.takenOff);
                         }});
    }
    // The equip slot decides and the record follows: the attachment stays worn, and its record
    // gains the mark and slot number 4.
    cases.push_back({"an owned attachment whose record is not marked", [](Account& a) { a.GetPlayer().SetEquipWeaponID(3, 7001); },
                     [](Account& a) {
                         a.GetPlayer().SetEquipWeaponID(3, 7001);
                         a.GetPlayer().EquipInvenWeapon(7001, true);
                         a.GetPlayer().EquipInvenWeaponSlot(7001, 4);
                     }});
    // These records disagree with the equip slots, which are sound, so the marks are set again
    // from the slots and the rich account returns. The record of 2001, for example, goes from slot
    // 7 back to 1.
    const struct {
        const char* what;
        Shape held;
    } records[] = {
        {"a record marked equipped in no slot",
         [](Account& a) {
             a.GetPlayer().EquipInvenWeapon(2002, true);
             a.GetPlayer().EquipInvenWeaponSlot(2002, 2);
         }},
        {"a worn weapon's record marked unequipped", [](Account& a) { TakeOff(a.GetPlayer(), 2001); }},
        {"a record in slot 7", [](Account& a) { a.GetPlayer().EquipInvenWeaponSlot(2001, 7); }},
        {"a worn weapon's record in another slot", [](Account& a) { a.GetPlayer().EquipInvenWeaponSlot(2001, 2); }},
    };
    for (const auto& r : records) cases.push_back({r.what, r.held, {}});
    // Only one record may be marked for a worn weapon. The duplicate is kept with its other
    // values, but loses its equipped mark and its slot number.
    const InventoryWeapons second{2001, 1, true, false, 1, 300, 1, 0, 3};
    cases.push_back({"a second record of a worn weapon", [=](Account& a) { a.GetPlayer().m_InventoryWeapons.push_back(second); },
                     [=](Account& a) { a.GetPlayer().m_InventoryWeapons.push_back({2001, 1, false, false, 0, 300, 1, 0, 3}); }});
}

inline std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    // A new group of cases reaches the tests only when its builder is listed here.
    for (const auto add : {AddAccountCases, AddBestResultCases, AddOptionCases, AddWalletCases, AddCharacterCases,
                           AddRecordCases, AddArrayCases, AddEquipmentCases}) {
        add(cases);
    }
    return cases;
}

// Starts from a new rich account on each call and returns it by value. The check matters because
// calling an empty std::function throws.
inline Account Shaped(const Shape& shape) {
    Account account = RichAccount();
    if (shape) shape(account);
    return account;
}

}  // namespace hostile_accounts
