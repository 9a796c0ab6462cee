/*
 * Pure lookup rules that both spawners combine: a mission or wave gives a tier, a tier gives a
 * random type, and a type gives a template name.
 */
#include "battle/waves/EnemyTypes.h"

#include "platform/random/Random.h"

namespace EnemyTypes {

int VariantCount(int nTier) {
    if (nTier <= 1) return 5;
    if (nTier == 2) return 4;
    if (nTier == 3) return 3;
    if (nTier == 4) return 4;
    return 6;
}

// Tier 2 gives 21 to 24, relying on Range leaving out its upper bound. The tier enters the number
// unclamped, so callers must keep it within 1 to 5: tier 6 would name types that AllResources does
// not list.
int RandomType(int nTier, platform::Random& random) { return 10 * nTier + 1 + random.Range(0, VariantCount(nTier)); }

std::string ResourceOf(int nType) { return "Enemy/Enemy_" + std::to_string(nType); }

std::vector<std::string> AllResources() {
    std::vector<std::string> resources;
    for (int nTier = FIRST_TIER; nTier <= LAST_TIER; ++nTier) {
        for (int nVariant = 1; nVariant <= VariantCount(nTier); ++nVariant) resources.push_back(ResourceOf(10 * nTier + nVariant));
    }
    return resources;
}

int MissionInCampaign(int nSelectMission, int nSelectCampaign) {
    // Mission 32 of campaign 2 gives 32 - 40 + 20 = 12, which CampaignTier places in tier 4.
    return nSelectMission - MISSIONS_PER_CAMPAIGN * nSelectCampaign + MISSIONS_PER_CAMPAIGN;
}

int CampaignTier(int nCampaign, int nMissionIndex) {
    const bool bFirstHalf = nMissionIndex <= 10;
    if (nCampaign <= 1) return bFirstHalf ? 1 : 2;
    if (nCampaign == 2) return bFirstHalf ? 3 : 4;
    return 5;
}

float CampaignHealth(int nProgress) { return 100.0f + 2.0f * static_cast<float>(nProgress); }

int WaveTier(int nWave) {
    if (nWave <= 5) return 1;
    if (nWave <= 10) return 2;
    if (nWave <= 15) return 3;
    if (nWave <= 20) return 4;
    return 5;
}

int WaveBatchSize(int nWave) { return 5 + WaveTier(nWave); }

float WaveHealth(int nWave) { return 100.0f + 10.0f * static_cast<float>(nWave); }

}  // namespace EnemyTypes
