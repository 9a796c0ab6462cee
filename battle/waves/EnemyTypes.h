#pragma once
// Which soldiers a battle sends and how strong they are. A soldier's type number is two
// digits, tier and variant ("Enemy/Enemy_23" is tier 2's third variant); the tiers have 5, 4,
// 3, 4 and 6 variants. Campaign missions pick the tier by campaign and mission, wave battles
// by wave, which also sets the size of each wave's batch.

#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace EnemyTypes {

inline constexpr int FIRST_TIER = 1;
inline constexpr int LAST_TIER = 5;
inline constexpr int MISSIONS_PER_CAMPAIGN = 20;
inline constexpr int LAST_CAMPAIGN_MISSIONS = 10;  // the third campaign's

// The variants of a tier; tiers below 1 count as tier 1, above 5 as tier 5.
int VariantCount(int nTier);
// A random type of the tier: 10 x tier + 1 + a variant drawn from 0 up.
int RandomType(int nTier, platform::Random& random);
// The template of a type: "Enemy/Enemy_" and its number.
std::string ResourceOf(int nType);
// The templates of every type of every tier, which the game's content must hold.
std::vector<std::string> AllResources();

// The 0-based mission within its campaign of a global mission number.
int MissionInCampaign(int nSelectMission, int nSelectCampaign);
// The tier of a campaign mission (nMissionIndex 0-based within the campaign).
int CampaignTier(int nCampaign, int nMissionIndex);
// A campaign soldier's health, by the character's campaign progress (Player::m_nMission).
float CampaignHealth(int nProgress);

int WaveTier(int nWave);
// How many soldiers a wave's spawning releases.
int WaveBatchSize(int nWave);
float WaveHealth(int nWave);

}  // namespace EnemyTypes
