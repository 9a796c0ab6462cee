#pragma once
// A hit of a soldier's weapon, as the soldiers describe every hit: where it struck, the
// surface's normal there, its damage D, who fired it and what it struck. DeliverHit applies it:
// a hit on the body tagged "Player" is the player's at once, through the player's enemy-hit
// entry point, which turns D into the damage of the mission being played. Soldiers shoot at
// the player and the level only, so any other target (a wall) takes nothing.

#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

struct HitRecord {
    platform::Vector3 position;
    platform::Vector3 normal;
    float damage = 0;
    platform::Ref<platform::GameObject> attacker;
    platform::Ref<platform::GameObject> target;
};

void DeliverHit(const HitRecord& hit);
