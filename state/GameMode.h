#pragma once
// The battle mode kept in DataManager::m_nGameMode: 0 is a campaign mission, any other value
// an infinity battle.

class GameMode {
public:
    static constexpr int STORY = 0;
    static constexpr int STORY_UNLIMIT = 1;
    static constexpr int UNLIMIT = 2;
    static constexpr int UNLIMIT_WAVE = 3;
    static constexpr int RANK = 4;
    static constexpr int RANKDAY = 5;
};
