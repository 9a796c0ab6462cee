#pragma once
// The scene state kept in DataManager::m_nGameState.

class GameState {
public:
    static constexpr int LOGO = 0;
    static constexpr int TITLE = 1;
    static constexpr int LOGIN = 2;
    static constexpr int LOBBY = 3;
    static constexpr int WORLDMAP = 4;
    static constexpr int PLAY = 5;
};
