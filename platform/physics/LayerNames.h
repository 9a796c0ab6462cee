#pragma once
// The project's named object layers, as the game's editor names them in its project settings:
// code builds its query masks from these names (a soldier's sight line looks at "Player" and
// "Road") and scene files set an object's layer by name. The table is fixed with the project
// rather than read from a content file: the game's masks, the scene-file reader and the content
// check all need the same names before any content loads, and a file could renumber a layer
// under masks the code already holds.
//
//   0 "Default"   everything not placed on another layer
//   5 "UI"        the screens' widgets
//   8 "Player"    the player's body
//   9 "Road"      the maps' level geometry: floors, walls, cover, ramps, stairs
//  10 "Enemy"     the enemy soldiers

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/physics/LayerMask.h"

namespace platform::Layers {

// The layer of the name (exact, case and all), or -1 when no layer has it.
int NameToLayer(std::string_view name);
// The layer's name; empty for a layer without one or outside 0..31.
std::string_view LayerToName(int layer);
// The mask of the named layers; a name no layer has adds nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);
// The names of every named layer, in layer order, for messages: "Default, UI, ...".
const std::string& NameList();

}  // namespace platform::Layers
