#pragma once
// The hand that throws grenades (`grenadethrower`, an object of the weapon that can throw,
// shown only while it throws): on "throwstuff" it takes one of the selector's grenades, plays
// its "throwAnim" and sends a grenade flying from where it is along the player's view, a little
// above it.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Message.h"

inline constexpr platform::Message<> throwstuff{"throwstuff"};

class GrenadeThrower : public platform::Component {
public:
    static constexpr const char* GRENADE_TEMPLATE = "Weapons/Grenade";
    static constexpr const char* THROW_ANIMATION = "throwAnim";

    static platform::ComponentType ContentType();

    void Awake() override;
    // The throw animation's length, 0 without one.
    float ThrowLength() const;
    int GetThrowCount() const { return m_nThrows; }

    float throwSpeed = 15;

private:
    void Throw();
    int m_nThrows = 0;
};
