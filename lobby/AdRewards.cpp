// What a paid-out rewarded video grants in the lobby, in the frame after it: free gems, the day's
// attendance reward once more, a random box or part of a repair. Each reward is one change with its
// reports (what was credited, then the video), and the reward type goes back to none.

#include "lobby/AdRewards.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "lobby/Lobby.h"
#include "lobby/RandomBoxItem.h"
#include "net/ServerEndpoints.h"
#include "platform/clock/Clock.h"
#include "platform/engine/Engine.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"

namespace {

// The values the anti-tamper check gives the reward type: nothing of this step is theirs.
bool IsAntiTamperReward(ADS_REWARD eReward) {
    const int value = static_cast<int>(eReward);
    return value == 12 || value == 13;
}

}  // namespace

int ad_rewards::RepairedDurability(int nDurability, int nMaxDurability) {
    // Exact in integers: in single precision 30 % of some maxima came out one short.
    const int64_t repaired = int64_t{nDurability} + int64_t{nMaxDurability} * REPAIR_PERCENT / 100;
    return static_cast<int>(std::min<int64_t>(repaired, nMaxDurability));
}

void Lobby::UpdateAdReward() {
    if (!m_Ads.m_bAdReward) return;
    m_Ads.m_bAdReward = false;
    const ADS_REWARD reward = m_Ads.m_eADS_RewardType;
    if (IsAntiTamperReward(reward)) return;
    m_Ads.m_eADS_RewardType = ADS_REWARD::e_NONE;
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    const ServerEndpoints reports = ServerEndpoints::Requests();
    const std::string id = data.GetIdentifier().value_or("");
    AccountChange change(data);
    const auto reportVideo = [&] { change.Report(reports.UpdateADS(id, static_cast<int>(reward))); };
    switch (reward) {
        case ADS_REWARD::e_CASH:
            change.Report(reports.UpdateMoney(id, MoneyReportType::e_FREECASH, AttendRewardCash(ad_rewards::CASH_REWARD)));
            account.m_tAddCashTime = GetEngine().GetClock().Now();
            break;
        case ADS_REWARD::e_ATTENDANCE: ClaimAttendanceReward2X(change); break;
        case ADS_REWARD::e_RANDOMBOX:
            account.m_tRandomBoxTime = GetEngine().GetClock().Now();
            reportVideo();
            OpenRandomBoxItem(RandomBoxItem::BOX_VIDEO, change);  // saves the change and shows it
            return;
        case ADS_REWARD::e_REPAIR_WEAPON: RepairWeaponByVideo(); break;
        default: break;  // no other video is started in the lobby; one that pays is still reported
    }
    reportVideo();
    if (!CommitChange(change)) {
        InitRandomBoxItem();  // the reward popup shows nothing that was not saved
        return;
    }
    if (reward == ADS_REWARD::e_ATTENDANCE) ShowAttendanceReward2XClaimed();
}

void Lobby::RepairWeaponByVideo() {
    const int id = m_nSelectedWeaponID;
    const int full = DataManager::Instance().GetWeaponData().GetDurability(id);
    CurrentPlayer().SetInvenWeaponDur(id, ad_rewards::RepairedDurability(CurrentPlayer().GetInvenWeaponDur(id), full));
}
