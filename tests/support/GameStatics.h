#pragma once
// The one reset of every static the game defines (the state root, the request runner, the
// sound manager), so a test starts as a fresh process would. Every test fixture that touches
// the game uses it; production code never resets them.

#include "audio/SoundManager.h"
#include "net/PHP.h"
#include "state/DataManager.h"

inline void ResetGameStatics() {
    DataManager::ResetInstanceForTests();
    PHP::ResetInstanceForTests();
    SoundManager::ResetInstanceForTests();
}
