/*
 * Keeps a model of one account and, for a requested move, tests whether the model allows it,
 * changes the model and returns the move as runner script. ModelOf fills the model from the saved
 * account with both ends of the wallet's bounds equal, and winnings not yet seen then spread them.
 * Payments are tested against the low end and winnings against the high end, so a script holds
 * whatever the screens turn out to pay. Moves must be played in the order they were planned,
 * because later ones rest on the guns, slots, wallet and day that earlier ones left.
 */
#include "tests/e2e/LedgerMoves.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "lobby/AdRewards.h"
#include "lobby/InventoryCosts.h"
#include "lobby/Lobby.h"
#include "state/DataManager.h"
#include "state/Security.h"
#include "tests/e2e/GameRun.h"

namespace {

constexpr int kBoxGoldPrice = 1000;
constexpr int kBoxGemPrice = 100;
constexpr int kBoxMostGold = 999;
constexpr int kGoldBoxMostGems = 89;  // a box bought with gold pays more gems than the others
constexpr int kBoxMostGems = 49;
constexpr int kUnlockPrice = 30000;
constexpr long long kMostGemsForVideo = 112000;  // paid and free gems at which the gem video is refused
constexpr int kDayMostGold = 20000;              // the attendance calendar's largest rewards
constexpr int kDayMostGems = 5000;
constexpr int kAttendanceDays = 28;
constexpr int kBattleMostGold = 5000;  // far more than the run's battles pay
constexpr int kBattleMostGems = 1000;
constexpr int kFirstRifle = 2001;  // the new account's
constexpr int kBattlesPerLaunch = 2;
constexpr int kLastBattleDay = 27;  // so the run's days stay within one month

struct GoldPack {
    int gold;
    int gems;
};
// The order matters: Pack makes the store button's number from a pack's position here.
constexpr std::array<GoldPack, 6> kGoldPacks{
    {{1200, 100}, {2500, 200}, {7000, 500}, {15000, 1000}, {31000, 2000}, {80000, 5000}}};

// The guns of the inventory's buttons in the scene's order: m_btnInventory_0 to _13 in the
// rifle panel, _14 to _16 in the pistol panel.
constexpr std::array<int, 17> kGunButtons{2001, 2002, 2003, 2004, 3001, 3002, 3003, 4001, 4002,
                                          4003, 4004, 4005, 5001, 5002, 1001, 1002, 1003};
constexpr size_t kFirstPistolButton = 14;
// Counted from zero like the equip slots, so OpenGun taps btn_WeaponSlot3 for it.
constexpr int kPistolSlot = 2;

// What can be known of an amount before the screen shows it.
struct Bounds {
    long long low = 0;
    long long high = 0;
    // A known amount is passed twice and moves both ends; an unknown one spreads them. From 5000
    // to 5000, paying 1000 gives 4000 to 4000, and a win of 0 to 999 then gives 4000 to 4999.
    void Add(long long least, long long most) {
        low += least;
        high += most;
    }
};

// The button is the gun's position in kGunButtons, which is also the number in its m_btnInventory_
// name.
struct Gun {
    int id = 0;
    int button = 0;
    bool pistol = false;
    bool owned = false;
    int level = 0;
    int durability = 0;
};

struct Model {
    Bounds gold, gems;  // the gems paid and free together, as the account bar shows them
    // The most free gems there can be, kept apart because the cap CanWin tests is on free gems
    // alone. Spending does not lower it, so it may stand too high, which can refuse a win but not
    // let one pass the cap.
    long long freeMost = 0;
    std::vector<Gun> guns;
    std::array<int, 2> slots{};  // the guns of equip slots 0 and 1, which battles wear
    bool secondCharacter = false;
    int checkIns = 0;
    bool checkedIn = false;     // today
    bool againOffered = false;  // the day's reward by video
    int battles = 0;            // in this launch
};

// The check-in flags and the battle count are left at their defaults, which fits a launch that
// opens on a new day.
Model ModelOf(const Account& account) {
    Model model;
    model.gold = {account.GetGold(), account.GetGold()};
    // Widened before the addition, so the sum is made in long long.
    const long long gems = static_cast<long long>(account.GetCash()) + account.GetFreeCash();
    model.gems = {gems, gems};
    model.freeMost = account.GetFreeCash();
    const Player& player = account.GetPlayer();
    for (size_t button = 0; button < kGunButtons.size(); ++button) {
        const int id = kGunButtons[button];
        const InventoryWeapons record = player.GetInvenWeapon(id);
        model.guns.push_back({id, static_cast<int>(button), button >= kFirstPistolButton, !record.bLocked,
                              record.nLevel, player.GetInvenWeaponDur(id)});
    }
    model.slots = {player.GetEquipWeapon(0).nID, player.GetEquipWeapon(1).nID};
    // The size is tested first, so a list without a second entry counts as locked.
    model.secondCharacter = account.m_bOpenCharacter.size() > 1 && account.m_bOpenCharacter[1];
    model.checkIns = account.m_nAttendanceCount;
    return model;
}

std::string Tap(const std::string& object) { return "tap " + object + "\n"; }
std::string Expect(const std::string& object, const std::string& text) {
    return "expect " + object + " \"" + text + "\"\n";
}
std::string Commas(long long amount) { return DataManager::GetThousandCommaText(amount); }

const std::string kVideo = "frames 10\n";  // a video pays out, and the next one loads
// The dump comes before the tap, since the screen has to be recorded while it still shows the
// action's result.
const std::string kDone = "dump\n" + Tap("btn_BackMenu");
// A reward opens a popup over the screen; it is dumped first, for the amounts it shows, and has to
// be closed before the menu button is tapped.
const std::string kRewardDone = "dump\n" + Tap("btn_BuyItemClose") + Tap("btn_BackMenu");
const std::string kAttendanceDone = "dump\n" + Tap("btn_BuyItemClose") + Tap("btn_AttendanceClose");
// A second press on the offer a press made is taken for a double tap for half a second.
const std::string kPressBuyUpgrade = Tap("m_btnBuyUpgrade") + "wait 0.6\n";
// Automatic fire while the view turns a degree every two frames, a little down: soldiers that
// come into the gun's line are shot, which pays gold. The timer ends the battle.
const std::string kSweepUntilTheEnd =
    "toggle m_tgAutoShot on\n"
    "look 0 2\n"
    "repeat 9000\n"
    "look 1 0\n"
    "frames 2\n"
    "until m_lbCompleteText \"Mission Failed\"\n"
    "wait 1.5\n";

// Matches whole lines by their newlines on both sides. The search goes on one character after a
// match, not past it, because the newline that ends one dump may begin the next: "\ndump\ndump\n"
// counts as two.
int CountDumps(const std::string& script) {
    int count = 0;
    for (size_t at = script.find("\ndump\n"); at != std::string::npos; at = script.find("\ndump\n", at + 1)) ++count;
    return count;
}

LedgerAction Action(LedgerMove move, std::string script, int price = 0, bool inGems = false) {
    // The added newline lets a dump on the script's first line be counted. The count is taken here
    // because the script is moved away in the next statement.
    const int dumps = CountDumps("\n" + script);
    return {.move = move, .price = price, .inGems = inGems, .goldBought = 0, .script = std::move(script), .dumps = dumps};
}

}  // namespace

