// The lobby's battle menu: its tabs, the campaign map and mission board, and the start of a
// battle with its costs.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

using widgets::Enable;
using widgets::Show;
using widgets::ShowWidget;

namespace {

constexpr int TEXT_REPAIR_FIRST = 1002;
constexpr int EQUIP_ITEM_SLOT = 3;        // the attachment used up by each battle
constexpr float BOARD_UNFOLD_RATE = 2.0f;  // scale per second: half a second each way
constexpr std::string_view kThreeMinutes = "\nTime limit : 3Min";
constexpr std::string_view kFiveMinutes = "\nTime limit : 5Min";

// number is one-based and feeds the index arithmetic below. missions must not pass
// MISSIONS_PER_CAMPAIGN, because it bounds loops over the arrays of mission widgets.
struct Campaign {
    std::string_view button;
    int number;
    std::string_view name;
    int missions;
    std::string_view timeLine;
};

constexpr std::array<Campaign, Lobby::CAMPAIGN_COUNT> kCampaigns{{
    {"btn_Campaign_01", 1, "Industrial Complex", 20, kThreeMinutes},
    {"btn_Campaign_02", 2, "Central town street", 20, kFiveMinutes},
    {"btn_Campaign_03", 3, "Korea Town", 10, kThreeMinutes},
}};

// "btn_Mission_01" to "btn_Mission_20" choose missions 0 to 19.
std::optional<int> MissionOf(const std::string& name) {
    // Compares against the names MissionButtonName builds, so both directions share one format.
    // Another name gives nullopt, and OnPressMissionSelect then keeps the mission already chosen.
    for (int i = 0; i < Lobby::MISSIONS_PER_CAMPAIGN; ++i) {
        if (name == Lobby::MissionButtonName(i)) return i;
    }
    return std::nullopt;
}

// Progress is one index running through the campaigns, 20 to each: 24 means that campaign 1 is
// finished and the fifth mission of campaign 2 is next.
int ProgressOf(const Player& player) { return player.m_nMission; }

}  // namespace

// Takes the zero-based mission and pads its one-based number to two digits: 0 gives
// "btn_Mission_01", 9 gives "btn_Mission_10".
std::string Lobby::MissionButtonName(int nMission) {
    const int number = nMission + 1;
    return std::string("btn_Mission_") + (number < 10 ? "0" : "") + std::to_string(number);
}

// Everything is reset first, then the pressed tab's panel is shown and its own button disabled, so
// the open tab can't be pressed again. A name that matches none leaves the three panels hidden and
// the three buttons enabled.
void Lobby::OnPressBattleSubTab(platform::GameObject& button) {
    for (const ObjectRef& panel : {m_objBattleTabCampaign, m_objBattleTabInfinity, m_objBattleTabRank}) Show(panel, false);
    for (const auto& tab : {m_btnCampaignTab, m_btnInfinityTab, m_btnRankTab}) Enable(tab, true);
    const std::string& name = button.GetName();
    if (name == "tab_Campaign") {
        Show(m_objBattleTabCampaign, true);
        Enable(m_btnCampaignTab, false);
        // The tab opens on the map, so the board is hidden and the map effects, which choosing a
        // campaign switched off, come back.
        Show(m_objMissionBoard, false);
        EnableCampaignVFX(true);
    } else if (name == "tab_Infinity") {
        Show(m_objBattleTabInfinity, true);
        Enable(m_btnInfinityTab, false);
    } else if (name == "tab_Rank") {
        Show(m_objBattleTabRank, true);
        Enable(m_btnRankTab, false);
        OpenRankTab();
    }
}

// Clears both sets before showing any, so nothing stays lit from an earlier state. With progress
// 25, reached is 25 / 20 = 1: routes 0 and 1 show, and the selection effect only on 1.
void Lobby::EnableCampaignVFX(bool bEnable) {
    for (int i = 0; i < CAMPAIGN_COUNT; ++i) {
        Show(m_objCampaignRouteVFX[static_cast<size_t>(i)], false);
        Show(m_objCampaignSelectVFX[static_cast<size_t>(i)], false);
    }
    if (!bEnable) return;
    // Progress stays below 52 (campaign 3 has ten missions), so the campaign reached is 0 to 2.
    const int reached = std::clamp(ProgressOf(CurrentPlayer()) / MISSIONS_PER_CAMPAIGN, 0, CAMPAIGN_COUNT - 1);
    for (int i = 0; i <= reached; ++i) Show(m_objCampaignRouteVFX[static_cast<size_t>(i)], true);
    Show(m_objCampaignSelectVFX[static_cast<size_t>(reached)], true);
}

