#pragma once
// The game's shared enumerations (32-bit values). WEAPON_TYPE, ITEM_TYPE and PRIVATE_WEAPON
// live with the tables, which store them.

#include <cstdint>

#include "tables/TableEnums.h"

enum class eAxis : int32_t { X = 0, Y = 1, Z = 2 };

enum class LOBBY_STATUS : int32_t {
    e_TOPMENU = 0,
    e_BATTLE = 1,
    e_CHARACTER = 2,
    e_INVENTORY = 3,
    e_STORE = 4,
    e_NONE = 5,
};

// Values 12 and 13 belong to the anti-tamper check.
enum class ADS_REWARD : int32_t {
    e_NONE = 0,
    e_GOLD = 1,
    e_CASH = 2,
    e_STAMINA = 3,
    e_ATTENDANCE = 4,
    e_RANDOMBOX = 5,
    e_REPAIR_WEAPON = 6,
    e_DROPRATE_2X = 7,
    e_SUPPLY = 8,
    e_REWARD3X = 9,
    e_EXTRACT = 10,
    e_EXIT = 11,
    e_MAX = 14,
};

enum class BUY_TYPE : int32_t { e_GOLD = 0, e_CASH = 1, e_MAX = 2 };

// The six gold packs of the exchange.
enum class BUY_ITEM : int32_t {
    e_None = 0,
    e_GOLD_1 = 1,
    e_GOLD_2 = 2,
    e_GOLD_3 = 3,
    e_GOLD_4 = 4,
    e_GOLD_5 = 5,
    e_GOLD_6 = 6,
};

enum class MESSAGE_ID : int32_t {
    e_None = 0,
    e_SERVER_CONNECT = 1001,
    e_SERVER_DISCONNECT = 1002,
    e_SERVER_NOT_ANSWER = 1003,
    e_SERVER_DATA_UPDATE = 1004,
};

enum class MessageBoxType : int32_t { e_None = 0, e_OK = 1, e_YESNO = 2, e_Disable = 3 };

// What a confirmed message box does.
enum class MESSAGE_TYPE : int32_t {
    e_None = 0,
    e_BuyGold = 2,
    e_BuyChar = 3,
    e_RepairWeapon = 4,
    e_InGame_BacktoLobby = 5,
    e_LobbytoExit = 6,
};

enum class RANK_TYPE : int32_t { e_SCORE = 0, e_WAVE = 1, e_KILL = 2, e_MAX = 3 };