// Counts up before writing, so a run starting from 0 gets 2024-05-01 first. Launches and battles
// share the counter, and calling this uses up a day even if the line is thrown away.
std::string NextDayClock(int& day) {
    ++day;
    char line[40];
    std::snprintf(line, sizeof line, "clock 2024-05-%02d 09:00:00\n", day);
    return line;
}

// One launch's model of the account, and each move planned on it.
class LedgerMoves::State {
public:
    // The generator, the weapon table and the day are held by reference and must outlive this
    // object. A battle planned here therefore moves the caller's day as well.
    State(const Account& saved, std::mt19937& random, const WeaponData& weapons, int& day)
        : m_model(ModelOf(saved)), m_random(random), m_weapons(weapons), m_day(day) {}

    // Nothing comes back when the move cannot be made, and the model is then unchanged: the moves
    // below make their tests before their first change.
    std::optional<LedgerAction> Plan(LedgerMove move) {
        switch (move) {
            case LedgerMove::BuyWeapon: return Buy();
            case LedgerMove::Upgrade: return Upgrade();
            case LedgerMove::Repair: return Repair();
            case LedgerMove::RepairVideo: return RepairVideo();
            case LedgerMove::Equip: return Equip();
            case LedgerMove::GoldBox: return Box(move, kBoxGoldPrice, false, kGoldBoxMostGems, "btn_BuyRandomBoxGold");
            case LedgerMove::GemBox: return Box(move, kBoxGemPrice, true, kBoxMostGems, "btn_BuyRandomBoxGem");
            case LedgerMove::VideoBox: return VideoBox();
            case LedgerMove::GoldPack: return Pack();
            case LedgerMove::GemVideo: return GemVideo();
            case LedgerMove::UnlockCharacter: return Unlock();
            case LedgerMove::CheckIn: return CheckIn();
            case LedgerMove::CheckInAgain: return CheckInAgain();
            case LedgerMove::LostCampaign:
            case LedgerMove::WonCampaign:
            case LedgerMove::WaveBattle: return Battle(move);
        }
        return std::nullopt;
    }

private:
    // Null for an empty list, which also keeps the remainder from being taken by zero.
    template <typename T>
    T* Pick(const std::vector<T*>& options) {
        return options.empty() ? nullptr : options[m_random() % options.size()];
    }
    // The pointer leads into the model's own list, so a change through it is seen by later moves.
    // It stays good because the list does not grow after ModelOf has filled it.
    template <typename Accepts>
    Gun* PickGun(Accepts accepts) {
        std::vector<Gun*> options;
        for (Gun& gun : m_model.guns) {
            if (accepts(gun)) options.push_back(&gun);
        }
        return Pick(options);
    }
    Gun* Find(int id) {
        const auto it = std::find_if(m_model.guns.begin(), m_model.guns.end(), [id](const Gun& g) { return g.id == id; });
        return it != m_model.guns.end() ? &*it : nullptr;
    }

