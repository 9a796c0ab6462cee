#pragma once
// The reward popup's picture: eight display objects, one per reward a random box, an attendance
// day or the gem video can give, of which at most one is shown. A random box draws its reward
// here, so the picture and the reward never disagree.

#include <array>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class RandomBoxItem : public platform::Component {
public:
    // Box kinds, the nType of a draw.
    static constexpr int BOX_GOLD = 0;   // bought with gold
    static constexpr int BOX_GEM = 1;    // bought with gems
    static constexpr int BOX_VIDEO = 2;  // earned by a rewarded video
    // Rewards that are no weapon-table item: their names are the table's rows of these ids.
    static constexpr int REWARD_GOLD = 9998;
    static constexpr int REWARD_GEM = 9999;
    // The reward ids of the display objects, in their order.
    static constexpr std::array<int, 8> DISPLAY_IDS{6001, 6002, 6004, 6003, 7001, 7002, REWARD_GOLD, REWARD_GEM};
    static constexpr int DRAW_RANGE = 100;  // a draw is 0 to 99

    static platform::ComponentType ContentType();

    // Draws a reward for a box of that kind, shows its display object and returns its id.
    int GetRandomItem(int nType);
    // Shows the display object of the reward nID alone; an id without one shows none.
    void ViewRewardItem(int nID);
    // The reward of the draw r (0 to 99) for a box of that kind.
    static int RewardOfDraw(int r, int nType);

    std::array<platform::Ref<platform::GameObject>, DISPLAY_IDS.size()> m_objRandomItem;
};
