#pragma once
// The one reset of every static the game defines (the state root, the request runner), so a
// test starts as a fresh process would. Every test fixture that touches the game uses it;
// production code never resets them.

#include "net/PHP.h"
#include "state/DataManager.h"

inline void ResetGameStatics() {
    DataManager::ResetInstanceForTests();
    PHP::ResetInstanceForTests();
}