    Bounds& Wallet(bool inGems) { return inGems ? m_model.gems : m_model.gold; }
    // Asks the low end, the gold or gems the account has even if its winnings came to nothing.
    bool Affords(long long price, bool inGems) { return Wallet(inGems).low >= price; }
    // The price is exact, so both ends drop by it. Callers test Affords first, which keeps the low
    // end from going below zero.
    void Spend(int price, bool inGems) { Wallet(inGems).Add(-price, -price); }
    // Whether winnings of up to these amounts stay under the wallet's caps, so the whole win is credited.
    bool CanWin(int gold, int gems) const {
        // Asks the high ends, the opposite of Affords, since earlier wins may have paid their
        // most.
        return m_model.gold.high + gold <= Security::MAX_GOLD && m_model.freeMost + gems <= Security::MAX_FREECASH;
    }
    // The low ends stay, as a win may pay nothing of either kind. With 500 gold, a box leaves 500
    // to 1499, and a gold box at 1000 is still refused until a later launch starts from the saved
    // amount.
    void Win(int gold, int gems) {
        m_model.gold.Add(0, gold);
        m_model.gems.Add(0, gems);
        m_model.freeMost += gems;
    }

    // The gun's detail panel, reached through the equip slot's button.
    static std::string OpenGun(const Gun& gun, int slot) {
        // Slots count from 0 and the buttons' names from 1, so slot 0 is btn_WeaponSlot1.
        return Tap("btn_Inventory") + Tap("btn_WeaponSlot" + std::to_string(slot + 1)) +
               Tap("m_btnInventory_" + std::to_string(gun.button));
    }
    // Which slot's button leads to the panel holding the gun: the first slot for the rifle panel's
    // guns, the third for pistols.
    static int ShopSlot(const Gun& gun) { return gun.pistol ? kPistolSlot : 0; }
    int Full(const Gun& gun) const { return m_weapons.GetDurability(gun.id); }
    // Gives both the percentage the script expects on screen and the cost of a paid repair, from
    // the durability the model holds now.
    inventory_costs::Durability Wear(const Gun& gun) const {
        return inventory_costs::WeaponDurability(m_weapons.GetType(gun.id), gun.durability, Full(gun));
    }
    std::string ShowsDurability(const Gun& gun) const {
        return Expect("m_lbDurability", std::to_string(Wear(gun).percent) + "%");
    }
    // Depends on the gun's level, so it has to be asked before the level is raised.
    int UpgradeCost(const Gun& gun) const {
        return inventory_costs::UpgradeCost(m_weapons.GetPrice(gun.id), m_weapons.GetGem(gun.id), gun.level);
    }

