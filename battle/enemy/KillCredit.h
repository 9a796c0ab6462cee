#pragma once
// What a kill is worth and what it ends. Every kill is the player's, whatever dealt the damage:
// it adds its reward to the battle's counters and takes one enemy off the count; the last one
// wins a campaign mission or clears a wave. Once the battle has ended no kill counts, so a
// grenade that goes off late cannot pay more than the result page shows.

class DataManager;

enum class KillKind { Body, Head };

struct KillReward {
    int nScore = 0;
    int nGold = 0;
    int nExp = 0;
    int nHeadShot = 0;
};

// The reward of a kill in the battle mode (GameMode) being played.
KillReward KillRewardOf(KillKind kind, int nGameMode);

// Adds the kill's reward, counts it and lowers the enemy count; below 1 the mission is won
// (campaign) or the wave cleared (wave battle). False, changing nothing, once the battle has
// ended (its result screen is due).
bool CreditKill(DataManager& data, KillKind kind);
