#pragma once
// One leaderboard row as the game server sends it (not persisted).

#include <optional>
#include <string>

struct RankData {
    std::optional<std::string> strRankName;
    int nRank = 0;
    int nRankChar = 0;  // character id
    int nRankLv = 0;
    int nRankScore = 0;
    int nRankKill = 0;
    int nRankWave = 0;
    int nRankHead = 0;

    bool operator==(const RankData&) const = default;
};
