// The end of a battle: three seconds of standby, the result panel swinging into view, the page
// of the outcome with its gems, progress and records, and leaving with the earnings.

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/BattleAdReward.h"
#include "battle/PlayManager.h"
#include "battle/waves/EnemyTypes.h"
#include "net/PHP.h"
#include "state/Protocol.h"
#include "net/ServerEndpoints.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

namespace {

constexpr float RESULT_STANDBY = 3.0f;      // seconds the battle stays in view after its end
// At 100 degrees per second the 90 degrees take 0.9 seconds, which is also how long the result
// buttons stay disabled after the panel appears.
constexpr float RESULT_TURN = 90.0f;        // degrees the panel starts turned
constexpr float RESULT_TURN_SPEED = 100.0f;  // degrees per second

using widgets::Enable;
using widgets::SetText;
using widgets::Show;

enum class Outcome { MissionComplete, EndlessOver, Failed };

// A campaign won with time left, a wave battle ended by death, or any other end.
Outcome OutcomeOf(const DataManager& data, float fPlayTimer) {
    // Death in a wave battle is the normal end, so it is tested first and counts as a success.
    // Running out of time is a failure in both modes: a living player with a timer of 0 passes
    // neither test and falls through to Failed.
    if (data.m_nGameMode != GameMode::STORY && data.m_bPlayerDead) return Outcome::EndlessOver;
    if (data.m_nGameMode == GameMode::STORY && !data.m_bPlayerDead && fPlayTimer > 0) return Outcome::MissionComplete;
    return Outcome::Failed;
}


const char* CampaignName(int nCampaign) {
    switch (nCampaign) {
        case 1: return "Industrial Complex - ";
        case 2: return "Central town street - ";
        case 3: return "Korea Town - ";
        // Null tells ShowResultPage to leave the mission label untouched for a campaign without a
        // name.
        default: return nullptr;
    }
}

}  // namespace

// The counters live in the DataManager singleton, so without this reset the figures of an earlier
// battle would run into this one. Both result buttons stay disabled until UpdateResult has
// finished turning the panel.
void PlayManager::InitResult() {
    DataManager& data = DataManager::Instance();
    data.m_bResultScreen = false;
    data.m_bPlayerDead = false;
    data.m_bHeadShot = false;
    data.m_nScore = data.m_nExp = data.m_nGold = data.m_nFreeCash = 0;
    data.m_nKill = data.m_nHeadShot = data.m_nHeadCount = 0;
    for (const ObjectRef& hidden : {m_objResult, m_objResultFailed, m_objResultEnd}) Show(hidden, false);
    Enable(m_btnReward3X, false);
    Enable(m_btnLobby, false);
}

// The sequence runs on three flags: m_bResultStart ends the standby, m_bResultEffect lasts while
// the panel turns, and m_bResultView keeps the page shown from then on. Nothing moves until
// m_bResultScreen is raised.
void PlayManager::UpdateResult() {
    const DataManager& data = DataManager::Instance();
    if (!data.m_bResultScreen) return;
    // This condition holds on every update of the result screen, so CompleteVoice is called again
    // and again and not just at the start.
    if (!data.m_bPlayerDead && m_fPlayTimer > 0) CompleteVoice();
    const float dt = GetEngine().GetTime().DeltaTime();
    if (!m_bResultStart) {
        m_fResultStandbyTime += dt;
        if (m_fResultStandbyTime <= RESULT_STANDBY) return;
        m_fResultStandbyTime = RESULT_STANDBY;
        ShowResultPanel();
        // Returning here leaves the panel at its full 90 degrees for this update; the turn begins
        // with the next one.
        return;
    }
    if (m_bResultEffect) {
        // The field holds the angle still to turn, in degrees, in spite of its name. An update of
        // 0.02 seconds takes 2 degrees off.
        m_fResultEffectTime -= RESULT_TURN_SPEED * dt;
        if (m_fResultEffectTime <= 0) {
            // The last step usually overshoots: with 1 degree left and a step of 2 the angle would
            // be -1. Setting it to 0 leaves the panel exactly facing the player.
            m_fResultEffectTime = 0;
            m_bResultEffect = false;
            m_bResultView = true;
            Enable(m_btnReward3X, true);
            Enable(m_btnLobby, true);
        }
        if (platform::GameObject* panel = m_objResult.Get()) {
            panel->GetTransform().SetLocalRotation(platform::Quaternion::Euler(0, m_fResultEffectTime, 0));
        }
    }
    // The page is filled anew on every update, so a change of m_nADSRewardRate shows in the gem
    // label at once. Everything ShowResultPage does must therefore bear repeating: it assigns
    // totals and never adds to them.
    if (m_bResultView) ShowResultPage();
}

void PlayManager::ShowResultPanel() {
    m_bResultStart = true;
    m_bResultEffect = true;
    m_fResultEffectTime = RESULT_TURN;
    if (platform::GameObject* panel = m_objResult.Get()) {
        panel->SetActive(true);
        panel->GetTransform().SetLocalRotation(platform::Quaternion::Euler(0, RESULT_TURN, 0));
    }
    const Outcome outcome = OutcomeOf(DataManager::Instance(), m_fPlayTimer);
    SetText(m_lbCompleteText, outcome == Outcome::MissionComplete ? "Mission Complete"
                              : outcome == Outcome::EndlessOver   ? "Mission End"
                                                                  : "Mission Failed");
    // The outcome picks only the text and the effect here. The page itself waits for the end of
    // the turn, and ShowResultPage works the outcome out again from the same data.
    Show(outcome == Outcome::Failed ? m_objResultFailedVFX : m_objResultEndVFX, true);
}

