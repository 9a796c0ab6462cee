#pragma once
// The ledger planner's moves on its model of the account. The model is the saved account's:
// what is owned, its levels and wear exactly, and bounds of the wallet, since what a random box,
// a check-in or a battle pays shows only on the screen. A move the account can make is written as
// runner script from the top menu back to it, and changes the model as the game will change the
// account; one it cannot make is nothing.

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "state/Account.h"
#include "tables/WeaponData.h"
#include "tests/e2e/LedgerPlan.h"

class LedgerMoves {
public:
    // The moves of one launch from the account as it was saved. The day is the run's, which a
    // battle moves on: the lobby it returns to is on the next one.
    LedgerMoves(const Account& saved, std::mt19937& random, const WeaponData& weapons, int& day);
    ~LedgerMoves();

    std::optional<LedgerAction> Plan(LedgerMove move);

private:
    class State;
    std::unique_ptr<State> m_state;
};

// The clock line of the next day of the run's month, May 2024.
std::string NextDayClock(int& day);
