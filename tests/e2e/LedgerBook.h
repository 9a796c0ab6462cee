#pragma once
// The ledger test's book: the wallet a run should leave, kept from the actions it played and
// from what their screens showed. Each payment is booked as the reports it owes the game server
// (gems are paid free ones first); winnings the game does not report (a random box's gold and
// gems, a check-in's gems, a battle's earnings) are booked as the screen showed them; and
// wherever a screen shows the account bar, it is held against the book.

#include <compare>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tests/e2e/LedgerPlan.h"

// An updateMoney report: type 0 gold, 1 paid gems, 2 free gems; negative when spent.
struct MoneyReport {
    int type = 0;
    long long value = 0;
    auto operator<=>(const MoneyReport&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MoneyReport& report);

struct LedgerWallet {
    long long gold = 0;
    long long paidGems = 0;
    long long freeGems = 0;
    bool operator==(const LedgerWallet&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LedgerWallet& wallet);

// The lobby's account bar: the gold, and the gems paid and free together.
struct AccountBar {
    long long gold = 0;
    long long gems = 0;
    bool operator==(const AccountBar&) const = default;
};
std::ostream& operator<<(std::ostream& out, const AccountBar& bar);
// The bar a dump shows, if the menu shows it.
std::optional<AccountBar> ShownAccountBar(const std::string& dump);

class LedgerBook {
public:
    explicit LedgerBook(const LedgerWallet& start) : m_wallet(start) {}

    // One launch: its actions in order with the screens the launch dumped.
    void BookLaunch(const std::vector<LedgerAction>& actions, const std::vector<std::string>& dumps);

    const LedgerWallet& Expected() const { return m_wallet; }
    // The money reports the payments and reported credits owe, in order.
    const std::vector<MoneyReport>& Reports() const { return m_reports; }
    // What the screens showed credited without a report.
    const LedgerWallet& Unreported() const { return m_unreported; }
    // Where the screens and the book disagree, one line each: a missing screen, or a bar that
    // parts from the book by a new amount (so one fault is told once, where it first shows).
    const std::vector<std::string>& Disagreements() const { return m_disagreements; }
    int Booked() const { return m_booked; }

private:
    void Book(const LedgerAction& action, std::span<const std::string> screens);
    void Pay(int price, bool inGems);
    void Credit(int type, long long amount, bool reported);
    void BookPopup(const LedgerAction& action, std::span<const std::string> screens);
    void BookBattle(const LedgerAction& action, std::span<const std::string> screens);
    void Disagree(const LedgerAction& action, const std::string& what);

    LedgerWallet m_wallet;
    LedgerWallet m_unreported;
    std::vector<MoneyReport> m_reports;
    std::vector<std::string> m_disagreements;
    AccountBar m_barOff;  // how far the bar was off the book when it last showed
    int m_booked = 0;
};
