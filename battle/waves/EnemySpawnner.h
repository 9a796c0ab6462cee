#pragma once
// One soldier of a campaign mission's group: when its group wakes, it makes a soldier of the
// mission's tier where it stands, with the health the character's progress gives, and goes.
// Campaign soldiers hold their posts: their navigation agent and chase are switched off.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class EnemySpawnner : public platform::Component {
public:
    static platform::ComponentType ContentType();

    void SetTestMode(bool bTestMode) { m_bTestMode = bTestMode; }
    void SetTestCampaign(int nCampaign) { m_nTestCampaign = nCampaign; }

    void Start() override;

    bool m_bTestMode = false;  // the tier is m_nTestCampaign, whatever the mission
    int m_nTestCampaign = 1;

private:
    int ChooseTier() const;
};
