#pragma once
// Every menu of the lobby entered as a player's finger goes through them from the top menu, a
// frame after each tap: the battle menu's tabs and a campaign's board, the character menu's
// arrows and select button, each equip slot of the inventory with its Equip button, the store's
// tabs, the attendance panel and the options. What each tap reached comes back, in order.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/PlayerActions.h"

struct TourStep {
    const char* target;
    bool always;  // reached on every account; the others answer to the account (a locked weapon's Equip)
};

struct TourTap {
    std::string target;
    platform::Reach reach;
    bool always;
};

inline constexpr TourStep kLobbyTour[] = {
    {"btn_LevelUpClose", false}, {"btn_Battle", true},       {"tab_Infinity", true},
    {"tab_Campaign", true},      {"btn_Campaign_01", true},  {"btn_CampaignClose", true}, {"btn_BackMenu", true},
    {"btn_Character", true},     {"btn_CharSelectRT", true}, {"btn_CharSelect", true},   {"btn_OK", false},
    {"btn_CharSelectLF", true},  {"btn_CharSelect", true},   {"btn_BackMenu", true},     {"btn_Inventory", true},
    {"btn_WeaponSlot1", true},   {"m_btnEquip", false},      {"btn_WeaponSlot2", true},  {"m_btnEquip", false},
    {"btn_WeaponSlot3", true},   {"m_btnEquip", false},      {"btn_WeaponSlot4", true},  {"m_btnEquip", false},
    {"btn_BackMenu", true},      {"btn_Store", true},        {"tab_Gold", true},         {"tab_Gem", true},
    {"tab_Weapon", true},        {"btn_BackMenu", true},     {"btn_Attendance", true},   {"m_btnAttendanceCheck", false},
    {"btn_AttendanceClose", true}, {"btn_Option", true},     {"btn_QualityLT", true},    {"btn_QualityRT", true},
    {"btn_OptionClose", true},
    // Last: a named player's board fetch raises the waiting overlay, which takes every tap until
    // its answer or its 30 s.
    {"btn_Battle", true},        {"tab_Rank", true},
};

inline std::vector<TourTap> TourTheLobby(platform::Engine& engine, double frameSeconds) {
    std::vector<TourTap> taps;
    for (const TourStep& step : kLobbyTour) {
        taps.push_back({step.target, platform::Tap(engine, step.target), step.always});
        engine.RunFrame(frameSeconds);
    }
    return taps;
}
