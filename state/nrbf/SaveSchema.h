/*
 * Describes each save class at compile time: its name in the file, whether it is a value record,
 * and an ordered table pairing member names with pointers to members. Code that walks a table
 * visits the variant in each row and gets the field's C++ type through FieldType. For value
 * records the same table also yields constant byte offsets, which LoadPacked and StorePacked use
 * to copy a whole record without looking anything up. Row order therefore matters: moving a row
 * changes the packed layout as well as the order of the JSON output.
 */
#pragma once
// The save file's classes and members, in the file's order, bound to the fields that hold
// them. The reader, the writer and the JSON dump all walk these tables, so a member is named
// once. A value record is written inline wherever it stands; the others are objects of their own.

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/clock/DateTime.h"
#include "state/Account.h"
#include "state/EquipedItems.h"
#include "state/EquipedWeapons.h"
#include "state/InventoryItems.h"
#include "state/InventoryWeapons.h"
#include "state/Player.h"
#include "state/SaveData.h"
#include "state/SystemLanguage.h"
#include "state/nrbf/Format.h"

namespace nrbf {

// Every kind of field a save class has.
template <typename T>
using Field = std::variant<int T::*, bool T::*, float T::*, platform::DateTime T::*, std::optional<std::string> T::*,
                           std::vector<int> T::*, std::vector<bool> T::*, SystemLanguage T::*, Account T::*,
                           std::vector<Player> T::*, std::vector<EquipedWeapons> T::*, std::vector<EquipedItems> T::*,
                           std::vector<InventoryWeapons> T::*, std::vector<InventoryItems> T::*>;

// One table row. SlotCache compares the name exactly with the names in the file, so its spelling
// is part of the format. The alternative held by the variant tells which type the field has.
template <typename T>
struct MemberField {
    std::string_view name;
    Field<T> field;
};

// Left undefined, so using a class that has no table stops the build.
template <typename T>
struct Schema;

template <>
struct Schema<SaveData> {
    static constexpr std::string_view kName = "SaveData";
    static constexpr bool kValueRecord = false;
    // The graph's root object has this one row, and everything else in the save is reached through
    // it.
    static constexpr std::array<MemberField<SaveData>, 1> kMembers{{{"m_Account", &SaveData::m_Account}}};
};

template <>
struct Schema<Account> {
    static constexpr std::string_view kName = "Account";
    static constexpr bool kValueRecord = false;
    // The count must equal the number of rows. Too many rows fail to compile, but too few do not:
    // the remaining entries get an empty name and a null int pointer. Change the number together
    // with the rows.
    static constexpr std::array<MemberField<Account>, 39> kMembers{{
        {"m_strName", &Account::m_strName},
        {"m_strGold", &Account::m_strGold},
        {"m_strCash", &Account::m_strCash},
        {"m_strFreeCash", &Account::m_strFreeCash},
        {"m_nCharacterSlot", &Account::m_nCharacterSlot},
        {"m_nCharSelectSlot", &Account::m_nCharSelectSlot},
        {"m_nMaxExp", &Account::m_nMaxExp},
        {"m_bOpenCharacter", &Account::m_bOpenCharacter},
        {"m_tStaminaUsedTime", &Account::m_tStaminaUsedTime},
        {"m_tAttendanceDate", &Account::m_tAttendanceDate},
        {"m_tRandomBoxTime", &Account::m_tRandomBoxTime},
        {"m_tAddCashTime", &Account::m_tAddCashTime},
        {"m_tAddGoldTime", &Account::m_tAddGoldTime},
        {"m_tRankTime", &Account::m_tRankTime},
        {"m_nAttendanceCount", &Account::m_nAttendanceCount},
        {"m_bAttendanceReward2X", &Account::m_bAttendanceReward2X},
        {"m_Player", &Account::m_Player},
        {"m_strdeviceUniqueIdentifier", &Account::m_strdeviceUniqueIdentifier},
        {"m_strLoc", &Account::m_strLoc},
        {"m_nCount", &Account::m_nCount},
        {"m_bFreeBox", &Account::m_bFreeBox},
        {"m_eLanguageOption", &Account::m_eLanguageOption},
        {"m_nGraphics", &Account::m_nGraphics},
        {"m_bAutoShot", &Account::m_bAutoShot},
        {"m_bRun", &Account::m_bRun},
        {"m_bCromatic", &Account::m_bCromatic},
        {"m_nDay", &Account::m_nDay},
        {"m_nNight", &Account::m_nNight},
        {"m_nDayClear", &Account::m_nDayClear},
        {"m_nNightClear", &Account::m_nNightClear},
        {"m_bADItemDrop2X", &Account::m_bADItemDrop2X},
        {"m_nController", &Account::m_nController},
        {"m_fControlSensitiveX", &Account::m_fControlSensitiveX},
        {"m_fControlSensitiveY", &Account::m_fControlSensitiveY},
        {"m_nScore", &Account::m_nScore},
        {"m_nWave", &Account::m_nWave},
        {"m_nKills", &Account::m_nKills},
        {"m_nTime", &Account::m_nTime},
        {"m_nHeadShot", &Account::m_nHeadShot},
    }};
};

template <>
struct Schema<Player> {
    static constexpr std::string_view kName = "Player";
    // False makes the JSON dump spread each player over several indented lines, while value
    // records in a list take one line each.
    static constexpr bool kValueRecord = false;
    static constexpr std::array<MemberField<Player>, 15> kMembers{{
        {"m_nID", &Player::m_nID},
        {"m_nLevel", &Player::m_nLevel},
        {"m_nExp", &Player::m_nExp},
        {"m_nHP", &Player::m_nHP},
        {"m_nAttack", &Player::m_nAttack},
        {"m_nDefense", &Player::m_nDefense},
        {"m_nMoveSpeed", &Player::m_nMoveSpeed},
        {"m_nAddMagazine", &Player::m_nAddMagazine},
        {"m_EquipWeapon", &Player::m_EquipWeapon},
        {"m_EquipedItems", &Player::m_EquipedItems},
        {"m_InventoryWeapons", &Player::m_InventoryWeapons},
        {"m_InventoryItems", &Player::m_InventoryItems},
        {"m_nQuickSlotCount", &Player::m_nQuickSlotCount},
        {"m_nCampaign", &Player::m_nCampaign},
        {"m_nMission", &Player::m_nMission},
    }};
};

template <>
struct Schema<InventoryWeapons> {
    static constexpr std::string_view kName = "InventoryWeapons";
    // True commits the record to int, bool and float members: PrimitiveOf refuses any other type
    // when the packed layout is worked out.
    static constexpr bool kValueRecord = true;
    static constexpr std::array<MemberField<InventoryWeapons>, 9> kMembers{{
        {"nID", &InventoryWeapons::nID},
        {"nLevel", &InventoryWeapons::nLevel},
        {"bEquiped", &InventoryWeapons::bEquiped},
        {"bLocked", &InventoryWeapons::bLocked},
        {"nSlot", &InventoryWeapons::nSlot},
        {"nDurability", &InventoryWeapons::nDurability},
        {"nStack", &InventoryWeapons::nStack},
        {"nExp", &InventoryWeapons::nExp},
        {"nWeaponIndex", &InventoryWeapons::nWeaponIndex},
    }};
};

template <>
struct Schema<EquipedWeapons> {
    // Spelled as the file has it. SlotCache matches class and member names letter for letter, so
    // respelling the string would make the lookup fail, whereas the C++ type's own name is free to
    // differ.
    static constexpr std::string_view kName = "EquipedWeapons";
    static constexpr bool kValueRecord = true;
    static constexpr std::array<MemberField<EquipedWeapons>, 3> kMembers{{
        {"nID", &EquipedWeapons::nID},
        {"nLevel", &EquipedWeapons::nLevel},
        {"nDurability", &EquipedWeapons::nDurability},
    }};
};

template <>
struct Schema<InventoryItems> {
    static constexpr std::string_view kName = "InventoryItems";
    static constexpr bool kValueRecord = true;
    // For the packed copy a row's place is its address: swapping nID and nStack here would load
    // each from the other's bytes without any error.
    static constexpr std::array<MemberField<InventoryItems>, 3> kMembers{{
        {"nID", &InventoryItems::nID},
        {"nStack", &InventoryItems::nStack},
        {"nEquipedSlot", &InventoryItems::nEquipedSlot},
    }};
};

template <>
struct Schema<EquipedItems> {
    // Both member names here also occur in InventoryItems. The class name tells the two shapes
    // apart, as SlotCache checks it before it looks at members.
    static constexpr std::string_view kName = "EquipedItems";
    static constexpr bool kValueRecord = true;
    static constexpr std::array<MemberField<EquipedItems>, 2> kMembers{{
        {"nID", &EquipedItems::nID},
        {"nStack", &EquipedItems::nStack},
    }};
};

// The enumeration is written as a value record of its own with one member.
constexpr std::string_view kLanguageClass = "SystemLanguage";
// The name under which .NET stores an enumeration's underlying number. The JSON dump searches the
// record for it and prints that number.
constexpr std::string_view kEnumValueMember = "value__";

// The field type a member pointer points at.
template <typename Pointer>
struct FieldTypeOf;
// Splits a pointer to member: int Account::* gives int. A const-qualified pointer type does not
// match, so callers strip the const first, as kPrimitiveOf does.
template <typename T, typename F>
struct FieldTypeOf<F T::*> {
    using type = F;
};
template <typename Pointer>
using FieldType = typename FieldTypeOf<Pointer>::type;

// The element class of a vector field, for the class arrays.
template <typename F>
struct ElementOf {
    using type = void;
};
// ElementOf<std::vector<Player>> gives Player, and a field that is no vector gives void. A
// std::vector<int> gives int, so a test for void alone does not single out the class arrays.
template <typename E>
struct ElementOf<std::vector<E>> {
    using type = E;
};

// Value records hold only 32-bit numbers, flags and floats, and come in the thousands; their
// members are known here at compile time, so reading and writing one is straight-line code
// over the bytes the file packs them into (in schema order, without padding).
template <typename T, size_t K>
inline constexpr auto kFieldOf = std::get<Schema<T>::kMembers[K].field.index()>(Schema<T>::kMembers[K].field);

template <typename F>
constexpr PrimitiveType PrimitiveOf() {
    // Without this check any type other than bool and int would fall through to Single below and
    // be given the wrong width.
    static_assert(std::is_same_v<F, int> || std::is_same_v<F, bool> || std::is_same_v<F, float>,
                  "a value record holds numbers and flags only");
    return std::is_same_v<F, bool> ? PrimitiveType::Boolean : std::is_same_v<F, int> ? PrimitiveType::Int32 : PrimitiveType::Single;
}

// kFieldOf is a constexpr variable, so decltype yields a const pointer type, and FieldTypeOf needs
// the const removed.
template <typename T, size_t K>
constexpr PrimitiveType kPrimitiveOf = PrimitiveOf<FieldType<std::remove_cv_t<decltype(kFieldOf<T, K>)>>>();

// Where member K's bytes start in the packed record.
template <typename T, size_t K>
constexpr size_t PackedOffset() {
    // Adds up the sizes of the members before K. For members int, bool, int the offsets are 0, 4
    // and 5, as no padding is put after the flag. The leading size_t{0} gives K = 0, where there
    // is nothing to add, a sum of 0.
    return [&]<size_t... J>(std::index_sequence<J...>) { return (size_t{0} + ... + FixedSize(kPrimitiveOf<T, J>)); }(
        std::make_index_sequence<K>{});
}

// Asking for the offset one past the last member gives the size of the whole record: 9 for int,
// bool, int. It can be smaller than sizeof(T), which includes padding.
template <typename T>
constexpr size_t kPackedSize = PackedOffset<T, Schema<T>::kMembers.size()>();

// memcpy because a flag earlier in the record can leave a number at an odd address. The bytes are
// taken in the machine's own order, without swapping.
inline void LoadField(const uint8_t* at, int& field) { std::memcpy(&field, at, sizeof field); }
inline void LoadField(const uint8_t* at, float& field) { std::memcpy(&field, at, sizeof field); }
// Any non-zero byte loads as true, while StoreField writes exactly 1 or 0, so a flag stored in the
// file as 2 is written back as 1.
inline void LoadField(const uint8_t* at, bool& field) { field = *at != 0; }
inline void StoreField(char* at, int field) { std::memcpy(at, &field, sizeof field); }
inline void StoreField(char* at, float field) { std::memcpy(at, &field, sizeof field); }
inline void StoreField(char* at, bool field) { *at = field ? 1 : 0; }

// Fills every member named in the schema and leaves any other field of the record alone. There is
// no length to check against, so the caller must make sure kPackedSize<T> bytes can be read.
template <typename T>
void LoadPacked(const uint8_t* bytes, T& record) {
    [&]<size_t... K>(std::index_sequence<K...>) { (LoadField(bytes + PackedOffset<T, K>(), record.*kFieldOf<T, K>), ...); }(
        std::make_index_sequence<Schema<T>::kMembers.size()>{});
}

// The mirror of LoadPacked, using the same offsets. The caller provides room for kPackedSize<T>
// bytes, and each of them is written, since the members lie end to end.
template <typename T>
void StorePacked(char* at, const T& record) {
    [&]<size_t... K>(std::index_sequence<K...>) { (StoreField(at + PackedOffset<T, K>(), record.*kFieldOf<T, K>), ...); }(
        std::make_index_sequence<Schema<T>::kMembers.size()>{});
}

}  // namespace nrbf
