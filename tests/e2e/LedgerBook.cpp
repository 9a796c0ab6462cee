/*
 * Keeps a wallet of its own beside the game's, worked out from a list of actions and the screens
 * dumped after them. BookLaunch deals each action its share of the screens, and Book applies its
 * price, its reward popup or its battle result. These changes go through Credit, which moves the
 * wallet and notes the amount either as a money report or as unreported. Book then compares the
 * wallet with the account bar on the action's last screen, and differences are collected as text
 * instead of stopping the run.
 */
#include "tests/e2e/LedgerBook.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "tests/e2e/GameRun.h"

namespace {

// These numbers are the type field of a MoneyReport, so they have to agree with the types the
// server lists.
constexpr int kGold = 0;
constexpr int kPaidGems = 1;
constexpr int kFreeGems = 2;

// Returns a reference so that Credit can add to the amount in place; a type other than gold or
// paid gems lands on the free gems.
long long& Amount(LedgerWallet& wallet, int type) {
    return type == kGold ? wallet.gold : type == kPaidGems ? wallet.paidGems : wallet.freeGems;
}

// "12,345" as a number; nothing for text that is no number.
std::optional<long long> Number(std::string text) {
    std::erase(text, ',');
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12,345" gives 12345, while "120 G", an empty text or a
    // number too large for long long gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The number after the prefix: "Gold 120" after "Gold ".
std::optional<long long> NumberAfter(const std::optional<std::string>& text, const std::string& prefix) {
    // Takes an optional so that LabelText's result can be passed straight in, missing label
    // included.
    if (!text || !text->starts_with(prefix)) return std::nullopt;
    return Number(text->substr(prefix.size()));
}

struct Reward {
    std::string name;
    long long count = 0;
};

// The reward popup's line "NAME x COUNT".
std::optional<Reward> ShownReward(const std::string& dump) {
    const std::optional<std::string> line = LabelText(dump, "m_lbRandomItemComment");
    if (!line) return std::nullopt;
    // Searching from the end keeps a name that itself holds " x " in one piece. "Gold x 1,500"
    // splits into "Gold" and 1500, the + 3 skipping the separator.
    const size_t x = line->rfind(" x ");
    if (x == std::string::npos) return std::nullopt;
    const std::optional<long long> count = Number(line->substr(x + 3));
    if (!count) return std::nullopt;
    return Reward{line->substr(0, x), *count};
}

bool Pays(LedgerMove move) {
    switch (move) {
        case LedgerMove::BuyWeapon:
        case LedgerMove::Upgrade:
        case LedgerMove::Repair:
        case LedgerMove::GoldBox:
        case LedgerMove::GemBox:
        case LedgerMove::GoldPack:
        case LedgerMove::UnlockCharacter: return true;
        default: return false;
    }
}

// What the reward popup of a move credits, and which of its gold and gems the game reports.
struct PopupCredit {
    bool shown = false;
    bool goldReported = false;
    bool gemsReported = false;
};

// Box rewards go unreported, a check-in reports its gold but not its gems, and a gem video reports
// its gems. Moves without a popup get the default, whose shown is false, so Book looks for none.
PopupCredit PopupOf(LedgerMove move) {
    switch (move) {
        case LedgerMove::GoldBox:
        case LedgerMove::GemBox:
        case LedgerMove::VideoBox: return {true, false, false};
        case LedgerMove::CheckIn:
        case LedgerMove::CheckInAgain: return {true, true, false};
        case LedgerMove::GemVideo: return {true, false, true};
        default: return {};
    }
}

bool IsBattle(LedgerMove move) {
    return move == LedgerMove::LostCampaign || move == LedgerMove::WonCampaign || move == LedgerMove::WaveBattle;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const MoneyReport& report) {
    return out << "type " << report.type << " value " << report.value;
}

std::ostream& operator<<(std::ostream& out, const LedgerWallet& wallet) {
    return out << "gold " << wallet.gold << ", paid gems " << wallet.paidGems << ", free gems " << wallet.freeGems;
}

std::ostream& operator<<(std::ostream& out, const AccountBar& bar) {
    return out << "gold " << bar.gold << ", gems " << bar.gems;
}

// The bar has one figure for gems, so paid and free gems can only be checked as a sum.
std::optional<AccountBar> ShownAccountBar(const std::string& dump) {
    const std::optional<std::string> gold = LabelText(dump, "m_lbGold");
    const std::optional<std::string> gems = LabelText(dump, "m_lbGem");
    if (!gold || !gems) return std::nullopt;
    const std::optional<long long> goldAmount = Number(*gold);
    const std::optional<long long> gemAmount = Number(*gems);
    if (!goldAmount || !gemAmount) return std::nullopt;
    return AccountBar{*goldAmount, *gemAmount};
}

void LedgerBook::BookLaunch(const std::vector<LedgerAction>& actions, const std::vector<std::string>& dumps) {
    const std::span<const std::string> screens(dumps);
    size_t next = 0;
    for (const LedgerAction& action : actions) {
        if (next + static_cast<size_t>(action.dumps) > screens.size()) {
            // Book is not reached for this action, so it is counted here to give the message the
            // right number. Later actions are dropped, since their screens could no longer be told
            // apart.
            ++m_booked;
            Disagree(action, "its screens are missing");
            return;
        }
        Book(action, screens.subspan(next, static_cast<size_t>(action.dumps)));
        next += static_cast<size_t>(action.dumps);
    }
    if (next != screens.size()) {
        m_disagreements.push_back("a launch dumped " + std::to_string(screens.size()) + " screens, its actions " +
                                  std::to_string(next));
    }
}

// A gold pack's gold is credited before its gems are paid, which puts the gold first in the
// reports. Each action needs at least one screen, because back() reads the last one.
void LedgerBook::Book(const LedgerAction& action, std::span<const std::string> screens) {
    ++m_booked;
    if (action.move == LedgerMove::GoldPack) Credit(kGold, action.goldBought, true);
    if (Pays(action.move)) Pay(action.price, action.inGems);
    if (PopupOf(action.move).shown) BookPopup(action, screens);
    if (IsBattle(action.move)) BookBattle(action, screens);
    const std::optional<AccountBar> bar = ShownAccountBar(screens.back());
    if (!bar) return;
    const AccountBar booked{m_wallet.gold, m_wallet.paidGems + m_wallet.freeGems};
    const AccountBar off{bar->gold - booked.gold, bar->gems - booked.gems};
    // Only a change in the gap is written down: if the bar runs 100 gold ahead after one action
    // and stays so, the following actions add no message.
    if (off == m_barOff) return;
    m_barOff = off;
    std::ostringstream what;
    what << "the account bar shows " << *bar << ", the book holds " << booked;
    Disagree(action, what.str());
}

// Free gems go first and paid gems cover the rest: a price of 1200 with 100 free gems books type 2
// value -100, then type 1 value -1100. With no free gems, the first of the two is booked as 0.
void LedgerBook::Pay(int price, bool inGems) {
    if (!inGems) return Credit(kGold, -price, true);
    const long long free = m_wallet.freeGems;
    if (free >= price) return Credit(kFreeGems, -price, true);
    Credit(kFreeGems, -free, true);
    Credit(kPaidGems, -(price - free), true);
}

// Each amount enters the wallet and exactly one of the two records, so reports and unreported sums
// together explain every change made here.
void LedgerBook::Credit(int type, long long amount, bool reported) {
    Amount(m_wallet, type) += amount;
    if (reported) {
        m_reports.push_back({type, amount});
    } else {
        Amount(m_unreported, type) += amount;
    }
}

void LedgerBook::BookPopup(const LedgerAction& action, std::span<const std::string> screens) {
    std::optional<Reward> reward;
    for (const std::string& screen : screens) {
        // The same popup may stand on several screens, so only the first one found counts and the
        // reward is credited once.
        if (!reward) reward = ShownReward(screen);
    }
    if (!reward) return Disagree(action, "no reward popup");
    const PopupCredit credit = PopupOf(action.move);
    // A reward with another name, such as an item, leaves the wallet as it is and is no
    // disagreement.
    if (reward->name == "Gold") Credit(kGold, reward->count, credit.goldReported);
    if (reward->name == "Gems") Credit(kFreeGems, reward->count, credit.gemsReported);
}

// The first screen with a readable result decides, so a page dumped twice is paid once. The won
// page counts only when both its gold and its gems can be read; battle pay is booked as
// unreported.
void LedgerBook::BookBattle(const LedgerAction& action, std::span<const std::string> screens) {
    for (const std::string& screen : screens) {
        if (const std::optional<long long> gold = NumberAfter(LabelText(screen, "m_lbResultFaildGold"), "Gold ")) {
            return Credit(kGold, *gold, false);  // a lost battle pays its gold alone
        }
        const std::optional<long long> gold = NumberAfter(LabelText(screen, "m_lbResultEndGold"), "Gold ");
        const std::optional<long long> gems = NumberAfter(LabelText(screen, "m_lbResultEndGem"), "Gem ");
        if (gold && gems) {
            Credit(kGold, *gold, false);
            return Credit(kFreeGems, *gems, false);
        }
    }
    Disagree(action, "no result page");
}

void LedgerBook::Disagree(const LedgerAction& action, const std::string& what) {
    // m_booked is not reset between launches, so the action number runs on across them.
    m_disagreements.push_back("action " + std::to_string(m_booked) + " (" + LedgerMoveName(action.move) + "): " + what);
}
