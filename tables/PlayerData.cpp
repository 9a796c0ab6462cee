/*
 * Hands XmlTable the reader that turns a "player" row of "player_data" into PlayerStats, and finds
 * ids by name.
 */
#include "tables/PlayerData.h"

namespace {

PlayerStats ReadPlayer(XmlRow& row) {
    PlayerStats p;
    p.nID = row.Int("id");
    p.strName = row.Name("name");
    p.strPicture = row.Name("pic");
    p.strComment = row.ChildText("comment", std::nullopt);
    p.strComment_kr = row.ChildText("comment_kr", std::nullopt);
    p.nHP = row.ChildInt("hp", 0, kAmount);
    p.fEndurance = row.ChildWholeNumber("endurance", 0, kAmount);
    p.fSpeed = row.ChildWholeNumber("speed", 0, kAmount);
    return p;
}

}  // namespace

PlayerData::PlayerData(platform::TextResources resources)
    : XmlTable(std::move(resources), "player_data", "player", ReadPlayer) {}

int PlayerData::GetID(const std::string& strName) const {
    // An empty optional equals no string, so a row without a name never matches, even for an empty
    // strName.
    return IdOfFirst([&](const PlayerStats& p) { return p.strName == strName; });
}
