/*
 * Prices a kill by kind and game mode, books it in the shared battle data, and flags the end when
 * no enemy is left.
 */
#include "battle/enemy/KillCredit.h"

#include "state/DataManager.h"
#include "state/GameMode.h"

KillReward KillRewardOf(KillKind kind, int nGameMode) {
    const bool campaign = nGameMode == GameMode::STORY;
    if (kind == KillKind::Head) return campaign ? KillReward{1000, 50, 50, 1} : KillReward{500, 25, 10, 1};
    return campaign ? KillReward{400, 30, 30, 0} : KillReward{300, 15, 5, 0};
}

bool CreditKill(DataManager& data, KillKind kind) {
    if (data.m_bResultScreen) return false;
    const KillReward reward = KillRewardOf(kind, data.m_nGameMode);
    data.m_nScore += reward.nScore;
    data.m_nGold += reward.nGold;
    data.m_nExp += reward.nExp;
    data.m_nHeadShot += reward.nHeadShot;
    data.m_nKill += 1;
    data.m_nEnemyCount -= 1;
    if (data.m_nEnemyCount >= 1) return true;
    if (data.m_nGameMode == GameMode::STORY) {
        // CreditKill tests this same flag first, so the kill that wins a campaign mission is the
        // last one paid; m_bWaveClear blocks nothing here.
        data.m_bResultScreen = true;
    } else {
        data.m_bWaveClear = true;
    }
    return true;
}