    std::optional<LedgerAction> Buy() {
        // The price is tested in the gun's own currency, gold or gems.
        Gun* gun = PickGun([this](const Gun& g) {
            return !g.owned && Affords(m_weapons.GetPrice(g.id), m_weapons.GetGem(g.id));
        });
        if (gun == nullptr) return std::nullopt;
        const int price = m_weapons.GetPrice(gun->id);
        const bool inGems = m_weapons.GetGem(gun->id);
        Spend(price, inGems);
        gun->owned = true;
        // Checks the label and the price before the press; the same button reading UPGRADE
        // afterwards shows that the gun was bought.
        const std::string offer = Expect("m_lbBuyUpgrade", "BUY") + Expect("m_lbWeaponCost", Commas(price));
        return Action(LedgerMove::BuyWeapon,
                      OpenGun(*gun, ShopSlot(*gun)) + offer + kPressBuyUpgrade + Expect("m_lbBuyUpgrade", "UPGRADE") + kDone,
                      price, inGems);
    }

    std::optional<LedgerAction> Upgrade() {
        Gun* gun = PickGun([this](const Gun& g) {
            return g.owned && g.level < inventory_costs::MAX_LEVEL && Affords(UpgradeCost(g), false);
        });
        if (gun == nullptr) return std::nullopt;
        // The cost and the text expected before the press are both taken at the old level. For a
        // gun at level 2 the script expects LEVEL.2, presses, then expects LEVEL.3.
        const int cost = UpgradeCost(*gun);
        Spend(cost, false);
        const std::string before = Expect("m_lbWeaponLevel", "LEVEL." + std::to_string(gun->level));
        ++gun->level;
        return Action(LedgerMove::Upgrade,
                      OpenGun(*gun, ShopSlot(*gun)) + before + Expect("m_lbWeaponCost", Commas(cost)) + kPressBuyUpgrade +
                          Expect("m_lbWeaponLevel", "LEVEL." + std::to_string(gun->level)) + kDone,
                      cost);
    }

    // Rifle-panel guns show their durability and repair buttons when worn.
    Gun* WornGun(bool paid) {
        // Only a paid repair asks for gold; one by video needs just the wear.
        return PickGun([this, paid](const Gun& g) {
            return g.owned && !g.pistol && g.durability < Full(g) && (!paid || Affords(Wear(g).repairCost, false));
        });
    }

    std::optional<LedgerAction> Repair() {
        Gun* gun = WornGun(true);
        if (gun == nullptr) return std::nullopt;
        const int cost = Wear(*gun).repairCost;
        Spend(cost, false);
        // Built before the durability is reset below, because ShowsDurability reads the model and
        // the screen still shows the worn value at this point.
        const std::string script = OpenGun(*gun, 0) + ShowsDurability(*gun) + Tap("btn_Repair");
        gun->durability = Full(*gun);
        return Action(LedgerMove::Repair, script + Expect("m_lbDurability", "100%") + kDone, cost);
    }

    std::optional<LedgerAction> RepairVideo() {
        Gun* gun = WornGun(false);
        if (gun == nullptr) return std::nullopt;
        const std::string script = OpenGun(*gun, 0) + ShowsDurability(*gun) + Tap("btn_RepairADS") + kVideo;
        // The video's result is worked out by the ad reward rule, not taken as full.
        // ShowsDurability is called on either side of this line, so the script expects the old
        // percentage first and the new one after the video.
        gun->durability = ad_rewards::RepairedDurability(gun->durability, Full(*gun));
        return Action(LedgerMove::RepairVideo, script + ShowsDurability(*gun) + kDone);
    }

    std::optional<LedgerAction> Equip() {
        // A gun already in one of the two slots is left out, so the slots do not come to hold the
        // same gun by this move.
        Gun* gun = PickGun([this](const Gun& g) {
            return g.owned && !g.pistol && g.id != m_model.slots[0] && g.id != m_model.slots[1];
        });
        if (gun == nullptr) return std::nullopt;
        const int slot = static_cast<int>(m_random() % 2);
        // Battles planned later wear the new gun, and filling slot 0 with another gun than the
        // first rifle rules out the won campaign.
        m_model.slots[static_cast<size_t>(slot)] = gun->id;
        const std::string name = m_weapons.GetName(gun->id).value_or("");
        return Action(LedgerMove::Equip, OpenGun(*gun, slot) + Tap("m_btnEquip") +
                                             Expect("m_lbWeaponSlotName_" + std::to_string(slot), name) + kDone);
    }