// Fills the board for the pressed campaign and starts it unfolding from scale 0;
// UpdateMissionBoard carries the animation on frame by frame. The map effects stay off until the
// board has folded away again.
void Lobby::OnPressCampaignButton(platform::GameObject& button) {
    Show(m_objMissionBoard, true);
    m_bMissionBoardScale = true;
    m_fMissionBoardScale = 0;
    m_bMissionBoardOpen = true;
    EnableCampaignVFX(false);
    // All 20 tiles and their marks are hidden first, since a campaign may use fewer: after
    // campaign 1, campaign 3 would otherwise still show tiles 11 to 20.
    for (int i = 0; i < MISSIONS_PER_CAMPAIGN; ++i) {
        ShowWidget(m_btnMissionSelect[static_cast<size_t>(i)], false);
        ShowWidget(m_sprMissionCheck[static_cast<size_t>(i)], false);
        ShowWidget(m_sprMissionLock[static_cast<size_t>(i)], false);
    }
    const int progress = ProgressOf(CurrentPlayer());
    int missions = MISSIONS_PER_CAMPAIGN;
    std::string_view timeLine = kThreeMinutes;
    for (const Campaign& campaign : kCampaigns) {
        // A button that matches no row keeps the campaign chosen before, with the default mission
        // count and time limit set above.
        if (button.GetName() != campaign.button) continue;
        m_nSelectCampaign = campaign.number;
        if (platform::Label* name = m_lbMissionName.Get()) name->SetText(std::string(campaign.name));
        missions = campaign.missions;
        timeLine = campaign.timeLine;
    }
    const int c = m_nSelectCampaign;
    // Turns the running progress into missions passed in this campaign. With progress 25, campaign
    // 2 gives 25 - 40 + 20 = 5, so tiles 0 to 4 are checked, tile 5 is next and the locks begin at
    // 6. Campaign 1 gives 25, held to 20, and campaign 3 gives -15, held to 0.
    const int passed = std::clamp(progress - MISSIONS_PER_CAMPAIGN * c + MISSIONS_PER_CAMPAIGN, 0, missions);
    // The next mission to play, or the last one of a finished campaign: never one past its end,
    // which is the next campaign's first.
    m_nSelectMission = std::min(passed, missions - 1);
    const std::string icon = "ui_button_campaign_0" + std::to_string(c);
    for (int i = 0; i < missions; ++i) {
        ShowWidget(m_btnMissionSelect[static_cast<size_t>(i)], true);
        if (platform::Sprite* sprite = m_sprMissionIcon[static_cast<size_t>(i)].Get()) sprite->SetSpriteName(icon);
    }
    for (int i = 0; i < passed; ++i) ShowWidget(m_sprMissionCheck[static_cast<size_t>(i)], true);
    // Past the next mission to play, the tiles say they are locked; a campaign not reached yet
    // locks all of them but the first, whose start its own lock refuses.
    for (int i = passed + 1; i < missions; ++i) ShowWidget(m_sprMissionLock[static_cast<size_t>(i)], true);
    if (platform::Sprite* picture = m_sprMissionPic.Get()) picture->SetSpriteName("ui_pic_campaign_0" + std::to_string(c));
    SetMissionComment(m_nSelectMission + 1, timeLine);
    // Compares with the campaign's first running index, 20 for campaign 2, so the start opens once
    // the campaign before it is finished.
    LockBattleStart(progress >= MISSIONS_PER_CAMPAIGN * c - MISSIONS_PER_CAMPAIGN);
}

void Lobby::OnPressMissionSelect(platform::GameObject& button) {
    if (const std::optional<int> mission = MissionOf(button.GetName())) m_nSelectMission = *mission;
    const int c = m_nSelectCampaign;
    SetMissionComment(m_nSelectMission + 1, c == 2 ? kFiveMinutes : kThreeMinutes);
    const int progress = ProgressOf(CurrentPlayer());
    // Same running index as the progress: tile 3 of campaign 2 is 3 + 40 - 20 = 23, so progress 23
    // or more unlocks the start. Missions already passed therefore stay playable.
    LockBattleStart(progress >= m_nSelectMission + MISSIONS_PER_CAMPAIGN * c - MISSIONS_PER_CAMPAIGN);
}

