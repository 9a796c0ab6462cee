#pragma once
// The content check's proof that a map can be walked. A map's static boxes make the navigation
// mesh the battle walks on; every start and spawn point must stand on it, and every spawn point
// must have a walk to the player's start: a campaign group "m_objEnemySpawnner_N"'s points
// ("EnemySpawnner") to the mission's start point "m_objStartPoint_N", a wave spawn point
// ("m_objWaveSpanner_N") to the player object "FirstPersonController". The mesh is built in an
// engine of its own from the file's static boxes alone, so none of the game's controllers run.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"

// The battle's maps: the three campaigns' and the wave battle's.
std::vector<std::string> GameMapNames();

// The faults of scenes/NAME.xml under root, each "scenes/NAME.xml line 12: ..."; types are the
// ones the file may name.
std::vector<std::string> CheckMap(const std::filesystem::path& root, const std::string& name,
                                  const platform::ComponentRegistry& types);

// The faults of every game map under root.
std::vector<std::string> CheckGameMaps(const std::filesystem::path& root);