    std::optional<LedgerAction> Box(LedgerMove move, int price, bool inGems, int mostGems, const std::string& button) {
        // The caps are tested before the price is taken off, which is the stricter way round. A
        // gold box bought with 1500 gold leaves 500 to 1499, and raises the most gems by 89.
        if (!Affords(price, inGems) || !CanWin(kBoxMostGold, mostGems)) return std::nullopt;
        Spend(price, inGems);
        Win(kBoxMostGold, mostGems);
        return Action(move, Tap("btn_Store") + Tap(button) + kRewardDone, price, inGems);
    }

    std::optional<LedgerAction> VideoBox() {
        if (!CanWin(kBoxMostGold, kBoxMostGems)) return std::nullopt;
        Win(kBoxMostGold, kBoxMostGems);
        // The video has to run between the button and the dump, since the reward shows only after
        // it.
        return Action(LedgerMove::VideoBox, Tap("btn_Store") + Tap("btn_BuyRandomBoxAD") + kVideo + kRewardDone);
    }

    std::optional<LedgerAction> Pack() {
        std::vector<const GoldPack*> options;
        for (const GoldPack& pack : kGoldPacks) {
            // Two limits hold: the gold must be below the buying limit before the purchase and
            // within the wallet's cap after it. Both use the high end, so the pack is credited in
            // full whatever earlier wins paid.
            const bool credited =
                m_model.gold.high < Security::MAX_BUYGOLD && m_model.gold.high + pack.gold <= Security::MAX_GOLD;
            if (credited && Affords(pack.gems, true)) options.push_back(&pack);
        }
        const GoldPack* pack = Pick(options);
        if (pack == nullptr) return std::nullopt;
        // A pack's gold is known beforehand, so both ends rise and later moves of this launch may
        // spend it.
        m_model.gold.Add(pack->gold, pack->gold);
        Spend(pack->gems, true);
        // The position in kGoldPacks plus one: the third pack, 7000 gold for 500 gems, gives
        // ib_Gold03_BuyButton.
        const std::string button = "ib_Gold0" + std::to_string(pack - kGoldPacks.data() + 1) + "_BuyButton";
        const std::string script = Tap("btn_Store") + Tap("tab_Gold") + Tap(button) + Tap("btn_Yes") + kDone;
        LedgerAction action = Action(LedgerMove::GoldPack, script, pack->gems, true);
        // The price tells only the gems paid, so the gold received is handed on separately.
        action.goldBought = pack->gold;
        return action;
    }

    // From the store's gem tab or from the account bar's button, over the inventory.
    std::optional<LedgerAction> GemVideo() {
        if (m_model.gems.high >= kMostGemsForVideo || !CanWin(0, ad_rewards::CASH_REWARD)) return std::nullopt;
        // The reward is a fixed amount, so unlike Win this raises the low end too, and the gems
        // can be spent in the same launch.
        m_model.gems.Add(ad_rewards::CASH_REWARD, ad_rewards::CASH_REWARD);
        m_model.freeMost += ad_rewards::CASH_REWARD;
        const std::string press = m_random() % 2 == 0 ? Tap("btn_Store") + Tap("tab_Gem") + Tap("ib_CashAD_BuyButton")
                                                      : Tap("btn_Inventory") + Tap("btn_AddCash");
        return Action(LedgerMove::GemVideo, press + kVideo + kRewardDone);
    }

    std::optional<LedgerAction> Unlock() {
        // Offered once: the model starts from the saved unlock and is marked below, so a second
        // unlock is refused in this launch too.
        if (m_model.secondCharacter || !Affords(kUnlockPrice, true)) return std::nullopt;
        Spend(kUnlockPrice, true);
        m_model.secondCharacter = true;
        const std::string browse = Tap("btn_Character") + Tap("btn_CharSelectRT");
        return Action(LedgerMove::UnlockCharacter,
                      browse + Expect("m_lbCharSelectButtonText", Commas(kUnlockPrice)) + Tap("btn_CharSelect") +
                          Expect("m_lbCharSelectButtonText", "Character Select") + kDone,
                      kUnlockPrice, true);
    }