// nShownMission is one-based, so callers add 1 to m_nSelectMission; tile 3 of campaign 2 reads
// "Mission 2-4".
void Lobby::SetMissionComment(int nShownMission, std::string_view timeLine) {
    if (platform::Label* comment = m_lbMissionComment.Get()) {
        comment->SetText("Mission " + std::to_string(m_nSelectCampaign) + "-" + std::to_string(nShownMission) +
                         "\nExterminate all enemies." + std::string(timeLine));
    }
}

void Lobby::LockBattleStart(bool bUnlocked) {
    Enable(m_btnBattleStart, bUnlocked);
    ShowWidget(m_sprBattleStartLock, !bUnlocked);
}

// Only starts the folding. The board stays visible until UpdateMissionBoard brings its scale to 0,
// hides it and restores the map effects.
void Lobby::OnPressCampaignClose() {
    m_bMissionBoardOpen = false;
    m_bMissionBoardScale = true;
    m_fMissionBoardScale = 1;
}

void Lobby::UpdateMissionBoard() {
    if (!m_bMissionBoardScale) return;
    // Scaled by the frame time, so the speed doesn't depend on the frame rate: a frame of 0.1
    // seconds moves the scale by 0.2.
    const float step = BOARD_UNFOLD_RATE * GetEngine().GetTime().DeltaTime();
    if (m_bMissionBoardOpen) {
        m_fMissionBoardScale += step;
        // A step can overshoot, so the scale is set to exactly 1 here and to 0 below. Clearing the
        // flag ends the animation, yet the final scale is still written at the end of this same
        // call.
        if (m_fMissionBoardScale >= 1) {
            m_fMissionBoardScale = 1;
            m_bMissionBoardScale = false;
        }
    } else {
        m_fMissionBoardScale -= step;
        if (m_fMissionBoardScale <= 0) {
            m_fMissionBoardScale = 0;
            m_bMissionBoardScale = false;
            Show(m_objMissionBoard, false);
            EnableCampaignVFX(true);
        }
    }
    if (platform::GameObject* board = m_objMissionBoard.Get()) board->GetTransform().SetLocalScale({1, m_fMissionBoardScale, 1});
}

void Lobby::OnPressBattleStart(platform::GameObject& button) {
    // The mode is stored before the durability check, so it is already set when the repair
    // question appears instead of a start.
    DataManager::Instance().m_nGameMode = button.GetName() == "btn_CampaignStart" ? GameMode::STORY : GameMode::UNLIMIT;
    const Player& player = CurrentPlayer();
    const int first = player.GetEquipWeapon(0).nID;
    const int second = player.GetEquipWeapon(1).nID;
    // An id below 1 is an empty slot and never blocks the start. A weapon must have more than
    // DURABILITY_WORN left; exactly that value counts as worn.
    const auto ready = [&player](int id) { return id < 1 || player.GetInvenWeaponDur(id) > DURABILITY_WORN; };
    if (ready(first) && ready(second)) {
        SetPlayStart(first, second);
    } else {
        SetMessageBox(true, MessageBoxType::e_YESNO, MessageText(TEXT_REPAIR_FIRST), MESSAGE_TYPE::e_RepairWeapon);
    }
}

void Lobby::SetPlayStart(int nSlotWeaponID1, int nSlotWeaponID2) {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    // What a charge is compared by: character slot, both weapons and the attachment. The mission
    // is not part of it, so choosing another mission doesn't lead to a second charge.
    const StartSelection going{account.GetCharSlot(), nSlotWeaponID1, nSlotWeaponID2,
                               CurrentPlayer().GetEquipWeapon(EQUIP_ITEM_SLOT).nID};
    // One battle is charged once, for what goes into it: a press while its interstitial is still
    // to come charges nothing again, unless the equipment changed since.
    if (!m_StartCharge || m_StartCharge->selection != going) {
        // The refund of a charge for other equipment and the new charge go into one change, refund
        // first. m_StartCharge is replaced only after the commit succeeds; on failure it still
        // names the earlier charge and no start follows.
        AccountChange change(data);
        if (m_StartCharge) RefundStart(account, *m_StartCharge, data.GetWeaponData());
        const StartCharge charge = ChargeStart(account, going, START_DURABILITY_COST);
        if (!CommitChange(change)) return;
        m_StartCharge = charge;
    }
    data.m_nSelectCampaign = m_nSelectCampaign;
    // Stored as the running index over the campaigns, on every press that gets here, charged or
    // not: tile 3 of campaign 2 is stored as 23.
    data.m_nSelectMission = m_nSelectMission + MISSIONS_PER_CAMPAIGN * m_nSelectCampaign - MISSIONS_PER_CAMPAIGN;
    m_Ads.ShowInterstitialAD();
}