void PlayManager::ShowResultPage() {
    DataManager& data = DataManager::Instance();
    switch (OutcomeOf(data, m_fPlayTimer)) {
        case Outcome::EndlessOver:
            // The integer division comes first, so only full groups of five headshots count: 14
            // headshots at a rate of 3 give 14 / 5 = 2, then 6 gems.
            data.m_nFreeCash = data.m_nHeadShot / 5 * m_nADSRewardRate;
            ShowSuccessLabels("ui_pic_infinity_01");
            SetText(m_lbResultMission, "Enemies's Secret Bunker");
            KeepEndlessRecords();
            return;
        case Outcome::MissionComplete: {
            // Both parts are rounded down before the rate applies. With 5 headshots, a head count
            // of 12 and a rate of 1, 7.5 becomes 7 and 12 / 5 is 2, so 9 gems; a rate of 3 makes
            // 27.
            data.m_nFreeCash = (static_cast<int>(static_cast<float>(data.m_nHeadShot) * 1.5f) + data.m_nHeadCount / 5) * m_nADSRewardRate;
            ShowSuccessLabels("ui_pic_campaign_0");
            if (const char* name = CampaignName(data.m_nSelectCampaign)) {
                // The mission's place in its campaign gets 1 added for display, so a result of 4
                // in campaign 3 reads "Korea Town - 5".
                SetText(m_lbResultMission, name + std::to_string(EnemyTypes::MissionInCampaign(data.m_nSelectMission, data.m_nSelectCampaign) + 1));
            }
            // The unlock also survives the repeated calls: with mission 4 selected and m_nMission
            // at 4, the first call raises it to 5, and on the next one 4 is below 5 and nothing
            // changes.
            Player& player = data.GetAccount().GetPlayer();
            // Replaying an older mission unlocks nothing.
            if (data.m_nSelectMission >= player.m_nMission) player.m_nMission = data.m_nSelectMission + 1;
            return;
        }
        case Outcome::Failed:
            Show(m_objResultFailed, true);
            SetText(m_lbResultFaildGold, "Gold " + std::to_string(data.m_nGold));
            // OnPressEndMission reads this flag to withhold gems and experience. The gold is still
            // paid, which is why this page shows it.
            m_bMissionFaild = true;
            return;
    }
}

void PlayManager::ShowSuccessLabels(const char* missionPicture) {
    const DataManager& data = DataManager::Instance();
    Show(m_objResultEnd, true);
    SetText(m_lbResultEndGold, "Gold " + std::to_string(data.m_nGold));
    SetText(m_lbResultEndGem, "Gem " + std::to_string(data.m_nFreeCash));
    SetText(m_lbResultScore, std::to_string(data.m_nScore));
    SetText(m_lbResultKill, std::to_string(data.m_nKill));
    SetText(m_lbResultHeadShot, std::to_string(data.m_nHeadShot));
    // Character slots count from 0 and the pictures from 1: slot 0 shows "Mission_End_Char_01".
    if (platform::Sprite* character = m_sprCharPic.Get()) character->SetSpriteName("Mission_End_Char_0" + std::to_string(CharSlot() + 1));
    // The campaign number completes the picture's name: "ui_pic_campaign_0" with campaign 2
    // becomes "ui_pic_campaign_02".
    if (platform::Sprite* mission = m_sprMissionPic.Get()) mission->SetSpriteName(missionPicture + std::to_string(data.m_nSelectCampaign));
    m_bMissionFaild = false;
}

// Each record is raised on its own: a battle may beat the kill record and not the score.
void PlayManager::KeepEndlessRecords() {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    // Taking the maximum keeps the records right although this runs on every update of the page: a
    // second pass finds the same values and changes nothing.
    account.m_nScore = std::max(account.m_nScore, data.m_nScore);
    account.m_nKills = std::max(account.m_nKills, data.m_nKill);
    account.m_nHeadShot = std::max(account.m_nHeadShot, data.m_nHeadShot);
    account.m_nWave = std::max(account.m_nWave, data.m_nWave);
    account.m_nTime = std::max(account.m_nTime, static_cast<int>(m_fPlayTimer));
}

// The gem total and m_bMissionFaild come from ShowResultPage, so the page must have been shown
// before this runs.
void PlayManager::OnPressEndMission() {
    // Without a ready interstitial the button may need a second press: the earnings are paid,
    // reported and saved by the first one only.
    if (!std::exchange(m_bEarningsPaid, true)) {
        DataManager& data = DataManager::Instance();
        Account& account = data.GetAccount();
        account.AddGold(data.m_nGold);
        Player& player = account.GetPlayer();
        if (!m_bMissionFaild) {
            account.AddFreeCash(data.m_nFreeCash);
            player.SetExp(player.GetExp() + data.m_nExp);
        }
        PHP& php = PHP::Instance(GetEngine());
        // PHP is a shared instance, so the send time and the answer flag of an earlier request are
        // reset before the new one goes out.
        php.m_fSendTime = 0;
        php.m_bPacketSend = true;
        php.m_bNoAnswer = false;
        const ServerEndpoints server(Protocol::URL(GetEngine().GetSettings()));
        // The mission number sent already includes an unlock made by ShowResultPage.
        php.GET(server.UpdatePlay(data.GetIdentifier().value_or(""), player.m_nMission));
        // Saving comes last so that the gold, gems and experience added above are in the save.
        data.SaveGame();
    }
    m_Ads.ShowInterstitialAD();
}

void PlayManager::OnPressRewardADS() { m_Ads.ShowRewardedADS(ADS_REWARD::e_REWARD3X); }

// Within the result page the rate multiplies gems only; the gold and the score are shown without
// it.
void PlayManager::UpdateAdReward() { UpdateBattleAdReward(m_Ads, m_nADSRewardRate, m_btnReward3X); }
