#pragma once
// Fixed sizes and times of the game's content.

class Contents {
public:
    static constexpr int MAX_STAGE = 100;
    static constexpr int MAX_RANK = 50;     // rows per ranking list
    static constexpr int MAX_MISSION = 20;  // missions per campaign
    static constexpr int REWARD_TIME_GOLD = 60;
    static constexpr int REWARD_TIME_CASH = 60;
    static constexpr int REWARD_TIME_BOX = 120;
    static constexpr int SUPPLY_ITEM_BUTTON = 3;
    static constexpr int MAX_RANDOMITEM_LIST = 8;
    static constexpr int MAX_ATTATCH = 99;  // cap of a weapon record's stack
    static constexpr float AIM_CONTROL_RATE = 5.0f;
    static constexpr float AIM_RECOIL_RATE = 4.0f;
    static constexpr float CAMPAIGN_MODE_TIME = 180.0f;  // seconds
    static constexpr float CAMPAIGN_MODE_TIME_1 = 180.0f;
    static constexpr float CAMPAIGN_MODE_TIME_2 = 300.0f;
    static constexpr float CAMPAIGN_MODE_TIME_3 = 180.0f;
    static constexpr float INFINITY_MODE_TIME = 90.0f;
};