    std::optional<LedgerAction> CheckIn() {
        const bool offered = !m_model.checkedIn && m_model.checkIns < kAttendanceDays;
        if (!offered || !CanWin(kDayMostGold, kDayMostGems)) return std::nullopt;
        Win(kDayMostGold, kDayMostGems);
        ++m_model.checkIns;
        // The check-in opens the offer of the same reward by video, which CheckInAgain uses up.
        // Both flags last until a battle moves the day on.
        m_model.checkedIn = m_model.againOffered = true;
        return Action(LedgerMove::CheckIn, Tap("btn_Attendance") + Tap("m_btnAttendanceCheck") + kAttendanceDone);
    }

    std::optional<LedgerAction> CheckInAgain() {
        // Needs a check-in planned earlier on the same day of this launch.
        if (!m_model.againOffered || !CanWin(kDayMostGold, kDayMostGems)) return std::nullopt;
        Win(kDayMostGold, kDayMostGems);
        m_model.againOffered = false;
        return Action(LedgerMove::CheckInAgain,
                      Tap("btn_Attendance") + Tap("m_btnAttendanceReward") + kVideo + kAttendanceDone);
    }

    // Campaign 1's first mission won (its script needs the new account's rifle in the first
    // slot) or lost by time unfired, or the wave battle under automatic fire until its time is
    // up; to the result page, dumped. The account keeps the automatic fire a wave battle turned
    // on, so a campaign mission turns it off.
    static std::string Fought(LedgerMove move) {
        const std::string campaign = kFromLobbyToCampaignOne + "toggle m_tgAutoShot off\n";
        if (move == LedgerMove::WonCampaign) return campaign + kFactoryMissionWon;
        const std::string lost =
            move == LedgerMove::LostCampaign ? campaign + "wait 184\n" : kFromLobbyToWaveBattle + kSweepUntilTheEnd;
        return lost + Expect("m_lbCompleteText", "Mission Failed") + "dump\n";
    }

    // The lobby a battle returns to is on the next day, its battle menu first.
    std::optional<LedgerAction> Battle(LedgerMove move) {
        // A battle uses up a day, so none starts from day 27 on: the last can start on day 26 and
        // return on day 27, which leaves the month's remaining days to the launches after it.
        if (m_model.battles >= kBattlesPerLaunch || m_day >= kLastBattleDay || !CanWin(kBattleMostGold, kBattleMostGems)) {
            return std::nullopt;
        }
        if (move == LedgerMove::WonCampaign && m_model.slots[0] != kFirstRifle) return std::nullopt;
        std::vector<Gun*> worn;
        for (const int id : m_model.slots) {
            // A slot whose id is not among the known guns is passed over.
            if (Gun* gun = Find(id)) worn.push_back(gun);
        }
        // Both guns are tested before either is worn down, so a refusal leaves the model as it
        // was.
        for (const Gun* gun : worn) {
            if (gun->durability <= Lobby::DURABILITY_WORN) return std::nullopt;  // the start would ask for a repair
        }
        // The start of the battle costs durability whether it is won or lost, and the wear stops
        // at zero.
        for (Gun* gun : worn) gun->durability = std::max(0, gun->durability - Lobby::START_DURABILITY_COST);
        Win(kBattleMostGold, kBattleMostGems);
        ++m_model.battles;
        // The lobby comes back on a new day: a check-in can be made again, and yesterday's offer
        // by video is gone.
        m_model.checkedIn = m_model.againOffered = false;
        // The clock moves after the result page and before the return, so the lobby opens on the
        // new date. NextDayClock raises the shared day, so it is called only once the battle is
        // accepted.
        return Action(move, Fought(move) + NextDayClock(m_day) + kFromResultToLobby + kDone);
    }

    Model m_model;
    std::mt19937& m_random;
    const WeaponData& m_weapons;
    int& m_day;
};

LedgerMoves::LedgerMoves(const Account& saved, std::mt19937& random, const WeaponData& weapons, int& day)
    : m_state(std::make_unique<State>(saved, random, weapons, day)) {}

// Defined here, where State is complete, as the unique_ptr needs the whole type to delete it.
LedgerMoves::~LedgerMoves() = default;

std::optional<LedgerAction> LedgerMoves::Plan(LedgerMove move) { return m_state->Plan(move); }
