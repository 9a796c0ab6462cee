#pragma once
// Wallet limits the account enforces.

class Security {
public:
    static constexpr int MAX_GOLD = 240000;      // gold cap
    static constexpr int MAX_FREECASH = 100000;  // free-gem cap
    static constexpr int MAX_BUYGOLD = 160000;   // no gold exchange once gold is above 159999
};
