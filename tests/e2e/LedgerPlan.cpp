/*
 * Draws weighted random moves from a seeded generator and joins those that can be made into one
 * launch's script. NextLaunch opens a new day, builds a fresh LedgerMoves on the saved account and
 * keeps drawing until it has enough actions or runs out of tries. The generator and the day live
 * on in the planner, so launches must be asked for in the order they are played.
 */
#include "tests/e2e/LedgerPlan.h"

#include <array>
#include <optional>

#include "tests/e2e/GameRun.h"
#include "tests/e2e/LedgerMoves.h"

namespace {

// Bounds the draws when few moves are possible: 10 actions get at most 500 tries, and the launch
// may end up shorter.
constexpr int kTriesPerAction = 50;

struct Weighted {
    LedgerMove move;
    unsigned weight;
};
// The weights add up to 41, so an upgrade is drawn 4 times in 41.
constexpr std::array<Weighted, 16> kMoves{{
    {LedgerMove::BuyWeapon, 3},     {LedgerMove::Upgrade, 4},         {LedgerMove::Repair, 3},
    {LedgerMove::RepairVideo, 2},   {LedgerMove::Equip, 2},           {LedgerMove::GoldBox, 4},
    {LedgerMove::GemBox, 4},        {LedgerMove::VideoBox, 3},        {LedgerMove::GoldPack, 3},
    {LedgerMove::GemVideo, 3},      {LedgerMove::UnlockCharacter, 1}, {LedgerMove::CheckIn, 3},
    {LedgerMove::CheckInAgain, 3},  {LedgerMove::LostCampaign, 1},    {LedgerMove::WonCampaign, 1},
    {LedgerMove::WaveBattle, 1},
}};

LedgerMove RandomMove(std::mt19937& random) {
    unsigned total = 0;
    for (const Weighted& w : kMoves) total += w.weight;
    // Walks the weights: a pick of 8 passes BuyWeapon (5 left) and Upgrade (1 left) and lands on
    // Repair.
    unsigned pick = random() % total;
    for (const Weighted& w : kMoves) {
        if (pick < w.weight) return w.move;
        pick -= w.weight;
    }
    return kMoves.back().move;
}

}  // namespace

const char* LedgerMoveName(LedgerMove move) {
    switch (move) {
        case LedgerMove::BuyWeapon: return "buy a weapon";
        case LedgerMove::Upgrade: return "upgrade";
        case LedgerMove::Repair: return "repair";
        case LedgerMove::RepairVideo: return "repair video";
        case LedgerMove::Equip: return "equip";
        case LedgerMove::GoldBox: return "gold box";
        case LedgerMove::GemBox: return "gem box";
        case LedgerMove::VideoBox: return "video box";
        case LedgerMove::GoldPack: return "gold pack";
        case LedgerMove::GemVideo: return "gem video";
        case LedgerMove::UnlockCharacter: return "character unlock";
        case LedgerMove::CheckIn: return "check-in";
        case LedgerMove::CheckInAgain: return "check-in reward by video";
        case LedgerMove::LostCampaign: return "campaign mission lost by time";
        case LedgerMove::WonCampaign: return "campaign mission won";
        case LedgerMove::WaveBattle: return "wave battle";
    }
    return "?";
}

LedgerPlanner::LedgerPlanner(unsigned seed, const WeaponData& weapons) : m_random(seed), m_weapons(weapons) {}

LedgerLaunch LedgerPlanner::NextLaunch(const Account& saved, int actions, bool cutShort) {
    LedgerLaunch launch;
    launch.script = "ads rewarded finish\n" + NextDayClock(m_day) + kFromTitleToLobby;
    // Takes the day by reference, so battles planned here also move the next launch's date.
    LedgerMoves moves(saved, m_random, m_weapons, m_day);
    for (int tries = 0; static_cast<int>(launch.actions.size()) < actions && tries < actions * kTriesPerAction; ++tries) {
        std::optional<LedgerAction> action = moves.Plan(RandomMove(m_random));
        if (!action) continue;
        // Copied before the action is moved into the list, which may empty its script.
        launch.script += action->script;
        launch.actions.push_back(std::move(*action));
    }
    if (cutShort) launch.script += "frames 1\n";
    return launch;
}

std::string LedgerPlanner::FinalLaunch() {
    return NextDayClock(m_day) + kFromTitleToLobby + "frames 30\ntap btn_Store\ndump\n";
}
