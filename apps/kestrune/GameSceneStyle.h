#pragma once
// How the window's 3D view shows the game's scenes: the maps' level geometry grey, soldiers
// red, the player's body blue, and small marks for what the game shows without a collider (the
// weapon in hand, tracers, impacts, explosions).

#include "platform/render/SceneStyle.h"

platform::SceneStyle GameSceneStyle();
