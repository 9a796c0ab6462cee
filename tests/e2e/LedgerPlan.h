#pragma once
// The ledger test's run of the lobby: from a seed, launches of random actions as runner script,
// each action starting in the top menu and returning to it (LedgerMoves plans them on a model of
// the account, so the script never taps a button that is not there). Each launch is planned
// from the account as the last one saved it, on the next calendar day.

#include <random>
#include <string>
#include <vector>

#include "state/Account.h"
#include "tables/WeaponData.h"

enum class LedgerMove {
    BuyWeapon,
    Upgrade,
    Repair,
    RepairVideo,
    Equip,
    GoldBox,
    GemBox,
    VideoBox,
    GoldPack,
    GemVideo,
    UnlockCharacter,
    CheckIn,
    CheckInAgain,  // the day's reward once more, by video
    LostCampaign,  // by time
    WonCampaign,
    WaveBattle,
};
const char* LedgerMoveName(LedgerMove move);

struct LedgerAction {
    LedgerMove move = LedgerMove::VideoBox;
    int price = 0;  // what it charges: gold, or gems when inGems
    bool inGems = false;
    int goldBought = 0;  // a gold pack's gold
    std::string script;  // from the top menu back to it
    int dumps = 0;       // the screens the script dumps; the last one shows the action done
};

struct LedgerLaunch {
    std::string script;  // from the title into the lobby, then the actions
    std::vector<LedgerAction> actions;
};

class LedgerPlanner {
public:
    LedgerPlanner(unsigned seed, const WeaponData& weapons);

    // A launch of that many actions from the account as it was saved. When cutShort, the launch
    // ends one frame after its last action: the reports still going out are answered, but the
    // game never reads the answers, so it sends them again at the next launch; otherwise it ends
    // at once and the reports of its last change go out only at the next launch.
    LedgerLaunch NextLaunch(const Account& saved, int actions, bool cutShort);
    // The launch that ends the run: into the lobby, every report answered, the store's
    // account bar dumped.
    std::string FinalLaunch();

private:
    std::mt19937 m_random;
    const WeaponData& m_weapons;
    int m_day = 0;  // of May 2024, the month the run stays within
};
