#pragma once
// A ladder of the map (the "Ladder" objects, each with a trigger box): while the player's body
// touches it, it tells the body where the ladder is, which way it faces and which way is up
// it. The ladder faces along its object's forward (the player climbs facing that way), its box
// as deep as the rungs; the player is held on the line in front of the box.

#include "platform/content/ComponentType.h"
#include "platform/physics/TriggerListener.h"
#include "platform/scene/Component.h"

class playercontroller;

class Ladder : public platform::Component, public platform::TriggerListener {
public:
    static platform::ComponentType ContentType();

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void Hold(playercontroller& body) const;
};
